#include "platform/sdl/msgbox.h"

#include <cmath>

#include "platform/sdl/render.h"
#include "platform/sdl/scaling.h"
#include "platform/sdl/x11.h"

namespace plat::sdl {

SDL_HitTestResult BoxWindow::dragByCaption(SDL_Window*, const SDL_Point* p, void* data) noexcept {
  const BoxWindow& box = *static_cast<const BoxWindow*>(data);
  int x, y;
  toFrame(box.at_, box.layout_.w, box.layout_.h, p->x, p->y, x, y);
  return box.layout_.caption.contains(x, y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

BoxWindow::BoxWindow(Assets& a, SDL_Window* parent, const Box& box, double scale) : assets_(a), serial_(box.serial) {
  SDL_Surface* measure = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888);
  if (!measure) return;
  {
    SurfaceCanvas canvas(measure, a);
    layout_ = layoutBox(canvas, box.text, box.buttons);
  }
  SDL_FreeSurface(measure);
  const BoxLayout& l = layout_;
  int w = int(std::lround(l.w * scale)), h = int(std::lround(l.h * scale));
  auto [x, y] = centredOnScreen(w, h);
  if (parent) {
    int px, py, pw, ph;
    SDL_GetWindowPosition(parent, &px, &py);
    SDL_GetWindowSize(parent, &pw, &ph);
    x = px + (pw - w) / 2;
    y = py + (ph - h) / 2;
  }
  // A box over a game window is that window's dialog, out of the task bar;
  // one shown alone (the offer to continue at the start, an error before the
  // game opens) is all the game shows, and the player finds it in the task
  // bar like the game's windows.
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | (parent ? SDL_WINDOW_SKIP_TASKBAR : 0);
  win_ = SDL_CreateWindow("Pomstalka", x, y, w, h, flags);
  if (!win_) return;
  Uint32 format = SDL_GetWindowPixelFormat(win_);
  if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_RGB888;
  frame_ = SDL_CreateRGBSurfaceWithFormat(0, l.w, l.h, 32, format);
  at_ = placeFrame(l.w, l.h, w, h);
  if (parent) SDL_SetWindowModalFor(win_, parent);
  x11::makeDialog(win_, parent);
  x11::adopt(win_);
  if (a.icon()) SDL_SetWindowIcon(win_, a.icon());
  SDL_SetWindowHitTest(win_, dragByCaption, this);
  SDL_ShowWindow(win_);
  SDL_RaiseWindow(win_);
  x11::takeFocus(win_);
  id_ = SDL_GetWindowID(win_);
  draw(box);
}

BoxWindow::~BoxWindow() {
  if (frame_) SDL_FreeSurface(frame_);
  if (!win_) return;
  // Its hit test points here: not a moment longer than this lives.
  SDL_SetWindowHitTest(win_, nullptr, nullptr);
  if (lost_) return;
  x11::release(win_);
  SDL_DestroyWindow(win_);
}

void BoxWindow::draw(const Box& box) {
  if (!win_ || lost_ || !frame_) return;
  SDL_Surface* s = SDL_GetWindowSurface(win_);
  if (!s) return;
  SurfaceCanvas canvas(frame_, assets_);
  paintBox(canvas, layout_, box.text, box.input.focus, box.input.shownPressed());
  present(frame_, s, at_);
  SDL_UpdateWindowSurface(win_);
}

int BoxWindow::buttonAt(int wx, int wy) const {
  int bx, by;
  toFrame(at_, layout_.w, layout_.h, wx, wy, bx, by);
  return layout_.buttonAt(bx, by);
}

bool BoxWindow::destroyedBy(const SDL_Event& ev) {
  if (!win_ || lost_ || !x11::destroyedBy(ev, win_)) return false;
  lost_ = true;
  return true;
}

bool BoxWindow::lost() {
  if (!win_ || lost_ || !x11::lost(win_)) return false;
  lost_ = true;
  return true;
}

}  // namespace plat::sdl
