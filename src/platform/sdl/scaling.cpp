/*
 * Fits the game's fixed-size frame to screens and windows: it picks window scales, centres
 * windows, places the frame in a window with its aspect kept, and maps window points back to frame
 * pixels. present() paints the frame at that placement with black bands around it. Depending on
 * the scale, it uses a plain blit, pixel repetition or fixed-point bilinear filtering. shrink()
 * averages boxes of pixels into a smaller copy. The pixel loops read and write 32-bit pixels row
 * by row through the surface pitch, so they rely on both surfaces sharing one 4-byte format, which
 * present() checks before using them.
 */
#include "platform/sdl/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace plat::sdl {

double fitScale(int w, int h, int areaW, int areaH) {
  if (w <= 0 || h <= 0 || areaW <= 0 || areaH <= 0) return 1;
  // Integer division counts the whole times the window fits: 800 x 600 on 1920 x 1040 gives min(2,
  // 1) = 1, while on 640 x 480 it gives 0 and the fraction 0.8 follows.
  int whole = std::min(areaW / w, areaH / h);
  if (whole >= 1) return whole;
  return std::min(double(areaW) / w, double(areaH) / h);
}

double scaleThatFits(double wanted, int w, int h, int areaW, int areaH) {
  if (w <= 0 || h <= 0 || areaW <= 0 || areaH <= 0) return wanted;
  // Rounded sizes are compared, as a window built at that scale would have them.
  auto fits = [&](double s) { return std::lround(w * s) <= areaW && std::lround(h * s) <= areaH; };
  if (fits(wanted)) return wanted;
  // Starts at the first quarter strictly below `wanted`: 2 tries 1.75 (1400 x 1050, too tall for
  // 1040), then 1.5 (1200 x 900) fits; 1.3 starts at 1.25. Quarters are exact in binary, so the
  // steps do not drift.
  for (double s = std::ceil(wanted * 4) / 4 - 0.25; s >= 0.25; s -= 0.25)
    if (fits(s)) return s;
  return std::min(double(areaW) / w, double(areaH) / h);
}

SDL_Point centredOn(const SDL_Rect& area, int w, int h) {
  // Clamping at zero keeps the top left on the area when the window is larger than it.
  return {area.x + std::max(0, (area.w - w) / 2), area.y + std::max(0, (area.h - h) / 2)};
}

SDL_Point centredOnScreen(int w, int h, int display) {
  SDL_Rect area;
  // A nonzero result means SDL could not give the bounds.
  if (SDL_GetDisplayUsableBounds(std::max(0, display), &area) != 0)
    return {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED)};
  return centredOn(area, w, h);
}

PxRect placeFrame(int frameW, int frameH, int winW, int winH) {
  // The smaller ratio wins so the frame fits both ways: 800 x 600 in 1920 x 1080 gives 1.8, a 1440
  // x 1080 frame at (240, 0).
  double s = std::min(double(winW) / frameW, double(winH) / frameH);
  int w = std::min(winW, int(std::lround(frameW * s)));
  int h = std::min(winH, int(std::lround(frameH * s)));
  // At least one pixel each way, so toFrame never divides by zero.
  return {(winW - w) / 2, (winH - h) / 2, std::max(1, w), std::max(1, h)};
}

void toFrame(const PxRect& at, int frameW, int frameH, int wx, int wy, int& fx, int& fy) {
  auto map = [](int v, int origin, int size, int frame) {
    // The product is taken in 64 bits and negatives round down, not toward zero, so points left of
    // or above the frame map below 0: with at.x 240, width 1440 and frame width 800, window x 239
    // gives -1 and 1679 gives 799.
    long long d = static_cast<long long>(v - origin) * frame;
    return static_cast<int>(d >= 0 ? d / size : -((-d + size - 1) / size));
  };
  fx = map(wx, at.x, at.w, frameW);
  fy = map(wy, at.y, at.h, frameH);
}

