#include "platform/web/frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/i18n.h"
#include "platform/paint.h"
#include "platform/web/canvas.h"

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

Event pollEvent() {
  Event ev;
  pom_poll_event(&ev);
  return ev;
}

Frontend::Frontend(Ui& ui) : ui_(ui), pump_(ui, now) {
  pump_.onFullscreen = toggleFullscreen;
  pump_.onFullscreenChanged = [this](bool on) {
    if (onFullscreen) onFullscreen(on);
  };
  // Input given to the window while a box was open does not count; the
  // cursor and the tooltip follow a pointer that did not move.
  pump_.afterBoxes = [this] {
    cursor_ = -1;
    if (pointerX_ < 0) return;
    plat::Event rests;
    rests.type = plat::Event::Type::PointerMove;
    rests.t = now();
    rests.form = shown();
    rests.x = pointerX_, rests.y = pointerY_;
    pump_.handle(rests);
  };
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

const Frontend::BoxShown* Frontend::boxShown() {
  const Box* box = ui_.box();
  if (!box) return nullptr;
  if (box_.serial != box->serial) {
    WebCanvas measure;
    box_.layout = layoutBox(measure, box->text, box->buttons);
    box_.x = (kWidth - box_.layout.w) / 2;
    box_.y = (kHeight - box_.layout.h) / 2;
    box_.serial = box->serial;
    // Said to screen readers as it opens.
    std::string said = tr(box->text);
    for (const std::string& b : box->buttons) said += " [" + tr(b) + "]";
    pom_announce(said.c_str());
  }
  return &box_;
}

// Paints the shown window (or black when none is) and the box open over it,
// and shows the frame when every picture in it is there; when one was
// missing, the frame is painted again once the page has it.
void Frontend::redraw() {
  if (!pump_.needsRedraw()) return;
  beginFrame();
  WebCanvas c;
  if (Form* f = shown()) {
    Overlay o = overlayFor(ui_, *f, pump_.tooltip());
    o.tooltipLift = pump_.tooltipLift();
    paint(c, *f, o);
  } else {
    c.clip({0, 0, kWidth, kHeight});
    c.fill({0, 0, kWidth, kHeight}, colors::black);
  }
  if (const BoxShown* b = boxShown()) {
    const Box& box = *ui_.box();
    WebCanvas over(b->layout.w, b->layout.h, b->x, b->y);
    paintBox(over, b->layout, box.text, box.input.focus, box.input.shownPressed());
  }
  if (!present()) return;
  pump_.drawn();
  if (onPresented) onPresented();
}

void Frontend::updateCursor() {
  Cursor want = pump_.cursor();
  if (static_cast<int>(want) != cursor_) {
    cursor_ = static_cast<int>(want);
    pom_cursor(cursor_);
  }
}

// A page's event as the pump takes it; the front end keeps where the
// pointer is on the canvas. While a box is open the pointer is the box's.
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
    // The page's fullscreen changed (x: 1 on, 0 off).
    case Event::Fullscreen: out.type = T::Fullscreen; break;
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
  if (const BoxShown* b = boxShown(); b && ev.type >= Event::Move && ev.type <= Event::Up) {
    out.box = true;
    out.boxButton = b->layout.buttonAt(ev.x - b->x, ev.y - b->y);
  }
  if (const BoxShown* b = boxShown(); b && ev.type >= Event::TouchDown && ev.type <= Event::TouchCancel) {
    out.box = true;
    out.boxButton = b->layout.buttonAt(ev.x - b->x, ev.y - b->y);
  }
  if (ev.type == Event::Move || ev.type == Event::Down || ev.type == Event::Up) pointerX_ = ev.x, pointerY_ = ev.y;
  // A finger lifted leaves no pointer behind.
  if (ev.type == Event::Leave || ev.type == Event::TouchUp || ev.type == Event::TouchCancel) pointerX_ = pointerY_ = -1;
  return out;
}

std::optional<int> Frontend::frame() {
  if (!ui_.ended()) {
    bool any = false;
    for (Event ev; !ui_.ended() && (ev = pollEvent()).type != Event::None;) {
      any = true;
      if (plat::Event e = translate(ev); e.type != plat::Event::Type::None) pump_.handle(e);
    }
    if (any) pump_.endBatch();
    pump_.timeout();
  }
  if (ui_.ended()) return 0;
  updateCursor();
  redraw();
  return std::nullopt;
}

EndScreen::EndScreen() {
  const Font font{12, true};
  const PxRect all{0, 0, kWidth, kHeight};
  beginFrame();
  WebCanvas c;
  c.clip(all);
  c.fill(all, colors::black);
  drawText(c, font, tr(N_("Hra skončila. Klikni a hraj znovu.")), {0, 290, kWidth, 20}, colors::white, Align::Center);
  present();
  pom_cursor(static_cast<int>(Cursor::Arrow));
}

bool EndScreen::clicked() {
  auto left = [](const Event& ev, int type, int touch) {
    return (ev.type == type && ev.button == 0) || ev.type == touch;
  };
  for (Event ev; (ev = pollEvent()).type != Event::None;) {
    if (!pressed_) {
      pressed_ = left(ev, Event::Down, Event::TouchDown);
    } else if (left(ev, Event::Up, Event::TouchUp)) {
      return true;
    }
  }
  return false;
}

}  // namespace plat::web
