#include "platform/pump.h"

#include <algorithm>
#include <cstdlib>

namespace plat {

Pump::Pump(Ui& ui, Clock clock) : ui_(ui), clock_(std::move(clock)) { lastTick_ = clock_(); }

// Whether a box opened or the last one closed since the Pump last looked
// (a handler, a tick or the front end may open one). An open box covers the
// tooltip and takes a finger that is on the window: its lifting goes to
// the box.
void Pump::sync() {
  const bool open = ui_.box() != nullptr;
  if (open == boxOpen_) return;
  boxOpen_ = open;
  if (!open) return boxClosed();
  if (touch_.down) touchEnded();
  tooltipReady_ = false;
  lastMotion_.reset();
  forced_ = true;
}

// Everything is drawn again; what was held while the box was open is let
// go, as when the keyboard is lost (a Space let go while reading does not
// leave the hotspots on); answering counts as input (the timers tick right
// after, as after a click); the fullscreen switch asked for meanwhile is
// done now. The front end then tells where the pointer is.
void Pump::boxClosed() {
  focusLost();
  forced_ = true;
  input_ = true;
  if (toggleAfterBox_) {
    toggleAfterBox_ = false;
    if (onFullscreen) onFullscreen();
  }
  if (std::optional<bool> on = fullscreenAfterBox_) {
    fullscreenAfterBox_.reset();
    if (onFullscreenChanged) ui_.dispatch([&] { onFullscreenChanged(*on); });
  }
  if (afterBoxes) afterBoxes();
  sync();  // a box the above opened
}

int Pump::wait() const {
  Ms now = clock_();
  Ms wait = kIdleTickMs - std::clamp<Ms>(now - lastTick_, 0, kIdleTickMs);
  if (!tooltipReady_ && lastMotion_) wait = std::min(wait, std::max<Ms>(0, *lastMotion_ + kTooltipDelayMs - now));
  return static_cast<int>(std::max<Ms>(wait, 1));
}

void Pump::timeout() {
  sync();
  Ms now = clock_();
  if (lastMotion_ && !tooltipReady_ && now >= *lastMotion_ + kTooltipDelayMs) tooltipReady_ = true;
  if (now - lastTick_ >= kIdleTickMs) {
    ui_.tick();
    lastTick_ = now;
  }
  sync();
}

void Pump::endBatch() {
  sync();
  if (input_ && !ui_.ended()) {
    ui_.tick();
    lastTick_ = clock_();
  }
  input_ = false;
  sync();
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
  int clicks = countPress(ev.t, ev.form, ev.x, ev.y, kDoubleClickRadius);
  if (!ev.form) return;
  ui_.mouseDown(*ev.form, ev.x, ev.y, clicks);
  input_ = true;
}

// Counts a press towards a double click: 2 for every second press this
// close in time and in pixels to the one before, else 1.
int Pump::countPress(Ms t, Form* form, int x, int y, int radius) {
  bool near = lastPress_.clicks > 0 && form == lastPress_.form && t - lastPress_.t < kDoubleClickMs &&
              std::abs(x - lastPress_.x) <= radius && std::abs(y - lastPress_.y) <= radius;
  lastPress_ = {t, form, x, y, near ? lastPress_.clicks + 1 : 1};
  return lastPress_.clicks % 2 == 0 ? 2 : 1;
}

// --- touch: the first finger down plays the mouse's left button ---

void Pump::touchDown(const Event& ev) {
  if (touch_.down) return;
  touch_ = {true, ev.finger, ev.t, ev.form, ev.x, ev.y, std::max(0, ev.lift), false, false};
  // The pointer goes where the finger is, and rests there: held long
  // enough, the tooltip shows.
  if (ev.form) ui_.mouseMove(*ev.form, ev.x, ev.y);
  pointerIn_ = true;
  lastMotion_ = clock_();
  tooltipReady_ = false;
}

// The press where the finger landed (a tap's, or the start of a drag).
void Pump::touchPress() {
  touch_.pressed = true;
  tooltipReady_ = false;
  lastMotion_.reset();
  int clicks = countPress(touch_.t, touch_.form, touch_.x, touch_.y, kDoubleTapRadius);
  if (!touch_.form) return;
  ui_.mouseDown(*touch_.form, touch_.x, touch_.y, clicks);
  input_ = true;
}

// Where a dragged item goes for a finger at `y`: `lift` pixels above it, so
// that the finger hides neither the item nor what it is dropped on; near
// the bottom the lift shrinks to nothing at the edge, so that every pixel
// can still be reached.
int Pump::lifted(int y) const {
  const int lift = touch_.lift, h = touch_.form ? touch_.form->pxInForm().h : 0;
  if (lift <= 0 || 3 * lift >= h || y > h) return y;
  if (y <= h - 2 * lift) return y - lift;
  return h - 3 * (h - y) / 2;
}

void Pump::touchMove(const Event& ev) {
  if (!touch_.down || ev.finger != touch_.finger) return;
  if (!touch_.pressed && tooltipReady_) touch_.reading = true;
  if (touch_.reading) {
    // Held for the tooltip: sliding on reads the tooltip under the finger.
    if (ev.form) ui_.mouseMove(*ev.form, ev.x, ev.y);
    forced_ = true;
    return;
  }
  if (!touch_.pressed) {
    if (std::abs(ev.x - touch_.x) <= kTouchSlop && std::abs(ev.y - touch_.y) <= kTouchSlop) return;
    touchPress();
  }
  if (ev.form) ui_.mouseMove(*ev.form, ev.x, ui_.drag().item ? lifted(ev.y) : ev.y);
}

void Pump::touchUp(const Event& ev) {
  if (!touch_.down || ev.finger != touch_.finger) return;
  if (!touch_.pressed && tooltipReady_) touch_.reading = true;
  if (!touch_.reading) {
    // A tap clicks where the finger landed; a press that moved is let go
    // where the finger (or the dragged item above it) is.
    int x = touch_.x, y = touch_.y;
    if (!touch_.pressed) {
      touchPress();
    } else {
      x = ev.x;
      y = ui_.drag().item ? lifted(ev.y) : ev.y;
    }
    if (Form* f = touch_.form) {
      ui_.mouseUp(*f, x, y, f->pxInForm().contains(x, y));
      input_ = true;
    }
  }
  touchEnded();
}

// No finger: no pointer over the window, and no tooltip.
void Pump::touchEnded() {
  touch_ = {};
  pointerIn_ = false;
  lastMotion_.reset();
  tooltipReady_ = false;
}

// A key held when the windows lose the keyboard is never let go there: it
// is let go now. The hotspots' view goes, and so does a drag in progress.
void Pump::focusLost() {
  std::set<Key> held;
  held.swap(held_);
  for (Key k : held) ui_.keyUp(k);
  ui_.showHotspots(false);
  ui_.cancelDrag();
  if (touch_.down) touchEnded();
}

void Pump::handle(const Event& ev) {
  sync();
  if (boxOpen_)
    boxEvent(ev);
  else
    gameEvent(ev);
  sync();
}

// Closing the program answers the boxes open, each with its first button
// (as closing the box does), and any box an answer opens; then it ends.
void Pump::quit() {
  for (int n = 0; ui_.box() && !ui_.ended() && n < 100; ++n) ui_.answer(0);
  ui_.dispatch([&] { ui_.end(); });
}

// While a box is open: the hand on it, the keys held, the window's business;
// nothing reaches the windows under it.
void Pump::boxEvent(const Event& ev) {
  using T = Event::Type;
  // A finger on the box presses its buttons as the left button does.
  const bool left = ev.button == Button::Left || ev.type == T::TouchDown || ev.type == T::TouchUp;
  const int at = ev.box ? ev.boxButton : -1;
  switch (ev.type) {
    case T::PointerDown:
    case T::TouchDown:
      if (left && ev.box) ui_.boxDown(at);
      break;
    case T::PointerMove:
    case T::TouchMove:
      ui_.boxMove(at);
      break;
    case T::PointerUp:
    case T::TouchUp:
      if (left) ui_.boxUp(at);
      break;
    case T::TouchCancel:
      ui_.boxUp(-1);
      break;
    case T::KeyDown:
      if (ev.key == Key::None) break;
      held_.insert(ev.key);
      if (actionOf(ev.key, ev.mods) == Action::Fullscreen)
        toggleAfterBox_ = !toggleAfterBox_;
      else
        ui_.boxKey(ev.key, ev.mods);
      break;
    case T::KeyUp:
      if (ev.key == Key::None) break;
      held_.erase(ev.key);
      ui_.keyUp(ev.key);
      break;
    case T::BoxAnswered:
      ui_.answer(ev.boxButton);
      break;
    case T::Fullscreen:
      fullscreenAfterBox_ = ev.x != 0;
      break;
    case T::FocusLost:
      focusLost();
      break;
    case T::Resize:
      forced_ = true;
      break;
    case T::Leave:
      pointerIn_ = false;
      break;
    case T::Quit:
      quit();
      break;
    case T::None:
    case T::Wheel:
    case T::FocusGained:
      break;
  }
}

void Pump::gameEvent(const Event& ev) {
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
      quit();
      break;
    case T::Fullscreen:
      if (onFullscreenChanged) ui_.dispatch([&] { onFullscreenChanged(ev.x != 0); });
      break;
    case T::TouchDown:
      touchDown(ev);
      break;
    case T::TouchMove:
      touchMove(ev);
      break;
    case T::TouchUp:
      touchUp(ev);
      break;
    case T::TouchCancel:
      if (!touch_.down) break;
      if (touch_.pressed) ui_.cancelDrag();
      touchEnded();
      break;
    case T::None:
    case T::Wheel:
    case T::FocusGained:
    case T::BoxAnswered:
      break;
  }
}

Cursor Pump::cursor() const {
  Form* f = ui_.pointerForm();
  if (!pointerIn_ || !f || !f->visible() || ui_.drag().item || ui_.box()) return Cursor::Arrow;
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
