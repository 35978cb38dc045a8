// The scenes are built whole before anyone plays: every set-up names its
// controls once, so a name that is not there fails while the game is built,
// never at a click; and a handler that fails all the same does not end the
// program. The world's rows of the scenes agree with the pictures, the saves'
// place names, the fuzzer's ways and endings, and the handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <stdexcept>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/datadir.h"
#include "play.h"
#include "shell/game.h"
#include "shell/hints.h"
#include "shell/save.h"
#include "tools/endings.h"
#include "tools/headless.h"
#include "tools/oracle.h"
#include "world/world.h"

namespace {

const shell::Content& kWorld = world::content();

// Building the game runs every set-up (the intro, the window, the inventory,
// the endings and every location); the window shows the scenes in the rows'
// order, each with its picture.
TEST(Scenes, BuildingTheGameBuildsEveryScene) {
  plat::Ui ui;
  std::unique_ptr<shell::Game> g;
  ASSERT_NO_THROW(g = std::make_unique<shell::Game>(ui, kWorld));
  const std::vector<plat::Control*> scenes = g->scenes();
  ASSERT_EQ(scenes.size(), kWorld.scenes.size());
  for (size_t i = 0; i < scenes.size(); ++i) {
    const shell::Scene& row = kWorld.scenes[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(scenes[i]->picture, row.picture);
    if (row.role == shell::Role::Location) {
      EXPECT_FALSE(scenes[i]->children().empty()) << "no controls";
    }
  }
  // A unit is set up once; and a control of the window is no scene.
  std::set<shell::SetUp> units(kWorld.setUps.begin(), kWorld.setUps.end());
  EXPECT_EQ(units.size(), kWorld.setUps.size());
  EXPECT_EQ(g->sceneRow((*g)["inventář"]), nullptr);
  EXPECT_FALSE(g->endingScreen((*g)["inventář"]));
  // The scenes lie where the menu and the end screen centre their panels.
  const plat::PxRect area = g->sceneArea();
  EXPECT_EQ(std::make_tuple(area.x, area.y, area.w, area.h), std::make_tuple(16, 24, 653, 468));
}

// Every row: a name of its own, its picture in the list of pictures, a place
// name for the save slots, and ways out through controls of the game to
// other rows.
TEST(Scenes, EveryRowHasItsPictureAndPlace) {
  std::set<std::string> pictures;
  for (const auto& [file, size] : plat::readPictureList(plat::dataDir() / "pictures.tsv")) pictures.insert(file);
  ASSERT_FALSE(pictures.empty());
  plat::Ui ui;
  shell::Game g(ui, kWorld);
  std::set<std::string> names;
  for (const shell::Scene& row : kWorld.scenes) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second) << "two rows of one name";
    EXPECT_TRUE(pictures.count(row.picture)) << row.picture << " is not in pictures.tsv";
    ASSERT_NE(row.place, nullptr);
    EXPECT_NE(std::string(row.place), "");
    EXPECT_EQ(shell::placeName(g, row.name), row.place);
    EXPECT_EQ(kWorld.scene(row.name), &row);
    for (const shell::Exit& e : row.exits) {
      if (!e.control) {
        EXPECT_EQ(e.to, nullptr);
        continue;
      }
      EXPECT_NE(g.window.find(e.control), nullptr) << "a way out through " << e.control << ", which is no control";
      EXPECT_NE(kWorld.scene(e.to), nullptr) << "leads to " << e.to << ", which is no scene";
      EXPECT_NE(std::string(e.to), row.name) << "leads to itself";
    }
  }
  EXPECT_EQ(shell::placeName(g, ""), "Intro");
  EXPECT_EQ(kWorld.scene("inventář"), nullptr);
  // What is decoded ahead while a picture shows: the pictures of the scenes
  // its scene leads to, each once; nothing for a picture that is no scene's.
  EXPECT_EQ(kWorld.picturesAhead("ulicka.jpg"), std::vector<std::string>{"obchod.jpg"});
  EXPECT_EQ(kWorld.picturesAhead("vybuch.jpg"), std::vector<std::string>{"konec.bmp"});
  EXPECT_EQ(kWorld.picturesAhead("vchod.jpg"), (std::vector<std::string>{"uvnitr.jpg", "policie.jpg", "plaz.jpg", "dum.jpg"}));
  EXPECT_TRUE(kWorld.picturesAhead("item_lahev.gif").empty());
}

bool isScene(const char* name) { return kWorld.scene(name) != nullptr; }

bool isExit(const char* from, const std::string& control, const std::string& to) {
  const shell::Scene* row = kWorld.scene(from);
  if (!row) return false;
  for (const shell::Exit& e : row->exits)
    if (e.control && control == e.control && to == e.to) return true;
  return false;
}

