// The application on a host that records what the game asked of it: the
// aids as last chosen at each start, every change of them remembered, the
// menu's choice of language and fullscreen, and the runs one after another.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/desktop/files.h"
#include "platform/datadir.h"
#include "platform/i18n.h"
#include "shell/app.h"
#include "world/world.h"

namespace {

class MemoryStorage : public shell::Storage {
 public:
  std::optional<std::string> read(const std::string& name) override {
    auto it = files.find(name);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  }
  std::string write(const std::string& name, const std::string& content) override {
    files[name] = content;
    return {};
  }
  void remove(const std::string& name) override { files.erase(name); }
  std::map<std::string, std::string> files;
};

class FakeHost : public shell::Host, public plat::SoundPlayer {
 public:
  // What the player chose before, the languages the platform has; each run
  // of the game plays `script` on the app, and `again` runs follow.
  shell::Choices chosen;
  std::string preferred = "cs";
  std::vector<std::string> codes = {"cs", "en"};
  std::optional<int> startFails;
  int again = 0;
  std::function<void(shell::Session&)> script = [](shell::Session&) {};
  shell::App* app = nullptr;

  // What the game asked.
  std::vector<shell::Choices> remembered;
  std::vector<std::string> voices;
  std::vector<std::pair<int, bool>> volumes;
  int fullscreenToggles = 0, opened = 0;

  shell::Choices choices() override { return chosen; }
  void remember(const shell::Choices& c) override { remembered.push_back(c); }
  std::string preferredLanguage() override { return preferred; }
  std::vector<std::string> languages() override { return codes; }
  std::optional<std::string> catalogue(const shell::Language& lang) override {
    return desktop::readSmallFile(plat::dataDir() / lang.catalogue, 4 << 20);
  }
  std::optional<int> start() override { return startFails; }
  bool open(shell::Game& game) override {
    ++opened;
    game.ui.modalHook = [](const std::string&) {};
    game.ui.askHook = [](const std::string&, const std::vector<std::string>&) { return 1; };
    return true;
  }
  int run() override {
    script(*app->session());
    return 3;
  }
  bool finish(int) override { return again-- > 0; }
  shell::Storage& storage() override { return files; }
  shell::Writer& autosave() override { return writer; }
  plat::SoundPlayer& sound() override { return *this; }
  void setVolume(int percent, bool muted) override { volumes.emplace_back(percent, muted); }
  void setVoice(const shell::Language& lang) override { voices.push_back(lang.voice); }
  void toggleFullscreen() override { ++fullscreenToggles; }
  void play(const std::string&) override {}

  int runApp() {
    shell::App a(*this, world::content());
    app = &a;
    int rc = a.run();
    app = nullptr;
    return rc;
  }

  MemoryStorage files;
  shell::DirectWriter writer{files};
};

class AppTest : public ::testing::Test {
 protected:
  ~AppTest() override { shell::useLanguage("cs", plat::dataDir()); }
  FakeHost host;
};

TEST_F(AppTest, TheSessionAsksTheHostAndEveryChangeIsRemembered) {
  host.chosen = {40, false, true, ""};
  host.preferred = "en";
  bool startedAsChosen = false;
  host.script = [&](shell::Session& s) {
    // The aids as chosen, the language the platform prefers; nothing
    // remembered merely by starting.
    startedAsChosen = s.volume() == 40 && !s.muted() && s.speaking() && host.remembered.empty();
    EXPECT_EQ(shell::currentLanguage(), "en");
    s.toggleMute();
    s.setSpeech(false);
    // The menu lists the platform's languages; Czech chosen there.
    EXPECT_EQ(s.languages, host.codes);
    ASSERT_TRUE(s.chooseLanguage);
    s.chooseLanguage("cs");
    ASSERT_TRUE(s.toggleFullscreen);
    s.toggleFullscreen();
  };
  EXPECT_EQ(host.runApp(), 3);
  EXPECT_TRUE(startedAsChosen);
  EXPECT_EQ(shell::currentLanguage(), "cs");
  EXPECT_EQ(host.voices, (std::vector<std::string>{"en", "cs"}));
  EXPECT_EQ(host.volumes, (std::vector<std::pair<int, bool>>{{40, false}, {40, true}}));
  std::vector<shell::Choices> want = {{40, true, true, ""}, {40, true, false, ""}, {40, true, false, "cs"}};
  EXPECT_EQ(host.remembered, want);
  EXPECT_EQ(host.fullscreenToggles, 1);
}

// A platform that plays again after its end screen starts each run with the
// choices of the one before, the language chosen in the last included;
// with one language there is nothing to choose.
TEST_F(AppTest, RunsAgainWithTheChoicesOfTheRunBefore) {
  host.again = 1;
  std::vector<std::pair<int, std::string>> seen;  // each run's volume and language
  host.script = [&](shell::Session& s) {
    seen.emplace_back(s.volume(), shell::currentLanguage());
    s.changeVolume(-10);
    s.chooseLanguage(shell::currentLanguage() == "cs" ? "en" : "cs");
  };
  EXPECT_EQ(host.runApp(), 3);
  EXPECT_EQ(host.opened, 2);
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{100, "cs"}, {90, "en"}}));
  EXPECT_EQ(shell::currentLanguage(), "cs");

  FakeHost czechOnly;
  czechOnly.codes = {"cs"};
  bool switchOffered = true;
  czechOnly.script = [&](shell::Session& s) { switchOffered = bool(s.chooseLanguage) || !s.languages.empty(); };
  czechOnly.runApp();
  EXPECT_FALSE(switchOffered);
}

TEST_F(AppTest, APlatformThatCannotStartEndsTheProgramBeforeAnyWindow) {
  host.startFails = 1;
  EXPECT_EQ(host.runApp(), 1);
  EXPECT_EQ(host.opened, 0);
}

}  // namespace
