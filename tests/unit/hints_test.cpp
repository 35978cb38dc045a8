// The hints: their walkthroughs are the endings' scripts, following only the
// steps they give reaches every ending from a fresh start, a hint first says
// where and then what, and it says when the game is over or no ending is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/datadir.h"
#include "platform/i18n.h"
#include "play.h"
#include "shell/hints.h"
#include "shell/language.h"
#include "shell/menu.h"
#include "shell/session.h"
#include "shell/storage.h"
#include "world/world.h"

namespace {

using shell::Hint;
using shell::Move;

const shell::HintData& data() { return *world::content().hints; }

// Every ending but this one found: the hints aim at it.
std::set<std::string> allBut(const std::string& id) {
  std::set<std::string> found;
  for (const shell::Ending& e : world::content().endings)
    if (id != e.id) found.insert(e.id);
  return found;
}

void make(test::Play& p, const Move& m) {
  if (m.kind == Move::Drop) {
    p.drop(m.control, m.target);
  } else if (m.kind == Move::DoubleClick) {
    auto [x, y] = p.at(m.control);
    p.ui.doubleClick(p.form(), x, y);
    p.ui.tick();
  } else {
    p.click(m.control);
  }
}

// The hints' walkthroughs are the moves of tests/endings/*.script (the intro's
// clicks before the disclaimer's "ok", then the moves up to the first check),
// one for every ending; every control they use, and every way out of a
// location, has its words, and every location its place.
TEST(Hints, TheWalkthroughsAreTheEndingsScripts) {
  std::set<std::string> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(POMSTALKA_WALKTHROUGHS)) {
    if (entry.path().extension() != ".script") continue;
    const std::string id = entry.path().stem().string();
    scripts.insert(id);
    std::vector<std::string> intro, moves;
    std::ifstream in(entry.path());
    bool game = false;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("expect", 0) == 0) break;
      if (line == "ok") game = true;
      std::istringstream words(line);
      std::string verb, a, b;
      words >> verb >> a >> b;
      if (verb == "click" && !game) intro.push_back(a);
      if (verb == "click" || verb == "dblclick" || verb == "drag")
        if (game) moves.push_back(verb + " " + a + (b.empty() ? "" : " " + b));
    }
    const shell::Walkthrough* w = nullptr;
    for (const shell::Walkthrough& x : data().walkthroughs)
      if (id == x.ending) w = &x;
    ASSERT_TRUE(w) << "no walkthrough for " << id;
    const std::vector<const char*> buttons = world::content().throughIntro(w->bonus);
    EXPECT_EQ(std::vector<std::string>(buttons.begin(), buttons.end()), intro) << id;
    std::vector<std::string> have;
    for (const Move& m : w->moves) {
      const char* verb = m.kind == Move::Drop ? "drag " : m.kind == Move::DoubleClick ? "dblclick " : "click ";
      have.push_back(verb + std::string(m.control) + (m.target ? " " + std::string(m.target) : ""));
    }
    EXPECT_EQ(have, moves) << id;
  }
  std::set<std::string> endings;
  for (const shell::Ending& e : world::content().endings) endings.insert(e.id);
  EXPECT_EQ(scripts, endings);
  EXPECT_EQ(data().walkthroughs.size(), endings.size());

  auto named = [](const char* control) {
    for (const shell::HintName& n : data().names)
      if (std::string_view(control) == n.control) return true;
    return false;
  };
  for (const shell::Walkthrough& w : data().walkthroughs)
    for (const Move& m : w.moves) {
      EXPECT_TRUE(named(m.control)) << m.control;
      if (m.target) {
        EXPECT_TRUE(named(m.target)) << m.target;
      }
    }
  for (const shell::Scene& s : world::content().scenes) {
    if (s.role != shell::Role::Location) continue;
    EXPECT_TRUE(s.where) << s.name << " has no words for where";
    for (const shell::Exit& e : s.exits)
      if (e.control) {
        EXPECT_TRUE(named(e.control)) << s.name << "'s way out " << e.control;
      }
  }
}

