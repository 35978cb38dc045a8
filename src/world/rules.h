// What the game window can never show together: groups of controls that
// stand for one person or one thing in different states (alive and dead, on
// the floor and in the inventory, ...), of which at most one is visible at a
// time, whatever the player did. A state that breaks a group is not a state
// of this game: the fuzzer checks every state it reaches against this table,
// and a saved game that breaks it is not one the game could have saved
// (Content::shownApart).
#pragma once

#include "shell/scene.h"

namespace world {

using shell::ShownApart;

constexpr ShownApart kShownApart[] = {
    // People: alive, then dead (or in another pose).
    {"tulák", "tulákubodán"},                      // the tramp on the street, and stabbed
    {"prodavač", "ProdavačLOOK"},   // the shop's seller at his post, and staring at the window
    {"prodavač", "ProdavačDEATH"},  // the shop's seller at his post, and dead
    // (Smashing the window after the seller's death shows him staring over
    // his body: the shop front does not ask whether he lives.)
    {"typ", "TypMRTVEJ"},                          // the stranger in the alley, and knocked down
    // (Not the boss's two bodies: the shotgun's leaves the lowest row of the
    // sleeping boss uncovered, and a pistol dropped there shows the other.)
    {"ženaGUN", "ženaSHOTGUN"},                    // the girlfriend shot with the pistol or with the shotgun
    {"Vendrik", "vendrikI"},                       // Vendrik in a bad mood, and shot
    {"Tarnek", "tarnekI"},                         // Tarnek in a bad mood, and drinking the whiskey
    {"Ferlok", "ferlokI"},                         // Ferlok in a bad mood, and smoking
    // Things: where they lie, then in the inventory.
    {"láhev", "lahev"},                   // the broken bottle on the street, and carried
    {"batérky", "baterky"},               // the batteries on the pavement, and carried
    {"pivo", "PivoI"},                    // the beer on the counter, and carried
    {"whiskey", "whiskeyI"},              // the whiskey on the counter, and carried
    {"absinth", "absinthI"},              // the absinth on the counter, and carried
    {"zápalky", "zápalkyI"},              // the matches on the counter, and carried
    {"kleště", "kleštěI"},                // the pliers on the shelf, and carried
    {"rukavice", "rukaviceI"},            // the gloves on the shelf, and worn
    {"kufr", "KufrI"},                    // the case on the shelf, and carried
    {"kamen", "Kámen"},                   // the stone on the floor of the army shop, and carried
    {"pistole", "pistoleI", "PistoleII"},  // the pistol on the wall, carried, and with the silencer on
    {"tlumič", "PistoleII"},              // the silencer carried, and screwed on the pistol
    {"Brokovnice", "BrokovniceI"},        // the shotgun on the wall, and carried
    {"atomovka", "atomovkaI"},            // the bomb on the counter, and carried
    {"Poklop", "PenízeI"},                // the hatch in the villa locked, and open with the money
    {"PoklopSPECIAL", "Tlačítko"},        // the hatch in the secret room, and the button under it
};

}  // namespace world
