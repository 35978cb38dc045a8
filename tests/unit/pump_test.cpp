// The core's event pump, on a clock the test sets: double clicks by time and
// distance, the tooltip's delay, the timers' idle tick and the tick after
// input, what losing the keyboard undoes, the key bindings and the boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/pump.h"

using plat::Action;
using plat::Button;
using plat::Control;
using plat::Event;
using plat::Form;
using plat::Key;
using plat::Kind;
using plat::Ms;
using plat::Pump;
using plat::Ui;

namespace {

// A window of 200x100 pixels with a button "spot" (0,0 to 100,100) that
// logs its clicks and double clicks, a draggable "item" at 150,0, and a
// running timer; the pump on a clock at `now`.
struct Fixture {
  Ms now = 1000;
  Ui ui;
  Form& f = ui.addForm("F");
  Control& spot = f.add("spot", Kind::Image);
  Control& item = f.add("item", Kind::Panel);
  Control& timer = f.add("timer", Kind::Timer);
  std::vector<std::string> log;
  int ticks = 0;
  Pump pump{ui, [this] { return now; }};

  Fixture() {
    f.place(0, 0, 200 * 15, 100 * 15);
    spot.place(0, 0, 100 * 15, 100 * 15);
    spot.setTooltip("spot");
    item.place(150 * 15, 0, 20 * 15, 20 * 15);
    item.draggable = true;
    spot.onClick = [this] { log.push_back("click"); };
    spot.onDblClick = [this] { log.push_back("dblclick"); };
    timer.interval = 1;
    timer.onTick = [this] { ++ticks; };
    ui.keyHook = [this](Action a) {
      log.push_back("action " + std::to_string(int(a)));
      if (a == Action::Hotspots) ui.showHotspots(true);
      return a != Action::None;
    };
    ui.keyUpHook = [this](Action a) {
      if (a == Action::Hotspots) ui.showHotspots(false);
    };
    ui.show(f);
  }
  void send(Event::Type type, int x = 0, int y = 0, Button b = Button::Left, Key k = Key::None, unsigned mods = 0) {
    Event ev;
    ev.type = type;
    ev.t = now;
    ev.form = &f;
    ev.x = x, ev.y = y;
    ev.button = b;
    ev.key = k;
    ev.mods = mods;
    pump.handle(ev);
  }
  void press(int x, int y, Button b = Button::Left) {
    send(Event::Type::PointerDown, x, y, b);
    send(Event::Type::PointerUp, x, y, b);
    pump.endBatch();
  }
  // A finger (`finger` 0 unless given) at x,y; a dragged item goes `lift`
  // pixels above it.
  void finger(Event::Type type, int x, int y, int finger = 0, int lift = 20) {
    Event ev;
    ev.type = type;
    ev.t = now;
    ev.form = &f;
    ev.x = x, ev.y = y;
    ev.finger = finger;
    ev.lift = lift;
    pump.handle(ev);
  }
  void tap(int x, int y) {
    finger(Event::Type::TouchDown, x, y);
    finger(Event::Type::TouchUp, x, y);
    pump.endBatch();
  }
  void key(Key k, unsigned mods = 0) {
    send(Event::Type::KeyDown, 0, 0, Button::None, k, mods);
    pump.endBatch();
  }
  // A box opened by a click on the spot, its answers logged.
  void boxOnClick(std::vector<std::string> buttons = {"OK"}) {
    spot.onClick = [this, buttons] {
      log.push_back("click");
      ui.ask("hi", buttons, [this](int answer) { log.push_back("answer " + std::to_string(answer)); });
    };
  }
  // The pointer on the box's button `at` (-1: on the box, off its buttons).
  void onBox(Event::Type type, int at) {
    Event ev;
    ev.type = type;
    ev.t = now;
    ev.button = Button::Left;
    ev.box = true;
    ev.boxButton = at;
    pump.handle(ev);
  }
};

}  // namespace

