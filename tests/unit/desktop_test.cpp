// What the game keeps of the player's choices and how it fits the screen:
// the settings file, the command line, the scale and the mapping of window
// points back to the game's pixels.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "app/desktop/files.h"
#include "app/desktop/options.h"
#include "app/desktop/settings.h"
#include "platform/sdl/scaling.h"

namespace {

using desktop::Settings;

TEST(Settings, ReadsWhatItCanAndDefaultsTheRest) {
  struct Case {
    const char* text;
    double scale;
    bool fullscreen;
    int volume;
    const char* language;
  } cases[] = {
      {"", 0, false, 100, ""},
      {"\x01\xff\xfe garbage\n\x00\x02", 0, false, 100, ""},
      {"[display]\nscale = 2\nfullscreen = yes\n", 2, true, 100, ""},
      {"[display]\n  scale=0.75  \r\n", 0.75, false, 100, ""},
      {"scale = 2\n", 0, false, 100, ""},                      // outside its section
      {"[display]\nscale = 0.1\n", 0, false, 100, ""},         // too small
      {"[display]\nscale = 2x\nfullscreen = maybe\n", 0, false, 100, ""},
      {"[display]\nscale = nan\n", 0, false, 100, ""},
      {"[sound]\nvolume = 40\n[language]\nlanguage = en\n", 0, false, 40, "en"},
      {"[sound]\nvolume = 140\n[language]\nlanguage = de\n", 0, false, 100, ""},
      {"[sound]\nvolume = 40.5\n", 0, false, 100, ""},
      {"[display]\nscale = auto\n# a comment\n; another\n[x\n=\n", 0, false, 100, ""},
      // Saved by an editor on Windows: a byte order mark before the first
      // section, and CRLF line ends.
      {"\xEF\xBB\xBF[display]\r\nscale = 2\r\nfullscreen = yes\r\n[sound]\r\nvolume = 40\r\n", 2, true, 40, ""},
      {"\xEF\xBB\xBF[display]\nscale = 3", 3, false, 100, ""},
      {"\xEF\xBB\xBF", 0, false, 100, ""},
      {"[display]\r\n\xEF\xBB\xBFscale = 2\r\n", 0, false, 100, ""},  // a mark only counts at the start
  };
  for (const Case& c : cases) {
    Settings s = Settings::parse(c.text);
    EXPECT_EQ(s.scale, c.scale) << c.text;
    EXPECT_EQ(s.fullscreen, c.fullscreen) << c.text;
    EXPECT_EQ(s.volume, c.volume) << c.text;
    EXPECT_EQ(s.language, c.language) << c.text;
  }
}

TEST(Settings, WrittenWholeAndReadBack) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "pomstalka-settings-test";
  std::filesystem::remove_all(dir);
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  EXPECT_EQ(Settings::file(), dir / "pomstalka" / "settings.ini");
  EXPECT_EQ(Settings::load(), Settings{});  // missing

  Settings s;
  s.scale = 1.5;
  s.fullscreen = true;
  s.volume = 30;
  s.muted = true;
  s.speak = true;
  s.language = "en";
  ASSERT_EQ(s.save(), "");
  EXPECT_EQ(Settings::load(), s);
  // Only the file itself: no temporary file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "pomstalka"), {}), 1);

  // A folder where the file should be, or a file too large to be settings.
  std::filesystem::remove(Settings::file());
  std::filesystem::create_directory(Settings::file());
  EXPECT_EQ(Settings::load(), Settings{});
  EXPECT_NE(s.save(), "");
  std::filesystem::remove(Settings::file());
  std::ofstream(Settings::file()) << std::string(100000, '#');
  EXPECT_EQ(Settings::load(), Settings{});
  std::filesystem::remove_all(dir);
  unsetenv("XDG_CONFIG_HOME");
}

