#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpShopFront(shell::Game&) {}

}  // namespace world
