// The SDL2 front end: real windows for the forms (borderless, centred, in the
// task bar and Alt+Tab, titled "Pomstalka"), scaled to the screen or in
// fullscreen, mouse and key input mapped back to the game's pixels, cursors,
// tooltips, the drag outline and message boxes (a window of their own,
// msgbox.h). It runs a frame at a time (frame(), then wait() until the next
// is due), the box's window and the game's in the same loop.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pump.h"
#include "platform/sdl/assets.h"
#include "platform/sdl/msgbox.h"
#include "platform/ui.h"

namespace plat::sdl {

struct Screen {
  double scale = 0;         // window scale; 0: the largest that fits the screen
  bool fullscreen = false;
};

class Frontend {
 public:
  Frontend(Ui& ui, Assets& assets, Screen screen);
  ~Frontend();
  // One frame: the events at hand handed to the pump, the timers, the
  // windows and the box shown as the game has them, a frame drawn where
  // something changed. None while the program goes on; once it ended (the
  // X, the menu's Konec, a window closed, the game's own end) its exit code:
  // 0, or 1 after the box saying that a picture turned out broken.
  std::optional<int> frame();
  // Sleeps until an event comes, at most until the next frame is due.
  void wait();

  // Called after each frame is presented (for measurements).
  std::function<void()> onPresented;
  // Called once, after the first frame is on the screen: work that must not
  // hold up the start.
  std::function<void()> afterFirstFrame;
  // Called when the player switches fullscreen on or off (F11, Alt+Enter).
  std::function<void(bool fullscreen)> onFullscreen;

  // Fullscreen on or off, as F11 does.
  void toggleFullscreen();

  // The scale of the windows now (in fullscreen, that of the fitted picture).
  double scale() const { return scale_; }
  // Another program destroyed a window of the game (a game window, which
  // ended the game, or a box). SDL cannot close such a window (it would wait
  // for ever for it to go), so the program must end without closing its
  // windows.
  bool windowGone() const { return lost_; }

 private:
  struct Window {
    SDL_Window* sdl = nullptr;
    SDL_Surface* frame = nullptr;  // the form at its own size
    PxRect at;                     // where the frame lies in the window
    // Whether the game has shown it (its form visible). A window manager may
    // unmap a shown window (minimised, on another desktop): it stays shown
    // for the game, which must not map it back.
    bool shown = false;
  };

  void syncWindows();
  void syncBox();
  // The box's window shows the Ui's box on top (not one answered already).
  bool boxShown() const { return box_ && ui_.box() && ui_.box()->serial == box_->serial(); }
  void systemBox(const Box& box, SDL_Window* parent);
  void redraw();
  void present(Form& f, Window& w);
  void updateCursor();
  void fit(Form& f, Window& w);
  void placeAll();
  bool pointerToForms();
  Form* formOf(Uint32 windowId);
  Window* windowOf(Form& f);
  bool windowLost(const SDL_Event* ev);
  Event translate(const SDL_Event& ev);

  Ui& ui_;
  Assets& assets_;
  Screen screen_;
  double scale_ = 1;
  std::map<Form*, Window> windows_;
  std::map<Cursor, SDL_Cursor*> cursors_;
  Cursor shownCursor_ = Cursor::Arrow;
  std::unique_ptr<BoxWindow> box_;  // the window of the Ui's box on top
  std::map<SDL_Keycode, Uint32> heldThrough_;  // keys SDL let go while held, when
  std::optional<SDL_Event> waited_;  // the event wait() woke for, for the next frame
  bool lost_ = false;
  bool broken_ = false;  // a picture turned out broken: the program ends after the box
  Pump pump_;
};

// The game's key for SDL's (Key::None for keys it has no use for), and the
// modifiers held.
Key keyOf(SDL_Keycode k);
unsigned modsOf(Uint16 mod);

}  // namespace plat::sdl
