// The scenes are built whole before anyone plays: every set-up names its
// controls once, so a name that is not there fails while the game is built,
// never at a click; and a handler that fails all the same does not end the
// program. The world's rows of the scenes agree with the pictures, the saves'
// place names and the fuzzer's ways and endings.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/datadir.h"
#include "shell/game.h"
#include "shell/save.h"
#include "tools/endings.h"
#include "tools/oracle.h"
#include "world/world.h"

namespace {

const shell::Content& kWorld = world::content();

// Building the game runs every set-up (the intro, the window, the inventory,
// the endings and every location), each scene's own among them; the window
// shows the scenes in the rows' order, each with its picture.
TEST(Scenes, BuildingTheGameBuildsEveryScene) {
  plat::Ui ui;
  std::unique_ptr<shell::Game> g;
  ASSERT_NO_THROW(g = std::make_unique<shell::Game>(ui, kWorld));
  const std::vector<plat::Control*> scenes = g->scenes();
  ASSERT_EQ(scenes.size(), 18u);
  ASSERT_EQ(scenes.size(), kWorld.scenes.size());
  for (size_t i = 0; i < scenes.size(); ++i) {
    const shell::Scene& row = kWorld.scenes[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(scenes[i]->name, row.name);
    EXPECT_EQ(scenes[i]->picture, row.picture);
    EXPECT_EQ(g->sceneRow(*scenes[i]), &row);
    EXPECT_EQ(g->endingScreen(*scenes[i]), row.role == shell::Role::Ending);
    EXPECT_NE(std::find(kWorld.setUps.begin(), kWorld.setUps.end(), row.setUp), kWorld.setUps.end())
        << "its set-up is not run";
    if (row.role == shell::Role::Location) {
      EXPECT_FALSE(scenes[i]->children().empty()) << "no controls";
    }
  }
  // A unit is set up once; and a control of the window is no scene.
  std::set<shell::SetUp> units(kWorld.setUps.begin(), kWorld.setUps.end());
  EXPECT_EQ(units.size(), kWorld.setUps.size());
  EXPECT_EQ(g->sceneRow((*g)["inventář"]), nullptr);
  EXPECT_FALSE(g->endingScreen((*g)["inventář"]));
}

// Every row: a name of its own, its picture in the list of pictures, a place
// name for the save slots, and ways out only to other rows.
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
    for (const char* next : row.next)
      if (next) {
        EXPECT_NE(kWorld.scene(next), nullptr) << "leads to " << next << ", which is no scene";
      }
  }
  EXPECT_EQ(shell::placeName(g, ""), "Intro");
  EXPECT_EQ(kWorld.scene("inventář"), nullptr);
  // What is decoded ahead while a picture shows: the pictures of the scenes
  // its scene leads to; nothing for a picture that is no scene's.
  EXPECT_EQ(kWorld.picturesAhead("ulicka.jpg"), std::vector<std::string>{"obchod.jpg"});
  EXPECT_EQ(kWorld.picturesAhead("vybuch.jpg"), std::vector<std::string>{"konec.bmp"});
  EXPECT_TRUE(kWorld.picturesAhead("item_lahev.gif").empty());
}

bool isScene(const char* name) { return kWorld.scene(name) != nullptr; }

// The fuzzer's ways between the scenes are the rows' `next`: a way from a
// scene leads to a row of its `next` (or to a death or the end), and every
// scene of `next` has its way.
TEST(Scenes, TheWaysAreTheRowsNext) {
  std::set<std::pair<std::string, std::string>> ways, next;
  for (const oracle::Way& w : oracle::kWays) {
    SCOPED_TRACE(std::string(w.from) + " -> " + w.to);
    if (std::string(w.from) != "*") {
      EXPECT_TRUE(isScene(w.from)) << "from no scene";
    }
    const bool death = std::string(w.to) == "none", end = std::string(w.to) == "end";
    EXPECT_TRUE(death || end || isScene(w.to)) << "to no scene";
    if (isScene(w.from) && isScene(w.to)) ways.insert({w.from, w.to});
  }
  for (const shell::Scene& row : kWorld.scenes)
    for (const char* to : row.next)
      if (to) next.insert({row.name, to});
  for (const auto& [from, to] : ways)
    if (!next.count({from, to})) ADD_FAILURE() << "a way leads from " << from << " to " << to << ", not in its next";
  for (const auto& [from, to] : next)
    if (!ways.count({from, to})) ADD_FAILURE() << from << " has " << to << " in its next, but no way leads there";
}

// The locations are the scenes the player walks to from the first one
// without an ending; the rest are ending screens, where every ending of the
// tools and every way that ends the game shows one.
TEST(Scenes, TheEndingScreensAreWhereTheEndingsAre) {
  std::set<std::string> walked{oracle::kFirstScene};
  for (std::deque<std::string> todo{oracle::kFirstScene}; !todo.empty(); todo.pop_front())
    for (const oracle::Way& w : oracle::kWays)
      if (todo.front() == w.from && !w.ending && isScene(w.to) && walked.insert(w.to).second) todo.push_back(w.to);
  for (const shell::Scene& row : kWorld.scenes)
    EXPECT_EQ(row.role == shell::Role::Location, walked.count(row.name) == 1) << row.name;

  auto endingScreen = [](const char* name) {
    const shell::Scene* row = kWorld.scene(name);
    return row && row->role == shell::Role::Ending;
  };
  for (const oracle::Way& w : oracle::kWays)
    if (w.ending && isScene(w.to)) {
      EXPECT_TRUE(endingScreen(w.to)) << w.ending << " leads to " << w.to;
    }
  int screens = 0;
  for (const tools::Ending& e : tools::endings()) {
    if (std::string(e.scene).empty() || std::string(e.scene) == "none") continue;
    EXPECT_TRUE(endingScreen(e.scene)) << e.id << " shows " << e.scene;
    ++screens;
  }
  EXPECT_GT(screens, 0);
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
