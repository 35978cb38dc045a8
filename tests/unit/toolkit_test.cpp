// The control toolkit: stacking, hit testing, the drop contract, hidden
// containers, the timer around message boxes and the boxes themselves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

using plat::Control;
using plat::Form;
using plat::Kind;
using plat::Ui;

namespace {

// A small window: a panel "scene" at 0,0 of 200x100 pixels holding, topmost
// first, a label "cover" over a hotspot "spot", and a panel sprite listed last
// that still lies above both; plus a draggable item panel "item".
struct Fixture {
  Ui ui;
  Form& f = ui.addForm("F");
  Control& scene = f.add("scene", Kind::Panel);
  Control& item = f.add("item", Kind::Panel);
  Control& cover = scene.add("cover", Kind::Label);
  Control& spot = scene.add("spot", Kind::Image);
  Control& sprite = scene.add("sprite", Kind::Panel);
  std::vector<std::string> log;

  Fixture() {
    scene.place(0, 0, 200 * 15, 100 * 15);
    item.place(300 * 15, 0, 20 * 15, 20 * 15);
    item.draggable = true;
    cover.place(0, 0, 50 * 15, 50 * 15);
    spot.place(0, 0, 100 * 15, 100 * 15);
    sprite.place(80 * 15, 0, 40 * 15, 40 * 15);
    spot.onClick = [this] { log.push_back("click spot"); };
    spot.onDrop = [this](Control& c) { log.push_back("drop " + c.name + " on spot"); };
    sprite.onDrop = [this](Control& c) { log.push_back("drop " + c.name + " on sprite"); };
    item.onClick = [this] { log.push_back("click item"); };
    item.onDblClick = [this] { log.push_back("dblclick item"); };
    ui.show(f);
  }
  void click(int x, int y) { ui.click(f, x, y); }
  void drag(int x1, int y1, int x2, int y2) { ui.drag(f, x1, y1, x2, y2); }
};

}  // namespace

TEST(Toolkit, StackingAndHitTesting) {
  Fixture t;
  struct Case {
    int x, y;
    const char* expect;
  } cases[] = {
      {10, 10, "cover"},    // the label listed first lies over the hotspot
      {60, 60, "spot"},     // outside the label the hotspot gets the mouse
      {90, 10, "sprite"},   // a panel lies above every image and label, though listed last
      {150, 80, "scene"},   // bare picture
      {310, 10, "item"},
      {250, 10, "F"},       // the form itself
  };
  for (const Case& c : cases) EXPECT_EQ(t.ui.hitTest(t.f, c.x, c.y)->name, c.expect) << c.x << "," << c.y;
}

TEST(Toolkit, CoverSwallowsClicksAndDropsWithoutFallingThrough) {
  Fixture t;
  t.click(10, 10);             // on the cover, which has no click handler
  t.drag(310, 10, 10, 10);     // drop on the cover, which has no drop handler
  EXPECT_TRUE(t.log.empty());
  t.click(60, 60);
  t.drag(310, 10, 60, 60);
  t.drag(310, 10, 90, 10);
  EXPECT_EQ(t.log, (std::vector<std::string>{"click spot", "drop item on spot", "drop item on sprite"}));
}

TEST(Toolkit, DropContract) {
  Fixture t;
  t.drag(310, 10, 312, 12);          // on itself: no drop handler, no click
  t.drag(310, 10, 150, 80);          // bare scene picture
  t.drag(310, 10, 900, 900);         // outside the window
  t.click(310, 10);                  // a draggable item gets no click
  EXPECT_TRUE(t.log.empty());
  t.ui.mouseDown(t.f, 310, 10, 1);
  t.ui.mouseUp(t.f, 310, 10);
  t.ui.mouseDown(t.f, 310, 10, 2);   // but the double click reaches it
  t.ui.mouseUp(t.f, 310, 10);
  EXPECT_EQ(t.log, (std::vector<std::string>{"dblclick item"}));
}

