// The game's modal message box on the desktop: a small window titled
// "Pomstalka" with the text, the game's icon and one "OK" button, drawn like
// the game's windows (see platform/paint.h) and scaled like them.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/assets.h"

namespace plat::sdl {

struct BoxOutcome {
  bool shown = false;  // false when no box window could be opened
  bool quit = false;   // the game's window was closed or lost meanwhile
  bool boxLost = false;  // another program destroyed the box (which answers it)
  int answer = 0;        // the button pressed
};

// Shows the box centred over `parent`, transient for and modal to it (without
// one, centred on the screen's usable area and in the task bar), `scale`
// times its own size, and returns when it is answered:
// a button clicked, Return or Space pressed (the focused button; Tab and the
// arrows move the focus), Escape pressed or the box closed (the first
// button). Other windows only get redrawn meanwhile (`redrawOthers`); input
// to them is dropped. `gameLost` tells whether an event means a game window
// is gone.
BoxOutcome showMessageBox(Assets& a, SDL_Window* parent, const std::string& text,
                          const std::vector<std::string>& buttons, double scale,
                          const std::function<void()>& redrawOthers,
                          const std::function<bool(const SDL_Event&)>& gameLost);

}  // namespace plat::sdl
