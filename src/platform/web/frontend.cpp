#include "platform/web/frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "platform/i18n.h"
#include "platform/paint.h"
#include "platform/web/canvas.h"

EM_ASYNC_JS(void, pom_wait_event, (int ms), { await Pom.waitEvent(ms); });
// Fills in a plat::web::Event.
EM_JS(void, pom_poll_event, (void* ev), {
  const e = Pom.takeEvent();
  const at = ev >> 2;
  HEAP32[at] = e.type;
  HEAP32[at + 1] = e.x | 0;
  HEAP32[at + 2] = e.y | 0;
  HEAP32[at + 3] = e.clicks === undefined ? 1 : e.clicks;
  HEAP32[at + 4] = e.inside === undefined ? 1 : e.inside;
  stringToUTF8(e.key || "", ev + 20, 16);
});
EM_JS(void, pom_cursor, (int kind), { Pom.cursor(kind); });
EM_JS(void, pom_fullscreen, (), { Pom.toggleFullscreen(); });

namespace plat::web {

namespace {
// The core's pace (platform/ui.h) in the page's clock type.
constexpr double kIdleTickMs = plat::kIdleTickMs;
constexpr double kTooltipDelayMs = plat::kTooltipDelayMs;
constexpr int kWidth = 800, kHeight = 600;

double now() { return emscripten_get_now(); }
}  // namespace

Event nextEvent(int ms) {
  pom_wait_event(ms);
  return pollEvent();
}

Event pollEvent() {
  Event ev;
  pom_poll_event(&ev);
  return ev;
}

Frontend::Frontend(Ui& ui) : ui_(ui) {
  ui_.modalHook = [this](const std::string& text) { modal(text, {"OK"}); };
  ui_.askHook = [this](const std::string& text, const std::vector<std::string>& buttons) {
    return modal(text, buttons);
  };
}

Frontend::~Frontend() {
  ui_.modalHook = nullptr;
  ui_.askHook = nullptr;
}

void Frontend::toggleFullscreen() { pom_fullscreen(); }

// The window the canvas shows: the one visible (at the hand-over from the
// intro to the game, the one shown last).
Form* Frontend::shown() const {
  Form* f = nullptr;
  for (auto& form : ui_.forms())
    if (form->visible()) f = form.get();
  return f;
}

// Paints the shown window (or black when none is), then `extra` over it, and
// shows the frame once every picture in it is there.
void Frontend::paintFrame(const std::function<void()>& extra) {
  bool tooltip = tooltipReady_ && !ui_.drag().item;
  for (;;) {
    beginFrame();
    WebCanvas c;
    if (Form* f = shown()) {
      paint(c, *f, overlayFor(ui_, *f, tooltip));
    } else {
      c.clip({0, 0, kWidth, kHeight});
      c.fill({0, 0, kWidth, kHeight}, colors::black);
    }
    if (extra) extra();
    if (present()) break;
    awaitPictures();
  }
  drawnRevision_ = ui_.revision();
  tooltipDrawn_ = tooltip;
  if (onPresented) onPresented();
}

void Frontend::redraw(bool force) {
  bool tooltip = tooltipReady_ && !ui_.drag().item;
  if (force || drawnRevision_ != ui_.revision() || tooltipDrawn_ != tooltip) paintFrame(nullptr);
}

void Frontend::updateCursor() {
  Cursor want = Cursor::Arrow;
  if (Form* f = ui_.pointerForm(); f && f->visible() && !ui_.drag().item && pointerX_ >= 0)
    want = ui_.cursorAt(*f, ui_.pointerX(), ui_.pointerY());
  if (static_cast<int>(want) != cursor_) {
    cursor_ = static_cast<int>(want);
    pom_cursor(cursor_);
  }
}

// The pointer moved to x,y (or is there still after a box): the game learns
// where it is, and the tooltip waits for it to rest.
void Frontend::pointerRests(int x, int y) {
  pointerX_ = x, pointerY_ = y;
  if (Form* f = shown()) ui_.mouseMove(*f, x, y);
  lastMotion_ = std::max(now(), 1.0);
  tooltipReady_ = false;
}

int Frontend::modal(const std::string& text, const std::vector<std::string>& buttons) {
  tooltipReady_ = false;
  WebCanvas measure;
  const BoxLayout l = layoutBox(measure, text, buttons);
  // Centred over the window, as the desktop's box is over its window.
  const int bx = (kWidth - l.w) / 2, by = (kHeight - l.h) / 2;
  BoxInput input;
  input.buttons = static_cast<int>(l.buttons.size());
  bool dirty = true;
  auto buttonAt = [&](const Event& ev) { return l.buttonAt(ev.x - bx, ev.y - by); };
  cursor_ = static_cast<int>(Cursor::Arrow);
  pom_cursor(cursor_);
  while (input.answer < 0) {
    if (dirty)
      paintFrame([&] {
        WebCanvas box(l.w, l.h, bx, by);
        paintBox(box, l, text, input.focus, input.shownPressed());
      });
    dirty = false;
    Event ev = nextEvent(-1);
    if (ev.type == Event::Move || ev.type == Event::Down || ev.type == Event::Up) pointerX_ = ev.x, pointerY_ = ev.y;
    if (ev.type == Event::Leave) pointerX_ = pointerY_ = -1;
    if (ev.type == Event::Down) dirty = input.down(buttonAt(ev));
    if (ev.type == Event::Move) dirty = input.move(buttonAt(ev));
    if (ev.type == Event::Up) dirty = input.up(buttonAt(ev));
    if (ev.type == Event::Key) dirty = input.key(ev.key);
  }
  // Input given to the window while the box was open does not count; the
  // cursor and the tooltip follow a pointer that did not move.
  if (pointerX_ >= 0) pointerRests(pointerX_, pointerY_);
  cursor_ = -1;
  drawnRevision_ = 0;
  return input.answer;
}

void Frontend::run() {
  double lastTick = now();
  while (!ui_.ended()) {
    updateCursor();
    redraw(false);
    double t = now();
    double wait = kIdleTickMs - std::min(kIdleTickMs, t - lastTick);
    if (!tooltipReady_ && lastMotion_ > 0) wait = std::min(wait, std::max(0.0, lastMotion_ + kTooltipDelayMs - t));
    Event ev = nextEvent(std::max(1, static_cast<int>(wait)));
    t = now();
    if (ev.type == Event::None) {
      if (lastMotion_ > 0 && !tooltipReady_ && t >= lastMotion_ + kTooltipDelayMs) tooltipReady_ = true;
      if (t - lastTick >= kIdleTickMs) {
        ui_.tick();
        lastTick = t;
      }
      continue;
    }
    bool input = false;
    do {
      Form* f = shown();
      switch (ev.type) {
        case Event::Move:
          pointerRests(ev.x, ev.y);
          break;
        case Event::Leave:
          pointerX_ = pointerY_ = -1;
          lastMotion_ = 0;
          tooltipReady_ = false;
          break;
        case Event::Down:
          pointerX_ = ev.x, pointerY_ = ev.y;
          tooltipReady_ = false;
          lastMotion_ = 0;
          // Every second press in quick succession is a double click, as on
          // the desktop: a third press is a click.
          if (f) ui_.mouseDown(*f, ev.x, ev.y, ev.clicks % 2 == 0 ? 2 : 1);
          input = true;
          break;
        case Event::RightDown:
          ui_.cancelDrag();
          break;
        case Event::Up:
          if (f) ui_.mouseUp(*f, ev.x, ev.y, ev.inside != 0);
          input = true;
          break;
        case Event::Key:
          if (std::strcmp(ev.key, "F11") == 0) {
            toggleFullscreen();
          } else {
            ui_.keyDown(ev.key);
            input = true;
          }
          break;
        case Event::KeyUp:
          ui_.keyUp(ev.key);
          break;
        default:
          break;
      }
    } while (!ui_.ended() && (ev = pollEvent()).type != Event::None);
    if (input && !ui_.ended()) {
      ui_.tick();
      lastTick = now();
    }
  }
}

void endScreen() {
  const Font font{12, true};
  const PxRect all{0, 0, kWidth, kHeight};
  beginFrame();
  WebCanvas c;
  c.clip(all);
  c.fill(all, colors::black);
  drawText(c, font, tr(N_("Hra skončila. Klikni a hraj znovu.")), {0, 290, kWidth, 20}, colors::white, Align::Center);
  present();
  pom_cursor(static_cast<int>(Cursor::Arrow));
  // A whole click: its release belongs to no game.
  while (nextEvent(-1).type != Event::Down) {
  }
  while (nextEvent(-1).type != Event::Up) {
  }
}

}  // namespace plat::web
