#include "platform/offscreen.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace plat {

namespace {

// A colour of its own for each picture, so that pictures differ on the canvas.
Color colourOf(const std::string& file) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char ch : file) h = (h ^ ch) * 16777619u;
  return {std::uint8_t(h), std::uint8_t(h >> 8), std::uint8_t(h >> 16)};
}

bool continuation(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

// The largest small picture painted at all, in pixels a side.
constexpr int kLargestSmall = 4096;
// Small pictures kept before the oldest are forgotten.
constexpr size_t kKeptSmalls = 32;

}  // namespace

void OffscreenCanvas::Surface::reset(int width, int height) {
  w = std::max(0, width);
  h = std::max(0, height);
  px.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  clip = {0, 0, w, h};
}

OffscreenCanvas::OffscreenCanvas(int w, int h) { main_.reset(w, h); }

void OffscreenCanvas::resize(int w, int h) {
  inSmall_ = false;
  main_.reset(w, h);
}

Color OffscreenCanvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= main_.w || y >= main_.h) return {};
  std::uint32_t p = main_.px[static_cast<size_t>(y) * static_cast<size_t>(main_.w) + static_cast<size_t>(x)];
  return {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16)};
}

std::pair<int, int> OffscreenCanvas::pictureSize(const std::string& file) const {
  auto it = sizes_.find(file);
  return it != sizes_.end() ? it->second : std::pair(kUnlistedPicture, kUnlistedPicture);
}

int OffscreenCanvas::advance(const Font& f) { return std::max(1, (f.pixels() * 3 + 2) / 5 + (f.bold ? 1 : 0)); }

void OffscreenCanvas::clip(const PxRect& r) {
  Surface& s = target();
  s.clip = r.intersect({0, 0, s.w, s.h});
}

void OffscreenCanvas::fill(const PxRect& r, Color c) {
  Surface& s = target();
  PxRect in = r.intersect(s.clip);
  if (in.empty()) return;
  const size_t w = static_cast<size_t>(in.w), stride = static_cast<size_t>(s.w);
  const std::uint32_t p = pack(c);
  std::uint32_t* first = s.px.data() + static_cast<size_t>(in.y) * stride + static_cast<size_t>(in.x);
  if (w <= 32) {  // narrow: a frame's edge, a glyph, a step of a gradient
    for (int y = 0; y < in.h; ++y) std::fill_n(first + static_cast<size_t>(y) * stride, w, p);
    return;
  }
  // Wide: the first row doubling what is done, the others copied from it
  // (the library's copy is many times quicker than a loop here).
  first[0] = p;
  for (size_t done = 1; done < w; done *= 2) std::memcpy(first + done, first, std::min(done, w - done) * 4);
  for (int y = 1; y < in.h; ++y) std::memcpy(first + static_cast<size_t>(y) * stride, first, w * 4);
}

void OffscreenCanvas::picture(const std::string& file, int x, int y) {
  auto [w, h] = pictureSize(file);
  fill({x, y, w, h}, colourOf(file));
}

void OffscreenCanvas::text(const std::string& line, const Font& f, int x, int y, Color c, std::optional<Color> back) {
  if (!fonts_) return;
  if (back) fill({x, y, textWidth(f, line), textHeight(f)}, *back);
  int adv = advance(f), top = y + (textHeight(f) - f.pixels()) / 2;
  int gx = x;
  for (size_t i = 0; i < line.size(); ++i) {
    if (continuation(line[i])) continue;
    if (line[i] != ' ') fill({gx, top, std::max(1, adv - 1), f.pixels()}, c);
    gx += adv;
  }
}

int OffscreenCanvas::textWidth(const Font& f, const std::string& line) {
  int glyphs = 0;
  for (char ch : line) glyphs += !continuation(ch);
  return glyphs * advance(f);
}

int OffscreenCanvas::textHeight(const Font& f) { return f.pixels() + (f.pixels() + 3) / 4; }

int OffscreenCanvas::lineSkip(const Font& f) { return textHeight(f) + 1; }

bool OffscreenCanvas::beginSmall(const std::string& key, int w, int h) {
  if (inSmall_ || kept_.count(key) || w <= 0 || h <= 0 || w > kLargestSmall || h > kLargestSmall) return false;
  small_.reset(w, h);
  inSmall_ = true;
  return true;
}

void OffscreenCanvas::endSmall(const std::string& key, const PxRect& from, const PxRect& into) {
  if (inSmall_) {
    // Each pixel of `into` takes the pixel of `from` it falls on; what lies
    // outside the painting is black.
    Surface scaled;
    scaled.reset(std::clamp(into.w, 0, kLargestSmall), std::clamp(into.h, 0, kLargestSmall));
    for (int y = 0; y < scaled.h; ++y)
      for (int x = 0; x < scaled.w; ++x) {
        long sx = from.x + long(x) * std::max(0, from.w) / scaled.w;
        long sy = from.y + long(y) * std::max(0, from.h) / scaled.h;
        if (sx >= 0 && sy >= 0 && sx < small_.w && sy < small_.h)
          scaled.px[static_cast<size_t>(y) * scaled.w + x] = small_.px[static_cast<size_t>(sy) * small_.w + sx];
      }
    inSmall_ = false;
    if (kept_.size() >= kKeptSmalls) kept_.clear();
    kept_[key] = std::move(scaled);
  }
  auto it = kept_.find(key);
  if (it == kept_.end()) return;
  const Surface& k = it->second;
  PxRect in = PxRect{into.x, into.y, k.w, k.h}.intersect(main_.clip);
  for (int y = in.y; y < in.y + in.h; ++y)
    for (int x = in.x; x < in.x + in.w; ++x)
      main_.px[static_cast<size_t>(y) * main_.w + x] = k.px[static_cast<size_t>(y - into.y) * k.w + (x - into.x)];
}


}  // namespace plat
