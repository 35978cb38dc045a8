#include "platform/web/frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/i18n.h"
#include "platform/paint.h"
#include "platform/web/canvas.h"

EM_ASYNC_JS(void, pom_wait_event, (int ms), { await Pom.waitEvent(ms); });
// Tells the page how to write a plat::web::Event (JSON, from eventLayout()).
EM_JS(void, pom_event_layout, (const char* json), { Pom.eventLayout(JSON.parse(UTF8ToString(json))); });
// The page writes its next event (or none) into a plat::web::Event.
EM_JS(void, pom_poll_event, (void* ev), { Pom.takeEvent(ev, HEAPU8); });
EM_JS(void, pom_cursor, (int kind), { Pom.cursor(kind); });
EM_JS(void, pom_fullscreen, (), { Pom.toggleFullscreen(); });
// A text for screen readers (the page's live region).
EM_JS(void, pom_announce, (const char* text), { Pom.narration(UTF8ToString(text)); });

namespace plat::web {

namespace {
constexpr int kWidth = 800, kHeight = 600;

Ms now() { return static_cast<Ms>(emscripten_get_now()); }
}  // namespace

std::string eventLayout() {
  char json[768];
  std::snprintf(json, sizeof json,
                "{\"size\":%zu,\"offsets\":{\"type\":%zu,\"t\":%zu,\"x\":%zu,\"y\":%zu,\"button\":%zu,"
                "\"mods\":%zu,\"finger\":%zu,\"lift\":%zu,\"key\":%zu},\"keyBytes\":%zu,"
                "\"types\":{\"move\":%d,\"down\":%d,\"up\":%d,\"leave\":%d,\"keyDown\":%d,\"keyUp\":%d,"
                "\"focusLost\":%d,\"fullscreen\":%d,\"touchDown\":%d,\"touchMove\":%d,\"touchUp\":%d,"
                "\"touchCancel\":%d},\"mods\":{\"shift\":%u,\"alt\":%u,\"ctrl\":%u}}",
                sizeof(Event), offsetof(Event, type), offsetof(Event, t), offsetof(Event, x), offsetof(Event, y),
                offsetof(Event, button), offsetof(Event, mods), offsetof(Event, finger), offsetof(Event, lift),
                offsetof(Event, key), sizeof(Event::key), int(Event::Move), int(Event::Down), int(Event::Up),
                int(Event::Leave), int(Event::KeyDown), int(Event::KeyUp), int(Event::FocusLost),
                int(Event::Fullscreen), int(Event::TouchDown), int(Event::TouchMove), int(Event::TouchUp),
                int(Event::TouchCancel), unsigned(kShift), unsigned(kAlt), unsigned(kCtrl));
  return json;
}

Event nextEvent(int ms) {
  pom_wait_event(ms);
  return pollEvent();
}

Event pollEvent() {
  Event ev;
  pom_poll_event(&ev);
  return ev;
}

Frontend::Frontend(Ui& ui)
    : ui_(ui),
      pump_(ui, now, [this](const std::string& text, const std::vector<std::string>& buttons) {
        return modal(text, buttons);
      }) {
  pump_.onFullscreen = toggleFullscreen;
  pom_event_layout(eventLayout().c_str());
}

Frontend::~Frontend() = default;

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
  bool tooltip = pump_.tooltip();
  for (;;) {
    beginFrame();
    WebCanvas c;
    if (Form* f = shown()) {
      Overlay o = overlayFor(ui_, *f, tooltip);
      o.tooltipLift = pump_.tooltipLift();
      paint(c, *f, o);
    } else {
      c.clip({0, 0, kWidth, kHeight});
      c.fill({0, 0, kWidth, kHeight}, colors::black);
    }
    if (extra) extra();
    if (present()) break;
    awaitPictures();
  }
  pump_.drawn();
  if (onPresented) onPresented();
}

void Frontend::redraw() {
  if (pump_.needsRedraw()) paintFrame(nullptr);
}

void Frontend::updateCursor() {
  Cursor want = pump_.cursor();
  if (static_cast<int>(want) != cursor_) {
    cursor_ = static_cast<int>(want);
    pom_cursor(cursor_);
  }
}

