// What the front end needs from X11 beyond SDL: surviving errors about
// windows that are gone, noticing a window destroyed by another program,
// dialog hints for the message boxes, and the arrow as every window's own
// cursor. Each call does nothing when SDL does not run on X11; on Windows
// (x11_windows.cpp) only the boxes and the buttons' points have something
// to do.
#pragma once

#include <SDL.h>

namespace plat::sdl::x11 {

// Call before SDL_Init. X errors about the game's own windows no longer end
// the program: a wake-up sent to a window that is gone, and anything about a
// window that another program destroyed (which is noted, see lost()).
void installErrorHandler();

// Registers a window of the game: its X errors count as above, and its own
// cursor (used where SDL sets none) becomes the standard arrow, not the X
// server's cross that a bare display would show.
void adopt(SDL_Window* w);
// Forgets a window the game destroys itself.
void release(SDL_Window* w);

// Whether the window was destroyed by someone else: a DestroyNotify seen in
// `ev` (an SDL_SYSWMEVENT; enable those with SDL_EventState) or an X error
// about it.
bool destroyedBy(const SDL_Event& ev, SDL_Window* w);
bool lost(SDL_Window* w);

// Whether a window manager looks after the windows (one that says so, as
// every current one does); true off X11.
bool managed(SDL_Window* w);

// Gives the shown window the keyboard where no window manager runs to give
// it (on a bare X display the keys would go nowhere); with one, its choice
// stands.
void takeFocus(SDL_Window* w);

// When an event happened, in SDL's ticks (the double clicks are timed with
// it): its timestamp. On Windows the moment it is handled, as Wine gives
// the input's own times on another clock.
Uint32 eventTime(const SDL_Event& ev);

// Where a mouse button went down or up in its window. SDL 2 on Windows gives
// a button event the point the last move reported, and Wine reports no move
// when the pointer comes back over a window to the very point at which it
// last left it (it has not seen the pointer elsewhere): a press there would
// count at the window's corner. So on Windows the point of the button's own
// message is taken, seen in the SDL_SYSWMEVENT that comes before the button's
// event (every such event passed to noteButtonMessage first); elsewhere, and
// where no such message was seen, the event's own point.
void noteButtonMessage(const SDL_Event& ev);
SDL_Point buttonPoint(const SDL_MouseButtonEvent& b);

// Whether a key SDL says was let go is still held down on the keyboard. SDL
// lets every key go when the keyboard moves from one of the game's windows
// to another (a box opening or closing), while the player may still hold
// it: then the keyboard's repeat brings it back as a new press. Off X11:
// false.
bool keyStillDown(const SDL_KeyboardEvent& up);

// A message box window, before it is shown: a dialog, transient for and
// modal to `parent`, so that window managers keep it above the game and
// nothing else. Without a parent, a dialog of its own: no transient-for
// hint, not modal, nothing keeping it out of the task bar.
void makeDialog(SDL_Window* box, SDL_Window* parent);

}  // namespace plat::sdl::x11
