// ALSA's messages kept off the terminal, on Linux (see sound.h).
#include <dlfcn.h>

#include "platform/sdl/sound.h"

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
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(silent);
  // Kept loaded: the handler must stay where SDL finds it.
}

}  // namespace plat::sdl
