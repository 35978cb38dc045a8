// X11 specifics of the front end (see x11.h).
//
// SDL's X11 back end wakes its own event wait by sending an event, over a
// second connection, to one of the program's windows. When that window is
// destroyed right after (the game ending on a click, a message box closing),
// the X server may handle the destruction first; the error then comes back
// when SDL closes that connection in SDL_Quit, and Xlib's default handler
// would end the program with exit code 1. Errors about a window that another
// program destroyed (xdotool windowclose, a crashed window manager) would end
// it the same way. Both are answered here; every other error goes on to the
// handler that was there before.
#include "platform/sdl/x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/Xproto.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace plat::sdl::x11 {

namespace {

XErrorHandler previousHandler = nullptr;

struct Known {
  ::Window id;
  bool lost;
};
std::mutex knownLock;
std::vector<Known> known;  // the game's windows, also after they are gone

// Xlib's callback, called from its C code: nothing may be thrown through
// it (a lock that fails counts the error as not the game's).
int onXError(Display* display, XErrorEvent* e) noexcept {
  if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
  if (e->error_code == BadWindow || e->error_code == BadDrawable) {
    try {
      std::lock_guard lock(knownLock);
      for (Known& k : known)
        if (k.id == e->resourceid) {
          k.lost = true;
          return 0;
        }
    } catch (...) {
    }
  }
  return previousHandler ? previousHandler(display, e) : 0;
}

bool info(SDL_Window* w, Display*& d, ::Window& id) {
  SDL_SysWMinfo i;
  SDL_VERSION(&i.version);
  if (!w || !SDL_GetWindowWMInfo(w, &i) || i.subsystem != SDL_SYSWM_X11) return false;
  d = i.info.x11.display;
  id = i.info.x11.window;
  return true;
}

}  // namespace

void installErrorHandler() {
  // SDL keeps the handler it finds at SDL_Init and puts it back at SDL_Quit,
  // before closing its connections: so this must come first.
  XErrorHandler before = XSetErrorHandler(onXError);
  if (before != onXError) previousHandler = before;
}

void adopt(SDL_Window* w) {
  Display* d;
  ::Window id;
  if (!info(w, d, id)) return;
  {
    std::lock_guard lock(knownLock);
    known.push_back({id, false});
  }
  // A window transient for the root window counts, for many window managers,
  // as a dialog of the whole program: no entry in the task bar, none in
  // Alt+Tab. The game's windows are top-level windows of their own.
  ::Window owner = 0;
  if (XGetTransientForHint(d, id, &owner) && owner == DefaultRootWindow(d))
    XDeleteProperty(d, id, XInternAtom(d, "WM_TRANSIENT_FOR", False));
  Cursor arrow = XCreateFontCursor(d, XC_left_ptr);
  XDefineCursor(d, id, arrow);
  XFreeCursor(d, arrow);
  XFlush(d);
}

void release(SDL_Window* w) {
  Display* d;
  ::Window id;
  if (!info(w, d, id)) return;
  std::lock_guard lock(knownLock);
  // Kept, marked: errors about it may still come back.
  for (Known& k : known)
    if (k.id == id) k.lost = true;
}

bool destroyedBy(const SDL_Event& ev, SDL_Window* w) {
  if (ev.type != SDL_SYSWMEVENT || !ev.syswm.msg || ev.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = ev.syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify) return false;
  Display* d;
  ::Window id;
  return info(w, d, id) && x.xdestroywindow.window == id;
}

bool lost(SDL_Window* w) {
  Display* d;
  ::Window id;
  if (!info(w, d, id)) return false;
  std::lock_guard lock(knownLock);
  return std::any_of(known.begin(), known.end(), [&](const Known& k) { return k.id == id && k.lost; });
}

namespace {

// The X key of an SDL key (those the game binds); NoSymbol for others.
KeySym keySymOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN: return XK_Return;
    case SDLK_KP_ENTER: return XK_KP_Enter;
    case SDLK_ESCAPE: return XK_Escape;
    case SDLK_TAB: return XK_Tab;
    case SDLK_UP: return XK_Up;
    case SDLK_DOWN: return XK_Down;
    case SDLK_LEFT: return XK_Left;
    case SDLK_RIGHT: return XK_Right;
    case SDLK_KP_PLUS: return XK_KP_Add;
    case SDLK_KP_MINUS: return XK_KP_Subtract;
    default: break;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) return XK_F1 + (k - SDLK_F1);
  if (k >= 0x20 && k < 0x7f) return static_cast<KeySym>(k);  // Latin-1: the same code
  return NoSymbol;
}

}  // namespace

bool keyStillDown(const SDL_KeyboardEvent& up) {
  Display* d;
  ::Window id;
  if (!info(SDL_GetWindowFromID(up.windowID), d, id)) return false;
  KeySym sym = keySymOf(up.keysym.sym);
  KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
  if (!code) return false;
  char keys[32] = {};
  XQueryKeymap(d, keys);
  return (keys[code / 8] >> (code % 8)) & 1;
}

bool managed(SDL_Window* w) {
  Display* d;
  ::Window id;
  if (!info(w, d, id)) return true;
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  bool yes = check != None &&
             XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &n, &after,
                                &data) == Success &&
             n == 1;
  if (data) XFree(data);
  return yes;
}

void takeFocus(SDL_Window* w) {
  Display* d;
  ::Window id;
  if (!info(w, d, id) || managed(w)) return;
  XWindowAttributes a;
  if (XGetWindowAttributes(d, id, &a) && a.map_state == IsViewable) XSetInputFocus(d, id, RevertToParent, CurrentTime);
  XFlush(d);
}

Uint32 eventTime(const SDL_Event& ev) { return ev.common.timestamp; }

void noteButtonMessage(const SDL_Event&) {}
SDL_Point buttonPoint(const SDL_MouseButtonEvent& b) { return {b.x, b.y}; }

void makeDialog(SDL_Window* box, SDL_Window* parent) {
  Display* d;
  ::Window id, parentId;
  if (!info(box, d, id)) return;
  Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
  Atom dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(d, id, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
  if (parent && info(parent, d, parentId)) {
    XSetTransientForHint(d, id, parentId);
    // Modal, added to the states SDL set (not in the task bar, ...).
    Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    Atom modal = XInternAtom(d, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(d, id, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&modal), 1);
  }
  XFlush(d);
}

}  // namespace plat::sdl::x11