TEST(Pump, EverySecondQuickNearPressIsADoubleClick) {
  struct Case {
    const char* what;
    Ms gap;   // between the presses
    int dx;   // how far the second lies from the first
    int presses;
    std::vector<std::string> expect;
  } cases[] = {
      {"quick and near", 200, 0, 2, {"click", "dblclick"}},
      {"near, just inside the radius", 499, 32, 2, {"click", "dblclick"}},
      {"too late", 500, 0, 2, {"click", "click"}},
      {"too far", 100, 33, 2, {"click", "click"}},
      {"a third quick press is a click again", 100, 0, 3, {"click", "dblclick", "click"}},
      {"the fourth a double click", 100, 0, 4, {"click", "dblclick", "click", "dblclick"}},
  };
  for (const Case& c : cases) {
    Fixture t;
    for (int i = 0; i < c.presses; ++i) {
      t.press(10 + (i % 2) * c.dx, 50);
      t.now += c.gap;
    }
    EXPECT_EQ(t.log, c.expect) << c.what;
  }
}

TEST(Pump, TooltipShowsOnceThePointerRestedForTheDelay) {
  Fixture t;
  t.pump.drawn();
  t.send(Event::Type::PointerMove, 50, 50);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t.pump.wait(), plat::kIdleTickMs);  // the ticks come first
    t.now += plat::kIdleTickMs;
    t.pump.timeout();
    EXPECT_FALSE(t.pump.tooltip());
  }
  EXPECT_EQ(t.pump.wait(), 100);
  t.now += 99;
  t.pump.timeout();
  EXPECT_FALSE(t.pump.tooltip());
  EXPECT_EQ(t.pump.wait(), 1);
  t.now += 1;
  t.pump.timeout();
  EXPECT_TRUE(t.pump.tooltip());
  EXPECT_TRUE(t.pump.needsRedraw());
  t.pump.drawn();
  EXPECT_FALSE(t.pump.needsRedraw());

  // A press hides it until the pointer rests again; so does leaving.
  t.press(50, 50);
  EXPECT_FALSE(t.pump.tooltip());
  t.now += 1000;
  t.pump.timeout();
  EXPECT_FALSE(t.pump.tooltip());
  t.send(Event::Type::PointerMove, 60, 60);
  t.send(Event::Type::Leave);
  t.now += 1000;
  t.pump.timeout();
  EXPECT_FALSE(t.pump.tooltip());
  EXPECT_FALSE(t.pump.pointerIn());
  EXPECT_EQ(t.pump.cursor(), plat::Cursor::Arrow);
}

TEST(Pump, TapsAreClicksAndSecondTapsNearByAreDoubleClicks) {
  using T = Event::Type;
  struct Touch {
    T type;
    int x, y;
    int finger = 0;
  };
  struct Case {
    const char* what;
    std::vector<Touch> touches;  // 100 ms apart
    std::vector<std::string> expect;
  } cases[] = {
      {"a tap", {{T::TouchDown, 10, 50}, {T::TouchUp, 10, 50}}, {"click"}},
      {"a wobbling finger still taps where it landed",
       {{T::TouchDown, 10, 50}, {T::TouchMove, 22, 38}, {T::TouchUp, 22, 38}}, {"click"}},
      {"a double tap, wider apart than a double click may be",
       {{T::TouchDown, 10, 50}, {T::TouchUp, 10, 50}, {T::TouchDown, 58, 50}, {T::TouchUp, 58, 50}},
       {"click", "dblclick"}},
      {"two taps too far apart",
       {{T::TouchDown, 10, 50}, {T::TouchUp, 10, 50}, {T::TouchDown, 59, 50}, {T::TouchUp, 59, 50}},
       {"click", "click"}},
      {"a second finger plays no part",
       {{T::TouchDown, 10, 50}, {T::TouchDown, 90, 90, 1}, {T::TouchUp, 90, 90, 1}, {T::TouchUp, 10, 50}},
       {"click"}},
      {"a finger the system takes over clicks nothing",
       {{T::TouchDown, 10, 50}, {T::TouchCancel, 10, 50}, {T::TouchUp, 10, 50}}, {}},
  };
  for (const Case& c : cases) {
    Fixture t;
    for (const Touch& touch : c.touches) {
      t.finger(touch.type, touch.x, touch.y, touch.finger);
      t.pump.endBatch();
      t.now += 100;
    }
    EXPECT_EQ(t.log, c.expect) << c.what;
    EXPECT_FALSE(t.pump.pointerIn()) << c.what;
  }
}

