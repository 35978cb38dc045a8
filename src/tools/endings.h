// The game's endings as the tools tell them apart: the world's table
// (shell::Ending rows of world::content()), by the ending screen left
// visible ("none" after a death) and how the final narration begins. Running
// out of money shows no screen: the timer's box, then the end; its row is
// the last.
#pragma once

#include <span>
#include <string>

#include "shell/scene.h"
#include "world/world.h"

namespace tools {

using shell::Ending;

inline std::span<const Ending> endings() { return world::content().endings; }

constexpr const char* kOutOfMoneyBox = "Bohužel si utratil veškerý peníze, bez peněz ni nedokážeš. Končís";

// The ending a game over shows, by its scene and narration; null for none of them.
inline const Ending* endingShown(const std::string& scene, const std::string& narration) {
  return world::content().endingShown(scene, narration);
}

}  // namespace tools
