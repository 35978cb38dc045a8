// The end screen: over the last picture of a game that came to its end by
// itself (an ending's last click, the money gone), the application shows
// the ending's name, how many of the endings the player has found, and the
// ways on: load a saved game (only when a slot is used; the menu's load
// page), a new game (the intro first), or the end of the program. Drawn in
// the game's look like the menu, and worked the same way: the mouse, the
// arrows and Return; Escape quits. Its buttons have names for scripts
// ("end.load", "end.new", "end.quit").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/paint.h"
#include "shell/button_page.h"

namespace shell {

class Session;

class EndScreen : public ButtonPage {
 public:
  explicit EndScreen(Session& s);
  ~EndScreen() override;
  EndScreen(const EndScreen&) = delete;
  EndScreen& operator=(const EndScreen&) = delete;

  void open();
  void close();
  // The lines shown above the buttons, as the player reads them: the
  // ending's name ("Konec: Útěk s balíkem") and how many were found
  // ("Konce: 4 z 11").
  std::string headline() const;
  std::string tally() const;

  plat::Form& form() const override;
  void paint(plat::Canvas& c) override;
  void key(plat::Key k) override;

 private:

  void layout();
  void activate(size_t index) override;

  Session& session_;
  plat::PxRect panel_, caption_;
};

}  // namespace shell