TEST(Pump, AFingerHeldShowsTheTooltipAboveItAndClicksNothing) {
  Fixture t;
  t.finger(Event::Type::TouchDown, 50, 50);
  EXPECT_EQ(t.pump.tooltipLift(), 20);
  EXPECT_FALSE(t.pump.tooltip());
  t.now += plat::kTooltipDelayMs;
  t.pump.timeout();
  EXPECT_TRUE(t.pump.tooltip());
  EXPECT_EQ(t.ui.tooltipAt(t.f, t.ui.pointerX(), t.ui.pointerY()), "spot");
  // Sliding on reads on; letting go clicks nothing and the tooltip goes.
  t.finger(Event::Type::TouchMove, 160, 5);
  EXPECT_TRUE(t.pump.tooltip());
  EXPECT_EQ(t.ui.drag().item, nullptr);
  t.finger(Event::Type::TouchUp, 160, 5);
  t.pump.endBatch();
  EXPECT_TRUE(t.log.empty());
  EXPECT_FALSE(t.pump.tooltip());
  EXPECT_EQ(t.pump.tooltipLift(), 0);
}

TEST(Pump, ABoxTakesTheFingerOverAndTheNextTapClicks) {
  Fixture t;
  t.timer.onTick = [&] { t.ui.messageBox("hi", [&] { t.log.push_back("answered"); }); };
  t.finger(Event::Type::TouchDown, 50, 50);
  t.now += plat::kIdleTickMs;
  t.pump.timeout();  // the box opens under the finger, and its lifting goes there
  t.timer.onTick = nullptr;
  ASSERT_TRUE(t.ui.box());
  t.finger(Event::Type::TouchUp, 50, 50);
  EXPECT_TRUE(t.ui.box()) << "a finger lifted off the box's button answers nothing";
  t.onBox(Event::Type::TouchDown, 0);
  t.onBox(Event::Type::TouchUp, 0);
  t.pump.endBatch();
  EXPECT_FALSE(t.ui.box());
  t.now += 1000;
  t.finger(Event::Type::TouchDown, 10, 50, 2);
  t.finger(Event::Type::TouchUp, 10, 50, 2);
  t.pump.endBatch();
  EXPECT_EQ(t.log, (std::vector<std::string>{"answered", "click"}));
}

TEST(Pump, AFingerDragsFromWhereItLandedWithTheItemAboveIt) {
  struct Case {
    int fingerY, droppedY;  // the item goes 20 pixels above, less near the bottom edge (the form is 100 high)
  } cases[] = {{50, 30}, {60, 40}, {70, 55}, {90, 85}, {99, 99}};
  for (const Case& c : cases) {
    Fixture t;
    int droppedY = -1;
    t.spot.onDrop = [&](Control& dropped) {
      droppedY = t.ui.pointerY();
      t.log.push_back("drop " + dropped.name);
    };
    t.finger(Event::Type::TouchDown, 155, 5);
    EXPECT_EQ(t.ui.drag().item, nullptr) << "not before the finger moves";
    t.finger(Event::Type::TouchMove, 80, c.fingerY);
    ASSERT_EQ(t.ui.drag().item, &t.item);
    EXPECT_EQ(t.ui.pointerY(), c.droppedY);
    t.finger(Event::Type::TouchUp, 50, c.fingerY);
    t.pump.endBatch();
    EXPECT_EQ(t.log, std::vector<std::string>{"drop item"}) << c.fingerY;
    EXPECT_EQ(droppedY, c.droppedY) << c.fingerY;
  }
  // The system taking the finger over drops nothing.
  Fixture t;
  t.spot.onDrop = [&](Control&) { t.log.push_back("drop"); };
  t.finger(Event::Type::TouchDown, 155, 5);
  t.finger(Event::Type::TouchMove, 50, 50);
  t.finger(Event::Type::TouchCancel, 50, 50);
  t.finger(Event::Type::TouchUp, 50, 50);
  EXPECT_TRUE(t.log.empty());
  EXPECT_EQ(t.ui.drag().item, nullptr);
}

