#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpBedroom(shell::Game&) {}

}  // namespace world
