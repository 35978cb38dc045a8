// The calls of x11.h on Windows, where SDL runs on the system's own windows:
// there is no X server whose errors could end the program, a window manager
// always looks after the windows and gives them the keyboard, and the system
// puts up the arrow where SDL sets no cursor. What is left is the message
// box: a box over the game's window is owned by it, so that Windows keeps it
// above that window and out of the task bar.
#include <SDL_syswm.h>

#include "platform/sdl/x11.h"

namespace plat::sdl::x11 {

namespace {

HWND handle(SDL_Window* w) {
  SDL_SysWMinfo i;
  SDL_VERSION(&i.version);
  if (!w || !SDL_GetWindowWMInfo(w, &i) || i.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return i.info.win.window;
}

}  // namespace

void installErrorHandler() {}
void adopt(SDL_Window*) {}
void release(SDL_Window*) {}
bool destroyedBy(const SDL_Event&, SDL_Window*) { return false; }
bool lost(SDL_Window*) { return false; }
bool managed(SDL_Window*) { return true; }
void takeFocus(SDL_Window*) {}
Uint32 eventTime(const SDL_Event&) { return SDL_GetTicks(); }

void makeDialog(SDL_Window* box, SDL_Window* parent) {
  HWND b = handle(box), p = handle(parent);
  if (b && p) SetWindowLongPtrW(b, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(p));
}

}  // namespace plat::sdl::x11
