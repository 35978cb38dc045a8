// The game menu and the player's aids around it: the notice an aid's key
// shows over the game for a while, the menu's fullscreen item named after
// the other state, and the slots' dates in the language shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/datadir.h"
#include "platform/paint.h"
#include "play.h"
#include "platform/keys.h"
#include "shell/keys_page.h"
#include "shell/language.h"
#include "shell/menu.h"
#include "shell/save.h"
#include "shell/session.h"

namespace {

struct MemoryStorage : shell::Storage {
  std::optional<std::string> read(const std::string& name) override {
    auto it = files.find(name);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  }
  std::string write(const std::string& name, const std::string& content) override {
    files[name] = content;
    return "";
  }
  void remove(const std::string& name) override { files.erase(name); }
  std::map<std::string, std::string> files;
};

// Each aid's key says how it now stands; the line stays its twenty ticks
// (about two seconds) whatever happens meanwhile, then goes, and the window
// is drawn again without it. Setting the aids otherwise (the menu, the
// settings at the start) says nothing.
TEST(Aids, TheirKeysSayHowTheyNowStandForAWhile) {
  test::Play p;
  MemoryStorage storage;
  shell::Session session(p.g, storage, nullptr);
  session.setSound(80, false);
  session.setSpeech(false);
  session.setFullscreen(false, false);
  EXPECT_EQ(p.ui.notice(), "") << "the aids as the start sets them";
  const std::string before = p.state();
  struct Case {
    std::function<void()> press;
    const char* line;
  } cases[] = {
      {[&] { p.ui.keyDown("M"); }, "Zvuk vypnut"},
      {[&] { p.ui.keyDown("M"); }, "Zvuk zapnut"},
      {[&] { p.ui.keyDown("Minus"); }, "Zvuk: 70 %"},
      {[&] { p.ui.keyDown("M"); }, "Zvuk vypnut"},
      {[&] { p.ui.keyDown("Plus"); }, "Zvuk: 80 %"},  // louder turns the sound on
      {[&] { p.ui.keyDown("S"); }, "Předčítání zapnuto"},
      {[&] { p.ui.keyDown("S"); }, "Předčítání vypnuto"},
      {[&] { session.setFullscreen(true); }, "Celá obrazovka"},
      {[&] { session.setFullscreen(false); }, "Okno"},
  };
  for (const Case& c : cases) {
    c.press();
    EXPECT_EQ(p.ui.notice(), c.line);
    EXPECT_EQ(plat::overlayFor(p.ui, p.g.window, false).notice, c.line) << "painted over the game";
    for (int t = 1; t < plat::Ui::kNoticeTicks; ++t) p.ui.tick();
    EXPECT_EQ(p.ui.notice(), c.line) << "one tick before its time";
    std::uint64_t shown = p.ui.revision();
    p.ui.tick();
    EXPECT_EQ(p.ui.notice(), "") << c.line << " after its time";
    EXPECT_GT(p.ui.revision(), shown) << "the window drawn again without it";
  }
  EXPECT_EQ(p.state(), before) << "the aids change nothing of the game";

  // A new line replaces the one shown, with its full time.
  p.ui.keyDown("Minus");
  for (int t = 0; t < 10; ++t) p.ui.tick();
  p.ui.keyDown("Minus");
  for (int t = 1; t < plat::Ui::kNoticeTicks; ++t) p.ui.tick();
  EXPECT_EQ(p.ui.notice(), "Zvuk: 60 %");

  // The menu's sound page says the volume itself: no line over it.
  p.ui.tick();
  session.menu().open();
  session.changeVolume(10);
  session.toggleMute();
  EXPECT_EQ(p.ui.notice(), "");
  // The menu's fullscreen item offers the other state.
  session.toggleFullscreen = [&] { session.setFullscreen(!session.fullscreen()); };
  session.menu().refresh();
  ASSERT_TRUE(session.menu().pointOf("menu.fullscreen"));
  EXPECT_EQ(session.menu().label("menu.fullscreen"), "Celá obrazovka");
  auto [x, y] = *session.menu().pointOf("menu.fullscreen");
  p.ui.click(p.g.window, x, y);
  EXPECT_TRUE(session.fullscreen());
  EXPECT_EQ(session.menu().label("menu.fullscreen"), "Okno");
  EXPECT_EQ(p.ui.notice(), "Celá obrazovka") << "shown over the menu too";
}

// The slots' dates as the language shown writes them.
TEST(Saves, TheSlotsDateInTheLanguageShown) {
  test::Play p;
  std::string why;
  std::optional<shell::Saved> saved = shell::readSave(p.g, shell::saveText(p.g, "2026-12-05T09:07:03"), why);
  ASSERT_TRUE(saved) << why;
  EXPECT_EQ(shell::summarize(p.g, *saved).when, "5. 12. 2026 09:07");
  ASSERT_TRUE(shell::useLanguage("en", plat::dataDir()));
  EXPECT_EQ(shell::summarize(p.g, *saved).when, "5 Dec 2026, 09:07");
  EXPECT_EQ(shell::dateTime(2027, 1, 31, 23, 59), "31 Jan 2027, 23:59");
  shell::useLanguage("cs", plat::dataDir());
  EXPECT_EQ(shell::dateTime(2027, 1, 31, 23, 59), "31. 1. 2027 23:59");
  // A time of another shape, or out of its ranges, shows none (and the
  // saved game loads all the same).
  struct Case {
    const char* saved;
    const char* shown;
  } cases[] = {
      {"2026-12-05T09:07:03", "5. 12. 2026 09:07"},
      {"9999-12-31T23:59:60", "31. 12. 9999 23:59"},
      {"99999999999-12-05T09:07:03", ""},
      {"2026-12-05T09:07:99999999999", ""},
      {"2026-13-05T09:07:03", ""},
      {"2026-12-05T24:07:03", ""},
      {"-026-12-05T09:07:03", ""},
      {"2026-12-05T09:07:03Z", ""},
      {"2026-12-05T09:07", ""},
      {"2026-1-05T09:07:03", ""},
      {"+2026-12-05T09:07:03", ""},
  };
  for (const Case& c : cases) {
    saved = shell::readSave(p.g, shell::saveText(p.g, c.saved), why);
    ASSERT_TRUE(saved) << c.saved << ": " << why;
    EXPECT_EQ(shell::summarize(p.g, *saved).when, c.shown) << c.saved;
  }
}

}  // namespace

