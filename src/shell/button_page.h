// A page of buttons drawn over the game window in the game's look (the
// menu's pages, the end screen), worked the same way everywhere: the
// pointer focuses a button, presses it, and a release on the button pressed
// activates it; Up and Down move the focus round. Each button has a name
// for scripts.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/paint.h"

namespace shell {

class ButtonPage : public plat::Layer {
 public:
  explicit ButtonPage(plat::Ui& ui) : ui_(ui) {}

  bool isOpen() const { return ui_.layer() == this; }
  std::optional<std::pair<int, int>> pointOf(const std::string& name) const override;
  void mouseMove(int px, int py) override;
  void mouseDown(int px, int py) override;
  void mouseUp(int px, int py) override;

 protected:
  struct Item {
    std::string name;   // for scripts
    std::string label;  // on the button (Czech, translated when drawn); empty: drawn by the page
    plat::PxRect at;
  };
  // The button at a point of the window; -1 for none.
  int itemAt(int px, int py) const;
  // Up and Down move the focus round the buttons; false for another key.
  bool moveFocus(plat::Key k);
  // A button clicked, or chosen with Return.
  virtual void activate(size_t index) = 0;

  plat::Ui& ui_;
  std::vector<Item> items_;
  int focus_ = 0;
  int pressed_ = -1;
};

}  // namespace shell
