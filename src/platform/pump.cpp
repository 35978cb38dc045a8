#include "platform/pump.h"

#include <algorithm>
#include <cstdlib>

namespace plat {

Pump::Pump(Ui& ui, Clock clock, Box box) : ui_(ui), clock_(std::move(clock)), box_(std::move(box)) {
  lastTick_ = clock_();
  ui_.modalHook = [this](const std::string& text) { runBox(text, {"OK"}); };
  ui_.askHook = [this](const std::string& text, const std::vector<std::string>& buttons) {
    return runBox(text, buttons);
  };
}

Pump::~Pump() {
  ui_.modalHook = nullptr;
  ui_.askHook = nullptr;
}

// The box covers the tooltip; everything is drawn again when it closes (the
// front end then tells where the pointer is, as a move).
int Pump::runBox(const std::string& text, const std::vector<std::string>& buttons) {
  tooltipReady_ = false;
  forced_ = true;
  int answer = box_ ? box_(text, buttons) : 0;
  forced_ = true;
  return answer;
}

int Pump::wait() const {
  Ms now = clock_();
  Ms wait = kIdleTickMs - std::clamp<Ms>(now - lastTick_, 0, kIdleTickMs);
  if (!tooltipReady_ && lastMotion_) wait = std::min(wait, std::max<Ms>(0, *lastMotion_ + kTooltipDelayMs - now));
  return static_cast<int>(std::max<Ms>(wait, 1));
}

void Pump::timeout() {
  Ms now = clock_();
  if (lastMotion_ && !tooltipReady_ && now >= *lastMotion_ + kTooltipDelayMs) tooltipReady_ = true;
  if (now - lastTick_ >= kIdleTickMs) {
    ui_.tick();
    lastTick_ = now;
  }
}

void Pump::endBatch() {
  if (input_ && !ui_.ended()) {
    ui_.tick();
    lastTick_ = clock_();
  }
  input_ = false;
}

void Pump::pointerDown(const Event& ev) {
  if (ev.button == Button::Right) {
    ui_.cancelDrag();
    return;
  }
  if (ev.button != Button::Left) return;
  pointerIn_ = true;
  tooltipReady_ = false;
  lastMotion_.reset();
  bool near = lastPress_.clicks > 0 && ev.form == lastPress_.form && ev.t - lastPress_.t < kDoubleClickMs &&
              std::abs(ev.x - lastPress_.x) <= kDoubleClickRadius &&
              std::abs(ev.y - lastPress_.y) <= kDoubleClickRadius;
  lastPress_ = {ev.t, ev.form, ev.x, ev.y, near ? lastPress_.clicks + 1 : 1};
  if (!ev.form) return;
  ui_.mouseDown(*ev.form, ev.x, ev.y, lastPress_.clicks % 2 == 0 ? 2 : 1);
  input_ = true;
}

// A key held when the windows lose the keyboard is never let go there: it
// is let go now. The hotspots' view goes, and so does a drag in progress.
void Pump::focusLost() {
  std::set<Key> held;
  held.swap(held_);
  for (Key k : held) ui_.keyUp(k);
  ui_.showHotspots(false);
  ui_.cancelDrag();
}

void Pump::handle(const Event& ev) {
  using T = Event::Type;
  switch (ev.type) {
    case T::PointerMove:
      if (ev.form) ui_.mouseMove(*ev.form, ev.x, ev.y);
      pointerIn_ = true;
      lastMotion_ = clock_();
      tooltipReady_ = false;
      break;
    case T::Leave:
      pointerIn_ = false;
      lastMotion_.reset();
      tooltipReady_ = false;
      break;
    case T::PointerDown:
      pointerDown(ev);
      break;
    case T::PointerUp:
      if (ev.button != Button::Left || !ev.form) break;
      ui_.mouseUp(*ev.form, ev.x, ev.y, ev.form->pxInForm().contains(ev.x, ev.y));
      input_ = true;
      break;
    case T::KeyDown:
      if (ev.key == Key::None) break;
      held_.insert(ev.key);
      if (actionOf(ev.key, ev.mods) == Action::Fullscreen) {
        if (onFullscreen) onFullscreen();
        break;
      }
      ui_.keyDown(ev.key, ev.mods);
      input_ = true;
      break;
    case T::KeyUp:
      if (ev.key == Key::None) break;
      held_.erase(ev.key);
      ui_.keyUp(ev.key);
      break;
    case T::FocusLost:
      focusLost();
      break;
    case T::Resize:
      forced_ = true;
      break;
    case T::Quit:
      ui_.dispatch([&] { ui_.end(); });
      break;
    case T::None:
    case T::Wheel:
    case T::FocusGained:
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
      break;
  }
}

Cursor Pump::cursor() const {
  Form* f = ui_.pointerForm();
  if (!pointerIn_ || !f || !f->visible() || ui_.drag().item) return Cursor::Arrow;
  return ui_.cursorAt(*f, ui_.pointerX(), ui_.pointerY());
}

bool Pump::needsRedraw() const {
  return forced_ || drawnRevision_ != ui_.revision() || tooltipDrawn_ != tooltip();
}

void Pump::drawn() {
  drawnRevision_ = ui_.revision();
  tooltipDrawn_ = tooltip();
  forced_ = false;
}

}  // namespace plat
