#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpArmyShop(shell::Game&) {}

}  // namespace world