// From a fresh start, doing only what the step says reaches the ending aimed
// at, one move nearer each time; the nuclear war through a new game with the
// intro's bonus, which a game without it is sent to.
TEST(Hints, FollowingTheStepsReachesEveryEnding) {
  for (const shell::Ending& e : world::content().endings) {
    SCOPED_TRACE(e.id);
    const std::set<std::string> found = allBut(e.id);
    const bool bonus = std::string_view(e.id) == data().bonusEnding;
    if (bonus) {
      test::Play without;
      shell::Hints hints(data());
      Hint h = hints.step(without.g, found);
      EXPECT_EQ(h.kind, Hint::Kind::Bonus);
      EXPECT_EQ(h.text,
                "Na poslední konec nemáš dost peněz. Začni novou hru a v úvodu si dobře prohlédni továrnu, ve "
                "který jsi až dodnes dělal.");
    }
    test::Play p(bonus);
    shell::Hints hints(data());
    int left = -1, steps = 0;
    while (!p.g.over() && steps < 200) {
      Hint h = hints.step(p.g, found);
      ASSERT_EQ(h.kind, Hint::Kind::Step) << "after " << steps << " steps: " << h.text;
      EXPECT_EQ(h.ending, e.id);
      if (left >= 0) {
        EXPECT_EQ(h.left, left - 1) << "one move nearer";
      }
      left = h.left;
      make(p, h.move);
      ++steps;
    }
    ASSERT_TRUE(p.g.ending());
    EXPECT_EQ(std::string(p.g.ending()->id), e.id);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(hints.step(p.g, found).kind, Hint::Kind::Over);
  }
}

// Asked the first time in a state, a hint says where; asked again, what; the
// step done, where again. The words are the game's, in the language shown.
TEST(Hints, FirstWhereThenWhat) {
  test::Play p;
  shell::Hints hints(data());
  const std::set<std::string> found = allBut("arrest-pub");
  struct Case {
    const char* place;
    const char* step;
  } cases[] = {
      {"Zkus to na ulici.", "Zkus kliknout na lahev."},
      {"Zkus to na ulici.", "Zkus kliknout na „Odejít“."},
      {"Zkus to na mapě města.", "Zkus kliknout na hospodu."},
      {"Zkus to před hospodou.", "Zkus kliknout na vchod do hospody."},
      {"Zkus to v hospodě.", "Zkus přetáhnout rozbitou lahev na číšníka."},
  };
  for (const Case& c : cases) {
    Hint where = hints.next(p.g, found);
    EXPECT_EQ(where.kind, Hint::Kind::Place);
    EXPECT_EQ(where.text, c.place);
    Hint what = hints.next(p.g, found);
    EXPECT_EQ(what.kind, Hint::Kind::Step);
    EXPECT_EQ(what.text, c.step);
    EXPECT_EQ(hints.next(p.g, found).text, c.step) << "and again";
    make(p, what.move);
  }
  // Another set of endings found is another question.
  Hint where = hints.next(p.g, found);
  EXPECT_EQ(where.kind, Hint::Kind::Place);
  EXPECT_EQ(hints.next(p.g, allBut("")).kind, Hint::Kind::Place);

  ASSERT_TRUE(shell::useLanguage("en", plat::dataDir()));
  test::Play q;
  shell::Hints english(data());
  EXPECT_EQ(english.next(q.g, found).text, "Something can be done on the street.");
  EXPECT_EQ(english.next(q.g, found).text, "Try clicking the bottle.");
  q.click("láhev");
  q.click("Image1");
  q.click("hospodaGO");
  q.click("Image4");
  EXPECT_EQ(english.step(q.g, found).text, "Try dragging the broken bottle onto the waiter.");
  q.drop("lahev", "číšník");
  q.click("Image5");
  EXPECT_EQ(english.next(q.g, found).text, "The game is over. Load a saved game or start a new one.");
  shell::useLanguage("cs", plat::dataDir());
}

// No step where there is none: in the intro, after a game over, and where the
// player's choices closed every way to what is left.
TEST(Hints, NoStepWhereThereIsNone) {
  {
    tools::Headless p;
    p.start();
    shell::Hints hints(data());
    EXPECT_EQ(hints.step(p.g, allBut("beach")).text, "Nejdřív projdi úvod až do hry.");
    EXPECT_EQ(hints.step(p.g, {}).text,
              "V úvodu si dobře prohlédni továrnu, ve který jsi až dodnes dělal.");
  }
  {
    test::Play p;
    p.click("Image1");
    p.click("hospodaGO");
    p.click("Image4");
    p.click("absinth");
    p.click("whiskey");
    shell::Hints hints(data());
    Hint h = hints.next(p.g, {});
    EXPECT_EQ(h.kind, Hint::Kind::Over);
    EXPECT_EQ(h.text, "Hra skončila. Nahraj uloženou hru, nebo začni novou.");
  }
  {
    // The stranger in the alley killed with the stone: nobody is left there
    // to die from.
    test::Play p;
    for (const char* c : {"Image1", "hospodaGO", "Image4", "pivo", "Image5", "Image3", "uliceGO"}) p.click(c);
    p.drop("PivoI", "tulák");
    for (const char* c : {"Image1", "armyshopGO", "kamen", "Image10", "obchodGO", "Douličky"}) p.click(c);
    p.drop("Kámen", "typ");
    shell::Hints hints(data());
    Hint h = hints.next(p.g, allBut("death-alley"));
    EXPECT_EQ(h.kind, Hint::Kind::NoWay);
    EXPECT_EQ(h.text, "Odsud už se k žádnému konci nedostaneš. Nahraj uloženou hru, nebo začni novou.");
    EXPECT_EQ(hints.next(p.g, allBut("")).kind, Hint::Kind::Place) << "every ending found: toward any";
  }
}

