// Sound effects through SDL audio.
#pragma once

#include <SDL.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui.h"

namespace plat::sdl {

// Plays the WAV files of the sounds folder through SDL audio. Each file is
// read and converted once, on a thread of its own from the start, so that
// nothing of it happens on the event loop; only sane formats are taken (a
// usual sample rate, one or two channels, a sound effect's length). Without
// an audio device, or for a missing, broken or absurd file, it stays silent.
class SdlSound : public SoundPlayer {
 public:
  explicit SdlSound(std::string soundDir) : dir_(std::move(soundDir)) {}
  ~SdlSound() override;
  // Starts converting the sounds folder's files on a thread of its own.
  void prepare();
  void play(const std::string& file) override;

  // The format everything is converted to, and the device is opened with.
  static constexpr int kRate = 22050;
  // The samples of a WAV file in that format (16-bit mono), or empty when it
  // is missing, broken or not a sane sound effect.
  static std::vector<Uint8> convert(const std::string& path);

 private:
  bool open();
  std::string dir_;
  SDL_AudioDeviceID dev_ = 0;
  bool tried_ = false;
  std::mutex lock_;
  std::map<std::string, std::vector<Uint8>> ready_;  // converted by the thread
  std::atomic<bool> stop_{false};
  std::thread converter_;
};

// ALSA writes its complaints (no sound card, ...) straight to the terminal;
// the game plays on silently without sound, so they are only noise. Call
// before the audio is opened.
void quietAlsa();

}  // namespace plat::sdl
