// The game's own threads: the background picture check tells a broken
// picture in the language shown when its message is read, the sound is
// closed while its threads (the sounds' conversion, a text read aloud, the
// audio device's mixing) are at work, and a text read aloud that comes back
// late never plays in place of a newer one. tests/tsan.sh runs these under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <unistd.h>

#include "platform/control.h"
#include "platform/datadir.h"
#include "platform/i18n.h"
#include "platform/sdl/assets.h"
#include "platform/sdl/sound.h"
#include "platform/ui.h"
#include "shell/language.h"

namespace {

// A data folder of its own: one picture, listed, that does not decode.
struct BrokenPictureFolder {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pomstalka-threads-test-" + std::to_string(getpid()));
  std::filesystem::path picture = dir / "pictures" / "broken.png";
  BrokenPictureFolder() {
    std::filesystem::create_directories(dir / "pictures");
    std::ofstream(dir / "pictures.tsv") << "broken.png\t4\t4\ta picture that is not one\n";
    std::ofstream(picture) << "not a picture";
  }
  ~BrokenPictureFolder() { std::filesystem::remove_all(dir); }
};

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The menu switches the language while the check decodes; the message is
// the one of the language shown when it is read, each time it is read.
TEST(Threads, ABrokenPictureIsToldInTheLanguageShown) {
  BrokenPictureFolder folder;
  plat::Ui ui;
  plat::Control image(ui, "obrázek", plat::Kind::Image, nullptr);
  image.picture = "broken.png";
  ASSERT_TRUE(shell::useLanguage("cs", plat::dataDir()));
  plat::sdl::Assets assets(folder.dir);
  assets.verifyInBackground({&image});
  ASSERT_TRUE(shell::useLanguage("en", plat::dataDir()));
  std::optional<std::string> failure;
  for (int i = 0; i < 1000 && !failure; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    failure = assets.failure();
  }
  ASSERT_TRUE(failure) << "the check found nothing";
  // The English of "Poškozený obrázek %s (%s)", as far as the file.
  std::string english = plat::tr("Poškozený obrázek %s (%s)");
  ASSERT_NE(english, "Poškozený obrázek %s (%s)");
  english = english.substr(0, english.find("%s"));
  EXPECT_TRUE(startsWith(*failure, english + folder.picture.string() + " (")) << *failure;
  EXPECT_GT(failure->size(), (english + folder.picture.string() + " ()").size()) << "no reason given";
  shell::useLanguage("cs", plat::dataDir());
  failure = assets.failure();
  ASSERT_TRUE(failure);
  EXPECT_TRUE(startsWith(*failure, "Poškozený obrázek " + folder.picture.string() + " (")) << *failure;
}

// The sound closed at different moments of its threads' work: converting
// the sounds, reading a text aloud, mixing on the audio device's thread.
// None of them may touch the device once it is closed.
TEST(Threads, TheSoundClosesWhileItsThreadsWork) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device without a sound card
  const std::string sounds = (plat::dataDir() / "sounds").string();
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(sounds))
    if (e.path().extension() == ".wav") files.push_back(e.path().filename().string());
  ASSERT_FALSE(files.empty());
  for (int ms : {0, 2, 5, 10, 20, 40, 80, 160}) {
    plat::sdl::SdlSound sound(sounds);
    sound.prepare();
    sound.speak("Sebral si rozbitou lahev");
    for (const std::string& f : files) sound.play(f);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

// Reading aloud: each text asked silences the one before at once, and of
// the samples that come back from the speech thread only the newest text's
// are heard, whatever order they come in. A step is "ask X" (a text X to be
// read), "silence" (a text muted or empty: asked, never read) or "deliver
// X" (X's samples come back).
TEST(Threads, OnlyTheNewestTextReadAloudIsHeard) {
  struct Case {
    std::vector<std::string> steps;
    const char* heard;  // "": nothing
  } cases[] = {
      {{"ask A", "deliver A"}, "A"},
      {{"ask A", "ask B", "deliver A", "deliver B"}, "B"},
      {{"ask A", "ask B", "deliver B", "deliver A"}, "B"},
      {{"ask A", "ask B", "deliver A"}, ""},
      {{"ask A", "deliver A", "ask B"}, ""},  // A cut off, nothing until B
      {{"ask A", "deliver A", "ask B", "deliver B"}, "B"},
      {{"ask A", "silence", "deliver A"}, ""},
      {{"ask A", "deliver A", "silence"}, ""},
      {{"ask A", "ask B", "ask C", "deliver B", "deliver C", "deliver A"}, "C"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& s : c.steps) trace += s + ", ";
    plat::sdl::Narration narration;
    std::map<char, unsigned> number;
    for (const std::string& step : c.steps) {
      if (step == "silence") {
        narration.ask();
      } else if (step.rfind("ask ", 0) == 0) {
        number[step[4]] = narration.ask();
      } else {
        const char text = step[8];
        narration.deliver(number.at(text), std::make_shared<const std::vector<std::int16_t>>(1, text));
      }
    }
    const auto& playing = narration.voice.samples;
    EXPECT_EQ(playing ? std::string(1, static_cast<char>(playing->front())) : "", c.heard) << trace;
  }
}

}  // namespace
