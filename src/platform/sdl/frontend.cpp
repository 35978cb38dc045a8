#include "platform/sdl/frontend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/i18n.h"
#include "platform/sdl/render.h"
#include "platform/sdl/scaling.h"
#include "platform/sdl/x11.h"

namespace plat::sdl {

namespace {
constexpr const char* kTitle = "Pomstalka";

// Breaks text at spaces into lines of at most `width` characters (UTF-8).
std::string wrapLines(const std::string& text, size_t width) {
  std::string out;
  size_t lineLen = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t sp = text.find(' ', i);
    if (sp == std::string::npos) sp = text.size();
    std::string word = text.substr(i, sp - i);
    size_t chars = 0;
    for (unsigned char ch : word) chars += (ch & 0xC0) != 0x80;
    if (lineLen && lineLen + 1 + chars > width) {
      out += '\n';
      lineLen = 0;
    } else if (lineLen) {
      out += ' ';
      ++lineLen;
    }
    out += word;
    lineLen += chars;
    i = sp + 1;
  }
  return out;
}

}  // namespace

Key keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Key::Minus;
    default: break;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) return functionKey(k - SDLK_F1 + 1);
  if (k >= SDLK_a && k <= SDLK_z) return letterKey(static_cast<char>(k));
  return Key::None;
}

unsigned modsOf(Uint16 mod) {
  unsigned mods = kNoMod;
  if (mod & KMOD_SHIFT) mods |= kShift;
  if (mod & KMOD_ALT) mods |= kAlt;
  if (mod & KMOD_CTRL) mods |= kCtrl;
  return mods;
}

Frontend::Frontend(Ui& ui, Assets& assets, Screen screen)
    : ui_(ui), assets_(assets), screen_(screen), pump_(ui, [] { return Ms{SDL_GetTicks()}; }) {
  pump_.onFullscreen = [this] { toggleFullscreen(); };
  // Input given to the windows while a box was open does not count; the
  // cursor and the tooltip follow a pointer that did not move.
  pump_.afterBoxes = [this] {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    pointerToForms();
  };
  // The windows are drawn in memory and put on the screen as they are. Left
  // to itself SDL would first open an OpenGL context to see whether to draw
  // through it instead, which on Mesa loads LLVM: some 90 MB and a third of a
  // second at start-up, for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The raw X events, to notice a window destroyed by another program.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  // The game's cursors are made the first time each shows (a box alone,
  // an error at the start, needs none of them).
  cursors_[Cursor::Arrow] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  // The arrow set explicitly: SDL's default would leave the X server's
  // cross on a display without a desktop.
  if (cursors_[Cursor::Arrow]) SDL_SetCursor(cursors_[Cursor::Arrow]);
  scale_ = screen_.scale;
  if (scale_ <= 0) {
    SDL_Rect area;
    scale_ = SDL_GetDisplayUsableBounds(0, &area) == 0 ? fitScale(800, 600, area.w, area.h) : 1;
  }
}

Frontend::~Frontend() {
  box_.reset();
  for (auto& [f, w] : windows_) {
    if (w.frame) SDL_FreeSurface(w.frame);
    x11::release(w.sdl);
    if (w.sdl) SDL_DestroyWindow(w.sdl);
  }
  for (auto& [k, c] : cursors_)
    if (c) SDL_FreeCursor(c);
}

Frontend::Window* Frontend::windowOf(Form& f) {
  auto it = windows_.find(&f);
  if (it != windows_.end()) return it->second.sdl ? &it->second : nullptr;
  Window& w = windows_[&f];
  PxRect size = f.pxInForm();
  int width = int(std::lround(size.w * scale_)), height = int(std::lround(size.h * scale_));
  SDL_Point at = centredOnScreen(width, height);
  w.sdl = SDL_CreateWindow(kTitle, at.x, at.y, width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (!w.sdl) return nullptr;
  if (assets_.icon()) SDL_SetWindowIcon(w.sdl, assets_.icon());
  x11::adopt(w.sdl);
  if (screen_.fullscreen) fit(f, w);
  Uint32 format = SDL_GetWindowPixelFormat(w.sdl);
  if (SDL_BITSPERPIXEL(format) != 32 && SDL_BITSPERPIXEL(format) != 24) format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_RGB888;
  w.frame = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, format);
  if (w.frame) SDL_SetSurfaceBlendMode(w.frame, SDL_BLENDMODE_NONE);
  int ww, wh;
  SDL_GetWindowSize(w.sdl, &ww, &wh);
  w.at = placeFrame(size.w, size.h, ww, wh);
  return &w;
}

Form* Frontend::formOf(Uint32 windowId) {
  SDL_Window* sw = SDL_GetWindowFromID(windowId);
  for (auto& [f, w] : windows_)
    if (w.sdl == sw) return f;
  return nullptr;
}

