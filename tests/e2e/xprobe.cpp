// xprobe: what the window test and the benchmark need from the X server that
// xdotool cannot give.
//   xprobe cursor DIR   the picture file in DIR (cursor_*.png) that the pointer
//                       shows now, read back with XFixesGetCursorImage;
//                       "arrow" for another cursor whose hot spot lies at its
//                       top left (the standard arrow), "other" for the rest
//                       (such as the X server's own cross, hot in its middle)
//   xprobe click        presses and releases the left button where the pointer
//                       is (XTest); prints the wall-clock ms just before the press
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Share of pixels on which the cursor and the picture agree: same coverage
// (alpha at least half) and, where covered, the same colour give or take a
// little. The hot spot must be the picture's centre, as the game sets it.
double agreement(const XFixesCursorImage& cur, SDL_Surface* pic) {
  if (cur.width != pic->w || cur.height != pic->h) return 0;
  if (cur.xhot != pic->w / 2 || cur.yhot != pic->h / 2) return 0;
  long same = 0;
  for (int y = 0; y < pic->h; ++y)
    for (int x = 0; x < pic->w; ++x) {
      auto want = static_cast<const Uint32*>(pic->pixels)[y * pic->pitch / 4 + x];
      auto got = static_cast<Uint32>(cur.pixels[y * cur.width + x]);
      bool wantOn = (want >> 24) >= 128, gotOn = (got >> 24) >= 128;
      bool ok = wantOn == gotOn;
      for (int shift = 0; ok && wantOn && shift < 24; shift += 8)
        ok = std::abs(static_cast<int>((want >> shift) & 255) - static_cast<int>((got >> shift) & 255)) <= 24;
      same += ok;
    }
  return static_cast<double>(same) / (pic->w * pic->h);
}

int cursor(Display* dpy, const std::filesystem::path& dir) {
  XFixesCursorImage* cur = XFixesGetCursorImage(dpy);
  if (!cur) {
    std::fprintf(stderr, "xprobe: no cursor image\n");
    return 1;
  }
  std::string best = "other";
  double bestScore = 0.98;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.rfind("cursor_", 0) == 0 && e.path().extension() == ".png") files.push_back(e.path());
  }
  for (const auto& path : files) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) continue;
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!pic) continue;
    double score = agreement(*cur, pic);
    SDL_FreeSurface(pic);
    if (score > bestScore) best = path.filename().string(), bestScore = score;
  }
  if (best == "other" && cur->xhot < cur->width / 3 && cur->yhot < cur->height / 3) best = "arrow";
  std::printf("%s\n", best.c_str());
  XFree(cur);
  return 0;
}

int click(Display* dpy) {
  int ev, err, major, minor;
  if (!XTestQueryExtension(dpy, &ev, &err, &major, &minor)) {
    std::fprintf(stderr, "xprobe: no XTest extension\n");
    return 1;
  }
  XSync(dpy, False);
  auto now = std::chrono::system_clock::now().time_since_epoch();
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XSync(dpy, False);
  std::printf("%.3f\n", std::chrono::duration<double, std::milli>(now).count());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "";
  if (!(cmd == "cursor" && argc == 3) && !(cmd == "click" && argc == 2)) {
    std::fprintf(stderr, "usage: xprobe cursor DIR | xprobe click\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "xprobe: cannot open display\n");
    return 1;
  }
  int rc = cmd == "cursor" ? cursor(dpy, argv[2]) : click(dpy);
  XCloseDisplay(dpy);
  return rc;
}
