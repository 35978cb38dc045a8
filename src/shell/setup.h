// Each unit adds its controls and handlers to the game; the game calls them in
// this order when it is built.
#pragma once

namespace shell {
class Game;
void setUpIntro(Game& g);
void setUpWindow(Game& g);
void setUpInventory(Game& g);
void setUpEndings(Game& g);
}  // namespace shell

namespace world {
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
