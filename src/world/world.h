// The world of the game: what a game is built from (world.cpp lists it, with
// the set-up of each unit: the intro, the game window, the inventory, the
// endings and every location, each adding its controls and handlers to the
// game in a file of its own).
#pragma once

#include "platform/i18n.h"
#include "shell/scene.h"

namespace world {

// The scenes and the order the units are set up in:
// `shell::Game game(ui, world::content());`.
const shell::Content& content();
// The endings' walkthroughs and the words of the hints (hints.cpp).
extern const shell::HintData kHintData;

// The box of the timer when the money is gone, before the game ends.
inline constexpr const char* kOutOfMoneyBox =
    N_("Bohužel si utratil veškerý peníze, bez peněz ni nedokážeš. Končís");

// What a saved game's intro must show (intro.cpp): null when it can be so,
// else why not.
const char* introSaved(const shell::Game& g, const shell::Saved& saved);
// The version step from saved games of version 1, which kept no ending
// (saves.cpp).
void endingFromNarration(shell::SaveLines& lines);

}  // namespace world
