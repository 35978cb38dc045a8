#include "platform/sdl/render.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace plat::sdl {

static Uint32 rgb(SDL_Surface* s, Color c) { return SDL_MapRGB(s->format, c.r, c.g, c.b); }

void fill(SDL_Surface* dst, const PxRect& r, Color c) {
  SDL_Rect sr{r.x, r.y, r.w, r.h};
  SDL_FillRect(dst, &sr, rgb(dst, c));
}

void frame(SDL_Surface* dst, const PxRect& r, Color topLeft, Color bottomRight) {
  fill(dst, {r.x, r.y, r.w, 1}, topLeft);
  fill(dst, {r.x, r.y, 1, r.h}, topLeft);
  fill(dst, {r.x, r.y + r.h - 1, r.w, 1}, bottomRight);
  fill(dst, {r.x + r.w - 1, r.y, 1, r.h}, bottomRight);
}

void sunken(SDL_Surface* dst, const PxRect& r) {
  frame(dst, r, {128, 128, 128}, {255, 255, 255});
  frame(dst, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, {64, 64, 64}, colors::buttonFace);
}

// Splits text into lines that fit `width` pixels, breaking at spaces (and
// inside a word only when the word alone is too wide).
std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int width) {
  std::vector<std::string> lines;
  auto fits = [&](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w <= width;
  };
  std::string line;
  size_t i = 0;
  while (i <= text.size()) {
    size_t sp = text.find(' ', i);
    if (sp == std::string::npos) sp = text.size();
    std::string word = text.substr(i, sp - i);
    std::string tryLine = line.empty() ? word : line + " " + word;
    if (fits(tryLine) || (line.empty() && word.empty())) {
      line = tryLine;
    } else if (!line.empty() && fits(word)) {
      lines.push_back(line);
      line = word;
    } else {
      // Break the word itself, at UTF-8 character boundaries.
      std::string rest = line.empty() ? word : line + " " + word;
      line.clear();
      std::string cur;
      for (size_t k = 0; k < rest.size();) {
        size_t len = 1;
        while (k + len < rest.size() && (static_cast<unsigned char>(rest[k + len]) & 0xC0) == 0x80) ++len;
        std::string next = cur + rest.substr(k, len);
        if (!fits(next) && !cur.empty()) {
          lines.push_back(cur);
          cur = rest.substr(k, len);
        } else {
          cur = next;
        }
        k += len;
      }
      line = cur;
    }
    i = sp + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void drawText(SDL_Surface* dst, TTF_Font* font, const std::string& text, const PxRect& r, Color color, Align align,
              int padX, int padY) {
  if (!font || text.empty()) return;
  SDL_Color c{color.r, color.g, color.b, 255};
  int y = r.y + padY;
  int width = std::max(1, r.w - 2 * padX);
  for (const std::string& line : wrapText(font, text, width)) {
    if (!line.empty()) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), c);
      if (s) {
        int x = r.x + padX;
        if (align == Align::Center) x = r.x + (r.w - s->w) / 2;
        if (align == Align::Right) x = r.x + r.w - padX - s->w;
        SDL_Rect to{x, y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, dst, &to);
        SDL_FreeSurface(s);
      }
    }
    y += TTF_FontLineSkip(font);
  }
}

