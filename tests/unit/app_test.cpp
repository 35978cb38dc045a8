// The application on a host that records what the game asked of it: the
// aids as last chosen at each start, every change of them remembered, the
// menu's choice of language and fullscreen, and the runs one after another.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "app/desktop/files.h"
#include "platform/datadir.h"
#include "platform/i18n.h"
#include "shell/app.h"
#include "shell/endscreen.h"
#include "shell/menu.h"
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
  // Steps asked before the platform has what it fetches, before it can
  // show the game.
  int catalogueLate = 0, readyLate = 0;
  bool catalogueReady(const shell::Language&) override { return catalogueLate-- <= 0; }
  bool ready() override { return readyLate-- <= 0; }
  bool open(shell::Game& game) override {
    ++opened;
    // Boxes answered at once: a choice with its second button.
    game.ui.answerAtOnce = [](const plat::Box& box) { return box.buttons.size() > 1 ? 1 : 0; };
    return true;
  }
  // The run's script in its first frame (and again in the first after the
  // game's own end); `moreFrames` frames later the front end ends.
  std::optional<int> frame() override {
    ++frames;
    if (fresh) script(*app->session());
    fresh = false;
    if (left-- > 0) return std::nullopt;
    fresh = true;
    left = moreFrames;
    return 3;
  }
  int frames = 0, moreFrames = 0, left = 0;
  bool fresh = true;
  bool finish(int) override { return again-- > 0; }
  shell::Storage& storage() override { return files; }
  shell::Writer& autosave() override { return writer; }
  plat::SoundPlayer& sound() override { return *this; }
  void setVolume(int percent, bool muted) override { volumes.emplace_back(percent, muted); }
  void setVoice(const shell::Language& lang) override { voices.push_back(lang.voice); }
  void toggleFullscreen() override { ++fullscreenToggles; }
  std::optional<bool> sharpPixels() override { return sharp; }
  void setSharpPixels(bool on) override { sharp = on; }
  void play(const std::string&) override {}
  std::optional<bool> sharp;  // none: the platform has no such choice

  // The platform's loop: a step after another until the program ends.
  int runApp() {
    shell::App a(*this, world::content());
    app = &a;
    std::optional<int> rc;
    for (steps = 1; !(rc = a.step()); ++steps)
      if (steps > 1000) ADD_FAILURE() << "the program does not end";
    app = nullptr;
    return *rc;
  }
  int steps = 0;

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

