#include "platform/sdl/frontend.h"

#include <algorithm>
#include <cstdio>

#include "platform/sdl/msgbox.h"
#include "platform/sdl/render.h"

namespace plat::sdl {

namespace {
constexpr Uint32 kIdleTickMs = 100;     // timer cadence while nothing happens
constexpr Uint32 kTooltipDelayMs = 500;  // the pointer must rest this long
constexpr int kFormPx = 800;
constexpr int kFormPy = 600;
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

// --- sound ---

SdlSound::~SdlSound() {
  if (dev_) SDL_CloseAudioDevice(dev_);
}

bool SdlSound::open() {
  if (tried_) return dev_ != 0;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (dev_) SDL_PauseAudioDevice(dev_, 0);
  return dev_ != 0;
}

void SdlSound::play(const std::string& file) {
  if (!open()) return;
  auto it = cache_.find(file);
  if (it == cache_.end()) {
    std::vector<Uint8> pcm;
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    std::string path = dir_ + "/" + file;
    if (SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) {
      SDL_AudioStream* st = SDL_NewAudioStream(wav.format, wav.channels, wav.freq, have_.format, have_.channels,
                                               have_.freq);
      if (st && SDL_AudioStreamPut(st, buf, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(st) == 0) {
        pcm.resize(static_cast<size_t>(SDL_AudioStreamAvailable(st)));
        int got = SDL_AudioStreamGet(st, pcm.data(), static_cast<int>(pcm.size()));
        pcm.resize(static_cast<size_t>(std::max(0, got)));
      }
      if (st) SDL_FreeAudioStream(st);
      SDL_FreeWAV(buf);
    }
    it = cache_.emplace(file, std::move(pcm)).first;
  }
  if (it->second.empty()) return;
  SDL_ClearQueuedAudio(dev_);
  SDL_QueueAudio(dev_, it->second.data(), static_cast<Uint32>(it->second.size()));
}

// --- windows ---

Frontend::Frontend(Ui& ui, Assets& assets) : ui_(ui), assets_(assets) {
  // The windows are drawn in memory and put on the screen as they are. Left
  // to itself SDL would first open an OpenGL context to see whether to draw
  // through it instead, which on Mesa loads LLVM: some 90 MB and a third of a
  // second at start-up, for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  cursors_[Cursor::Arrow] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  for (Cursor k : {Cursor::Walk, Cursor::Look, Cursor::Take, Cursor::Talk, Cursor::Point})
    if (SDL_Surface* s = assets_.cursor(k)) cursors_[k] = SDL_CreateColorCursor(s, s->w / 2, s->h / 2);
  ui_.modalHook = [this](const std::string& text) { modal(text); };
}

Frontend::~Frontend() {
  for (auto& [f, w] : windows_) SDL_DestroyWindow(w);
  for (auto& [k, c] : cursors_)
    if (c) SDL_FreeCursor(c);
}

SDL_Window* Frontend::windowOf(Form& f) {
  auto it = windows_.find(&f);
  if (it != windows_.end()) return it->second;
  SDL_Window* w = SDL_CreateWindow(f.caption().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFormPx,
                                   kFormPy, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN);
  if (w && assets_.icon()) SDL_SetWindowIcon(w, assets_.icon());
  windows_[&f] = w;
  return w;
}

Form* Frontend::formOf(Uint32 windowId) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  for (auto& [f, win] : windows_)
    if (win == w) return f;
  return nullptr;
}

void Frontend::syncWindows() {
  // Show before hide, so that the screen never goes empty at the hand-over.
  for (auto& f : ui_.forms()) {
    if (!f->visible()) continue;
    SDL_Window* w = windowOf(*f);
    if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN)) {
      SDL_ShowWindow(w);
      SDL_RaiseWindow(w);
      forceRedraw_ = true;
    }
  }
  for (auto& [f, w] : windows_)
    if (w && !f->visible() && !(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN)) SDL_HideWindow(w);
}

void Frontend::redraw() {
  bool tooltip = tooltipReady_ && !ui_.drag().item;
  if (!forceRedraw_ && drawnRevision_ == ui_.revision() && tooltipDrawn_ == tooltip) return;
  for (auto& [f, w] : windows_) {
    if (!w || !f->visible()) continue;
    SDL_Surface* surface = SDL_GetWindowSurface(w);
    if (!surface) continue;
    render(surface, *f, assets_, overlayFor(ui_, *f, tooltip));
    SDL_UpdateWindowSurface(w);
  }
  drawnRevision_ = ui_.revision();
  tooltipDrawn_ = tooltip;
  forceRedraw_ = false;
  if (onPresented) onPresented();
}

