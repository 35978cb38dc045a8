// SDL's X11 back end wakes its own event wait by sending an event, over a
// second connection, to one of the program's windows. When that window is
// destroyed right after (the game ending on a click, a message box closing),
// the X server may handle the destruction first; the error then comes back
// when SDL closes that connection in SDL_Quit, and Xlib's default handler
// ends the program with exit code 1. That one error is harmless and ignored;
// every other goes on to the handler that was there before.
// (Declared in frontend.h, which cannot be included beside Xlib's macros.)
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace plat::sdl {

namespace {

XErrorHandler previousHandler = nullptr;

int onXError(Display* display, XErrorEvent* e) {
  if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
  return previousHandler ? previousHandler(display, e) : 0;
}

}  // namespace

void ignoreLateWakeUps() {
  // SDL keeps the handler it finds at SDL_Init and puts it back at SDL_Quit,
  // before closing its connections: so this must come first.
  XErrorHandler before = XSetErrorHandler(onXError);
  if (before != onXError) previousHandler = before;
}

}  // namespace plat::sdl