// The windows shown as their forms are. What the game showed stays shown
// for it whatever the window manager does with it: SDL marks a minimised
// window hidden, and showing it again would undo the minimising at once.
void Frontend::syncWindows() {
  // Show before hide, so that the screen never goes empty at the hand-over.
  for (auto& f : ui_.forms()) {
    if (!f->visible()) continue;
    Window* w = windowOf(*f);
    if (w && !w->shown) {
      w->shown = true;
      SDL_ShowWindow(w->sdl);
      SDL_RaiseWindow(w->sdl);
      x11::takeFocus(w->sdl);
      pump_.redrawAll();
    }
  }
  for (auto& [f, w] : windows_)
    if (w.sdl && !f->visible() && w.shown) {
      w.shown = false;
      SDL_HideWindow(w.sdl);
    }
}

void Frontend::present(Form& f, Window& w) {
  SDL_Surface* surface = SDL_GetWindowSurface(w.sdl);
  if (!surface || !w.frame) return;
  render(w.frame, f, assets_, overlayFor(ui_, f, pump_.tooltip()));
  sdl::present(w.frame, surface, w.at);
  SDL_UpdateWindowSurface(w.sdl);
}

void Frontend::redraw() {
  if (!pump_.needsRedraw()) return;
  for (auto& [f, w] : windows_)
    if (w.sdl && f->visible()) present(*f, w);
  pump_.drawn();
  if (onPresented) onPresented();
  if (afterFirstFrame) {
    auto once = std::move(afterFirstFrame);
    afterFirstFrame = nullptr;
    once();
  }
}

void Frontend::updateCursor() {
  Cursor want = pump_.cursor();
  if (want != shownCursor_ || SDL_GetCursor() == SDL_GetDefaultCursor()) {
    if (!cursors_.count(want)) {
      SDL_Surface* s = assets_.cursor(want);
      cursors_[want] = s ? SDL_CreateColorCursor(s, s->w / 2, s->h / 2) : nullptr;
    }
    SDL_Cursor* c = cursors_[want] ? cursors_[want] : cursors_[Cursor::Arrow];
    if (c) SDL_SetCursor(c);
    shownCursor_ = want;
  }
}

void Frontend::placeAll() {
  for (auto& [f, w] : windows_) {
    if (!w.sdl) continue;
    int ww, wh;
    SDL_GetWindowSize(w.sdl, &ww, &wh);
    PxRect size = f->pxInForm();
    w.at = placeFrame(size.w, size.h, ww, wh);
  }
  pump_.redrawAll();
}

// Fullscreen or windowed, as the screen now asks. A window manager is asked
// for fullscreen; without one the borderless window simply covers the
// screen, which is all that fullscreen means there.
void Frontend::fit(Form& f, Window& w) {
  bool wm = x11::managed(w.sdl);
  if (wm) SDL_SetWindowFullscreen(w.sdl, screen_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (screen_.fullscreen && !wm) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w.sdl)), &b) == 0) {
      SDL_SetWindowPosition(w.sdl, b.x, b.y);
      SDL_SetWindowSize(w.sdl, b.w, b.h);
    }
  } else if (!screen_.fullscreen) {
    PxRect size = f.pxInForm();
    int width = int(std::lround(size.w * scale_)), height = int(std::lround(size.h * scale_));
    SDL_SetWindowSize(w.sdl, width, height);
    SDL_Point at = centredOnScreen(width, height, SDL_GetWindowDisplayIndex(w.sdl));
    SDL_SetWindowPosition(w.sdl, at.x, at.y);
  }
}

void Frontend::toggleFullscreen() {
  screen_.fullscreen = !screen_.fullscreen;
  for (auto& [f, w] : windows_)
    if (w.sdl) fit(*f, w);
  placeAll();
  pointerToForms();
  if (onFullscreen) onFullscreen(screen_.fullscreen);
}