// The fuzzer's ways that the game decides are ways out of the rows: each
// that leads from a scene to a scene is an exit of its row; and a control
// with more than one way out of a scene is one the oracle decides.
TEST(Scenes, TheOraclesWaysAreTheRowsExits) {
  for (const oracle::Way& w : oracle::kWays) {
    SCOPED_TRACE(std::string(w.from) + " -> " + w.to);
    if (std::string(w.from) != "*") {
      EXPECT_TRUE(isScene(w.from)) << "from no scene";
    }
    const bool death = std::string(w.to) == "none", end = std::string(w.to) == "end";
    EXPECT_TRUE(death || end || isScene(w.to)) << "to no scene";
    if (isScene(w.from) && isScene(w.to)) {
      EXPECT_TRUE(isExit(w.from, w.through, w.to)) << "no exit {" << w.through << ", " << w.to << "}";
    }
  }
  for (const shell::Scene& row : kWorld.scenes)
    for (const shell::Exit& e : row.exits) {
      if (!e.control) continue;
      int ways = 0;
      for (const shell::Exit& other : row.exits) ways += other.control && std::string(other.control) == e.control;
      bool decided = std::any_of(std::begin(oracle::kWays), std::end(oracle::kWays), [&](const oracle::Way& w) {
        return std::string(w.from) == row.name && std::string(w.through) == e.control;
      });
      if (ways > 1) {
        EXPECT_TRUE(decided) << row.name << ": " << e.control << " leads to " << ways << " scenes; the oracle decides";
      }
    }
}

// The locations are the scenes the player walks to from the first one
// without an ending; the rest are ending screens, where every way that ends
// the game shows one; and every ending is some way's.
TEST(Scenes, TheEndingScreensAreWhereTheEndingsAre) {
  auto endingWay = [](const char* from, const char* control, const char* to) {
    return std::any_of(std::begin(oracle::kWays), std::end(oracle::kWays), [&](const oracle::Way& w) {
      return w.ending && std::string(w.from) == from && std::string(w.through) == control && std::string(w.to) == to;
    });
  };
  std::set<std::string> walked{oracle::kFirstScene};
  for (std::deque<std::string> todo{oracle::kFirstScene}; !todo.empty(); todo.pop_front())
    for (const shell::Exit& e : kWorld.scene(todo.front())->exits)
      if (e.control && !endingWay(todo.front().c_str(), e.control, e.to) && walked.insert(e.to).second)
        todo.push_back(e.to);
  for (const shell::Scene& row : kWorld.scenes)
    EXPECT_EQ(row.role == shell::Role::Location, walked.count(row.name) == 1) << row.name;

  std::set<std::string> ways;
  for (const oracle::Way& w : oracle::kWays) {
    if (!w.ending) continue;
    ways.insert(w.ending);
    EXPECT_NE(kWorld.ending(w.ending), nullptr) << w.ending << " is no ending";
    if (isScene(w.to)) {
      EXPECT_EQ(kWorld.scene(w.to)->role, shell::Role::Ending) << w.ending << " leads to " << w.to;
    }
  }
  for (const shell::Ending& e : kWorld.endings)
    EXPECT_EQ(ways.count(e.id), e.byMoney ? 0u : 1u) << e.id << (e.byMoney ? " is told by the money" : " is no way's");
}

// Where a control is the topmost shown one: its middle, else a point of a
// grid over it; none when it is nowhere.
std::optional<std::pair<int, int>> reach(plat::Ui& ui, plat::Form& f, const plat::Control& c) {
  const plat::PxRect r = c.pxInForm().intersect(f.pxInForm());
  if (ui.hitTest(f, r.x + r.w / 2, r.y + r.h / 2) == &c) return std::make_pair(r.x + r.w / 2, r.y + r.h / 2);
  for (int y = r.y + 1; y < r.y + r.h; y += 3)
    for (int x = r.x + 1; x < r.x + r.w; x += 3)
      if (ui.hitTest(f, x, y) == &c) return std::make_pair(x, y);
  return std::nullopt;
}

std::string sceneOf(const shell::Game& g) {
  for (const plat::Control* s : g.scenes())
    if (s->visible()) return s->name;
  return "none";
}

