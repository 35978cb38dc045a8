#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpShop(shell::Game&) {}

}  // namespace world
