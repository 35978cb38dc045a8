// A game without a window, played through the real input path as the front
// ends play it (the walkthrough runner, the solver, the fuzzer and the unit
// tests all start their games here): the Ui and the Game, message boxes
// answered at once and remembered, sounds and texts read aloud remembered,
// the intro skipped by its buttons, and input sent to the point where the
// named control is the topmost visible one, each followed by one tick of the
// timer as the front end's loop gives it. A tool sets its own
// ui.answerAtOnce where it answers boxes another way, or none to leave them
// open and answer them itself (Ui::answer).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui.h"
#include "shell/game.h"

namespace tools {

// A control named that is not there, or not the topmost visible one
// anywhere on the window shown.
struct Unreachable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Headless : public plat::SoundPlayer {
 public:
  // The game built from the world's content, or from another (which must
  // outlive it).
  explicit Headless(const shell::Content& content);
  Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  void play(const std::string& file) override { sounds.push_back(file); }
  void speak(const std::string& text) override { spoken.push_back(text); }

  // The program started as the front end starts it: the intro shown.
  void start();
  // The buttons that skip the intro, in order (Content::throughIntro): the
  // credit's, the title's, the factory's window for the bonus if asked, then
  // the skip to the game window.
  static std::vector<const char*> introButtons(bool bonus);
  // A click on the intro's button, then a tick; false, and nothing sent,
  // when it is nowhere the topmost.
  bool clickIntro(const char* name);
  // Every button of introButtons(bonus) clicked; throws Unreachable for one
  // that cannot be.
  void skipIntro(bool bonus = false);

  // The window shown: the game window, or the intro before the hand-over.
  plat::Form& form() const { return g.current(); }
  // Where the control is the topmost visible one on the window shown
  // (plat::Ui::pointOf); none when it is nowhere.
  std::optional<std::pair<int, int>> pointOf(const plat::Control& c) const;
  // The same by name; throws Unreachable when the window has no such
  // control or it is nowhere the topmost.
  std::pair<int, int> at(std::string_view name) const;

  // A click, a drop of an item on a control: at the points of at(), or at a
  // point; then a tick.
  void click(std::string_view name);
  void clickAt(int x, int y);
  void drop(std::string_view item, std::string_view target);

  // The narration of the game window.
  std::string narration() const { return g.window[g.content.roles.narration].caption(); }
  // The game as text: what a saved game of it holds (without the time).
  std::string state() const;

  plat::Ui ui;
  shell::Game g;
  std::vector<std::string> boxes;   // the texts of the boxes opened, answered with their first button
  std::vector<std::string> sounds;  // the sounds started
  std::vector<std::string> spoken;  // the texts read aloud
};

}  // namespace tools