TEST(Pump, TimersTickWhenIdleAndRightAfterInput) {
  Fixture t;
  EXPECT_EQ(t.pump.wait(), plat::kIdleTickMs);
  t.now += plat::kIdleTickMs - 1;
  t.pump.timeout();
  EXPECT_EQ(t.ticks, 0);
  EXPECT_EQ(t.pump.wait(), 1);
  t.now += 1;
  t.pump.timeout();
  EXPECT_EQ(t.ticks, 1);
  EXPECT_EQ(t.pump.wait(), plat::kIdleTickMs);

  // A click ticks at once, and the next idle tick counts from it.
  t.now += 30;
  t.press(10, 10);
  EXPECT_EQ(t.ticks, 2);
  EXPECT_EQ(t.pump.wait(), plat::kIdleTickMs);
  // A move alone is no input to answer.
  t.send(Event::Type::PointerMove, 20, 20);
  t.pump.endBatch();
  EXPECT_EQ(t.ticks, 2);
}

TEST(Pump, LosingTheKeyboardLetsKeysGoAndDropsTheDrag) {
  Fixture t;
  t.key(Key::Space);
  EXPECT_TRUE(t.ui.hotspots());
  t.send(Event::Type::PointerDown, 155, 5);
  t.send(Event::Type::PointerMove, 60, 60);
  ASSERT_EQ(t.ui.drag().item, &t.item);
  t.send(Event::Type::FocusLost);
  EXPECT_FALSE(t.ui.hotspots());
  EXPECT_EQ(t.ui.drag().item, nullptr);
  // The release that follows drops nothing.
  t.item.onDrop = [&](Control&) { t.log.push_back("drop"); };
  t.spot.onDrop = t.item.onDrop;
  t.send(Event::Type::PointerUp, 60, 60);
  EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "drop"), 0);

  // The right button drops a drag too (a press well after the first, which
  // would otherwise make a double click).
  t.now += 1000;
  t.send(Event::Type::PointerDown, 155, 5);
  ASSERT_EQ(t.ui.drag().item, &t.item);
  t.send(Event::Type::PointerDown, 60, 60, Button::Right);
  EXPECT_EQ(t.ui.drag().item, nullptr);
}

