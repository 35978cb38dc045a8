#include "platform/sdl/sound.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace plat::sdl {

namespace {

void silent(const char*, int, const char*, int, const char*, ...) {}

// What a sound effect can be: its file and its samples.
constexpr std::uintmax_t kMaxFile = 8 << 20;
constexpr double kMaxSeconds = 30;

}  // namespace

void quietAlsa() {
  // SDL loads libasound itself when it tries ALSA; this is the same library,
  // so its error handler set here is the one SDL's calls will use. Without
  // libasound there is nothing to quiet.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(silent);
  // Kept loaded: the handler must stay where SDL finds it.
}

std::vector<Uint8> SdlSound::convert(const std::string& path) {
  std::vector<Uint8> pcm;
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
    pcm.resize(static_cast<size_t>(SDL_AudioStreamAvailable(st)));
    int got = SDL_AudioStreamGet(st, pcm.data(), static_cast<int>(pcm.size()));
    pcm.resize(static_cast<size_t>(std::max(0, got)));
  }
  if (st) SDL_FreeAudioStream(st);
  SDL_FreeWAV(buf);
  return pcm;
}

void SdlSound::prepare() {
  if (converter_.joinable()) return;
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir_, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".wav" && files.size() < 64) files.push_back(it->path().filename().string());
  converter_ = std::thread([this, files = std::move(files)] {
    for (const std::string& f : files) {
      if (stop_) return;
      std::vector<Uint8> pcm = convert(dir_ + "/" + f);
      std::lock_guard l(lock_);
      ready_[f] = std::move(pcm);
    }
  });
}

SdlSound::~SdlSound() {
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
  // SDL converts to whatever the device needs.
  dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (dev_) SDL_PauseAudioDevice(dev_, 0);
  return dev_ != 0;
}

void SdlSound::play(const std::string& file) {
  if (!open()) return;
  std::lock_guard l(lock_);
  auto it = ready_.find(file);
  // Not converted (yet, or ever): silent, like a missing file.
  if (it == ready_.end() || it->second.empty()) return;
  SDL_ClearQueuedAudio(dev_);
  SDL_QueueAudio(dev_, it->second.data(), static_cast<Uint32>(it->second.size()));
}

}  // namespace plat::sdl