// The menu offers "sharp pixels" only where the platform has that choice,
// says it as it stands, and a click changes it on the platform.
TEST_F(AppTest, TheMenuOffersSharpPixelsWhereThePlatformHasThem) {
  for (std::optional<bool> offered : {std::optional<bool>{}, std::optional<bool>{false}}) {
    host.sharp = offered;
    std::string before, after;
    host.script = [&](shell::Session& s) {
      s.menu().open();
      before = s.menu().label("menu.sharp");
      if (auto at = s.menu().pointOf("menu.sharp")) {
        s.menu().mouseDown(at->first, at->second);
        s.menu().mouseUp(at->first, at->second);
      }
      after = s.menu().label("menu.sharp");
    };
    host.runApp();
    if (!offered) {
      EXPECT_EQ(before, "");
      EXPECT_FALSE(host.sharp);
    } else {
      EXPECT_EQ(before, "Ostré pixely: vypnuto");
      EXPECT_EQ(after, "Ostré pixely: zapnuto");
      EXPECT_EQ(host.sharp, true);
    }
  }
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

// Nothing waits: a step returns at once, and the App asks again in the next
// step for what the platform does not have yet (a catalogue it fetches, the
// browser's lock), showing nothing before; a language chosen in the menu
// whose catalogue comes a frame later is taken then.
TEST_F(AppTest, EachStepReturnsAndTheAppWaitsForWhatThePlatformFetches) {
  host.preferred = "en";
  host.catalogueLate = 3;
  host.readyLate = 2;
  host.moreFrames = host.left = 2;
  std::vector<std::string> shown;  // the language in each frame
  host.script = [&](shell::Session& s) {
    s.chooseLanguage("cs");  // no catalogue to wait for
    host.catalogueLate = 1;
    s.chooseLanguage("en");
  };
  shell::App a(host, world::content());
  host.app = &a;
  int steps = 0;
  for (std::optional<int> rc; !rc && steps < 100; ++steps) {
    // 3 steps without the catalogue, 2 more until the platform is ready.
    EXPECT_EQ(host.opened, steps >= 6 ? 1 : 0) << "step " << steps;
    rc = a.step();
    if (host.opened) shown.push_back(shell::currentLanguage());
  }
  host.app = nullptr;
  EXPECT_EQ(steps, 8);
  EXPECT_EQ(host.frames, 3);
  EXPECT_EQ(shown, (std::vector<std::string>{"cs", "en", "en"}));
  EXPECT_EQ(host.voices, (std::vector<std::string>{"en", "cs", "en"}));
  EXPECT_EQ(a.step(), 3) << "the exit code, again";
}

// However a run ends, even by a failure thrown out of a frame, the host is
// left holding nothing of it.
TEST_F(AppTest, TheHostHoldsNothingOfARunThatFailed) {
  host.script = [&](shell::Session&) {
    ASSERT_TRUE(host.fullscreenChanged);
    throw std::runtime_error("the front end failed");
  };
  {
    shell::App a(host, world::content());
    host.app = &a;
    EXPECT_THROW(a.step(), std::runtime_error);
    host.app = nullptr;
  }
  EXPECT_FALSE(host.fullscreenChanged);
}

// A click where the named thing is: an item of the layer open (the end
// screen, the menu), else a control of the window shown.
void click(shell::Session& s, const std::string& name) {
  plat::Ui& ui = s.game().ui;
  plat::Form& f = s.game().current();
  std::optional<std::pair<int, int>> at = ui.layer() ? ui.layer()->pointOf(name) : ui.pointOf(f, f[name]);
  ASSERT_TRUE(at) << name << " is nowhere to click";
  ui.click(f, at->first, at->second);
  ui.tick();
}

// From the start to the pub, where the waiter just died
// (tests/endings/arrest-pub.script), and out of it to the police.
void reachThePub(shell::Session& s) {
  for (const char* name : {"začátek", "začátek", "přeskočit", "láhev", "Image1", "hospodaGO", "Image4"})
    click(s, name);
  plat::Ui& ui = s.game().ui;
  plat::Form& f = s.game().window;
  auto from = ui.pointOf(f, f["lahev"]), to = ui.pointOf(f, f["číšník"]);
  ASSERT_TRUE(from && to);
  ui.drag(f, from->first, from->second, to->first, to->second);
}
void reachThePubArrest(shell::Session& s) {
  reachThePub(s);
  click(s, "Image5");
  ASSERT_STREQ(s.lastEnding() ? s.lastEnding()->id : "", "arrest-pub");
}

shell::EndScreen* endScreen(shell::Session& s) { return dynamic_cast<shell::EndScreen*>(s.game().ui.layer()); }

// The police car ends the game by itself: the front end runs again with
// the end screen over the last picture, which says the ending and the count;
// a new game starts at the intro, and the end screen's Konec (Escape) ends
// the program.
TEST_F(AppTest, TheGamesOwnEndShowsTheEndScreen) {
  int runs = 0;
  std::vector<std::string> shown;
  host.script = [&](shell::Session& s) {
    plat::Ui& ui = s.game().ui;
    if (++runs == 1) {
      reachThePubArrest(s);
      click(s, "policie");
      EXPECT_TRUE(ui.ended());
      return;
    }
    shell::EndScreen* end = endScreen(s);
    ASSERT_TRUE(end);
    EXPECT_FALSE(ui.ended());
    EXPECT_TRUE(s.game().window.visible());
    shown.push_back(end->headline() + " / " + end->tally());
    EXPECT_FALSE(end->pointOf("end.load"));  // no slot holds a game
    if (runs == 2) {
      click(s, "end.new");
      EXPECT_EQ(ui.layer(), nullptr);
      EXPECT_TRUE(s.game().intro.visible());
      EXPECT_FALSE(s.game().window.visible());
      reachThePubArrest(s);
      click(s, "policie");
    } else {
      ui.keyDown(plat::Key::Escape);
      EXPECT_TRUE(ui.ended());
    }
  };
  EXPECT_EQ(host.runApp(), 3);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(host.opened, 1);
  const std::string once = "Konec: Zatčení v hospodě / Konce: 1 z 11";
  EXPECT_EQ(shown, (std::vector<std::string>{once, once}));
  EXPECT_EQ(host.files.files[shell::kEndingsFound], "pomstalka-endings 1\narrest-pub\n");
}

// With a slot used the end screen offers it: the menu's load page, and the
// game loaded plays on in the same window until the end screen's Konec.
TEST_F(AppTest, TheEndScreenLoadsAGameThatPlaysOn) {
  int runs = 0;
  host.script = [&](shell::Session& s) {
    plat::Ui& ui = s.game().ui;
    if (++runs == 1) {
      reachThePub(s);
      EXPECT_EQ(s.saveSlot(2), "");
      click(s, "Image5");
      click(s, "policie");
      return;
    }
    ASSERT_TRUE(endScreen(s));
    if (runs == 3) {
      click(s, "end.quit");
      EXPECT_TRUE(ui.ended());
      return;
    }
    click(s, "end.load");
    EXPECT_EQ(s.menu().page(), "load");
    click(s, "menu.slot2");
    EXPECT_EQ(ui.layer(), nullptr);
    EXPECT_FALSE(ui.ended());
    EXPECT_TRUE(s.game().window.visible());
    EXPECT_FALSE(s.game().over());
    // On to the police again.
    click(s, "Image5");
    click(s, "policie");
  };
  EXPECT_EQ(host.runApp(), 3);
  EXPECT_EQ(runs, 3);
}

// The player's own ways out end the program at once, even with the game
// over: the menu's Konec, the game window's X, the window closed.
TEST_F(AppTest, ThePlayersOwnWayOutShowsNoEndScreen) {
  const std::vector<std::function<void(shell::Session&)>> ways = {
      [](shell::Session& s) {
        s.menu().open();
        click(s, "menu.quit");
      },
      [](shell::Session& s) { click(s, "Label1"); },
      [](shell::Session& s) { s.game().ui.dispatch([&] { s.game().ui.end(); }); },
  };
  for (const auto& quit : ways) {
    FakeHost h;
    int runs = 0;
    h.script = [&](shell::Session& s) {
      ++runs;
      reachThePubArrest(s);
      quit(s);
      EXPECT_TRUE(s.game().ui.ended());
    };
    EXPECT_EQ(h.runApp(), 3);
    EXPECT_EQ(runs, 1);
  }
}

}  // namespace
