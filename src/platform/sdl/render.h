// Draws a form with everything on it into a 32-bit surface. The SDL front end
// and the script runner's screenshots use this same code.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/assets.h"
#include "platform/ui.h"

namespace plat::sdl {

struct Overlay {
  std::string tooltip;  // empty: no tooltip
  int pointerX = 0, pointerY = 0;
  bool dragging = false;
  PxRect drag;  // outline of the dragged item, form pixels
  bool outlines = false;  // frame and name every shown control
};

// What the UI shows over the controls right now. The tooltip only when the
// pointer has rested (tooltipReady).
Overlay overlayFor(const Ui& ui, Form& f, bool tooltipReady);

void render(SDL_Surface* dst, Form& f, Assets& assets, const Overlay& overlay);

}  // namespace plat::sdl
