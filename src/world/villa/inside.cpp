#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpVillaInside(shell::Game&) {}

}  // namespace world