// Where the pointer is now, told to the game as if it had just moved there:
// after a box closes or the windows change, the cursor and the tooltip follow
// a pointer that did not move. False when it is over none of the windows.
bool Frontend::pointerToForms() {
  bool over = false;
  int gx, gy;
  SDL_GetGlobalMouseState(&gx, &gy);
  for (auto& [f, w] : windows_) {
    // A minimised window is not under the pointer, wherever it was.
    if (!w.sdl || !f->visible() || (SDL_GetWindowFlags(w.sdl) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) continue;
    int wx, wy, ww, wh;
    SDL_GetWindowPosition(w.sdl, &wx, &wy);
    SDL_GetWindowSize(w.sdl, &ww, &wh);
    if (gx < wx || gy < wy || gx >= wx + ww || gy >= wy + wh) continue;
    int fx, fy;
    PxRect size = f->pxInForm();
    toFrame(w.at, size.w, size.h, gx - wx, gy - wy, fx, fy);
    Event move;
    move.type = Event::Type::PointerMove;
    move.t = SDL_GetTicks();
    move.form = f;
    move.x = fx, move.y = fy;
    pump_.handle(move);
    over = true;
  }
  shownCursor_ = Cursor::Arrow;
  if (cursors_[Cursor::Arrow]) SDL_SetCursor(cursors_[Cursor::Arrow]);
  updateCursor();
  pump_.redrawAll();
  return over;
}

bool Frontend::windowLost(const SDL_Event* ev) {
  for (auto& [f, w] : windows_)
    if (w.sdl && ((ev && x11::destroyedBy(*ev, w.sdl)) || x11::lost(w.sdl))) return true;
  return false;
}

// The window of the Ui's box on top, made when it opens and closed when it
// is answered, over the game's window shown last (the one a box over the
// hand-over from the intro belongs to); drawn as it stands.
void Frontend::syncBox() {
  const Box* box = ui_.box();
  if (box_ && (!box || box->serial != box_->serial())) box_.reset();
  if (!box) return;
  if (box_) {
    if (pump_.needsRedraw()) box_->draw(*box);
    return;
  }
  Window* parent = nullptr;
  for (auto& f : ui_.forms())
    if (f->visible()) parent = windowOf(*f);
  double boxScale = parent ? double(parent->at.w) / 800 : scale_;
  box_ = std::make_unique<BoxWindow>(assets_, parent ? parent->sdl : nullptr, *box, boxScale);
  if (!box_->open()) {
    box_.reset();
    systemBox(*box, parent ? parent->sdl : nullptr);
  }
}

// No window for our own box: SDL's, which waits for its answer itself and
// does not wrap long lines.
void Frontend::systemBox(const Box& box, SDL_Window* parent) {
  std::vector<std::string> buttons;
  for (const std::string& b : box.buttons) buttons.push_back(tr(b));
  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i)
    data.push_back({i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0u,
                    static_cast<int>(i), buttons[i].c_str()});
  std::string wrapped = wrapLines(tr(box.text), 70);
  SDL_MessageBoxData sdlBox{SDL_MESSAGEBOX_INFORMATION, parent, kTitle, wrapped.c_str(),
                            static_cast<int>(data.size()), data.data(), nullptr};
  int pressed = 0;
  if (SDL_ShowMessageBox(&sdlBox, &pressed) != 0) std::fprintf(stderr, "Pomstalka: %s\n", box.text.c_str());
  Event answered;
  answered.type = Event::Type::BoxAnswered;
  answered.t = SDL_GetTicks();
  answered.boxButton = std::max(0, pressed);
  pump_.handle(answered);
}

