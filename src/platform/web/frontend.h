// The browser front end: the shown window (the intro or the game) on the
// page's 800x600 canvas, the pointer and the keys of the page mapped back to
// the game's pixels, the timer, tooltips, cursors and the game's message
// boxes drawn over the canvas. Nothing waits: the page queues its input and
// calls the game for a frame when input comes, when the time the game asked
// for has passed, and when pictures a frame lacked have arrived (web/page.js).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/paint.h"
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

// The page's next event queued, or a None event.
Event pollEvent();

class Frontend {
 public:
  explicit Frontend(Ui& ui);
  ~Frontend();
  // One frame: the page's events queued handed to the pump, the timers, the
  // canvas painted when something changed. None while the program goes on;
  // 0 once it ended (the X, the menu's Konec, the game's own end).
  std::optional<int> frame();
  // How long until the next frame is due when no input comes, milliseconds.
  int wait() const { return pump_.wait(); }
  // Full screen on and off (F11, the game menu).
  static void toggleFullscreen();
  // Called after each frame is shown (for measurements).
  std::function<void()> onPresented;
  // Called, as an event of the game's, when the page went fullscreen or
  // back (F11, the menu, the browser's own Escape): whether it is
  // fullscreen now. While a box is open, once it is answered.
  std::function<void(bool fullscreen)> onFullscreen;

 private:
  // The box open laid out over the canvas, centred as the desktop's box is
  // over its window.
  struct BoxShown {
    std::uint64_t serial = 0;
    BoxLayout layout;
    int x = 0, y = 0;
  };
  Form* shown() const;
  void redraw();
  const BoxShown* boxShown();
  void updateCursor();
  plat::Event translate(const Event& ev);

  Ui& ui_;
  Pump pump_;
  BoxShown box_;
  int cursor_ = -1;
  int pointerX_ = -1, pointerY_ = -1;  // the pointer on the canvas; -1 while it is away
};

// Where the desktop program ends: a black screen with a line saying so; a
// click on it starts the game again.
class EndScreen {
 public:
  // Shows it.
  EndScreen();
  // Takes the page's events queued: true once a whole click was given (its
  // release belongs to no game).
  bool clicked();

 private:
  bool pressed_ = false;
};

}  // namespace plat::web
