// What the game keeps of the player's choices and how it fits the screen:
// the settings file, the command line, the scale and the mapping of window
// points back to the game's pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