TEST(Pump, KeysGoThroughOneTableOfBindings) {
  struct Case {
    Key key;
    unsigned mods;
    Action action;
  } cases[] = {
      {Key::F5, 0, Action::Menu},         {Key::Escape, 0, Action::Menu},
      {Key::Space, 0, Action::Hotspots},  {Key::Tab, plat::kShift, Action::Hotspots},
      {Key::M, 0, Action::Mute},          {Key::M, plat::kAlt, Action::Mute},
      {Key::Plus, 0, Action::Louder},     {Key::Minus, 0, Action::Quieter},
      {Key::S, 0, Action::Speech},        {Key::F11, 0, Action::Fullscreen},
      {Key::Return, plat::kAlt, Action::Fullscreen},
      {Key::Return, 0, Action::None},     {Key::A, 0, Action::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::actionOf(c.key, c.mods), c.action) << plat::keyName(c.key) << " mods " << c.mods;

  // Every key by the name scripts use, and back; names are exact.
  for (int k = 1; k <= static_cast<int>(Key::Z); ++k) {
    Key key = static_cast<Key>(k);
    ASSERT_FALSE(plat::keyName(key).empty());
    EXPECT_EQ(plat::keyNamed(plat::keyName(key)), key) << plat::keyName(key);
  }
  EXPECT_EQ(plat::keyNamed("Space"), Key::Space);
  EXPECT_EQ(plat::keyNamed("F11"), Key::F11);
  EXPECT_EQ(plat::keyNamed("Q"), Key::Q);
  for (const char* none : {"", "space", "a", "F13", "Enter", "Plus "}) EXPECT_EQ(plat::keyNamed(none), Key::None) << none;
  EXPECT_EQ(plat::letterKey('m'), Key::M);
  EXPECT_EQ(plat::functionKey(5), Key::F5);

  // Fullscreen is the front end's; the game gets the other actions.
  Fixture t;
  int fullscreen = 0;
  t.pump.onFullscreen = [&] { ++fullscreen; };
  t.key(Key::Return, plat::kAlt);
  t.key(Key::F11);
  EXPECT_EQ(fullscreen, 2);
  EXPECT_TRUE(t.log.empty());
  t.key(Key::M);
  EXPECT_EQ(t.log, std::vector<std::string>{"action " + std::to_string(int(Action::Mute))});
}

// While a box is open the player's input is the box's: the pointer on its
// buttons, the keys; nothing reaches the window under it, and its timers
// wait. Keys held when it opens are let go when it closes, and a fullscreen
// switch asked for or told meanwhile happens then. A quit answers it first.
TEST(Pump, TheBoxTakesTheInputUntilItIsAnswered) {
  using T = Event::Type;
  struct Case {
    const char* what;
    std::vector<std::string> buttons;
    std::function<void(Fixture&)> meanwhile;  // with the box open
    std::vector<std::string> log;             // what the spot and the box logged, after the click that opened it
    bool open;                                // the box still open after
    bool hotspots = false;                    // the view of Space after
    int fullscreen = 0;                       // switches asked for (F11), after
    int told = -1;                            // the last fullscreen state told to the game (-1: none)
  } cases[] = {
      {"a click on its button answers it", {"OK"},
       [](Fixture& t) {
         t.onBox(T::PointerDown, 0);
         t.onBox(T::PointerUp, 0);
       },
       {"answer 0"}, false},
      {"pressed on a button, let go off it: nothing", {"a", "b"},
       [](Fixture& t) {
         t.onBox(T::PointerDown, 1);
         t.onBox(T::PointerMove, -1);
         t.onBox(T::PointerUp, -1);
       },
       {}, true},
      {"let go over the window under it: nothing", {"OK"},
       [](Fixture& t) {
         t.onBox(T::PointerDown, 0);
         t.send(T::PointerUp, 50, 50);
       },
       {}, true},
      {"clicks on the window under it reach nothing", {"OK"},
       [](Fixture& t) {
         t.now += 1000;
         t.press(50, 50);
         t.send(T::PointerDown, 155, 5);
         t.send(T::PointerMove, 60, 60);
       },
       {}, true},
      {"Return answers the focused button, the arrows move the focus", {"a", "b"},
       [](Fixture& t) {
         t.key(Key::Right);
         t.key(Key::Return);
       },
       {"answer 1"}, false},
      {"Escape answers the first; the game's keys do nothing", {"a", "b"},
       [](Fixture& t) {
         t.key(Key::Right);
         t.key(Key::M);
         t.key(Key::F5);
         t.key(Key::Escape);
       },
       {"answer 0"}, false},
      {"Space held when it opened and let go while it is open: the view goes", {"OK"},
       [](Fixture& t) {
         t.send(T::KeyUp, 0, 0, Button::None, Key::Space);
         t.key(Key::Return);
       },
       {"answer 0"}, false},
      {"Space held through it is let go when it closes", {"OK"}, [](Fixture& t) { t.key(Key::Return); },
       {"answer 0"}, false},
      {"F11 while it is open: fullscreen once it is answered", {"OK"},
       [](Fixture& t) {
         t.key(Key::F11);
         EXPECT_EQ(t.log.size(), 0u);
         t.key(Key::Return);
       },
       {"answer 0"}, false, false, 1},
      {"F11 and Alt+Return: twice is no switch", {"OK"},
       [](Fixture& t) {
         t.key(Key::F11);
         t.key(Key::Return, plat::kAlt);
         t.key(Key::Return);
       },
       {"answer 0"}, false, false, 0},
      {"the page left fullscreen meanwhile: told once it is answered", {"OK"},
       [](Fixture& t) {
         Event ev;
         ev.type = T::Fullscreen;
         ev.x = 0;
         t.pump.handle(ev);
         t.key(Key::Return);
       },
       {"answer 0"}, false, false, 0, 0},
      {"the box's window closed: its first button", {"a", "b"},
       [](Fixture& t) {
         Event ev;
         ev.type = T::BoxAnswered;
         ev.boxButton = 0;
         t.pump.handle(ev);
       },
       {"answer 0"}, false},
      {"a quit answers it with its first button, then ends", {"a", "b"},
       [](Fixture& t) {
         t.send(T::Quit);
         EXPECT_TRUE(t.ui.ended());
       },
       {"answer 0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture t;
    int fullscreen = 0, told = -1;
    t.pump.onFullscreen = [&] { ++fullscreen; };
    t.pump.onFullscreenChanged = [&](bool on) { told = on; };
    t.boxOnClick(c.buttons);
    // Space held (the hotspots shown), then a click opens the box.
    t.key(Key::Space);
    ASSERT_TRUE(t.ui.hotspots());
    t.press(50, 50);
    ASSERT_TRUE(t.ui.box());
    EXPECT_EQ(t.pump.cursor(), plat::Cursor::Arrow);
    t.log.clear();
    const int ticks = t.ticks;
    c.meanwhile(t);
    t.pump.endBatch();
    EXPECT_EQ(t.log, c.log);
    EXPECT_EQ(bool(t.ui.box()), c.open);
    EXPECT_EQ(t.ui.hotspots(), c.open || c.hotspots);
    EXPECT_EQ(fullscreen, c.fullscreen);
    EXPECT_EQ(told, c.told);
    if (c.open) {
      EXPECT_EQ(t.ticks, ticks) << "a timer ticked under the box";
    }
  }
}

// A box answered is input: the timers tick at once, the tooltip waits for
// the pointer to rest again, and everything is drawn anew, with the front
// end told to say where the pointer is.
TEST(Pump, AfterTheBoxEverythingIsDrawnAndThePointerTold) {
  Fixture t;
  int told = 0;
  t.pump.afterBoxes = [&] { ++told; };
  t.send(Event::Type::PointerMove, 50, 50);
  t.now += plat::kTooltipDelayMs;
  t.pump.timeout();
  ASSERT_TRUE(t.pump.tooltip());
  t.pump.drawn();
  t.boxOnClick();
  t.press(50, 50);
  EXPECT_FALSE(t.pump.tooltip());
  EXPECT_TRUE(t.pump.needsRedraw());
  t.pump.drawn();
  t.now += plat::kTooltipDelayMs;
  t.pump.timeout();
  EXPECT_FALSE(t.pump.tooltip()) << "no tooltip under a box";
  const int ticks = t.ticks;
  t.key(Key::Return);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(t.ticks, ticks + 1);
  EXPECT_TRUE(t.pump.needsRedraw());
}
