// The browser front end: the shown window (the intro or the game) on the
// page's 800x600 canvas, the pointer and the keys of the page mapped back to
// the game's pixels, the timer, tooltips, cursors and the game's message
// boxes drawn over the canvas. Everything runs on one stack: waiting for the
// next input suspends the program (asyncify), so a box is just a loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pump.h"
#include "platform/ui.h"

namespace plat::web {

// One input of the page, as web/page.js writes it into the program's
// memory. The page learns the type numbers, the offsets and the modifier bits
// from eventLayout(), which the front end hands it before the first event.
struct Event {
  enum Type : std::int32_t {
    None = 0, Move, Down, Up, Leave, KeyDown, KeyUp, FocusLost, Fullscreen,
    TouchDown, TouchMove, TouchUp, TouchCancel,
  };
  std::int32_t type = None;
  std::int32_t t = 0;        // when, on the page's clock (performance.now), ms
  std::int32_t x = 0, y = 0; // game pixels
  std::int32_t button = 0;   // the browser's: 0 the left, 1 the middle, 2 the right
  std::int32_t mods = 0;     // plat::Mod bits
  std::int32_t finger = 0;   // touch: the browser's pointerId
  std::int32_t lift = 0;     // touch: a finger's width in game pixels at the page's scale
  char key[16] = {};         // the game's name of a key (platform/keys.h)
};
static_assert(sizeof(Event) == 48 && offsetof(Event, type) == 0 && offsetof(Event, t) == 4 &&
                  offsetof(Event, x) == 8 && offsetof(Event, y) == 12 && offsetof(Event, button) == 16 &&
                  offsetof(Event, mods) == 20 && offsetof(Event, finger) == 24 && offsetof(Event, lift) == 28 &&
                  offsetof(Event, key) == 32,
              "page.js writes the event by the offsets eventLayout() gives it: 32-bit fields, the name last");
// The layout above as JSON, for the page.
std::string eventLayout();

// The next event, waiting at most `ms` milliseconds (forever when negative;
// a None event when the time ran out).
Event nextEvent(int ms);
// An event already queued, without waiting.
Event pollEvent();

class Frontend {
 public:
  explicit Frontend(Ui& ui);
  ~Frontend();
  // Runs until the program ends.
  void run();
  // Full screen on and off (F11, the game menu).
  static void toggleFullscreen();
  // Called after each frame is shown (for measurements).
  std::function<void()> onPresented;
  // Called when the page went fullscreen or back (F11, the menu, the
  // browser's own Escape): whether it is fullscreen now.
  std::function<void(bool fullscreen)> onFullscreen;

 private:
  Form* shown() const;
  void redraw();
  void paintFrame(const std::function<void()>& extra);
  void updateCursor();
  plat::Event translate(const Event& ev);
  int modal(const std::string& text, const std::vector<std::string>& buttons);

  Ui& ui_;
  Pump pump_;
  int cursor_ = -1;
  int pointerX_ = -1, pointerY_ = -1;  // the pointer on the canvas; -1 while it is away
};

// Where the desktop program ends: a black screen with a line saying so,
// until a click, which starts the game again.
void endScreen();

}  // namespace plat::web
