// Draws a form with everything on it into a 32-bit surface. The SDL front end
// and the script runner's screenshots use this same code.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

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

// Painting helpers shared with the message box.
void fill(SDL_Surface* dst, const PxRect& r, Color c);
void frame(SDL_Surface* dst, const PxRect& r, Color topLeft, Color bottomRight);
void sunken(SDL_Surface* dst, const PxRect& r);
// Splits text into lines that fit `width` pixels, breaking at spaces (and
// inside a word only when the word alone is too wide).
std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int width);
// Draws wrapped text from the top of `r`, each line aligned within it.
void drawText(SDL_Surface* dst, TTF_Font* font, const std::string& text, const PxRect& r, Color color, Align align,
              int padX = 0, int padY = 0);

}  // namespace plat::sdl
