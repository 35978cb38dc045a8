// The game's modal message box: a small window titled "Pomstalka" with the
// text, the game's icon and one "OK" button, drawn like the game's windows.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "platform/sdl/assets.h"

namespace plat::sdl {


// Shows the box centred over `parent` (or the screen) and returns when it is
// answered: OK clicked, Return, Space or Escape pressed, or the box closed.
// Other windows only get redrawn meanwhile (`redrawOthers`); input to them
// is dropped. Returns false when no box window could be opened.
bool showMessageBox(Assets& a, SDL_Window* parent, const std::string& text, const std::function<void()>& redrawOthers);

}  // namespace plat::sdl
