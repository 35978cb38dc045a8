#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpVillaOutside(shell::Game&) {}

}  // namespace world
