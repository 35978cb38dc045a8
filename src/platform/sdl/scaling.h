// The windows at any size: the game draws every window at its own 800 x 600
// pixels (a box at its size), and the front end puts that frame on the screen
// scaled: by a whole number with sharp pixels, by a fraction smoothly, and in
// fullscreen fitted to the screen with black bars around it. Input is mapped
// back through the same placement.
#pragma once

#include <SDL.h>

#include "platform/control.h"

namespace plat::sdl {

// The scale for windows of w x h pixels on a screen whose usable area (task
// bars excluded) is areaW x areaH: the largest whole number that fits, or
// below 1 the fraction that makes the window fit exactly.
double fitScale(int w, int h, int areaW, int areaH);

// The scale asked for (`wanted`) where windows of w x h fit the usable area;
// where they don't, the largest that does: a multiple of a quarter below
// `wanted` (1.5 for 2 on a 1920x1040 area), or under a quarter the fraction
// that fits exactly.
double scaleThatFits(double wanted, int w, int h, int areaW, int areaH);

// The top left corner of a window of w x h centred on the usable area (its
// top left kept inside it when the window is larger).
SDL_Point centredOn(const SDL_Rect& area, int w, int h);
// Where a window of w x h goes to be centred on the usable area of a display
// (SDL's centring on the whole screen where that area is unknown).
SDL_Point centredOnScreen(int w, int h, int display = 0);

// Where a frame of frameW x frameH pixels lands in a window of winW x winH:
// as large as fits with its aspect kept, centred.
PxRect placeFrame(int frameW, int frameH, int winW, int winH);

// A point of the window in the frame's pixels (floor; may lie outside it).
void toFrame(const PxRect& at, int frameW, int frameH, int wx, int wy, int& fx, int& fy);

// Draws `frame` into `dst` at `at`: a plain copy at the same size, whole
// numbers by repeating pixels, anything else by bilinear filtering; the rest
// of `dst` black. Both surfaces 32 bits a pixel in the same format (else
// SDL's scaled blit does it).
void present(SDL_Surface* frame, SDL_Surface* dst, const PxRect& at);

// The `from` part of `src` scaled down into the whole of `dst` by averaging
// the pixels each one covers (both 32 bits a pixel in the same format).
void shrink(SDL_Surface* src, const PxRect& from, SDL_Surface* dst);

}  // namespace plat::sdl