namespace {

std::uint32_t* row(SDL_Surface* s, int y) {
  // The pitch is in bytes and may exceed w * 4, so a row is found in bytes before being read as
  // pixels.
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
}

void blackAround(SDL_Surface* dst, const PxRect& at) {
  const std::uint32_t black = SDL_MapRGB(dst->format, 0, 0, 0);
  // Top, bottom, left and right of `at`; a band with no area, where the frame touches or passes an
  // edge, is skipped.
  SDL_Rect bands[] = {{0, 0, dst->w, at.y},
                      {0, at.y + at.h, dst->w, dst->h - at.y - at.h},
                      {0, at.y, at.x, at.h},
                      {at.x + at.w, at.y, dst->w - at.x - at.w, at.h}};
  // Clearing the clip lets the bands be filled wherever they lie.
  SDL_SetClipRect(dst, nullptr);
  for (SDL_Rect& b : bands)
    if (b.w > 0 && b.h > 0) SDL_FillRect(dst, &b, black);
}

// Each pixel k x k times.
void repeat(SDL_Surface* src, SDL_Surface* dst, const PxRect& at, int k) {
  for (int y = 0; y < src->h; ++y) {
    const std::uint32_t* in = row(src, y);
    // Each source row is widened once into the first of its k output rows, then copied to the k -
    // 1 below; this needs at.w to be exactly k * src->w, as present() checks.
    std::uint32_t* out = row(dst, at.y + y * k) + at.x;
    for (int x = 0; x < src->w; ++x)
      for (int i = 0; i < k; ++i) *out++ = in[x];
    for (int i = 1; i < k; ++i)
      std::memcpy(row(dst, at.y + y * k + i) + at.x, row(dst, at.y + y * k) + at.x, size_t(at.w) * 4);
  }
}

// Bilinear filtering, each of the four bytes of a pixel on its own, in fixed
// point (8 bits of weight).
void bilinear(SDL_Surface* src, SDL_Surface* dst, const PxRect& at) {
  struct Tap {
    int i0, i1, w1;  // source indices and the weight of the second (0..256)
  };
  auto taps = [](int outN, int inN) {
    std::vector<Tap> t(static_cast<size_t>(outN));
    for (int o = 0; o < outN; ++o) {
      // Output pixel centres map to source pixel centres, clamped at the edges: for 800 to 1200
      // pixels, output 0 lands at -0.17 (clamped to 0, weight 0) and output 1 at 0.5, half of
      // source 0 and half of source 1.
      double pos = (o + 0.5) * inN / outN - 0.5;
      pos = std::clamp(pos, 0.0, double(inN - 1));
      int i0 = int(pos);
      int i1 = std::min(i0 + 1, inN - 1);
      t[size_t(o)] = {i0, i1, int(std::lround((pos - i0) * 256))};
    }
    return t;
  };
  const std::vector<Tap> xs = taps(at.w, src->w), ys = taps(at.h, src->h);
  auto mix = [](std::uint32_t a, std::uint32_t b, int w) {
    // Two bytes are blended at once in 16-bit lanes; weights summing to 256 keep each lane at most
    // 255 x 256, so nothing carries into the next byte. The second pair is shifted down first and
    // not shifted back, since each product's high byte already sits in its byte's place.
    std::uint32_t rb = ((a & 0xFF00FF) * std::uint32_t(256 - w) + (b & 0xFF00FF) * std::uint32_t(w)) >> 8;
    std::uint32_t ag = (((a >> 8) & 0xFF00FF) * std::uint32_t(256 - w) + ((b >> 8) & 0xFF00FF) * std::uint32_t(w));
    return (rb & 0xFF00FF) | (ag & 0xFF00FF00);
  };
  for (int y = 0; y < at.h; ++y) {
    const Tap& ty = ys[size_t(y)];
    const std::uint32_t* r0 = row(src, ty.i0);
    const std::uint32_t* r1 = row(src, ty.i1);
    std::uint32_t* out = row(dst, at.y + y) + at.x;
    for (int x = 0; x < at.w; ++x) {
      const Tap& tx = xs[size_t(x)];
      // Blends along each of the two rows first, then between them by the vertical weight.
      out[x] = mix(mix(r0[tx.i0], r0[tx.i1], tx.w1), mix(r1[tx.i0], r1[tx.i1], tx.w1), ty.w1);
    }
  }
}

}  // namespace

void present(SDL_Surface* frame, SDL_Surface* dst, const PxRect& at) {
  // The black bands go down first; the frame is then drawn over its own rectangle.
  blackAround(dst, at);
  SDL_Rect to{at.x, at.y, at.w, at.h};
  if (at.w == frame->w && at.h == frame->h) {
    SDL_BlitSurface(frame, nullptr, dst, &to);
    return;
  }
  // The hand-written loops run only where they can access 32-bit pixels directly and the whole
  // target lies inside dst.
  bool same = frame->format->format == dst->format->format && dst->format->BytesPerPixel == 4 &&
              at.x >= 0 && at.y >= 0 && at.x + at.w <= dst->w && at.y + at.h <= dst->h;
  if (!same) {
    SDL_BlitScaled(frame, nullptr, dst, &to);
    return;
  }
  if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
  // Repetition needs the same whole factor both ways; anything else, including a shrink (k of 0),
  // is filtered bilinearly.
  int k = at.w / frame->w;
  if (k >= 1 && at.w == k * frame->w && at.h == k * frame->h)
    repeat(frame, dst, at, k);
  else
    bilinear(frame, dst, at);
  if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

void shrink(SDL_Surface* src, const PxRect& from, SDL_Surface* dst) {
  if (from.w <= 0 || from.h <= 0 || dst->w <= 0 || dst->h <= 0) return;
  for (int y = 0; y < dst->h; ++y) {
    // Each output pixel averages the source box it covers, at least one pixel each way: 600 rows
    // into 150 gives rows 0 to 3 for output row 0.
    int y0 = from.y + y * from.h / dst->h, y1 = std::max(y0 + 1, from.y + (y + 1) * from.h / dst->h);
    std::uint32_t* out = row(dst, y);
    for (int x = 0; x < dst->w; ++x) {
      int x0 = from.x + x * from.w / dst->w, x1 = std::max(x0 + 1, from.x + (x + 1) * from.w / dst->w);
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint32_t* in = row(src, sy);
        for (int sx = x0; sx < x1; ++sx)
          for (int b = 0; b < 4; ++b) sum[b] += (in[sx] >> (8 * b)) & 0xFF;
      }
      std::uint32_t n = std::uint32_t((y1 - y0) * (x1 - x0)), px = 0;
      // Adding n / 2 rounds each byte's average to the nearest value.
      for (int b = 0; b < 4; ++b) px |= ((sum[b] + n / 2) / n) << (8 * b);
      out[x] = px;
    }
  }
}

}  // namespace plat::sdl
