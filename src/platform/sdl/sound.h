// Sound through SDL audio: the effects and the narration read aloud, mixed
// at the player's volume.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/speech.h"
#include "platform/ui.h"

namespace plat::sdl {

// Samples being played, and how far.
struct Voice {
  std::shared_ptr<const std::vector<std::int16_t>> samples;
  size_t at = 0;
};

// The voice that reads aloud. Each text asked gets a number and silences
// what is being read at once; the samples that come back (from the speech
// thread, late as they may be) are played only when they are of the newest
// number asked. So a reading cut off, or overtaken by a newer one, never
// comes back in place of the newer one. No lock of its own: SdlSound uses
// it with the audio device locked, as the mixing reads `voice`.
class Narration {
 public:
  // A new text is asked (or silence: then its number is never delivered).
  unsigned ask() {
    voice = {};
    return ++asked_;
  }
  // The samples of the text numbered `number`: played when it is the newest
  // asked (and returns true), dropped otherwise.
  bool deliver(unsigned number, std::shared_ptr<const std::vector<std::int16_t>> samples) {
    if (number != asked_) return false;
    voice = {std::move(samples), 0};
    return true;
  }
  Voice voice;

 private:
  unsigned asked_ = 0;
};

// Plays the WAV files of the sounds folder through SDL audio. Each file is
// read and converted once, on a thread of its own, so that nothing of it
// happens on the event loop; only sane formats are taken (a usual sample
// rate, one or two channels, a sound effect's length). Without an audio
// device, or for a missing, broken or absurd file, it stays silent.
//
// Two voices are mixed: the effect (a new one replaces the one playing) and
// the text read aloud (a new one cuts the one before off), at the volume the
// player set, or not at all while muted.
class SdlSound : public SoundPlayer {
 public:
  explicit SdlSound(std::string soundDir) : dir_(std::move(soundDir)) {}
  ~SdlSound() override;
  // Starts converting the sounds folder's files on a thread of its own.
  void prepare();
  void play(const std::string& file) override;
  void speak(const std::string& text) override;
  bool cannotSpeak() const override { return reader_.failed(); }
  // 0 to 100 per cent; muted: nothing is heard (and nothing is read).
  void setVolume(int volume, bool muted);
  // The language of the texts read aloud ("cs", "en").
  void setVoice(const std::string& language);

  // The format everything is converted to, and the device is opened with.
  static constexpr int kRate = 22050;
  // The samples of a WAV file in that format (16-bit mono), or empty when it
  // is missing, broken or not a sane sound effect.
  static std::vector<std::int16_t> convert(const std::string& path);

 private:
  using Samples = std::vector<std::int16_t>;
  bool open();
  static void mix(void* self, Uint8* stream, int len) noexcept;  // SDL's audio callback
  void set(Voice& v, std::shared_ptr<const Samples> samples);

  std::string dir_;
  SDL_AudioDeviceID dev_ = 0;
  bool tried_ = false;
  std::mutex lock_;
  std::map<std::string, std::shared_ptr<const Samples>> ready_;  // converted by the thread
  std::atomic<bool> stop_{false};
  std::thread converter_;
  // Read by the audio callback, written with the device locked.
  Voice effect_;
  Narration speech_;
  int volume_ = 100;
  bool muted_ = false;
  std::string voice_ = "cs";
  // Its thread puts what it read into speech_ with the device locked: the
  // destructor stops it before the device is closed.
  Speech reader_;
};

// ALSA writes its complaints (no sound card, ...) straight to the terminal;
// the game plays on silently without sound, so they are only noise. Call
// before the audio is opened.
void quietAlsa();

}  // namespace plat::sdl
