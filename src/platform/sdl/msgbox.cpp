#include "platform/sdl/msgbox.h"

#include <cmath>

#include "platform/sdl/render.h"
#include "platform/sdl/scaling.h"
#include "platform/sdl/x11.h"

namespace plat::sdl {

namespace {

struct Placed {
  BoxLayout l;
  PxRect at;  // the box's picture in its window
};

SDL_HitTestResult dragByCaption(SDL_Window*, const SDL_Point* p, void* data) {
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
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (parent) {
    int px, py, pw, ph;
    SDL_GetWindowPosition(parent, &px, &py);
    SDL_GetWindowSize(parent, &pw, &ph);
    x = px + (pw - w) / 2;
    y = py + (ph - h) / 2;
  }
  SDL_Window* win = SDL_CreateWindow("Pomstalka", x, y, w, h,
                                     SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN);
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

  // The button held down (-1: none), whether the pointer is still on it, and
  // the button Return presses.
  int pressed = -1, focus = 0;
  bool over = false, done = false;
  auto draw = [&] {
    SDL_Surface* s = SDL_GetWindowSurface(win);
    if (!s || !frame) return;
    SurfaceCanvas canvas(frame, a);
    paintBox(canvas, l, text, focus, over ? pressed : -1);
    present(frame, s, box.at);
    SDL_UpdateWindowSurface(win);
  };
  auto buttonAt = [&](int wx, int wy) {
    int bx, by;
    toFrame(box.at, l.w, l.h, wx, wy, bx, by);
    return l.buttonAt(bx, by);
  };
  auto answer = [&](int i) {
    out.answer = i;
    done = true;
  };
  const int count = static_cast<int>(l.buttons.size());
  draw();
  SDL_Event ev;
  while (!done && SDL_WaitEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        out.quit = done = true;
        break;
      case SDL_SYSWMEVENT:
        if (x11::destroyedBy(ev, win)) out.boxLost = done = true;
        if (gameLost(ev)) out.quit = done = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.windowID == id) {
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) answer(0);
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
          redrawOthers();
        } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
          out.quit = done = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.windowID == id && ev.button.button == SDL_BUTTON_LEFT &&
            buttonAt(ev.button.x, ev.button.y) >= 0) {
          pressed = buttonAt(ev.button.x, ev.button.y);
          over = true;
          SDL_CaptureMouse(SDL_TRUE);
          draw();
        } else if (ev.button.windowID != id) {
          SDL_RaiseWindow(win);  // the box stays in front while it is open
        }
        break;
      case SDL_MOUSEMOTION:
        if (pressed >= 0) {
          bool now = ev.motion.windowID == id && buttonAt(ev.motion.x, ev.motion.y) == pressed;
          if (now != over) {
            over = now;
            draw();
          }
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (pressed >= 0 && ev.button.button == SDL_BUTTON_LEFT) {
          SDL_CaptureMouse(SDL_FALSE);
          if (ev.button.windowID == id && buttonAt(ev.button.x, ev.button.y) == pressed) answer(pressed);
          pressed = -1;
          over = false;
          draw();
        }
        break;
      case SDL_KEYDOWN: {
        if (ev.key.windowID != id) break;
        SDL_Keycode k = ev.key.keysym.sym;
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) answer(focus);
        if (k == SDLK_ESCAPE) answer(0);
        bool back = k == SDLK_LEFT || k == SDLK_UP || (k == SDLK_TAB && (ev.key.keysym.mod & KMOD_SHIFT));
        bool on = k == SDLK_RIGHT || k == SDLK_DOWN || (k == SDLK_TAB && !(ev.key.keysym.mod & KMOD_SHIFT));
        if ((back || on) && count > 1) {
          focus = (focus + (on ? 1 : count - 1)) % count;
          draw();
        }
        break;
      }
      default:
        break;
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
