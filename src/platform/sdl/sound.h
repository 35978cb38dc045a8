// Sound effects through SDL audio.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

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

// ALSA writes its complaints (no sound card, ...) straight to the terminal;
// the game plays on silently without sound, so they are only noise. Call
// before the audio is opened.
void quietAlsa();

}  // namespace plat::sdl
