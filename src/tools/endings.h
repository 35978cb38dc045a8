// The game's endings as the tools tell them apart: the world's table
// (shell::Ending rows of world::content()), by the id the game over gave
// (Game::ending). Running out of money shows no screen: the timer's box,
// then the end; its row is the last.
#pragma once

#include <span>

#include "shell/scene.h"
#include "world/world.h"

namespace tools {

using shell::Ending;

inline std::span<const Ending> endings() { return world::content().endings; }

// The box the timer opens when the money is gone.
inline constexpr const char* kOutOfMoneyBox = world::kOutOfMoneyBox;

}  // namespace tools
