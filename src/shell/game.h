// The whole game: the intro window Form1, the game window Form2 with its
// scenes and items, and the game state. The game is built from the content
// it is given (shell/scene.h): every unit of it adds its own controls and
// handlers, the intro and the window first, then each location to the scene
// it owns.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui.h"
#include "shell/scene.h"

namespace shell {

struct State {
  std::string cash;
  std::int16_t trampCoins = 0;
  std::int16_t waiterAlive = 0;
  std::int16_t shopCamera = 0;
  std::int16_t torchWorks = 0;
  std::int16_t doorPrints = 0;
  std::int16_t houseFilmed = 0;
  std::int16_t shotsHeard = 0;
  std::int16_t villainsDone = 0;
  std::int16_t trampFed = 0;
};

// The small variables of the state by name, and the values each can take.
struct IntVar {
  const char* name;
  std::int16_t State::*member;
  std::array<int, 4> values;
  int count;
};
inline constexpr IntVar kIntVars[] = {
    {"trampCoins", &State::trampCoins, {0, 1}, 2},     {"waiterAlive", &State::waiterAlive, {0, 1}, 2},
    {"shopCamera", &State::shopCamera, {0, 1}, 2},     {"torchWorks", &State::torchWorks, {0, 1}, 2},
    {"doorPrints", &State::doorPrints, {0, 1, 2}, 3},  {"houseFilmed", &State::houseFilmed, {0, 2}, 2},
    {"shotsHeard", &State::shotsHeard, {0, 1, 2}, 3},  {"villainsDone", &State::villainsDone, {0, 1, 2, 3}, 4},
    {"trampFed", &State::trampFed, {0, 1}, 2},
};

class Game {
 public:
  // Runs every set-up of `content`, which must outlive the game.
  Game(plat::Ui& ui, const Content& content);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Start of the program: load and show the intro window.
  void start();

  plat::Ui& ui;
  const Content& content;  // what the game was built from
  plat::Form& intro;   // Form1
  plat::Form& window;  // Form2

  // Program-wide: set by the intro, read once by the game window's load step.
  std::int16_t bonusMoney = 0;
  State s;

  // Controls of the game window by name.
  plat::Control& operator[](std::string_view name) const { return window[name]; }
  // An item is owned while it is visible.
  bool owns(std::string_view item) const { return window[item].visible(); }
  // Identity test of the drop contract: is the dropped control this item?
  bool is(const plat::Control& dropped, std::string_view item) const { return &dropped == &window[item]; }

  // A control of the game window that a unit set up later adds, for the
  // handlers of a unit set up before it: the pointer is filled in once every
  // unit has added its controls, still while the game is built, so that a
  // name missing there fails then and never at a click.
  plat::Control* const& later(std::string name) { return later_.emplace_back(std::move(name), nullptr).second; }

  // Replaces the narration of the game window.
  void narrate(std::string text) { window["text"].setCaption(std::move(text)); }
  void addMoney(double amount);
  double money() const;

  // The game-over step that takes the items away: hides the inventory panel
  // and the broken bottle lying over it.
  void hideInventory();

  // A game variable as text, by its name (cash, trampFed, ..., bonusMoney).
  std::optional<std::string> var(std::string_view name) const;

  // The scenes of the game window, topmost first, as the content lists them.
  std::vector<plat::Control*> scenes() const;
  // The content's row of a scene of the game window; null for a control
  // that is no scene.
  const Scene* sceneRow(const plat::Control& scene) const;
  // Whether a scene is an ending screen (the police car, the beach, the
  // mushroom cloud, the credits), shown only once the inventory is taken
  // away; every other scene is a location, shown only with the inventory.
  bool endingScreen(const plat::Control& scene) const;

  // The window shown now: the game window once visible, else the intro.
  plat::Form& current() const;

  // The game is over: the inventory taken away (an ending screen or a death)
  // or the money gone. A finished game is not saved to be continued.
  bool over() const;
  // The ending the game is over with (Content::endings); null while it
  // goes on, or for a game over that is none of them.
  const Ending* ending() const;
  // The out-of-money box of the timer has been answered.
  bool outOfMoneyDone = false;
  // The game came to its end by itself (an ending's last click, the money
  // gone): the program ends as with Ui::end, and the application then shows
  // its end screen. The player's own ways out (the close buttons, the
  // menu's Konec, the window closed) leave this false.
  [[noreturn]] void finish() {
    finished = true;
    ui.end();
  }
  bool finished = false;

  // Every control as the game built it, before anything ran: what a new game
  // starts from and what a saved game is told apart from.
  struct Built {
    std::string caption, tooltip;
    bool visible;
  };
  const Built& built(const plat::Control& c) const;
  // Back to the state the game was built in (both windows hidden and not yet
  // loaded, the variables at zero), ready for start() again.
  void reset();

 private:
  std::unordered_map<const plat::Control*, Built> built_;
  std::deque<std::pair<std::string, plat::Control*>> later_;  // deque: the pointers stay put
};

}  // namespace shell
