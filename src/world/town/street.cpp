#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpStreet(shell::Game&) {}

}  // namespace world
