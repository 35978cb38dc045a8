// On Windows SDL plays through the system's own audio: no ALSA to quiet
// (see sound.h).
#include "platform/sdl/sound.h"

namespace plat::sdl {

void quietAlsa() {}

}  // namespace plat::sdl