// A page's event as the pump takes it; the front end keeps where the
// pointer is on the canvas, for its box.
plat::Event Frontend::translate(const Event& ev) {
  using T = plat::Event::Type;
  plat::Event out;
  out.t = ev.t;
  out.x = ev.x, out.y = ev.y;
  out.form = shown();
  out.mods = static_cast<unsigned>(ev.mods);
  out.button = ev.button == 0 ? Button::Left : ev.button == 1 ? Button::Middle : ev.button == 2 ? Button::Right
                                                                                              : Button::None;
  switch (ev.type) {
    case Event::Move: out.type = T::PointerMove; break;
    case Event::Down: out.type = T::PointerDown; break;
    case Event::Up: out.type = T::PointerUp; break;
    case Event::Leave: out.type = T::Leave; break;
    case Event::KeyDown: out.type = T::KeyDown; break;
    case Event::KeyUp: out.type = T::KeyUp; break;
    case Event::FocusLost: out.type = T::FocusLost; break;
    case Event::TouchDown: out.type = T::TouchDown; break;
    case Event::TouchMove: out.type = T::TouchMove; break;
    case Event::TouchUp: out.type = T::TouchUp; break;
    case Event::TouchCancel: out.type = T::TouchCancel; break;
    default: break;
  }
  out.finger = ev.finger;
  out.lift = ev.lift;
  if (ev.type == Event::KeyDown || ev.type == Event::KeyUp) {
    out.key = keyNamed(std::string(ev.key, strnlen(ev.key, sizeof ev.key)));
    if (out.key == Key::None) out.type = T::None;
  }
  if (ev.type == Event::Move || ev.type == Event::Down || ev.type == Event::Up) pointerX_ = ev.x, pointerY_ = ev.y;
  // A finger lifted leaves no pointer behind.
  if (ev.type == Event::Leave || ev.type == Event::TouchUp || ev.type == Event::TouchCancel) pointerX_ = pointerY_ = -1;
  return out;
}

int Frontend::modal(const std::string& text, const std::vector<std::string>& buttons) {
  WebCanvas measure;
  const BoxLayout l = layoutBox(measure, text, buttons);
  // Centred over the window, as the desktop's box is over its window.
  const int bx = (kWidth - l.w) / 2, by = (kHeight - l.h) / 2;
  std::string said = tr(text);
  for (const std::string& b : buttons) said += " [" + tr(b) + "]";
  pom_announce(said.c_str());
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
    plat::Event e = translate(ev);
    using T = plat::Event::Type;
    // A finger on the box presses its buttons as the left button does.
    bool left = e.button == Button::Left || e.type == T::TouchDown || e.type == T::TouchUp;
    if ((e.type == T::PointerDown || e.type == T::TouchDown) && left) dirty = input.down(buttonAt(ev));
    if (e.type == T::PointerMove || e.type == T::TouchMove) dirty = input.move(buttonAt(ev));
    if ((e.type == T::PointerUp || e.type == T::TouchUp) && left) dirty = input.up(buttonAt(ev));
    if (e.type == T::TouchCancel) dirty = input.up(-1);
    if (e.type == plat::Event::Type::KeyDown) dirty = input.key(e.key, e.mods & kShift);
  }
  // Input given to the window while the box was open does not count; the
  // cursor and the tooltip follow a pointer that did not move.
  if (pointerX_ >= 0) {
    plat::Event rests;
    rests.type = plat::Event::Type::PointerMove;
    rests.t = now();
    rests.form = shown();
    rests.x = pointerX_, rests.y = pointerY_;
    pump_.handle(rests);
  }
  cursor_ = -1;
  return input.answer;
}

void Frontend::run() {
  while (!ui_.ended()) {
    updateCursor();
    redraw();
    Event ev = nextEvent(pump_.wait());
    if (ev.type == Event::None) {
      pump_.timeout();
      continue;
    }
    do {
      // The page's fullscreen changed (x: 1 on, 0 off): the game's business,
      // not the pump's.
      if (ev.type == Event::Fullscreen) {
        if (onFullscreen) ui_.dispatch([&] { onFullscreen(ev.x != 0); });
        continue;
      }
      if (plat::Event e = translate(ev); e.type != plat::Event::Type::None) pump_.handle(e);
    } while (!ui_.ended() && (ev = pollEvent()).type != Event::None);
    pump_.endBatch();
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
  auto left = [](const Event& ev, int type, int touch) {
    return (ev.type == type && ev.button == 0) || ev.type == touch;
  };
  while (!left(nextEvent(-1), Event::Down, Event::TouchDown)) {
  }
  while (!left(nextEvent(-1), Event::Up, Event::TouchUp)) {
  }
}

}  // namespace plat::web
