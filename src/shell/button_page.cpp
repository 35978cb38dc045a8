/*
 * Turns pointer and key input into the focus, press and activation of the page's buttons,
 * hit-testing each point with itemAt and asking the Ui to repaint through touch() after each
 * change.
 */
#include "shell/button_page.h"

namespace shell {

int ButtonPage::itemAt(int px, int py) const {
  // Buttons are tried in order, so where two overlap the earlier one wins.
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].at.contains(px, py)) return static_cast<int>(i);
  return -1;
}

std::optional<std::pair<int, int>> ButtonPage::pointOf(const std::string& name) const {
  if (!isOpen()) return std::nullopt;
  for (const Item& it : items_)
    if (it.name == name) return std::make_pair(it.at.x + it.at.w / 2, it.at.y + it.at.h / 2);
  return std::nullopt;
}

void ButtonPage::mouseMove(int px, int py) {
  int i = itemAt(px, py);
  if (i >= 0 && i != focus_) {
    focus_ = i;
    ui_.touch();
  }
}

void ButtonPage::mouseDown(int px, int py) {
  pressed_ = itemAt(px, py);
  if (pressed_ >= 0) focus_ = pressed_;
  ui_.touch();
}

void ButtonPage::mouseUp(int px, int py) {
  int was = pressed_;
  pressed_ = -1;
  ui_.touch();
  // Only a release on the very button the press hit activates it; moving off before releasing
  // cancels the click.
  if (was >= 0 && itemAt(px, py) == was) activate(static_cast<size_t>(was));
}

bool ButtonPage::moveFocus(plat::Key k) {
  if (k != plat::Key::Up && k != plat::Key::Down) return false;
  int n = static_cast<int>(items_.size());
  // Adding n-1 modulo n steps back one without going negative: Up from focus 0 of 3 buttons gives
  // 2.
  if (n > 0) focus_ = (focus_ + (k == plat::Key::Down ? 1 : n - 1)) % n;
  ui_.touch();
  return true;
}

}  // namespace shell
