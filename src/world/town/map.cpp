#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpMap(shell::Game&) {}

}  // namespace world
