// A saved game: the whole state of a game as plain text, one fact a line,
// names as in the code. The autosave, the six slots of the game menu and the
// script runner's save and load all use it.
//
//   pomstalka-save 2                       the format and its version
//   saved 2026-12-15T10:42:03              when (local time; not part of the state)
//   window game                            the window shown: intro or game
//   var cash 700                           the game variables, bonusMoney too
//   box out-of-money 0                     the timer's out-of-money box answered
//   ending beach                           the ending the game is over with, if any
//   visible Form2 ulice 1                  every control's visibility
//   caption Form2 text "Sebral si ..."     captions and tooltips the game
//   tooltip Form2 baterka "Funkční ..."    changed from how it built them
//   end                                    the last line: the file is whole
//
// Reading checks everything before anything of the game is touched: a save
// that is not whole, with impossible values, or not text at all is refused
// with one line saying why; so is one from a newer version, or one that
// names a control, a variable or a kind of line this version does not know
// (a newer version wrote it). A control or a variable the save does not
// mention takes its state as the game builds it (a variable its start
// value, Content::variables), so a save outlives content added after it.
//
// For whoever changes the content (or this format):
// - Adding a control, a scene, an item or a variable needs nothing here: an
//   older save has no line of it and takes it as built.
// - Removing or renaming one, or changing what a value means, needs a
//   version step: a function of the world's Content::saveSteps that turns the
//   lines of the version before into this one's (renames the lines, drops
//   the gone ones, derives the new facts), which bumps the version; and a
//   golden save of the old version that exercises it
//   (tests/saves/golden/VERSION/, which are never made anew).
// Version 1 (1.1.0) kept no ending: its step derives it.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/game.h"

namespace shell {

// The version of the saved games this content writes.
inline int saveVersion(const Content& c) { return static_cast<int>(c.saveSteps.size()) + 1; }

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
  // By control, every one of both windows: its visibility; and the captions
  // and tooltips that differ from how the game built them.
  std::unordered_map<const plat::Control*, bool> visible;
  std::unordered_map<const plat::Control*, std::string> captions, tooltips;

  bool shown(const plat::Control& c) const { return visible.at(&c); }
  // The caption the control has once this is put into the game.
  std::string caption(const Game& g, const plat::Control& c) const;
};

// Reads and checks a saved game against this game's controls (the result
// goes into this same game). On failure: none, and `why` says in one line (in
// Czech, for the player) what is wrong.
std::optional<Saved> readSave(const Game& g, const std::string& text, std::string& why);

// Puts the game into the saved state: the window it showed, already loaded
// (no disclaimer again), the timer running once the game window was shown.
void applySave(Game& g, const Saved& saved);

// One line of a saved game as read: its words (a quoted text is one word)
// and its number in the file (0 for a line a version step added).
struct SaveLine {
  std::vector<std::string> words;
  std::vector<bool> quoted;
  size_t number = 0;
};

// The lines of a saved game between its first line and "end", as a version
// step sees them.
class SaveLines {
 public:
  // The first line that begins with these words; null for none.
  const SaveLine* find(std::initializer_list<std::string_view> start) const;
  // The quoted text, or the last word, of that line; none for no such line.
  std::optional<std::string> value(std::initializer_list<std::string_view> start) const;
  // A line of plain words, put in after the others.
  void add(std::vector<std::string> words);

  std::vector<SaveLine> lines;
};

// For the slot list: where the saved game stands, its money, and when it was
// saved ("15. 12. 2026 10:42"; in English "15 Dec 2026, 10:42").
struct SaveSummary {
  std::string place, money, when;
};
SaveSummary summarize(const Game& g, const Saved& saved);

// What a player calls a scene of the game (or "Intro" for none).
std::string placeName(const Game& g, const std::string& scene);

}  // namespace shell
