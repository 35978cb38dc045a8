#include "shell/game.h"
#include "shell/setup.h"

namespace world {

void setUpSecretRoom(shell::Game&) {}

}  // namespace world
