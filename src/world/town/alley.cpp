#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpAlley(shell::Game&) {}

}  // namespace world
