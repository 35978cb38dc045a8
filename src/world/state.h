// The small variables of the game's state (shell::State::vars): what the
// handlers count and remember beyond what the controls show. A handler reads
// and sets them by this index, `g.s[Var::trampFed] = 1`; saved games and
// scripts name them as the table does.
#pragma once

#include <cstdint>
#include <iterator>

#include "shell/scene.h"

namespace world {

enum class Var : std::uint8_t {
  trampCoins,    // 1 while the tramp still has his coins
  waiterAlive,   // 1 while the pub's waiter lives
  shopCamera,    // 1 while the shop's camera works
  torchWorks,    // 1 once the batteries are in the torch
  doorPrints,    // the villa's door: 0 untouched, 1 opened in gloves, 2 with bare hands
  houseFilmed,   // 2 once the hidden camera in the villa's hall has filmed you
  shotsHeard,    // the last shot in the bedroom: 1 silenced, 2 loud enough for the neighbours
  villainsDone,  // how many of the secret room's three villains are cheered up
  trampFed,      // 1 once the tramp has had his beer
};

// In the order of Var: each one's name, its value once the game window has
// opened, the values it can take and how it may change.
using shell::Change;
constexpr shell::Variable kVariables[] = {
    {"trampCoins", 1, {0, 1}, 2, Change::Once},
    {"waiterAlive", 1, {0, 1}, 2, Change::Once},
    {"shopCamera", 1, {0, 1}, 2, Change::Once},
    {"torchWorks", 0, {0, 1}, 2, Change::Once},
    {"doorPrints", 0, {0, 1, 2}, 3, Change::Once},
    {"houseFilmed", 0, {0, 2}, 2, Change::Once},
    {"shotsHeard", 0, {0, 1, 2}, 3, Change::Any},
    {"villainsDone", 0, {0, 1, 2, 3}, 4, Change::Rising},
    {"trampFed", 0, {0, 1}, 2, Change::Once},
};
static_assert(std::size(kVariables) == static_cast<size_t>(Var::trampFed) + 1, "a row for every Var");

}  // namespace world
