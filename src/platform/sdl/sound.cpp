#include "platform/sdl/sound.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace plat::sdl {

namespace {

// What a sound effect can be: its file and its samples.
constexpr std::uintmax_t kMaxFile = 8 << 20;
constexpr double kMaxSeconds = 30;

}  // namespace

std::vector<std::int16_t> SdlSound::convert(const std::string& path) {
  std::vector<std::int16_t> pcm;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxFile || ec) return pcm;
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) return pcm;
  // A sane sound effect: a usual rate, one or two channels, at most half a
  // minute; anything else (a rate of 1 Hz would be resampled into gigabytes)
  // is skipped like a broken file.
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
  const bool sane = wav.freq >= 4000 && wav.freq <= 192000 && wav.channels >= 1 && wav.channels <= 2 &&
                    frameBytes > 0 && double(len) / frameBytes / wav.freq <= kMaxSeconds;
  SDL_AudioStream* st = sane ? SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, kRate) : nullptr;
  if (st && SDL_AudioStreamPut(st, buf, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(st) == 0) {
    pcm.resize(static_cast<size_t>(SDL_AudioStreamAvailable(st)) / 2);
    int got = SDL_AudioStreamGet(st, pcm.data(), static_cast<int>(pcm.size() * 2));
    pcm.resize(static_cast<size_t>(std::max(0, got)) / 2);
  }
  if (st) SDL_FreeAudioStream(st);
  SDL_FreeWAV(buf);
  return pcm;
}

void SdlSound::prepare() {
  if (converter_.joinable()) return;
  // The audio is opened first, here: SDL's start of its audio changes the
  // hints that reading a WAV file on the converter's thread looks up.
  open();
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir_, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".wav" && files.size() < 64) files.push_back(it->path().filename().string());
  converter_ = std::thread([this, files = std::move(files)] {
    for (const std::string& f : files) {
      if (stop_) break;
      auto pcm = std::make_shared<const Samples>(convert(dir_ + "/" + f));
      std::lock_guard l(lock_);
      ready_[f] = std::move(pcm);
    }
    // A broken file leaves SDL's error message in storage of this thread's,
    // which only SDL's own threads free when they end.
    SDL_TLSCleanup();
  });
}

SdlSound::~SdlSound() {
  // The threads first: the reader's delivery locks the device.
  reader_.stop();
  stop_ = true;
  if (converter_.joinable()) converter_.join();
  if (dev_) SDL_CloseAudioDevice(dev_);
}

bool SdlSound::open() {
  if (tried_) return dev_ != 0;
  tried_ = true;
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = mix;
  want.userdata = this;
  // SDL converts to whatever the device needs.
  dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (dev_) SDL_PauseAudioDevice(dev_, 0);
  return dev_ != 0;
}

// The audio thread's part: both voices, at the volume, added with clipping.
void SdlSound::mix(void* self, Uint8* stream, int len) noexcept {
  auto& s = *static_cast<SdlSound*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  size_t n = static_cast<size_t>(len) / 2;
  std::fill(out, out + n, 0);
  if (s.muted_ || s.volume_ <= 0) return;
  for (Voice* v : {&s.effect_, &s.speech_.voice}) {
    if (!v->samples) continue;
    const Samples& in = *v->samples;
    for (size_t i = 0; i < n && v->at < in.size(); ++i, ++v->at) {
      int sum = out[i] + in[v->at] * s.volume_ / 100;
      out[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
    if (v->at >= in.size()) v->samples.reset();
  }
}

void SdlSound::set(Voice& v, std::shared_ptr<const Samples> samples) {
  SDL_LockAudioDevice(dev_);
  v.samples = std::move(samples);
  v.at = 0;
  SDL_UnlockAudioDevice(dev_);
}

void SdlSound::play(const std::string& file) {
  if (!open()) return;
  std::shared_ptr<const Samples> pcm;
  {
    std::lock_guard l(lock_);
    auto it = ready_.find(file);
    if (it != ready_.end()) pcm = it->second;
  }
  // Not converted (yet, or ever): silent, like a missing file.
  if (!pcm || pcm->empty()) return;
  set(effect_, std::move(pcm));
}

void SdlSound::speak(const std::string& text) {
  if (!open()) return;
  // What is being read stops at once, and whatever of it is still on its way
  // is dropped.
  SDL_LockAudioDevice(dev_);
  const unsigned mine = speech_.ask();
  SDL_UnlockAudioDevice(dev_);
  if (muted_ || text.empty()) return;
  reader_.say(text, voice_, [this, mine](Speech::Samples samples, int rate) {
    if (rate != kRate) {
      // To the mixer's rate (espeak-ng speaks at 22050 Hz as a rule).
      Speech::Samples at;
      SDL_AudioStream* st = SDL_NewAudioStream(AUDIO_S16SYS, 1, rate, AUDIO_S16SYS, 1, kRate);
      if (st && SDL_AudioStreamPut(st, samples.data(), static_cast<int>(samples.size() * 2)) == 0 &&
          SDL_AudioStreamFlush(st) == 0) {
        at.resize(static_cast<size_t>(SDL_AudioStreamAvailable(st)) / 2);
        at.resize(static_cast<size_t>(std::max(0, SDL_AudioStreamGet(st, at.data(), static_cast<int>(at.size() * 2)))) / 2);
      }
      if (st) SDL_FreeAudioStream(st);
      samples = std::move(at);
    }
    auto pcm = std::make_shared<const Samples>(std::move(samples));
    SDL_LockAudioDevice(dev_);
    speech_.deliver(mine, std::move(pcm));
    SDL_UnlockAudioDevice(dev_);
  });
}

void SdlSound::setVolume(int volume, bool muted) {
  if (dev_) SDL_LockAudioDevice(dev_);
  volume_ = std::clamp(volume, 0, 100);
  muted_ = muted;
  if (dev_) SDL_UnlockAudioDevice(dev_);
}

void SdlSound::setVoice(const std::string& language) { voice_ = language; }

}  // namespace plat::sdl
