// The game's message box on the desktop: a small window of its own titled
// "Pomstalka" with the text, the game's icon and the box's buttons, drawn
// like the game's windows (see platform/paint.h) and scaled like them. It
// shows the Ui's box on top (plat::Box) as it stands; its events come
// through the front end's one loop like the game windows' (by their window
// id), and the player's hand on it goes to the Pump. Nothing here waits.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/paint.h"
#include "platform/sdl/assets.h"

namespace plat::sdl {

class BoxWindow {
 public:
  // A window for `box`, centred over `parent`, transient for and modal to
  // it (without one, centred on the screen's usable area and in the task
  // bar), `scale` times its own size, shown and given the keyboard. open()
  // is false when no window could be made.
  BoxWindow(Assets& a, SDL_Window* parent, const Box& box, double scale);
  // Closes the window; one another program destroyed is left alone (SDL
  // would wait for ever for it to go) until the program ends.
  ~BoxWindow();
  BoxWindow(const BoxWindow&) = delete;
  BoxWindow& operator=(const BoxWindow&) = delete;

  bool open() const { return win_ != nullptr; }
  SDL_Window* sdl() const { return win_; }
  Uint32 id() const { return id_; }
  // The Ui's box it shows (Box::serial).
  std::uint64_t serial() const { return serial_; }
  // Draws the box as it stands (its focus, the button held).
  void draw(const Box& box);
  // The button under a point of the window, -1 for none.
  int buttonAt(int wx, int wy) const;
  // Whether another program has just destroyed the window (an
  // SDL_SYSWMEVENT that says so, or an X error about it seen since): true
  // once; from then on it is left alone.
  bool destroyedBy(const SDL_Event& ev);
  bool lost();

 private:
  static SDL_HitTestResult dragByCaption(SDL_Window*, const SDL_Point* p, void* data) noexcept;

  Assets& assets_;
  BoxLayout layout_;
  PxRect at_;  // the box's picture in its window
  SDL_Window* win_ = nullptr;
  SDL_Surface* frame_ = nullptr;
  Uint32 id_ = 0;
  std::uint64_t serial_ = 0;
  bool lost_ = false;
};

}  // namespace plat::sdl