// The rows are the handlers: in every state the endings' walkthroughs pass
// through, every click on a control shown there and every drop of an item
// carried on one: a scene it leads to is a way out of the row it left, and
// a control with one way out of a scene leads there wherever it is
// clicked; every way out of every row is taken somewhere (the ways the game
// decides in the states that allow them).
TEST(Scenes, TheRowsAreTheHandlers) {
  // The states before each move of each walkthrough, and after the last.
  std::set<std::string> states;
  for (const shell::Walkthrough& w : kWorld.hints->walkthroughs) {
    test::Play p(w.bonus);
    for (const shell::Move& m : w.moves) {
      states.insert(shell::saveText(p.g));
      if (m.kind == shell::Move::Drop) {
        p.drop(m.control, m.target);
      } else if (m.kind == shell::Move::DoubleClick) {
        auto [x, y] = p.at(m.control);
        p.ui.doubleClick(p.form(), x, y);
        p.ui.tick();
      } else {
        p.click(m.control);
      }
    }
    if (!p.ui.ended()) states.insert(shell::saveText(p.g));
  }
  ASSERT_GT(states.size(), 100u);

  std::set<std::tuple<std::string, std::string, std::string>> taken;  // from, control, to
  std::unique_ptr<tools::Headless> h;
  std::optional<shell::Saved> saved;
  long tried = 0;
  for (const std::string& state : states) {
    saved.reset();
    // The state put into a game, built anew once a move has ended its program.
    auto put = [&] {
      if (!h || h->ui.ended()) {
        h = std::make_unique<tools::Headless>();
        saved.reset();
      }
      std::string why;
      if (!saved) saved = shell::readSave(h->g, state, why);
      ASSERT_TRUE(saved) << why;
      shell::applySave(h->g, *saved);
    };
    put();
    const std::string from = sceneOf(h->g);
    // The moves of this state, by name: the clicks and the drops.
    std::vector<std::pair<std::string, std::string>> moves;
    std::vector<std::string> items, targets;
    for (const plat::Control* c : h->g.window.all()) {
      if (!c->shown() || !c->hittable() || !reach(h->ui, h->g.window, *c)) continue;
      if ((c->onClick && !c->draggable) || c->onDblClick) moves.push_back({c->name, ""});
      if (c->draggable) items.push_back(c->name);
      if (c->onDrop) targets.push_back(c->name);
    }
    for (const std::string& item : items)
      for (const std::string& target : targets) moves.push_back({item, target});
    for (const auto& [control, target] : moves) {
      put();
      plat::Form& f = h->g.window;
      auto a = reach(h->ui, f, f[control]);
      if (target.empty()) {
        if (f[control].onDblClick && !f[control].onClick)
          h->ui.doubleClick(f, a->first, a->second);
        else
          h->ui.click(f, a->first, a->second);
      } else {
        auto b = reach(h->ui, f, f[target]);
        h->ui.drag(f, a->first, a->second, b->first, b->second);
      }
      h->ui.tick();
      ++tried;
      const std::string to = sceneOf(h->g);
      const std::string by = target.empty() ? control : target;
      if (to == from || !isScene(to.c_str())) continue;
      taken.insert({from, by, to});
      EXPECT_TRUE(isExit(from.c_str(), by, to))
          << (target.empty() ? "a click on " + control : "a drop of " + control + " on " + target) << " led from "
          << from << " to " << to << ", which is no way out of " << from << "'s row";
    }
    // A control with one way out of this scene leads there.
    if (const shell::Scene* row = kWorld.scene(from))
      for (const shell::Exit& e : row->exits) {
        if (!e.control) continue;
        int ways = 0;
        for (const shell::Exit& other : row->exits) ways += other.control && std::string(other.control) == e.control;
        bool clicked = std::any_of(moves.begin(), moves.end(), [&](const auto& m) { return m.first == e.control; });
        if (ways == 1 && clicked) {
          EXPECT_TRUE(taken.count({from, e.control, e.to})) << "a click on " << e.control << " in " << from
                                                            << " did not lead to " << e.to;
        }
      }
  }
  for (const shell::Scene& row : kWorld.scenes)
    for (const shell::Exit& e : row.exits)
      if (e.control) {
        EXPECT_TRUE(taken.count({row.name, e.control, e.to}))
            << row.name << "'s way out through " << e.control << " to " << e.to << " was never taken";
      }
  std::printf("  %zu states, %ld moves tried\n", states.size(), tried);
}

// A set-up in the manner of the locations: the exit and the scene it leads
// to are named once, and the handler keeps the controls.
void setUpExit(shell::Game& g, const char* exit, const char* to) {
  plat::Control& way = g[exit];
  plat::Control& scene = g[to];
  way.onClick = [&scene] { scene.show(); };
}

TEST(Scenes, AMisspeltNameFailsAtSetUp) {
  plat::Ui ui;
  shell::Game g(ui, kWorld);
  EXPECT_NO_THROW(setUpExit(g, "Image3", "mapa"));
  EXPECT_THROW(setUpExit(g, "Imgae3", "mapa"), std::out_of_range);
  EXPECT_THROW(setUpExit(g, "Image3", "mappa"), std::out_of_range);
}

// The last guard of an event: a handler that throws is reported, its event
// ends there (the steps before stay done, afterEvent runs) and the next event
// is handled as usual.
TEST(Scenes, AFailingHandlerDoesNotEndTheProgram) {
  plat::Ui ui;
  plat::Form& f = ui.addForm("F");
  plat::Control& spot = f.add("spot", plat::Kind::Image);
  spot.place(0, 0, 100 * 15, 100 * 15);
  std::vector<std::string> log;
  int events = 0;
  ui.afterEvent = [&] { ++events; };
  bool broken = true;
  spot.onClick = [&] {
    log.push_back("before");
    if (broken) f["no such control"].hide();
    log.push_back("after");
  };
  ui.show(f);

  testing::internal::CaptureStderr();
  ui.click(f, 10, 10);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Pomstalka: no control named 'no such control' on F\n");
  EXPECT_FALSE(ui.ended());
  EXPECT_FALSE(ui.busy());
  EXPECT_EQ(log, std::vector<std::string>{"before"});
  EXPECT_EQ(events, 1);

  broken = false;
  ui.click(f, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "before", "after"}));
  EXPECT_EQ(events, 2);
  EXPECT_FALSE(ui.ended());
}

}  // namespace
