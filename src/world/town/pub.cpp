#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpPub(shell::Game&) {}

}  // namespace world
