#include "platform/sdl/msgbox.h"

#include <cmath>

#include "platform/sdl/frontend.h"
#include "platform/sdl/render.h"
#include "platform/sdl/scaling.h"
#include "platform/sdl/x11.h"

namespace plat::sdl {

namespace {

struct Placed {
  BoxLayout l;
  PxRect at;  // the box's picture in its window
};

SDL_HitTestResult dragByCaption(SDL_Window*, const SDL_Point* p, void* data) noexcept {
  const Placed& box = *static_cast<const Placed*>(data);
  int x, y;
  toFrame(box.at, box.l.w, box.l.h, p->x, p->y, x, y);
  return box.l.caption.contains(x, y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

BoxOutcome showMessageBox(Assets& a, SDL_Window* parent, const std::string& text,
                          const std::vector<std::string>& buttons, double scale,
                          const std::function<void()>& redrawOthers,
                          const std::function<bool(const SDL_Event&)>& gameLost) {
  BoxOutcome out;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888);
  if (!frame) return out;
  Placed box;
  {
    SurfaceCanvas measure(frame, a);
    box.l = layoutBox(measure, text, buttons);
  }
  SDL_FreeSurface(frame);
  const BoxLayout& l = box.l;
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
  SDL_Window* win = SDL_CreateWindow("Pomstalka", x, y, w, h, flags);
  if (!win) return out;
  out.shown = true;
  Uint32 format = SDL_GetWindowPixelFormat(win);
  if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_RGB888;
  frame = SDL_CreateRGBSurfaceWithFormat(0, l.w, l.h, 32, format);
  box.at = placeFrame(l.w, l.h, w, h);
  if (parent) SDL_SetWindowModalFor(win, parent);
  x11::makeDialog(win, parent);
  x11::adopt(win);
  if (a.icon()) SDL_SetWindowIcon(win, a.icon());
  SDL_SetWindowHitTest(win, dragByCaption, &box);
  SDL_ShowWindow(win);
  SDL_RaiseWindow(win);
  x11::takeFocus(win);
  Uint32 id = SDL_GetWindowID(win);

  BoxInput input;
  input.buttons = static_cast<int>(l.buttons.size());
  bool done = false;
  auto draw = [&] {
    SDL_Surface* s = SDL_GetWindowSurface(win);
    if (!s || !frame) return;
    SurfaceCanvas canvas(frame, a);
    paintBox(canvas, l, text, input.focus, input.shownPressed());
    present(frame, s, box.at);
    SDL_UpdateWindowSurface(win);
  };
  // The button under a point of the box's window (-1 for other windows).
  auto buttonAt = [&](Uint32 window, int wx, int wy) {
    if (window != id) return -1;
    int bx, by;
    toFrame(box.at, l.w, l.h, wx, wy, bx, by);
    return l.buttonAt(bx, by);
  };
  draw();
  SDL_Event ev;
  while (!done && SDL_WaitEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        out.quit = done = true;
        break;
      case SDL_SYSWMEVENT:
        x11::noteButtonMessage(ev);
        if (x11::destroyedBy(ev, win)) out.boxLost = done = true;
        if (gameLost(ev)) out.quit = done = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.windowID == id) {
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) input.answer = 0;
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
          redrawOthers();
        } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
          out.quit = done = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.windowID != id) {
          SDL_RaiseWindow(win);  // the box stays in front while it is open
        } else if (SDL_Point p = x11::buttonPoint(ev.button);
                   ev.button.button == SDL_BUTTON_LEFT && input.down(buttonAt(ev.button.windowID, p.x, p.y))) {
          SDL_CaptureMouse(SDL_TRUE);
          draw();
        }
        break;
      case SDL_MOUSEMOTION:
        if (input.move(buttonAt(ev.motion.windowID, ev.motion.x, ev.motion.y))) draw();
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && input.pressed >= 0) {
          SDL_CaptureMouse(SDL_FALSE);
          SDL_Point p = x11::buttonPoint(ev.button);
          input.up(buttonAt(ev.button.windowID, p.x, p.y));
          draw();
        }
        break;
      case SDL_KEYDOWN:
        if (ev.key.windowID == id && input.key(keyOf(ev.key.keysym.sym), ev.key.keysym.mod & KMOD_SHIFT)) draw();
        break;
      default:
        break;
    }
    if (input.answer >= 0) {
      out.answer = input.answer;
      done = true;
    }
    if (!done && x11::lost(win)) out.boxLost = done = true;
  }
  if (frame) SDL_FreeSurface(frame);
  // A box destroyed by another program is left to the end of the program:
  // SDL would wait for ever for it to close.
  if (!out.boxLost) {
    x11::release(win);
    SDL_DestroyWindow(win);
  }
  // Closing the game while the box was open: answer it, then end as usual.
  if (out.quit) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
  }
  return out;
}

}  // namespace plat::sdl