// The settings are written on a thread of their own, once a burst of
// changes has settled (a key held down changes the volume ten times in a
// second): the newest of them, once; and surely before the program ends.
TEST(Settings, ABurstOfChangesIsWrittenOnceOffTheCallersThread) {
  struct Counted : shell::Storage {
    std::optional<std::string> read(const std::string&) override { return std::nullopt; }
    std::string write(const std::string& name, const std::string& content) override {
      std::lock_guard l(lock);
      writes.emplace_back(name, content);
      return {};
    }
    void remove(const std::string&) override {}
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> writes;
    size_t count() {
      std::lock_guard l(lock);
      return writes.size();
    }
  } files;
  Settings s;
  {
    // A settling time no test outlasts: what is written, flush() wrote.
    desktop::SettingsFile file(files, std::chrono::hours(1));
    for (int volume = 0; volume <= 100; volume += 10) {
      s.volume = volume;
      file.save(s);
    }
    EXPECT_EQ(files.count(), 0u) << "written before the changes settled";
    file.flush();
    ASSERT_EQ(files.count(), 1u);
    EXPECT_EQ(files.writes[0].first, "settings.ini");
    EXPECT_EQ(Settings::parse(files.writes[0].second), s);
    s.muted = true;
    file.save(s);
  }
  ASSERT_EQ(files.count(), 2u) << "a change left unwritten at the end";
  EXPECT_EQ(Settings::parse(files.writes[1].second), s);
  // Without flush(), once settled.
  desktop::SettingsFile file(files, std::chrono::milliseconds(20));
  s.volume = 60;
  file.save(s);
  for (int i = 0; i < 500 && files.count() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(files.count(), 3u);
  EXPECT_EQ(Settings::parse(files.writes[2].second).volume, 60);
}

// The lock on the saved games: taken on a regular file (made if need be),
// held while another has it; refused when its name is a link (never
// followed), a folder or a FIFO, where no copy could lock it and every one
// would play; failed when the folder itself cannot be made.
TEST(Files, TheLockIsTakenOnlyOnARegularFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "pomstalka-lock-test";
  using desktop::FolderLock;
  struct Case {
    const char* name;
    std::function<void(const fs::path& data)> make;  // what lies in DIR before
    FolderLock want;
    const char* says;
  } cases[] = {
      {"nothing yet", [](const fs::path&) {}, FolderLock::Taken, ""},
      {"a lock file left by a copy that ended", [](const fs::path& d) { std::ofstream(d / "lock") << "x"; },
       FolderLock::Taken, ""},
      {"a symbolic link to a file",
       [](const fs::path& d) {
         std::ofstream(d.parent_path() / "elsewhere") << "keep";
         fs::create_symlink(d.parent_path() / "elsewhere", d / "lock");
       },
       FolderLock::NotAFile, "cannot open"},
      {"a link to nowhere", [](const fs::path& d) { fs::create_symlink(d.parent_path() / "nowhere", d / "lock"); },
       FolderLock::NotAFile, "cannot open"},
      {"a folder", [](const fs::path& d) { fs::create_directory(d / "lock"); }, FolderLock::NotAFile, "cannot open"},
      {"a FIFO", [](const fs::path& d) { mkfifo((d / "lock").c_str(), 0644); }, FolderLock::NotAFile,
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    c.make(dir / "data");
    std::string problem;
    EXPECT_EQ(desktop::lockFolder(dir / "data", problem), c.want);
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    if (c.want == FolderLock::Taken) {
      EXPECT_TRUE(fs::is_regular_file(dir / "data" / "lock"));
      EXPECT_EQ(desktop::lockFolder(dir / "data", problem), FolderLock::Held) << "a second lock of the same file";
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a link was followed";
    if (fs::exists(dir / "elsewhere")) {
      std::ifstream in(dir / "elsewhere");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep") << "a link was followed";
    }
  }
  // A data folder that cannot be made: the game plays without the lock.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "data") << "a file";
  std::string problem;
  EXPECT_EQ(desktop::lockFolder(dir / "data", problem), FolderLock::Failed);
  EXPECT_NE(problem.find("cannot create"), std::string::npos) << problem;
  fs::remove_all(dir);
}

TEST(Settings, XdgFoldersIgnoreRelativePaths) {
  const char* home = std::getenv("HOME");
  std::string oldHome = home ? home : "";
  setenv("XDG_DATA_HOME", "relative/data", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(desktop::dataHome(), "/home/player/.local/share/pomstalka");
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(desktop::dataHome(), "/srv/data/pomstalka");
  unsetenv("XDG_DATA_HOME");
  if (home) setenv("HOME", oldHome.c_str(), 1);
}

TEST(Options, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    std::optional<double> scale;
    std::optional<bool> fullscreen;
    bool error;
  } cases[] = {
      {{}, {}, {}, false},
      {{"--scale", "2"}, 2, {}, false},
      {{"--scale=0.75", "--fullscreen"}, 0.75, true, false},
      {{"--fullscreen", "--window"}, {}, false, false},
      {{"--scale"}, {}, {}, true},
      {{"--scale", "0"}, {}, {}, true},
      {{"--scale", "9"}, {}, {}, true},
      {{"--scale", "2x"}, {}, {}, true},
      {{"--scale", "-1"}, {}, {}, true},
      {{"--fullscreen=yes"}, {}, {}, true},
      {{"--frob"}, {}, {}, true},
      {{"2"}, {}, {}, true},
  };
  for (const Case& c : cases) {
    std::string error;
    desktop::Options o = desktop::parseOptions(c.args, error);
    std::string args;
    for (auto& a : c.args) args += a + " ";
    EXPECT_EQ(!error.empty(), c.error) << args << error;
    if (c.error) continue;
    EXPECT_EQ(o.scale, c.scale) << args;
    EXPECT_EQ(o.fullscreen, c.fullscreen) << args;
  }
}

TEST(Scaling, TheLargestScaleThatFits) {
  struct Case {
    int w, h;
    double scale;
  } cases[] = {
      {1024, 768, 1}, {800, 600, 1}, {1366, 728, 1}, {2048, 1536, 2}, {2560, 1400, 2}, {3840, 2100, 3},
      {640, 452, 452.0 / 600}, {799, 600, 799.0 / 800},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(plat::sdl::fitScale(800, 600, c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(Scaling, AScaleAskedForGivesWayToTheLargestThatFits) {
  struct Case {
    double wanted;
    int w, h;
    double scale;
  } cases[] = {
      {2, 1920, 1040, 1.5}, {2, 1280, 1024, 1.5}, {3, 1280, 984, 1.5}, {2, 2048, 1536, 2},
      {1.5, 1280, 984, 1.5}, {1.8, 1920, 1040, 1.5}, {1, 1366, 728, 1},  {1, 1024, 576, 0.75},
      {0.75, 560, 452, 0.5}, {1, 160, 120, 0.2},     {0.5, 1280, 720, 0.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(plat::sdl::scaleThatFits(c.wanted, 800, 600, c.w, c.h), c.scale)
        << c.wanted << " on " << c.w << "x" << c.h;
  SDL_Point p = plat::sdl::centredOn({0, 40, 1280, 984}, 1200, 900);
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(p.y, 40 + 42);
}

TEST(Scaling, WindowPointsMapBackToGamePixels) {
  // Fullscreen 1280x720: 960x720 from x 160, black bars beside it.
  plat::PxRect at = plat::sdl::placeFrame(800, 600, 1280, 720);
  EXPECT_EQ(at.x, 160);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(at.w, 960);
  EXPECT_EQ(at.h, 720);
  // Every window pixel of a whole-number scale lands on the pixel it shows.
  plat::PxRect twice = plat::sdl::placeFrame(800, 600, 1600, 1200);
  for (int wx = 0; wx < 1600; ++wx) {
    int fx, fy;
    plat::sdl::toFrame(twice, 800, 600, wx, 0, fx, fy);
    ASSERT_EQ(fx, wx / 2);
  }
  struct Case {
    int wx, wy, fx, fy;
  } cases[] = {
      {160, 0, 0, 0}, {1119, 719, 799, 599}, {159, 0, -1, 0}, {1120, 720, 800, 600}, {0, 0, -134, 0},
      {160 + 120, 120, 100, 100},
  };
  for (const Case& c : cases) {
    int fx, fy;
    plat::sdl::toFrame(at, 800, 600, c.wx, c.wy, fx, fy);
    EXPECT_EQ(fx, c.fx) << c.wx;
    EXPECT_EQ(fy, c.fy) << c.wy;
  }
}

}  // namespace
