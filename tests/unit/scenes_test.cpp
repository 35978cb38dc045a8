// The scenes are built whole before anyone plays: every set-up names its
// controls once, so a name that is not there fails while the game is built,
// never at a click; and a handler that fails all the same does not end the
// program.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/game.h"

namespace {

// Building the game runs every set-up (the intro, the window, the inventory,
// the endings and every location).
TEST(Scenes, BuildingTheGameBuildsEveryScene) {
  plat::Ui ui;
  std::unique_ptr<shell::Game> g;
  ASSERT_NO_THROW(g = std::make_unique<shell::Game>(ui));
  const std::vector<plat::Control*> scenes = g->scenes();
  EXPECT_EQ(scenes.size(), 18u);
  for (const plat::Control* scene : scenes) {
    if (g->endingScreen(*scene)) continue;
    EXPECT_FALSE(scene->children().empty()) << scene->name << " has no controls";
  }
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
  shell::Game g(ui);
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
