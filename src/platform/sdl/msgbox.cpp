#include "platform/sdl/msgbox.h"

#include <algorithm>

#include "platform/sdl/render.h"

namespace plat::sdl {

namespace {

constexpr int kCaptionH = 20;
constexpr int kMargin = 14;
constexpr int kIcon = 32;
constexpr int kButtonW = 80, kButtonH = 24;
constexpr int kMaxTextW = 440;

const Font kTextFont{9.75, false};
const Font kCaptionFont{9.75, true};

void drawBox(SDL_Surface* s, Assets& a, const BoxLayout& l, const std::string& text, bool pressed) {
  SDL_SetClipRect(s, nullptr);
  fill(s, {0, 0, l.w, l.h}, colors::buttonFace);
  // Raised outer frame.
  frame(s, {0, 0, l.w, l.h}, colors::buttonFace, {64, 64, 64});
  frame(s, {1, 1, l.w - 2, l.h - 2}, colors::white, {128, 128, 128});
  // Caption bar: navy fading to light blue, the title in white.
  const PxRect& c = l.caption;
  for (int x = 0; x < c.w; ++x) {
    double t = double(x) / std::max(1, c.w - 1);
    Color col{Uint8(0 + t * 16), Uint8(0 + t * 132), Uint8(128 + t * 80)};
    fill(s, {c.x + x, c.y, 1, c.h}, col);
  }
  drawText(s, a.font(kCaptionFont), "Pomstalka", c, colors::white, Align::Left, 4, 2);
  if (SDL_Surface* icon = a.icon()) {
    SDL_Rect to{kMargin, kCaptionH + 4 + kMargin, icon->w, icon->h};
    SDL_BlitSurface(icon, nullptr, s, &to);
  }
  drawText(s, a.font(kTextFont), text, l.text, colors::black, Align::Left);
  // The default button: a black frame around a raised (or pressed) face.
  const PxRect& b = l.button;
  fill(s, b, colors::buttonFace);
  frame(s, b, colors::black, colors::black);
  PxRect in{b.x + 1, b.y + 1, b.w - 2, b.h - 2};
  if (pressed) {
    frame(s, in, {128, 128, 128}, {128, 128, 128});
  } else {
    frame(s, in, colors::white, {64, 64, 64});
    frame(s, {in.x + 1, in.y + 1, in.w - 2, in.h - 2}, colors::buttonFace, {128, 128, 128});
  }
  TTF_Font* f = a.font(kTextFont);
  int tw = 0, th = 0;
  if (f) TTF_SizeUTF8(f, "OK", &tw, &th);
  int off = pressed ? 1 : 0;
  drawText(s, f, "OK", {b.x + off, b.y + (b.h - th) / 2 + off, b.w, th}, colors::black, Align::Center);
}

SDL_HitTestResult dragByCaption(SDL_Window*, const SDL_Point* p, void* data) {
  const BoxLayout& l = *static_cast<const BoxLayout*>(data);
  return l.caption.contains(p->x, p->y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

BoxLayout layoutBox(Assets& a, const std::string& text) {
  BoxLayout l;
  TTF_Font* f = a.font(kTextFont);
  int textW = 0, textH = 0;
  if (f) {
    auto lines = wrapText(f, text, kMaxTextW);
    for (const std::string& line : lines) {
      int w = 0, h = 0;
      TTF_SizeUTF8(f, line.c_str(), &w, &h);
      textW = std::max(textW, w);
    }
    textH = int(lines.size()) * TTF_FontLineSkip(f);
  }
  textH = std::max(textH, kIcon);
  l.w = std::max(kMargin * 3 + kIcon + textW, 2 * kMargin + kButtonW + 100);
  int top = kCaptionH + 4 + kMargin;
  l.h = top + textH + kMargin + kButtonH + kMargin;
  l.caption = {3, 3, l.w - 6, kCaptionH - 2};
  l.text = {kMargin * 2 + kIcon, top, textW + 2, textH};
  l.button = {(l.w - kButtonW) / 2, l.h - kMargin - kButtonH, kButtonW, kButtonH};
  return l;
}

bool showMessageBox(Assets& a, SDL_Window* parent, const std::string& text,
                    const std::function<void()>& redrawOthers) {
  BoxLayout l = layoutBox(a, text);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (parent) {
    int px, py, pw, ph;
    SDL_GetWindowPosition(parent, &px, &py);
    SDL_GetWindowSize(parent, &pw, &ph);
    x = px + (pw - l.w) / 2;
    y = py + (ph - l.h) / 2;
  }
  SDL_Window* w = SDL_CreateWindow("Pomstalka", x, y, l.w, l.h,
                                   SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP);
  if (!w) return false;
  if (parent) SDL_SetWindowModalFor(w, parent);
  if (a.icon()) SDL_SetWindowIcon(w, a.icon());
  SDL_SetWindowHitTest(w, dragByCaption, &l);
  SDL_RaiseWindow(w);
  Uint32 id = SDL_GetWindowID(w);
  SDL_SetCursor(SDL_GetDefaultCursor());

  bool pressed = false, over = false, done = false, quit = false;
  auto draw = [&] {
    if (SDL_Surface* s = SDL_GetWindowSurface(w)) {
      drawBox(s, a, l, text, pressed && over);
      SDL_UpdateWindowSurface(w);
    }
  };
  draw();
  SDL_Event ev;
  while (!done && SDL_WaitEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        quit = done = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.windowID == id) {
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
          redrawOthers();
        } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
          quit = done = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.windowID == id && ev.button.button == SDL_BUTTON_LEFT &&
            l.button.contains(ev.button.x, ev.button.y)) {
          pressed = over = true;
          SDL_CaptureMouse(SDL_TRUE);
          draw();
        } else if (ev.button.windowID != id) {
          SDL_RaiseWindow(w);  // the box stays in front while it is open
        }
        break;
      case SDL_MOUSEMOTION:
        if (pressed) {
          bool now = ev.motion.windowID == id && l.button.contains(ev.motion.x, ev.motion.y);
          if (now != over) {
            over = now;
            draw();
          }
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (pressed && ev.button.button == SDL_BUTTON_LEFT) {
          SDL_CaptureMouse(SDL_FALSE);
          done = ev.button.windowID == id && l.button.contains(ev.button.x, ev.button.y);
          pressed = over = false;
          draw();
        }
        break;
      case SDL_KEYDOWN:
        if (ev.key.windowID == id && (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER ||
                                      ev.key.keysym.sym == SDLK_SPACE || ev.key.keysym.sym == SDLK_ESCAPE))
          done = true;
        break;
      default:
        break;
    }
  }
  SDL_DestroyWindow(w);
  // Closing the game while the box was open: answer it, then end as usual.
  if (quit) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
  }
  return true;
}

}  // namespace plat::sdl