// The menu's "Nápověda" shows the hint in a box over the game, the menu
// closed under it; the game itself stays as it was.
TEST(Hints, TheMenuShowsThemInABox) {
  struct NoStorage : shell::Storage {
    std::optional<std::string> read(const std::string&) override { return std::nullopt; }
    std::string write(const std::string&, const std::string&) override { return ""; }
    void remove(const std::string&) override {}
  } storage;
  test::Play p;
  shell::Session session(p.g, storage, nullptr);
  const std::string before = p.state();
  for (const char* text : {"Zkus to na ulici.", "Zkus kliknout na lahev."}) {
    session.menu().open();
    auto at = session.menu().pointOf("menu.hint");
    ASSERT_TRUE(at);
    EXPECT_EQ(session.menu().label("menu.hint"), "Nápověda");
    p.ui.click(p.g.window, at->first, at->second);
    ASSERT_FALSE(p.boxes.empty());
    EXPECT_EQ(p.boxes.back(), text) << "the nearest ending of all: death in the alley";
    EXPECT_EQ(session.menu().page(), "none");
  }
  EXPECT_EQ(p.state(), before);
}

}  // namespace

namespace {

// The game played along a walkthrough until `scene` shows (before the move
// made there); false when it never does.
bool walkTo(test::Play& p, const shell::Walkthrough& w, const std::string& scene) {
  for (const Move& m : w.moves) {
    if (p.g.window[scene].visible()) return true;
    make(p, m);
  }
  return p.g.window[scene].visible();
}

}  // namespace

// The walk to where a walkthrough goes on follows the scenes' ways out, so
// every location has a way on: back over the villa's wall to the map, out of
// the secret room to the pub. From every location the endings' walkthroughs
// pass through, a step toward some ending.
TEST(Hints, AStepFromEveryLocation) {
  {
    // At the villa's wall without the batteries, with only the beach left.
    test::Play p;
    p.click("Image1");
    p.click("důmGO");
    shell::Hints hints(data());
    Hint h = hints.step(p.g, allBut("beach"));
    ASSERT_EQ(h.kind, Hint::Kind::Step) << h.text;
    EXPECT_EQ(h.text, "Zkus kliknout na „Odejít“.");
    make(p, h.move);
    EXPECT_TRUE(p.g["mapa"].visible());
  }
  {
    // In the secret room, the war found already.
    const shell::Walkthrough* war = nullptr;
    for (const shell::Walkthrough& w : data().walkthroughs)
      if (std::string_view(w.ending) == "nuclear-war") war = &w;
    ASSERT_TRUE(war);
    test::Play p(true);
    ASSERT_TRUE(walkTo(p, *war, "tajnámístnost"));
    shell::Hints hints(data());
    std::set<std::string> found{"nuclear-war"};
    Hint h = hints.step(p.g, found);
    ASSERT_EQ(h.kind, Hint::Kind::Step) << h.text;
    EXPECT_EQ(h.text, "Zkus kliknout na „Odejít zpět do hospody“.");
  }
  for (const shell::Scene& s : world::content().scenes) {
    if (s.role != shell::Role::Location) continue;
    SCOPED_TRACE(s.name);
    bool seen = false;
    for (const shell::Walkthrough& w : data().walkthroughs) {
      test::Play p(w.bonus);
      if (!walkTo(p, w, s.name)) continue;
      seen = true;
      shell::Hints hints(data());
      EXPECT_EQ(hints.step(p.g, {}).kind, Hint::Kind::Step) << "on the way to " << w.ending;
      break;
    }
    EXPECT_TRUE(seen) << "no walkthrough passes through it";
  }
}
