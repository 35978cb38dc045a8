// What a game is built from: the scenes of the game window, one row each
// with the ways out of it, every unit's set-up in the order the game is
// built, the endings, the variables of the state, the controls the shell
// works with and the rules a saved game must keep. The shell reads these and
// never names a scene, a control or a variable itself; the world fills them
// in.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class Game;
struct HintData;
struct Saved;
class SaveLines;

// Adds a unit's controls and handlers to the game.
using SetUp = void (*)(Game&);

enum class Role : std::uint8_t {
  Location,  // shown with the inventory
  Ending,    // an ending screen, shown only once the inventory is taken away
};

// A way out of a scene: a click on `control` (a control of the scene, or of
// the window or the inventory), or an item dropped on it, leads to the scene
// `to`. A control with more than one way out leads to one of them as the
// state before decides.
struct Exit {
  const char* control = nullptr;
  const char* to = nullptr;
};

// Room enough for the scene with the most ways out; the rows after the last
// are empty.
using Exits = std::array<Exit, 6>;

struct Scene {
  const char* name;     // its panel on the game window
  const char* picture;  // the panel's picture
  const char* place;    // what the player calls it (in the save slots): Czech, marked N_()
  const char* where;    // where a hint says something can be done ("na ulici"): Czech, marked N_()
  Role role;
  Exits exits;          // every way out of it to another scene

  // The scenes its ways lead to, each once, in the order of the ways.
  std::vector<const char*> next() const;
};

// One of the game's endings: the id the handler that ends the game gives it,
// what the player calls it and the picture the page of endings found shows.
struct Ending {
  const char* id;       // for the state, the tools and the record of endings found ("beach", ...)
  const char* name;     // what the player calls it: Czech, marked N_()
  const char* picture;  // the picture shown for it
  // Told by the money below zero, not by a handler: the timer's box, then
  // the end (no ending screen).
  bool byMoney = false;
};

// How a variable of the state may change while a game goes on.
enum class Change : std::uint8_t {
  Any,     // to any of its values
  Once,    // once, from its start value to another, and never again
  Rising,  // never back to a smaller value
};

// A small variable of the state (shell::State::vars, in this order).
struct Variable {
  const char* name;                     // in saved games and scripts ("trampFed")
  std::int16_t start;                   // its value once the game window has opened
  std::array<std::int16_t, 4> values;   // the values it can take: the first `count`
  std::uint8_t count;
  Change change = Change::Any;
};

// Room enough for the largest group of controls never shown together; the
// names after the last are null.
using ShownApart = std::array<const char*, 3>;

// The controls the shell works with, by what they are for.
struct Roles {
  const char* narration;  // the label each window narrates in
  const char* inventory;  // the game window's panel of items, taken away at a game over
  const char* carried;    // an item lying on the window over the inventory, taken away with it
  const char* timer;      // the game window's timer, running while that window is shown
  // The intro's buttons that lead through it to the game window, clicked in
  // this order; and the intro's control that brings the bonus money, clicked
  // just before the last of them.
  std::span<const char* const> introButtons;
  const char* introBonus;
};

// What a version step does to the lines of a saved game of the version
// before it (save.h).
using SaveStep = void (*)(SaveLines& lines);

struct Content {
  // Every scene, topmost first: the game window adds their panels in this
  // order, which is the order they are drawn and hit-tested in.
  std::span<const Scene> scenes;
  // Every unit's set-up, in the order the game is built. The order controls
  // are added is behaviour (hit testing, drawing), and a unit may use what
  // one set up before it added.
  std::span<const SetUp> setUps;
  // Every ending, the one told by the money last.
  std::span<const Ending> endings;
  // The variables of the state, in the order of State::vars.
  std::span<const Variable> variables;
  // Groups of controls of the game window of which at most one is visible
  // at a time, whatever the player did (a person alive and dead, a thing on
  // the floor and carried): a saved game that breaks one is refused.
  std::span<const ShownApart> shownApart;
  Roles roles;
  // What a saved game must keep beyond what the shell checks, in words for
  // the player (Czech, marked N_()); null when it keeps it. None: nothing.
  const char* (*checkSave)(const Game& g, const Saved& saved) = nullptr;
  // The steps that bring a saved game of an older version up to this one:
  // step k reads version k + 1 and makes version k + 2 of it. A saved game
  // is of version size() + 1.
  std::span<const SaveStep> saveSteps;
  // What the menu's hints play through (shell/hints.h); none: no hints.
  const HintData* hints = nullptr;

  // The row of a scene by its name; null for none.
  const Scene* scene(std::string_view name) const {
    for (const Scene& s : scenes)
      if (name == s.name) return &s;
    return nullptr;
  }
  // The pictures worth decoding while the scene with this picture shows:
  // those of the scenes it leads to (none for a picture of no scene).
  std::vector<std::string> picturesAhead(std::string_view picture) const;
  // The ending by its id; null for none.
  const Ending* ending(std::string_view id) const;
  // The index of a variable by its name in State::vars; -1 for none.
  int variable(std::string_view name) const;
  // The intro's buttons to click, in order, to reach the game window; with
  // the bonus, its control just before the last of them.
  std::vector<const char*> throughIntro(bool bonus) const;
};

}  // namespace shell
