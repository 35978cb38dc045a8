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
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui.h"
#include "shell/scene.h"

namespace shell {

// The state of a game besides its controls: the money, the content's small
// variables and the ending it is over with.
struct State {
  std::string cash;                // a canonical whole number; empty before the game window opens
  std::vector<std::int16_t> vars;  // one for each of Content::variables, in its order
  // The id of the ending the game is over with (Content::endings); empty
  // while it goes on. Out of money is told by the money alone.
  std::string ending;

  // A variable by the content's index of it (an enum the world declares).
  template <class Index>
    requires std::is_enum_v<Index>
  std::int16_t& operator[](Index i) {
    return vars.at(static_cast<size_t>(i));
  }
  template <class Index>
    requires std::is_enum_v<Index>
  std::int16_t operator[](Index i) const {
    return vars.at(static_cast<size_t>(i));
  }
  friend bool operator==(const State&, const State&) = default;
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
  void narrate(std::string text) { window[content.roles.narration].setCaption(std::move(text)); }
  void addMoney(double amount);
  double money() const;

  // The game is over with this ending (an id of Content::endings): the
  // items are taken away (the inventory and what lies over it). The last
  // call of one event decides, as its narration does. Throws for an id of
  // no ending.
  void over(std::string_view ending);

  // A game variable as text, by its name (cash, bonusMoney or one of the
  // content's variables).
  std::optional<std::string> var(std::string_view name) const;

  // The rectangle of the window the scenes lie on, in pixels.
  plat::PxRect sceneArea() const;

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

  // The game is over: an ending reached (an ending screen or a death) or the
  // money gone. A finished game is not saved to be continued.
  bool over() const;
  // The ending the game is over with (Content::endings): the one the money
  // tells while it is below zero, else the one a handler gave; null while
  // the game goes on.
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
  // loaded, the variables at zero, no ending), ready for start() again.
  void reset();

 private:
  std::unordered_map<const plat::Control*, Built> built_;
  std::deque<std::pair<std::string, plat::Control*>> later_;  // deque: the pointers stay put
};

}  // namespace shell
