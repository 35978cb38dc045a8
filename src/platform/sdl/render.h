// The SDL side of painting: a Canvas on an SDL surface, with the game's
// pictures and fonts. The front end and the script runner's screenshots draw
// through it, so both show the same pixels.
#pragma once

#include <SDL.h>

#include "platform/paint.h"
#include "platform/sdl/assets.h"

namespace plat::sdl {

class SurfaceCanvas : public Canvas {
 public:
  SurfaceCanvas(SDL_Surface* dst, Assets& assets) : dst_(dst), assets_(assets) {}
  int width() const override { return dst_->w; }
  int height() const override { return dst_->h; }
  void clip(const PxRect& r) override;
  void fill(const PxRect& r, Color c) override;
  void picture(const std::string& file, int x, int y) override;
  void text(const std::string& line, const Font& f, int x, int y, Color c, std::optional<Color> back) override;
  bool hasFont(const Font& f) override { return assets_.font(f) != nullptr; }
  int textWidth(const Font& f, const std::string& line) override;
  int textHeight(const Font& f) override;
  int lineSkip(const Font& f) override;
  bool beginSmall(const std::string& key, int w, int h) override;
  void endSmall(const std::string& key, const PxRect& from, const PxRect& into) override;

 private:
  SDL_Surface* dst_;
  SDL_Surface* outer_ = nullptr;  // the surface beneath while painting small
  Assets& assets_;
};

// The form with everything on it, into a 32-bit surface of its size.
void render(SDL_Surface* dst, Form& f, Assets& assets, const Overlay& overlay);

}  // namespace plat::sdl
