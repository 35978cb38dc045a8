// The world of the game: what a game is built from, and the set-up of each
// unit (the intro, the game window, the inventory, the endings and every
// location), which adds its controls and handlers to the game.
#pragma once

#include "shell/scene.h"

namespace world {

// The scenes and the order the units are set up in:
// `shell::Game game(ui, world::content());`.
const shell::Content& content();
// The endings' walkthroughs and the words of the hints (hints.cpp).
extern const shell::HintData kHintData;

void setUpIntro(shell::Game& g);
void setUpWindow(shell::Game& g);
void setUpInventory(shell::Game& g);
void setUpEndings(shell::Game& g);
void setUpStreet(shell::Game& g);
void setUpMap(shell::Game& g);
void setUpAlley(shell::Game& g);
void setUpPub(shell::Game& g);
void setUpShopFront(shell::Game& g);
void setUpShop(shell::Game& g);
void setUpArmyShop(shell::Game& g);
void setUpVillaOutside(shell::Game& g);
void setUpVillaInside(shell::Game& g);
void setUpBedroom(shell::Game& g);
void setUpSecretRoom(shell::Game& g);

}  // namespace world
