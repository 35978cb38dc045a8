/*
 * Forwards each painting call to the page's Pom object through the EM_JS bridges above, shifting
 * coordinates by the canvas origin. Line heights and ascents come from a fixed metrics table so
 * lines sit at whole pixels, while text widths are measured by the page. beginSmall swaps in a w x
 * h canvas at origin 0 and saves the outer size and origin, which endSmall restores before handing
 * the small image to the page. The first time a picture is painted, the callback set by fetchAhead
 * is asked which pictures to prefetch.
 */
#include "platform/web/canvas.h"

#include <emscripten.h>

#include <cmath>
#include <unordered_set>
#include <utility>

// The page's half of painting is Pom in web/page.js.
EM_JS(void, pom_clip, (int x, int y, int w, int h), { Pom.clip(x, y, w, h); });
EM_JS(void, pom_fill, (int x, int y, int w, int h, int r, int g, int b), { Pom.fill(x, y, w, h, r, g, b); });
EM_JS(void, pom_picture, (const char* file, int x, int y), { Pom.picture(UTF8ToString(file), x, y); });
EM_JS(void, pom_text, (const char* line, int px, int bold, int ascent, int x, int y, int w, int h, int rgb, int back),
      { Pom.text(UTF8ToString(line), px, bold, ascent, x, y, w, h, rgb, back); });
EM_JS(int, pom_text_width, (const char* line, int px, int bold), {
  return Pom.textWidth(UTF8ToString(line), px, bold);
});
EM_JS(int, pom_begin_small, (const char* key, int w, int h), { return Pom.beginSmall(UTF8ToString(key), w, h); });
EM_JS(void, pom_end_small, (const char* key, int fx, int fy, int fw, int fh, int x, int y, int w, int h),
      { Pom.endSmall(UTF8ToString(key), fx, fy, fw, fh, x, y, w, h); });
EM_JS(void, pom_begin_frame, (), { Pom.beginFrame(); });
EM_JS(int, pom_present, (), { return Pom.present(); });
EM_JS(void, pom_fetch_ahead, (const char* file), { Pom.fetchAhead(UTF8ToString(file)); });

namespace plat::web {

namespace {

// Line height, distance between lines and ascent of Liberation Sans (the
// same for bold and regular) as SDL_ttf has them at each pixel size the game
// uses: the browser's own font metrics are fractional and would move lines.
struct Metrics {
  int px, height, lineSkip, ascent;
};
// Fields in order are px, height, lineSkip and ascent; at 16 px, lines are 18 high and start 19
// apart.
constexpr Metrics kMetrics[] = {{11, 13, 13, 10}, {13, 15, 15, 12}, {16, 18, 19, 15}, {32, 36, 37, 29}};

// Sizes missing from the table are scaled instead: 20 px gives height and lineSkip lround(23.0)=23
// and ascent lround(18.1)=18.
Metrics metrics(const Font& f) {
  int px = f.pixels();
  for (const Metrics& m : kMetrics)
    if (m.px == px) return m;
  // Sizes the game does not use: Liberation Sans' proportions.
  return {px, int(std::lround(px * 1.15)), int(std::lround(px * 1.15)), int(std::lround(px * 0.905))};
}

// Packs the channels as 0xRRGGBB, so (255,128,0) becomes 16744448.
int packed(Color c) { return (c.r << 16) | (c.g << 8) | c.b; }

std::function<std::vector<std::string>(const std::string&)> ahead;
// Shared by every WebCanvas instance, so each file triggers prefetching only once for the page's
// lifetime.
std::unordered_set<std::string> painted;  // each picture once, the first time it is painted

}  // namespace

void WebCanvas::clip(const PxRect& r) {
  // The clip is kept within the canvas before the origin is added, and negative sizes are sent as
  // zero.
  PxRect in = r.intersect({0, 0, w_, h_});
  pom_clip(in.x + ox_, in.y + oy_, std::max(0, in.w), std::max(0, in.h));
}

void WebCanvas::fill(const PxRect& r, Color c) { pom_fill(r.x + ox_, r.y + oy_, r.w, r.h, c.r, c.g, c.b); }

void WebCanvas::picture(const std::string& file, int x, int y) {
  pom_picture(file.c_str(), x + ox_, y + oy_);
  // While no callback is set, nothing is recorded, so pictures painted before fetchAhead still
  // trigger prefetching later.
  if (ahead && painted.insert(file).second)
    for (const std::string& next : ahead(file)) pom_fetch_ahead(next.c_str());
}

void WebCanvas::text(const std::string& line, const Font& f, int x, int y, Color c, std::optional<Color> back) {
  if (line.empty()) return;
  Metrics m = metrics(f);
  // The width comes from textWidth so the background box matches the measured text; -1 means no
  // background.
  pom_text(line.c_str(), m.px, f.bold, m.ascent, x + ox_, y + oy_, textWidth(f, line), m.height, packed(c),
           back ? packed(*back) : -1);
}

int WebCanvas::textWidth(const Font& f, const std::string& line) {
  return line.empty() ? 0 : pom_text_width(line.c_str(), f.pixels(), f.bold);
}

int WebCanvas::textHeight(const Font& f) { return metrics(f).height; }

int WebCanvas::lineSkip(const Font& f) { return metrics(f).lineSkip; }

bool WebCanvas::beginSmall(const std::string& key, int w, int h) {
  // Nesting is refused, as is a page refusal; either way the canvas state stays unchanged.
  if (small_ || !pom_begin_small(key.c_str(), w, h)) return false;
  small_ = true;
  outer_[0] = w_, outer_[1] = h_, outer_[2] = ox_, outer_[3] = oy_;
  w_ = w, h_ = h, ox_ = oy_ = 0;
  return true;
}

void WebCanvas::endSmall(const std::string& key, const PxRect& from, const PxRect& into) {
  if (small_) {
    small_ = false;
    w_ = outer_[0], h_ = outer_[1], ox_ = outer_[2], oy_ = outer_[3];
  }
  // Runs after the outer origin is restored, so `into` is placed in outer coordinates.
  pom_end_small(key.c_str(), from.x, from.y, from.w, from.h, into.x + ox_, into.y + oy_, into.w, into.h);
}

void fetchAhead(std::function<std::vector<std::string>(const std::string& picture)> picturesAhead) {
  ahead = std::move(picturesAhead);
}

void beginFrame() { pom_begin_frame(); }

bool present() { return pom_present() != 0; }


}  // namespace plat::web
