// A saved game: the whole state of a game as plain text, one fact a line,
// names as in the code. The autosave, the six slots of the game menu and the
// script runner's save and load all use it.
//
//   pomstalka-save 1                       the format and its version
//   saved 2026-12-15T10:42:03              when (local time; not part of the state)
//   window game                            the window shown: intro or game
//   var cash 700                           the game variables, bonusMoney too
//   box out-of-money 0                     the timer's out-of-money box answered
//   visible Form2 ulice 1                  every control's visibility
//   caption Form2 text "Sebral si ..."     captions and tooltips the game
//   tooltip Form2 baterka "Funkční ..."    changed from how it built them
//   end                                    the last line: the file is whole
//
// Reading checks everything before anything of the game is touched: a save
// that is not whole, from a newer version, with unknown names or impossible
// values, or not text at all is refused with one line saying why.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/game.h"

namespace shell {

inline constexpr int kSaveVersion = 1;

// The game as it stands. `when` goes on the "saved" line (empty: none).
std::string saveText(const Game& g, const std::string& when = "");

// The local time now, as the "saved" line has it.
std::string saveTime();

struct Saved {
  bool gameWindow = false;  // the game window is shown, else the intro
  State s;
  std::int16_t bonusMoney = 0;
  bool outOfMoneyDone = false;
  std::string when;
  // By control: its visibility, and the captions and tooltips that differ
  // from how the game built them.
  std::unordered_map<const plat::Control*, bool> visible;
  std::unordered_map<const plat::Control*, std::string> captions, tooltips;
};

// Reads and checks a saved game against this game's controls (the result
// goes into this same game). On failure: none, and `why` says in one line (in
// Czech, for the player) what is wrong.
std::optional<Saved> readSave(const Game& g, const std::string& text, std::string& why);

// Puts the game into the saved state: the window it showed, already loaded
// (no disclaimer again), the timer running once the game window was shown.
void applySave(Game& g, const Saved& saved);

// For the slot list: where the saved game stands, its money, and when it was
// saved ("15. 12. 2026 10:42"; in English "15 Dec 2026, 10:42").
struct SaveSummary {
  std::string place, money, when;
};
SaveSummary summarize(const Game& g, const Saved& saved);

// What a player calls a scene of the game (or "Intro" for none).
std::string placeName(const Game& g, const std::string& scene);

}  // namespace shell