TEST(Toolkit, HiddenContainerHidesItsChildren) {
  Fixture t;
  t.scene.hide();
  EXPECT_TRUE(t.spot.visible());
  EXPECT_FALSE(t.spot.shown());
  t.click(60, 60);
  t.drag(310, 10, 60, 60);
  EXPECT_TRUE(t.log.empty());
  EXPECT_EQ(t.ui.hitTest(t.f, 60, 60)->name, "F");
  EXPECT_EQ(t.ui.tooltipAt(t.f, 60, 60), "");
}

TEST(Toolkit, NoTickWhileABoxIsOpenAndNothingAfterTheEnd) {
  Fixture t;
  Control& timer = t.f.add("timer", Kind::Timer);
  timer.interval = 1;
  int ticks = 0;
  timer.onTick = [&] { ++ticks; };
  int clicks = 0;
  t.spot.onClick = [&] {
    ++clicks;
    t.ui.messageBox("hello");
  };
  t.click(60, 60);
  ASSERT_TRUE(t.ui.box());
  EXPECT_EQ(t.ui.box()->text, "hello");
  t.ui.tick();      // the timer waits for the box
  t.click(60, 60);  // and so does the window
  EXPECT_FALSE(t.ui.keyDown(plat::Key::F5));
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(clicks, 1);
  t.ui.answer(0);
  EXPECT_FALSE(t.ui.box());
  t.ui.tick();
  EXPECT_EQ(ticks, 1);

  bool after = false;
  t.spot.onClick = [&] {
    t.ui.end();
    after = true;
  };
  t.click(60, 60);
  t.ui.tick();
  EXPECT_TRUE(t.ui.ended());
  EXPECT_FALSE(after);
  EXPECT_EQ(ticks, 1);
}

TEST(Toolkit, TwipsRoundToTheNearestPixelPerEdge) {
  EXPECT_EQ(plat::twipsToPx(2470), 165);
  EXPECT_EQ(plat::twipsToPx(-120), -8);
  Fixture t;
  Control& c = t.scene.add("odd", Kind::Image);
  c.place(2470, 960, 4020, 3390);
  plat::PxRect r = c.pxLocal();
  EXPECT_EQ(r.x, 165);
  EXPECT_EQ(r.w, 433 - 165);  // right edge 6490 twips -> 433
}