namespace {

void drawControl(SDL_Surface* dst, Control& c, int ox, int oy, const SDL_Rect& clip, Assets& a);

// A panel paints the whole of its rectangle, so whatever lies wholly under a
// visible panel is not drawn at all (nor its picture decoded): the title
// screen of the intro covers the first slide, a scene covers the window.
bool hiddenUnderPanel(const std::vector<Control*>& kids, size_t index) {
  PxRect r = kids[index]->pxLocal();
  for (size_t i = 0; i < index; ++i) {
    const Control& above = *kids[i];
    if (!above.visible() || above.kind != Kind::Panel) continue;
    PxRect p = above.pxLocal();
    if (r.x >= p.x && r.y >= p.y && r.x + r.w <= p.x + p.w && r.y + r.h <= p.y + p.h) return true;
  }
  return false;
}

void drawChildren(SDL_Surface* dst, Control& c, int ox, int oy, const SDL_Rect& clip, Assets& a) {
  auto kids = c.stacked();
  for (size_t i = kids.size(); i-- > 0;)
    if (kids[i]->visible() && !hiddenUnderPanel(kids, i)) drawControl(dst, *kids[i], ox, oy, clip, a);
}

void drawControl(SDL_Surface* dst, Control& c, int ox, int oy, const SDL_Rect& clip, Assets& a) {
  PxRect r = c.pxLocal();
  r.x += ox;
  r.y += oy;
  SDL_Rect own{r.x, r.y, r.w, r.h};
  SDL_Rect cl;
  if (c.kind == Kind::Line) {
    SDL_SetClipRect(dst, &clip);
    int x1 = twipsToPx(c.x) + ox, y1 = twipsToPx(c.y) + oy;
    int x2 = twipsToPx(c.x2) + ox, y2 = twipsToPx(c.y2) + oy;
    fill(dst, {std::min(x1, x2), std::min(y1, y2), std::max(1, std::abs(x2 - x1)), std::max(1, std::abs(y2 - y1))},
         c.fore);
    return;
  }
  if (!SDL_IntersectRect(&own, &clip, &cl)) return;
  SDL_SetClipRect(dst, &cl);
  switch (c.kind) {
    case Kind::Panel: {
      fill(dst, r, c.back);
      int in = c.inset();
      if (SDL_Surface* pic = a.picture(c.picture)) {
        SDL_Rect to{r.x + in, r.y + in, pic->w, pic->h};
        SDL_BlitSurface(pic, nullptr, dst, &to);
      }
      if (c.border == Border::Sunken) sunken(dst, r);
      SDL_Rect inner{r.x + in, r.y + in, r.w - 2 * in, r.h - 2 * in};
      SDL_Rect innerClip;
      if (SDL_IntersectRect(&inner, &cl, &innerClip)) drawChildren(dst, c, r.x + in, r.y + in, innerClip, a);
      break;
    }
    case Kind::Image:
      if (SDL_Surface* pic = a.picture(c.picture)) {
        SDL_Rect to{r.x, r.y, pic->w, pic->h};
        SDL_BlitSurface(pic, nullptr, dst, &to);
      }
      break;
    case Kind::Label:
      if (c.opaque) fill(dst, r, c.back);
      drawText(dst, a.font(c.font), c.caption(), r, c.fore, c.align);
      break;
    case Kind::TextBox:
      fill(dst, r, c.back);
      sunken(dst, r);
      drawText(dst, a.font(c.font), c.caption(), r, c.fore, c.align, 3, 2);
      break;
    default:
      break;
  }
}

void outlineAll(SDL_Surface* dst, Control& c, Assets& a) {
  for (Control* k : c.stacked()) {
    if (!k->visible() || !k->hittable()) continue;
    if (k->kind == Kind::Panel) outlineAll(dst, *k, a);
    PxRect r = k->pxInForm();
    SDL_SetClipRect(dst, nullptr);
    Color col = k->kind == Kind::Panel ? Color{0, 160, 255} : Color{255, 0, 255};
    frame(dst, r, col, col);
    TTF_Font* f = a.font({8, false});
    if (!f) continue;
    SDL_Surface* s = TTF_RenderUTF8_Shaded(f, k->name.c_str(), {255, 255, 255, 255}, {col.r, col.g, col.b, 255});
    if (s) {
      SDL_Rect to{r.x + 1, r.y + 1, s->w, s->h};
      SDL_BlitSurface(s, nullptr, dst, &to);
      SDL_FreeSurface(s);
    }
  }
}

}  // namespace

Overlay overlayFor(const Ui& ui, Form& f, bool tooltipReady) {
  Overlay o;
  o.pointerX = ui.pointerX();
  o.pointerY = ui.pointerY();
  if (ui.drag().item && ui.pointerForm() == &f) {
    PxRect r = ui.drag().item->pxInForm();
    o.dragging = true;
    o.drag = {ui.pointerX() - ui.drag().grabX, ui.pointerY() - ui.drag().grabY, r.w, r.h};
  } else if (tooltipReady && ui.pointerForm() == &f && !ui.box()) {
    o.tooltip = ui.tooltipAt(f, ui.pointerX(), ui.pointerY());
  }
  return o;
}

void render(SDL_Surface* dst, Form& f, Assets& a, const Overlay& o) {
  SDL_Rect all{0, 0, dst->w, dst->h};
  SDL_SetClipRect(dst, &all);
  fill(dst, {0, 0, dst->w, dst->h}, colors::buttonFace);
  drawChildren(dst, f, 0, 0, all, a);
  SDL_SetClipRect(dst, &all);

  if (o.outlines) outlineAll(dst, f, a);

  if (o.dragging) {
    // A dotted outline of the item's rectangle, visible on any background.
    const PxRect& r = o.drag;
    for (int i = 0; i < std::max(r.w, r.h); ++i) {
      Color c = (i / 2) % 2 ? colors::white : colors::black;
      if (i < r.w) {
        fill(dst, {r.x + i, r.y, 1, 2}, c);
        fill(dst, {r.x + i, r.y + r.h - 2, 1, 2}, c);
      }
      if (i < r.h) {
        fill(dst, {r.x, r.y + i, 2, 1}, c);
        fill(dst, {r.x + r.w - 2, r.y + i, 2, 1}, c);
      }
    }
  }

  if (!o.tooltip.empty()) {
    TTF_Font* font = a.font({8, false});
    if (font) {
      int tw = 0, th = 0;
      TTF_SizeUTF8(font, o.tooltip.c_str(), &tw, &th);
      PxRect box{o.pointerX, o.pointerY + 21, tw + 8, th + 4};
      box.x = std::clamp(box.x, 0, std::max(0, dst->w - box.w));
      if (box.y + box.h > dst->h) box.y = o.pointerY - box.h - 4;
      fill(dst, box, {255, 255, 225});
      frame(dst, box, colors::black, colors::black);
      drawText(dst, font, o.tooltip, {box.x, box.y, box.w + 100, box.h}, colors::black, Align::Left, 4, 2);
    }
  }
}

}  // namespace plat::sdl