// The page of keys is made from the bindings: every bound action is on it,
// the plain keys before those held with others, and a box shows it a line
// each.
TEST(KeysPage, ListsEveryBoundActionFromTheBindings) {
  std::vector<shell::KeyLine> lines = shell::keyLines();
  std::set<plat::Action> bound;
  for (const plat::Binding& b : plat::bindings()) bound.insert(b.action);
  EXPECT_EQ(lines.size(), bound.size() + 1);  // a line per bound action, and the menu's own keys
  EXPECT_EQ(lines.front().keys, "F5, Esc");
  EXPECT_EQ(lines[lines.size() - 2].keys, "F11, Alt+Enter");
  std::string text = shell::keysText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(lines.size()) - 1);
}

// Reading aloud turned on where the platform cannot read (no engine, no
// voice): the line over the game says so once, then the game plays on.
TEST(Aids, ReadingAloudThePlatformCannotDoIsSaidOnce) {
  struct NoVoice : test::Play {
    bool cannotSpeak() const override { return true; }
  } p;
  MemoryStorage storage;
  shell::Session session(p.g, storage, nullptr);
  p.ui.keyDown("S");
  EXPECT_EQ(p.ui.notice(), "Předčítání tu není k dispozici");
  for (int t = 0; t < plat::Ui::kNoticeTicks; ++t) p.ui.tick();
  p.click("láhev");
  EXPECT_EQ(p.ui.notice(), "") << "said once";
  EXPECT_TRUE(session.speaking()) << "the choice stays, for a platform that can read later";
}
