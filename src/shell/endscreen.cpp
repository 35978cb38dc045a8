/*
 * Lays out, paints and dispatches the end screen's panel on the ButtonPage machinery. open()
 * rebuilds the buttons from the session's saved slots, resets focus and press, and makes the page
 * the Ui's layer; paint() draws the panel, the two text lines and the buttons at offsets matching
 * layout(). Keys and the pointer end in activate(), which hands over to the menu's load page,
 * starts a new game or ends the Ui. Positions are computed once per open from the game's scene
 * area.
 */
#include "shell/endscreen.h"

#include <algorithm>

#include "platform/i18n.h"
#include "shell/menu.h"
#include "shell/session.h"

namespace shell {

using plat::Align;
using plat::PxRect;

namespace {

const plat::Font kLineFont{9.75, true};
constexpr int kCaptionH = 20;
constexpr int kMargin = 14;
constexpr int kPanelW = 360;
constexpr int kLineH = 20;
constexpr int kButtonW = 240, kButtonH = 28, kGap = 8;

}  // namespace

EndScreen::EndScreen(Session& s) : ButtonPage(s.game().ui), session_(s) {}

EndScreen::~EndScreen() {
  // Destroying the screen while it is the open layer closes it first, so the Ui's layer no longer
  // points at it.
  if (isOpen()) session_.game().ui.closeLayer();
}

plat::Form& EndScreen::form() const { return session_.game().window; }

void EndScreen::open() {
  layout();
  focus_ = 0;
  pressed_ = -1;
  session_.game().ui.openLayer(*this);
}

void EndScreen::close() {
  if (isOpen()) session_.game().ui.closeLayer();
}

std::string EndScreen::headline() const {
  const Ending* e = session_.lastEnding();
  if (!e) return plat::tr(N_("Konec hry"));
  const std::string name = plat::tr(e->name);
  return plat::trf(N_("Konec: %s"), name.c_str());
}

std::string EndScreen::tally() const {
  return plat::trf(N_("Konce: %d z %d"), static_cast<int>(session_.endingsFound().size()),
                   static_cast<int>(session_.game().content.endings.size()));
}

void EndScreen::layout() {
  items_.clear();
  // Loading is offered only when there is something to load.
  bool anySlot = false;
  for (int n = 1; n <= Session::kSlots && !anySlot; ++n) anySlot = session_.slot(n).has_value();
  std::vector<std::pair<std::string, std::string>> entries;
  if (anySlot) entries.push_back({"end.load", N_("Nahrát hru")});
  entries.push_back({"end.new", N_("Nová hra")});
  entries.push_back({"end.quit", N_("Konec")});
  int n = static_cast<int>(entries.size());
  // Height from top to bottom: border 3, caption, margin, two text lines, margin, buttons with
  // gaps between them, margin, border 3; with three buttons 3+20+14+40+14+84+16+14+3 = 208.
  int h = 3 + kCaptionH + kMargin + 2 * kLineH + kMargin + n * kButtonH + (n - 1) * kGap + kMargin + 3;
  const PxRect area = session_.game().sceneArea();
  // Centred on the scene area: for an area of 640 by 480 and h 208, x = (640-360)/2 = 140 and y =
  // (480-208)/2 = 136 from the area's origin.
  panel_ = {area.x + (area.w - kPanelW) / 2, area.y + (area.h - h) / 2, kPanelW, h};
  caption_ = {panel_.x + 3, panel_.y + 3, panel_.w - 6, kCaptionH - 2};
  // The first button's top lies below the caption, the margin and the two lines that paint() draws
  // at the same offsets.
  int y = panel_.y + 3 + kCaptionH + kMargin + 2 * kLineH + kMargin;
  for (auto& [name, label] : entries) {
    items_.push_back({name, label, {panel_.x + (kPanelW - kButtonW) / 2, y, kButtonW, kButtonH}});
    y += kButtonH + kGap;
  }
}

void EndScreen::key(plat::Key k) {
  using plat::Key;
  if (moveFocus(k)) return;
  if (k == Key::Return || k == Key::Space) {
    activate(static_cast<size_t>(focus_));
  } else if (k == Key::Escape) {
    // entries always ends with end.quit, so the last index is that button whether or not loading
    // is offered.
    activate(items_.size() - 1);  // Konec, the last
  }
}

void EndScreen::activate(size_t index) {
  const std::string name = items_[index].name;
  if (name == "end.load") {
    // The menu's load page takes the place of this screen; a game loaded
    // there plays on in the same window.
    session_.menu().openLoad();
  } else if (name == "end.new") {
    // The layer is closed before the session or the Ui moves on, since neither leaves through this
    // screen afterwards.
    close();
    session_.newGame();
  } else if (name == "end.quit") {
    close();
    session_.game().ui.end();
  }
}

void EndScreen::paint(plat::Canvas& c) {
  Menu::paintPanel(c, panel_, caption_, plat::tr(N_("Pomstalka – Konec hry")));
  int y = panel_.y + 3 + kCaptionH + kMargin;
  plat::drawText(c, kLineFont, headline(), {panel_.x, y, panel_.w, kLineH}, plat::colors::black, Align::Center);
  plat::drawText(c, kLineFont, tally(), {panel_.x, y + kLineH, panel_.w, kLineH}, plat::colors::black,
                 Align::Center);
  for (size_t i = 0; i < items_.size(); ++i)
    plat::paintButton(c, items_[i].at, items_[i].label, static_cast<int>(i) == focus_,
                      static_cast<int>(i) == pressed_);
}

}  // namespace shell
