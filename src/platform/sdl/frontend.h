// The SDL2 front end: real borderless windows for the forms, mouse input,
// cursors, tooltips, the drag outline, message boxes and sound.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/assets.h"
#include "platform/ui.h"

namespace plat::sdl {

// Plays WAV files from the data folder through SDL audio. Without an audio
// device, or for a missing or broken file, it stays silent.
class SdlSound : public SoundPlayer {
 public:
  explicit SdlSound(std::string soundDir) : dir_(std::move(soundDir)) {}
  ~SdlSound() override;
  void play(const std::string& file) override;

 private:
  bool open();
  std::string dir_;
  SDL_AudioDeviceID dev_ = 0;
  SDL_AudioSpec have_{};
  bool tried_ = false;
  std::map<std::string, std::vector<Uint8>> cache_;
};

// Call before SDL_Init: makes a harmless X error of SDL's (a wake-up sent to
// a window that is gone) no longer end the program with exit code 1.
void ignoreLateWakeUps();

class Frontend {
 public:
  Frontend(Ui& ui, Assets& assets);
  ~Frontend();
  // Runs until the program ends; returns the exit code.
  int run();

  // Called after each frame is presented (for measurements).
  std::function<void()> onPresented;

 private:
  void syncWindows();
  void redraw();
  void updateCursor();
  void modal(const std::string& text);
  Form* formOf(Uint32 windowId);
  SDL_Window* windowOf(Form& f);

  Ui& ui_;
  Assets& assets_;
  std::map<Form*, SDL_Window*> windows_;
  std::map<Cursor, SDL_Cursor*> cursors_;
  Cursor shownCursor_ = Cursor::Arrow;
  std::uint64_t drawnRevision_ = 0;
  bool tooltipReady_ = false;
  bool tooltipDrawn_ = false;
  bool forceRedraw_ = true;
  Uint32 lastMotion_ = 0;
};

}  // namespace plat::sdl
