/*
 * Draws onto an SDL surface through Assets: fills, pictures, UTF-8 text via SDL_ttf, and shrunk
 * copies kept by key. beginSmall and endSmall go as a pair: beginSmall sends drawing to a
 * temporary full-size surface, and endSmall restores the destination, shrinks that surface into a
 * new one for Assets to keep, then blits the kept copy. render paints one form through such a
 * canvas.
 */
#include "platform/sdl/render.h"

#include "platform/sdl/scaling.h"

namespace plat::sdl {

void SurfaceCanvas::clip(const PxRect& r) {
  SDL_Rect sr{r.x, r.y, r.w, r.h};
  SDL_SetClipRect(dst_, &sr);
}

void SurfaceCanvas::fill(const PxRect& r, Color c) {
  SDL_Rect sr{r.x, r.y, r.w, r.h};
  SDL_FillRect(dst_, &sr, SDL_MapRGB(dst_->format, c.r, c.g, c.b));
}

void SurfaceCanvas::picture(const std::string& file, int x, int y) {
  if (SDL_Surface* pic = assets_.picture(file)) {
    SDL_Rect to{x, y, pic->w, pic->h};
    SDL_BlitSurface(pic, nullptr, dst_, &to);
  }
}

void SurfaceCanvas::text(const std::string& line, const Font& f, int x, int y, Color c, std::optional<Color> back) {
  TTF_Font* font = assets_.font(f);
  if (!font || line.empty()) return;
  SDL_Color fg{c.r, c.g, c.b, 255};
  // With a back colour the text is drawn opaque on it; without one it is blended with alpha over
  // what is there.
  SDL_Surface* s = back ? TTF_RenderUTF8_Shaded(font, line.c_str(), fg, {back->r, back->g, back->b, 255})
                        : TTF_RenderUTF8_Blended(font, line.c_str(), fg);
  if (!s) return;
  SDL_Rect to{x, y, s->w, s->h};
  SDL_BlitSurface(s, nullptr, dst_, &to);
  SDL_FreeSurface(s);
}

int SurfaceCanvas::textWidth(const Font& f, const std::string& line) {
  int w = 0, h = 0;
  if (TTF_Font* font = assets_.font(f)) TTF_SizeUTF8(font, line.c_str(), &w, &h);
  return w;
}

int SurfaceCanvas::textHeight(const Font& f) {
  TTF_Font* font = assets_.font(f);
  return font ? TTF_FontHeight(font) : 0;
}

int SurfaceCanvas::lineSkip(const Font& f) {
  TTF_Font* font = assets_.font(f);
  return font ? TTF_FontLineSkip(font) : 0;
}

bool SurfaceCanvas::beginSmall(const std::string& key, int w, int h) {
  // False when a copy is already kept or one is being drawn, so the caller skips drawing and
  // endSmall only blits the kept copy.
  if (assets_.small(key) || outer_) return false;
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, dst_->format->format);
  if (!big) return false;
  outer_ = dst_;
  dst_ = big;
  return true;
}

void SurfaceCanvas::endSmall(const std::string& key, const PxRect& from, const PxRect& into) {
  if (outer_) {
    SDL_Surface* big = dst_;
    dst_ = outer_;
    outer_ = nullptr;
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, into.w, into.h, 32, big->format->format);
    // Only 4-byte pixels are shrunk; otherwise nothing is kept and nothing is drawn below.
    if (small && big->format->BytesPerPixel == 4) {
      shrink(big, from, small);
      assets_.keepSmall(key, small);
    } else if (small) {
      SDL_FreeSurface(small);
    }
    SDL_FreeSurface(big);
  }
  if (SDL_Surface* small = assets_.small(key)) {
    SDL_Rect to{into.x, into.y, small->w, small->h};
    SDL_BlitSurface(small, nullptr, dst_, &to);
  }
}

void render(SDL_Surface* dst, Form& f, Assets& assets, const Overlay& overlay) {
  // The Painting lives for the whole paint call.
  Assets::Painting painting(assets, &f);
  SurfaceCanvas canvas(dst, assets);
  paint(canvas, f, overlay);
}

}  // namespace plat::sdl
