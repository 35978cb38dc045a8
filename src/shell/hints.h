// Hints ("Nápověda"): the next step toward an ending the player has not
// found yet, from the state the game is in. The world gives, for every
// ending, a walkthrough that reaches it from a fresh start (its moves by
// control name) and the words a hint names the controls with (the places
// are the scenes' own, Scene::where). A hint plays the rest of a walkthrough
// in a game of its own with the player's state put into it: from the latest
// move of it that still leads to its ending (after a short walk through the
// scenes' ways out, Scene::exits, to that move's scene), and of the endings
// wanted the one with the fewest moves left. Its first move is the hint.
// Nothing of the player's game changes.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>

namespace shell {

class Game;

// One move of a walkthrough: a click or a double click on a control of the
// game window, or an item dropped on a control.
struct Move {
  enum Kind : std::uint8_t { Click, DoubleClick, Drop };
  Kind kind;
  const char* control;         // what is clicked, or the item dragged
  const char* target = nullptr;  // where the item is dropped
};

// The moves that reach an ending from a fresh start: the intro's buttons
// (Content::throughIntro), then the game window's moves.
struct Walkthrough {
  const char* ending;  // Ending::id
  bool bonus;          // through the intro with its bonus
  std::span<const Move> moves;
};

// How a hint names a control ("rozbitou lahev", "tuláka"): Czech, in the
// accusative, marked N_().
struct HintName {
  const char* control;
  const char* words;
};

struct HintData {
  std::span<const Walkthrough> walkthroughs;
  std::span<const HintName> names;
  // The ending that needs the intro's bonus money (Roles::introBonus).
  const char* bonusEnding;
};

struct Hint {
  enum class Kind : std::uint8_t {
    Place,  // where something can be done
    Step,   // the move itself
    Intro,  // the game window is not shown yet: go through the intro
    Bonus,  // only the ending that needs the intro's bonus is left: a new game
    NoWay,  // no ending can be reached any more
    Over,   // the game has ended
  };
  Kind kind = Kind::Over;
  std::string text;    // in the language shown
  std::string ending;  // the ending aimed at (Place, Step)
  std::string scene;   // where the walkthrough goes on, once walked there (Place, Step)
  Move move{};         // the move (Place, Step)
  int left = 0;        // the moves to that ending, this one included
};

class Hints {
 public:
  explicit Hints(const HintData& data);
  ~Hints();
  Hints(const Hints&) = delete;
  Hints& operator=(const Hints&) = delete;

  // What the menu shows: asked the first time in a state, the place where
  // something can be done; asked again with nothing changed, the step.
  Hint next(const Game& g, const std::set<std::string>& found);
  // The step toward the nearest ending not in `found` (any ending when every
  // one is), or why there is none.
  Hint step(const Game& g, const std::set<std::string>& found);

 private:
  struct Planner;
  const HintData& data_;
  std::unique_ptr<Planner> planner_;  // built at the first hint
  std::string asked_;                 // the state the last hint was asked in
};

}  // namespace shell
