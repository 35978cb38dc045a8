// The calls of x11.h on Windows, where SDL runs on the system's own windows:
// there is no X server whose errors could end the program, a window manager
// always looks after the windows and gives them the keyboard, and the system
// puts up the arrow where SDL sets no cursor. What is left is the message
// box: a box over the game's window is owned by it, so that Windows keeps it
// above that window and out of the task bar; and the buttons' points, taken
// from their own messages.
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

// The last mouse button message: its window, button, whether pressed, and
// its point in the window.
struct ButtonMessage {
  HWND hwnd = nullptr;
  Uint8 button = 0;
  Uint8 state = 0;
  SDL_Point at{};
};
ButtonMessage lastButton;

}  // namespace

void noteButtonMessage(const SDL_Event& ev) {
  if (ev.type != SDL_SYSWMEVENT || !ev.syswm.msg || ev.syswm.msg->subsystem != SDL_SYSWM_WINDOWS) return;
  const auto& m = ev.syswm.msg->msg.win;
  Uint8 button = 0, state = SDL_PRESSED;
  switch (m.msg) {
    case WM_LBUTTONUP: state = SDL_RELEASED; [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: button = SDL_BUTTON_LEFT; break;
    case WM_RBUTTONUP: state = SDL_RELEASED; [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: button = SDL_BUTTON_RIGHT; break;
    case WM_MBUTTONUP: state = SDL_RELEASED; [[fallthrough]];
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: button = SDL_BUTTON_MIDDLE; break;
    default: return;
  }
  // The point in the window's client area, signed (a captured pointer may
  // be released off the window).
  lastButton = {m.hwnd, button, state,
                {static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))}};
}

SDL_Point buttonPoint(const SDL_MouseButtonEvent& b) {
  SDL_Point p{b.x, b.y};
  // Only the event that message made: the same window, button and change.
  if (lastButton.hwnd && lastButton.button == b.button && lastButton.state == b.state &&
      lastButton.hwnd == handle(SDL_GetWindowFromID(b.windowID)))
    p = lastButton.at;
  lastButton = {};
  return p;
}

bool keyStillDown(const SDL_KeyboardEvent&) { return false; }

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
