#include "platform/sdl/frontend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/msgbox.h"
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
    : ui_(ui),
      assets_(assets),
      screen_(screen),
      pump_(
          ui, [] { return Ms{SDL_GetTicks()}; },
          [this](const std::string& text, const std::vector<std::string>& buttons) { return modal(text, buttons); }) {
  pump_.onFullscreen = [this] { toggleFullscreen(); };
  // The windows are drawn in memory and put on the screen as they are. Left
  // to itself SDL would first open an OpenGL context to see whether to draw
  // through it instead, which on Mesa loads LLVM: some 90 MB and a third of a
  // second at start-up, for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The raw X events, to notice a window destroyed by another program.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  cursors_[Cursor::Arrow] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  for (Cursor k : {Cursor::Walk, Cursor::Look, Cursor::Take, Cursor::Talk, Cursor::Point})
    if (SDL_Surface* s = assets_.cursor(k)) cursors_[k] = SDL_CreateColorCursor(s, s->w / 2, s->h / 2);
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
    SDL_Cursor* c = cursors_.count(want) && cursors_[want] ? cursors_[want] : cursors_[Cursor::Arrow];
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

int Frontend::modal(const std::string& text, const std::vector<std::string>& buttons) {
  syncWindows();
  redraw();
  Window* parent = nullptr;
  for (auto& f : ui_.forms())
    if (f->visible()) parent = windowOf(*f);
  double boxScale = parent ? double(parent->at.w) / 800 : scale_;
  BoxOutcome out = showMessageBox(
      assets_, parent ? parent->sdl : nullptr, text, buttons, boxScale,
      [this] {
        pump_.redrawAll();
        redraw();
      },
      [this](const SDL_Event& ev) {
        if (windowLost(&ev)) lost_ = true;
        return lost_;
      });
  if (out.boxLost) lost_ = true;
  if (!out.shown) {
    // No window for our own box: fall back to SDL's, which does not wrap
    // long lines itself.
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i)
      data.push_back({i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0u,
                      static_cast<int>(i), buttons[i].c_str()});
    std::string wrapped = wrapLines(text, 70);
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, parent ? parent->sdl : nullptr, kTitle, wrapped.c_str(),
                           static_cast<int>(data.size()), data.data(), nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) std::fprintf(stderr, "Pomstalka: %s\n", text.c_str());
    out.answer = std::max(0, pressed);
  }
  // Input given to the windows while the box was open does not count.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
  pointerToForms();
  return out.answer;
}

// A native event as the pump takes it (None for one the game has no use
// for); the window's own business is done here.
Event Frontend::translate(const SDL_Event& ev) {
  Event out;
  using T = Event::Type;
  // A point of a window in its form's pixels.
  auto at = [&](Uint32 windowId, int x, int y) {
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
      if (windowLost(&ev)) {
        lost_ = true;
        out.type = T::Quit;
      }
      break;
    case SDL_WINDOWEVENT:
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
      if (out.form) out.type = T::PointerMove;
      break;
    case SDL_MOUSEBUTTONDOWN:
      out.type = T::PointerDown;
      out.button = button(ev.button.button);
      buttonAt();
      if (out.button == Button::Left && out.form) SDL_CaptureMouse(SDL_TRUE);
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
    case SDL_KEYUP:
      // A key held down repeats; the game takes it once.
      if (ev.key.repeat) break;
      out.key = keyOf(ev.key.keysym.sym);
      out.mods = modsOf(ev.key.keysym.mod);
      if (out.key != Key::None) out.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      break;
    default:
      break;
  }
  return out;
}

int Frontend::run() {
  while (!ui_.ended()) {
    if (auto err = assets_.failure()) {
      // The game's own box, which ends with the program on SIGTERM (SDL's
      // own would wait for its answer in a child process).
      std::fprintf(stderr, "Pomstalka: %s\n", err->c_str());
      modal(*err, {"OK"});
      return 1;
    }
    if (windowLost(nullptr)) {
      lost_ = true;
      ui_.dispatch([&] { ui_.end(); });
      break;
    }
    syncWindows();
    updateCursor();
    redraw();
    SDL_Event ev;
    if (!SDL_WaitEventTimeout(&ev, pump_.wait())) {
      pump_.timeout();
      continue;
    }
    do {
      if (Event e = translate(ev); e.type != Event::Type::None) pump_.handle(e);
    } while (!ui_.ended() && SDL_PollEvent(&ev));
    pump_.endBatch();
  }
  return 0;
}

}  // namespace plat::sdl
