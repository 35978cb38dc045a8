// The browser front end: the shown window (the intro or the game) on the
// page's 800x600 canvas, the pointer and the keys of the page mapped back to
// the game's pixels, the timer, tooltips, cursors and the game's message
// boxes drawn over the canvas. Everything runs on one stack: waiting for the
// next input suspends the program (asyncify), so a box is just a loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace plat::web {

// Input from the page, as web/page.js queues it.
struct Event {  // laid out as pom_poll_event fills it
  enum Type { None = 0, Move, Down, Up, RightDown, Leave, Key, KeyUp };
  int type = None;
  int x = 0, y = 0;    // game pixels
  int clicks = 1;      // the count of quick presses in a row
  int inside = 1;      // a release over the canvas
  char key[16] = {};   // the game's name of a key
};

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

 private:
  Form* shown() const;
  void redraw(bool force);
  void paintFrame(const std::function<void()>& extra);
  void updateCursor();
  void pointerRests(int x, int y);
  int modal(const std::string& text, const std::vector<std::string>& buttons);

  Ui& ui_;
  std::uint64_t drawnRevision_ = 0;
  bool tooltipReady_ = false, tooltipDrawn_ = false;
  double lastMotion_ = 0;  // ms; 0 while the pointer is not over the canvas
  int cursor_ = -1;
  int pointerX_ = -1, pointerY_ = -1;
};

// Where the desktop program ends: a black screen with a line saying so,
// until a click, which starts the game again.
void endScreen();

}  // namespace plat::web
