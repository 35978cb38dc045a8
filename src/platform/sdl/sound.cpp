#include "platform/sdl/sound.h"

#include <dlfcn.h>

#include <algorithm>

namespace plat::sdl {

namespace {
void silent(const char*, int, const char*, int, const char*, ...) {}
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
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(silent);
  // Kept loaded: the handler must stay where SDL finds it.
}

SdlSound::~SdlSound() {
  if (dev_) SDL_CloseAudioDevice(dev_);
}

bool SdlSound::open() {
  if (tried_) return dev_ != 0;
  tried_ = true;
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (dev_) SDL_PauseAudioDevice(dev_, 0);
  return dev_ != 0;
}

void SdlSound::play(const std::string& file) {
  if (!open()) return;
  auto it = cache_.find(file);
  if (it == cache_.end()) {
    std::vector<Uint8> pcm;
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    std::string path = dir_ + "/" + file;
    if (SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) {
      SDL_AudioStream* st = SDL_NewAudioStream(wav.format, wav.channels, wav.freq, have_.format, have_.channels,
                                               have_.freq);
      if (st && SDL_AudioStreamPut(st, buf, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(st) == 0) {
        pcm.resize(static_cast<size_t>(SDL_AudioStreamAvailable(st)));
        int got = SDL_AudioStreamGet(st, pcm.data(), static_cast<int>(pcm.size()));
        pcm.resize(static_cast<size_t>(std::max(0, got)));
      }
      if (st) SDL_FreeAudioStream(st);
      SDL_FreeWAV(buf);
    }
    it = cache_.emplace(file, std::move(pcm)).first;
  }
  if (it->second.empty()) return;
  SDL_ClearQueuedAudio(dev_);
  SDL_QueueAudio(dev_, it->second.data(), static_cast<Uint32>(it->second.size()));
}

}  // namespace plat::sdl
