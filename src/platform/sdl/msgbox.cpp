#include "platform/sdl/msgbox.h"

#include <algorithm>

#include "platform/sdl/render.h"

namespace plat::sdl {

namespace {

SDL_HitTestResult dragByCaption(SDL_Window*, const SDL_Point* p, void* data) {
  const BoxLayout& l = *static_cast<const BoxLayout*>(data);
  return l.caption.contains(p->x, p->y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

bool showMessageBox(Assets& a, SDL_Window* parent, const std::string& text,
                    const std::function<void()>& redrawOthers) {
  SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SurfaceCanvas measure(scratch, a);
  BoxLayout l = layoutBox(measure, text);
  SDL_FreeSurface(scratch);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (parent) {
    int px, py, pw, ph;
    SDL_GetWindowPosition(parent, &px, &py);
    SDL_GetWindowSize(parent, &pw, &ph);
    x = px + (pw - l.w) / 2;
    y = py + (ph - l.h) / 2;
  }
  SDL_Window* w = SDL_CreateWindow("Pomstalka", x, y, l.w, l.h,
                                   SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP);
  if (!w) return false;
  if (parent) SDL_SetWindowModalFor(w, parent);
  if (a.icon()) SDL_SetWindowIcon(w, a.icon());
  SDL_SetWindowHitTest(w, dragByCaption, &l);
  SDL_RaiseWindow(w);
  Uint32 id = SDL_GetWindowID(w);
  SDL_SetCursor(SDL_GetDefaultCursor());

  bool pressed = false, over = false, done = false, quit = false;
  auto draw = [&] {
    if (SDL_Surface* s = SDL_GetWindowSurface(w)) {
      SurfaceCanvas canvas(s, a);
      paintBox(canvas, l, text, pressed && over);
      SDL_UpdateWindowSurface(w);
    }
  };
  draw();
  SDL_Event ev;
  while (!done && SDL_WaitEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        quit = done = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.windowID == id) {
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
          redrawOthers();
        } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
          quit = done = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.windowID == id && ev.button.button == SDL_BUTTON_LEFT &&
            l.button.contains(ev.button.x, ev.button.y)) {
          pressed = over = true;
          SDL_CaptureMouse(SDL_TRUE);
          draw();
        } else if (ev.button.windowID != id) {
          SDL_RaiseWindow(w);  // the box stays in front while it is open
        }
        break;
      case SDL_MOUSEMOTION:
        if (pressed) {
          bool now = ev.motion.windowID == id && l.button.contains(ev.motion.x, ev.motion.y);
          if (now != over) {
            over = now;
            draw();
          }
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (pressed && ev.button.button == SDL_BUTTON_LEFT) {
          SDL_CaptureMouse(SDL_FALSE);
          done = ev.button.windowID == id && l.button.contains(ev.button.x, ev.button.y);
          pressed = over = false;
          draw();
        }
        break;
      case SDL_KEYDOWN:
        if (ev.key.windowID == id && (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER ||
                                      ev.key.keysym.sym == SDLK_SPACE || ev.key.keysym.sym == SDLK_ESCAPE))
          done = true;
        break;
      default:
        break;
    }
  }
  SDL_DestroyWindow(w);
  // Closing the game while the box was open: answer it, then end as usual.
  if (quit) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
  }
  return true;
}

}  // namespace plat::sdl