// A native event as the pump takes it (None for one the game has no use
// for); the window's own business is done here. Events of the box's window
// are the box's.
Event Frontend::translate(const SDL_Event& ev) {
  Event out;
  using T = Event::Type;
  // A point of a window in its form's pixels, or of the box.
  auto at = [&](Uint32 windowId, int x, int y) {
    if (boxShown() && windowId == box_->id()) {
      out.box = true;
      out.boxButton = box_->buttonAt(x, y);
      return;
    }
    out.form = formOf(windowId);
    if (!out.form) return;
    PxRect size = out.form->pxInForm();
    toFrame(windows_[out.form].at, size.w, size.h, x, y, out.x, out.y);
  };
  // Where a button went down or up (see x11::buttonPoint).
  auto buttonAt = [&] {
    SDL_Point p = x11::buttonPoint(ev.button);
    at(ev.button.windowID, p.x, p.y);
  };
  auto button = [](Uint8 b) {
    return b == SDL_BUTTON_LEFT ? Button::Left : b == SDL_BUTTON_RIGHT ? Button::Right
                                            : b == SDL_BUTTON_MIDDLE ? Button::Middle : Button::None;
  };
  out.t = x11::eventTime(ev);
  switch (ev.type) {
    case SDL_QUIT:
      out.type = T::Quit;
      break;
    case SDL_SYSWMEVENT:
      x11::noteButtonMessage(ev);
      if (boxShown() && box_->destroyedBy(ev)) {
        // Destroyed by another program: that answers it, as closing it does.
        lost_ = true;
        out.type = T::BoxAnswered;
        out.boxButton = 0;
      }
      if (windowLost(&ev)) {
        lost_ = true;
        out.type = T::Quit;
      }
      break;
    case SDL_WINDOWEVENT:
      if (box_ && ev.window.windowID == box_->id()) {
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE && boxShown()) {
          out.type = T::BoxAnswered;
          out.boxButton = 0;
        }
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) pump_.redrawAll();
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.type = T::FocusLost;
        break;
      }
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.type = T::Quit; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          placeAll();
          out.type = T::Resize;
          break;
        case SDL_WINDOWEVENT_EXPOSED: pump_.redrawAll(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.type = T::FocusLost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = T::FocusGained; break;
        // The pointer entering or leaving a window tells where it is now;
        // a leave that comes late (a box closed under a pointer at rest)
        // is no reason to forget it.
        case SDL_WINDOWEVENT_ENTER: pointerToForms(); break;
        case SDL_WINDOWEVENT_LEAVE:
          if (!pointerToForms()) out.type = T::Leave;
          break;
        default: break;
      }
      break;
    case SDL_MOUSEMOTION:
      at(ev.motion.windowID, ev.motion.x, ev.motion.y);
      if (out.form || out.box) out.type = T::PointerMove;
      break;
    case SDL_MOUSEBUTTONDOWN:
      out.type = T::PointerDown;
      out.button = button(ev.button.button);
      buttonAt();
      if (out.button == Button::Left && (out.form || out.box)) SDL_CaptureMouse(SDL_TRUE);
      // The box stays in front while it is open.
      if (box_ && !out.box) SDL_RaiseWindow(box_->sdl());
      break;
    case SDL_MOUSEBUTTONUP:
      out.type = T::PointerUp;
      out.button = button(ev.button.button);
      if (out.button == Button::Left) SDL_CaptureMouse(SDL_FALSE);
      buttonAt();
      break;
    case SDL_MOUSEWHEEL:
      out.type = T::Wheel;
      out.dx = ev.wheel.x, out.dy = ev.wheel.y;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A key held down repeats; the game takes it once.
      if (ev.key.repeat) break;
      // The keyboard moved between the game's windows (a box opened or
      // closed): SDL lets go of a key the player still holds, whose repeat
      // then comes back as a press. Neither is the player's: a box opening
      // under a held Space is not answered by it.
      const SDL_Keycode sym = ev.key.keysym.sym;
      if (ev.type == SDL_KEYUP && x11::keyStillDown(ev.key)) {
        heldThrough_[sym] = ev.key.timestamp;
        break;
      }
      if (auto it = heldThrough_.find(sym); ev.type == SDL_KEYDOWN && it != heldThrough_.end()) {
        const bool repeat = ev.key.timestamp - it->second < 1000;
        heldThrough_.erase(it);
        if (repeat) break;
      }
      out.key = keyOf(sym);
      out.mods = modsOf(ev.key.keysym.mod);
      if (out.key != Key::None) out.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      break;
    }
    default:
      break;
  }
  return out;
}

std::optional<int> Frontend::frame() {
  if (!ui_.ended()) {
    if (!broken_) {
      if (std::optional<std::string> err = assets_.failure()) {
        // A picture turned out broken: the game's own box says so, and the
        // program ends once it is answered (it ends with the program on
        // SIGTERM; SDL's own would wait for its answer in a child process).
        broken_ = true;
        std::fprintf(stderr, "Pomstalka: %s\n", err->c_str());
        ui_.messageBox(*err, [this] { ui_.end(); });
      }
    }
    // A box another program destroyed is answered, as closing it is; a
    // game window destroyed ends the game as a close does.
    if (boxShown() && box_->lost()) {
      lost_ = true;
      Event answered;
      answered.type = Event::Type::BoxAnswered;
      answered.t = SDL_GetTicks();
      answered.boxButton = 0;
      pump_.handle(answered);
    }
    if (windowLost(nullptr)) {
      lost_ = true;
      Event quit;
      quit.type = Event::Type::Quit;
      quit.t = SDL_GetTicks();
      pump_.handle(quit);
    }
    // The events at hand: the one wait() woke for first.
    SDL_Event ev;
    auto next = [&] {
      if (!waited_) return SDL_PollEvent(&ev) != 0;
      ev = *waited_;
      waited_.reset();
      return true;
    };
    bool any = false;
    while (!ui_.ended() && next()) {
      any = true;
      if (Event e = translate(ev); e.type != Event::Type::None) pump_.handle(e);
    }
    if (any) pump_.endBatch();
    pump_.timeout();
  }
  if (ui_.ended()) return broken_ ? 1 : 0;
  // A box answered goes before the windows change (a window its answer
  // shows comes up under the pointer where the box was, as a window of its
  // own), a box opened comes after, over the window shown.
  if (box_ && !boxShown()) box_.reset();
  syncWindows();
  syncBox();
  updateCursor();
  redraw();
  return std::nullopt;
}

void Frontend::wait() {
  SDL_Event ev;
  if (!waited_ && !ui_.ended() && SDL_WaitEventTimeout(&ev, pump_.wait())) waited_ = ev;
}

}  // namespace plat::sdl