void Frontend::updateCursor() {
  Cursor want = Cursor::Arrow;
  if (Form* f = ui_.pointerForm(); f && f->visible() && !ui_.drag().item)
    want = ui_.cursorAt(*f, ui_.pointerX(), ui_.pointerY());
  if (want != shownCursor_ || !SDL_GetCursor()) {
    SDL_Cursor* c = cursors_.count(want) && cursors_[want] ? cursors_[want] : cursors_[Cursor::Arrow];
    if (c) SDL_SetCursor(c);
    shownCursor_ = want;
  }
}

void Frontend::modal(const std::string& text) {
  syncWindows();
  tooltipReady_ = false;
  forceRedraw_ = true;
  redraw();
  SDL_Window* parent = nullptr;
  for (auto& f : ui_.forms())
    if (f->visible()) parent = windowOf(*f);
  bool shown = showMessageBox(assets_, parent, text, [this] {
    forceRedraw_ = true;
    redraw();
  });
  if (!shown) {
    // No window for our own box: fall back to SDL's, which does not wrap
    // long lines itself.
    const SDL_MessageBoxButtonData ok{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    std::string wrapped = wrapLines(text, 70);
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, parent, "Pomstalka", wrapped.c_str(), 1, &ok, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) std::fprintf(stderr, "Pomstalka: %s\n", text.c_str());
  }
  if (SDL_Cursor* c = cursors_[shownCursor_]) SDL_SetCursor(c);
  // Input given to the windows while the box was open does not count.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
  forceRedraw_ = true;
}

int Frontend::run() {
  Uint32 lastTick = SDL_GetTicks();
  while (!ui_.ended()) {
    if (auto err = assets_.failure()) {
      std::fprintf(stderr, "Pomstalka: %s\n", err->c_str());
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pomstalka", err->c_str(), nullptr);
      return 1;
    }
    syncWindows();
    updateCursor();
    redraw();
    Uint32 now = SDL_GetTicks();
    Uint32 wait = kIdleTickMs - std::min(kIdleTickMs, now - lastTick);
    if (!tooltipReady_ && lastMotion_) {
      Uint32 due = lastMotion_ + kTooltipDelayMs;
      wait = std::min(wait, due > now ? due - now : 0);
    }
    SDL_Event ev;
    bool got = SDL_WaitEventTimeout(&ev, static_cast<int>(std::max<Uint32>(wait, 1)));
    now = SDL_GetTicks();
    if (!got) {
      if (lastMotion_ && !tooltipReady_ && now >= lastMotion_ + kTooltipDelayMs) tooltipReady_ = true;
      if (now - lastTick >= kIdleTickMs) {
        ui_.tick();
        lastTick = now;
      }
      continue;
    }
    bool input = false;
    do {
      switch (ev.type) {
        case SDL_QUIT:
          ui_.dispatch([&] { ui_.end(); });
          break;
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) ui_.dispatch([&] { ui_.end(); });
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            forceRedraw_ = true;
          if (ev.window.event == SDL_WINDOWEVENT_LEAVE) lastMotion_ = 0, tooltipReady_ = false;
          break;
        case SDL_MOUSEMOTION:
          if (Form* f = formOf(ev.motion.windowID)) {
            ui_.mouseMove(*f, ev.motion.x, ev.motion.y);
            lastMotion_ = std::max<Uint32>(now, 1);
            tooltipReady_ = false;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (ev.button.button != SDL_BUTTON_LEFT) break;
          if (Form* f = formOf(ev.button.windowID)) {
            SDL_CaptureMouse(SDL_TRUE);
            tooltipReady_ = false;
            lastMotion_ = 0;
            ui_.mouseDown(*f, ev.button.x, ev.button.y, ev.button.clicks >= 2 ? 2 : 1);
            input = true;
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (ev.button.button != SDL_BUTTON_LEFT) break;
          SDL_CaptureMouse(SDL_FALSE);
          if (Form* f = formOf(ev.button.windowID)) {
            bool inside = ev.button.x >= 0 && ev.button.y >= 0 && ev.button.x < kFormPx && ev.button.y < kFormPy;
            ui_.mouseUp(*f, ev.button.x, ev.button.y, inside);
            input = true;
          }
          break;
        default:
          break;
      }
    } while (!ui_.ended() && SDL_PollEvent(&ev));
    if (input && !ui_.ended()) {
      ui_.tick();
      lastTick = SDL_GetTicks();
    }
  }
  return 0;
}

}  // namespace plat::sdl