// A box is state of the Ui: it opens and the handler goes on; answering it
// runs what the handler left for after it (`then`) as an event of its own,
// with the autosave's hook after once no box is open; a box opened meanwhile
// is answered first;
// what waits for boxes (afterBoxes, a form shown after its load step's box)
// waits for every box the answers open in turn.
TEST(Boxes, AnsweredByALaterEventInTheOrderTheyOpened) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> open;    // run as the spot's click
    std::vector<int> answers;              // given one after another
    std::vector<std::string> log;          // what ran, "event" for each afterEvent
  } cases[] = {
      {"then runs with the button pressed, as an event",
       [](Fixture& t) {
         t.ui.ask("which?", {"a", "b"}, [&t](int i) { t.log.push_back("then " + std::to_string(i)); });
         t.log.push_back("handler goes on");
       },
       {1}, {"handler goes on", "then 1", "event"}},
      {"an index the box has not is its first button", [](Fixture& t) {
         t.ui.ask("which?", {"a", "b"}, [&t](int i) { t.log.push_back("then " + std::to_string(i)); });
       },
       {7}, {"then 0", "event"}},
      {"a box opened from an answer: the event after the last",
       [](Fixture& t) {
         t.ui.messageBox("one", [&t] {
           t.log.push_back("one");
           t.ui.messageBox("two", [&t] { t.log.push_back("two"); });
         });
       },
       {0, 0}, {"one", "two", "event"}},
      {"a box over another is answered first",
       [](Fixture& t) {
         t.ui.messageBox("under", [&t] { t.log.push_back("under"); });
         t.ui.messageBox("over", [&t] { t.log.push_back("over"); });
       },
       {0, 0}, {"over", "under", "event"}},
      {"afterBoxes waits for the boxes opened since, and those their answers open",
       [](Fixture& t) {
         const size_t open = t.ui.boxesOpen();
         t.ui.messageBox("one", [&t] { t.ui.messageBox("two", [&t] { t.log.push_back("two"); }); });
         t.ui.afterBoxes(open, [&t] { t.log.push_back("after"); });
         t.ui.afterBoxes(t.ui.boxesOpen(), [&t] { t.log.push_back("at once"); });
       },
       {0, 0}, {"at once", "two", "after", "event"}},
      {"a form's load step's box: the form shows once it is answered",
       [](Fixture& t) {
         Form& g = t.ui.addForm("G");
         g.onLoad = [&t] { t.ui.messageBox("loaded", [&t] { t.log.push_back("answered"); }); };
         t.ui.show(g, [&t, &g] { t.log.push_back(g.visible() ? "shown" : "not shown"); });
         t.log.push_back(g.visible() ? "visible at once" : "hidden meanwhile");
       },
       {0}, {"hidden meanwhile", "answered", "shown", "event"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture t;
    t.ui.afterEvent = [&t] { t.log.push_back("event"); };
    t.spot.onClick = [&] { c.open(t); };
    t.click(60, 60);  // its event ends with a box open: no afterEvent yet
    for (int answer : c.answers) {
      ASSERT_TRUE(t.ui.box());
      t.ui.answer(answer);
    }
    EXPECT_FALSE(t.ui.box());
    EXPECT_EQ(t.log, c.log);
  }
}

// The player's hand on the box, as every front end hands it on: a button
// pressed and let go on it answers it, Return the focused one, Escape the
// first. A tool may answer every box the moment it opens: the handler then
// goes on after the answer, as with a box that waits.
TEST(Boxes, TheHandOnTheBoxAndTheToolsAnswerAtOnce) {
  Fixture t;
  int answered = -1;
  auto open = [&] { t.ui.ask("which?", {"a", "b", "c"}, [&](int i) { answered = i; }); };
  struct Case {
    const char* what;
    std::function<void()> hand;
    int answer;  // -1: still open
  } cases[] = {
      {"pressed and let go on a button", [&] { t.ui.boxDown(2), t.ui.boxUp(2); }, 2},
      {"pressed on one, let go off it", [&] { t.ui.boxDown(2), t.ui.boxMove(-1), t.ui.boxUp(-1); }, -1},
      {"the arrows then Return", [&] { t.ui.boxKey(plat::Key::Right), t.ui.boxKey(plat::Key::Return); }, 1},
      {"Shift+Tab goes round to the last", [&] { t.ui.boxKey(plat::Key::Tab, plat::kShift), t.ui.boxKey(plat::Key::Space); },
       2},
      {"Escape", [&] { t.ui.boxKey(plat::Key::Right), t.ui.boxKey(plat::Key::Escape); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (t.ui.box()) t.ui.answer(0);
    answered = -1;
    open();
    c.hand();
    EXPECT_EQ(answered, c.answer);
    EXPECT_EQ(bool(t.ui.box()), c.answer < 0);
  }

  Fixture tool;
  std::vector<std::string> log;
  tool.ui.answerAtOnce = [&](const plat::Box& box) {
    log.push_back("box " + box.text);
    return 1;
  };
  tool.spot.onClick = [&] {
    tool.ui.ask("which?", {"a", "b"}, [&](int i) { log.push_back("then " + std::to_string(i)); });
    log.push_back("handler goes on");
  };
  tool.click(60, 60);
  EXPECT_EQ(log, (std::vector<std::string>{"box which?", "then 1", "handler goes on"}));
  EXPECT_FALSE(tool.ui.box());
}
