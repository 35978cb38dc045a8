// xprobe: what the window test and the benchmark need from the X server that
// xdotool cannot give.
//   xprobe cursor DIR   the picture file in DIR (cursor_*.png) that the pointer
//                       shows now, read back with XFixesGetCursorImage;
//                       "arrow" for another cursor whose hot spot lies at its
//                       top left (the standard arrow), "other" for the rest
//                       (such as the X server's own cross, hot in its middle)
//   xprobe click        presses and releases the left button where the pointer
//                       is (XTest); prints the wall-clock ms just before the press
//   xprobe iconify ID MS   minimises window ID as a window manager does (asks
//                       the one running, else does its work: WM_STATE iconic,
//                       _NET_WM_STATE_HIDDEN, the window unmapped), then
//                       watches it for MS ms: prints "unmapped" if it stayed
//                       so, else "mapped again after N ms" and fails
//   xprobe restore ID   maps the minimised window back as a window manager
//                       does and waits (2 s at most) until it is viewable
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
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

bool windowManager(Display* dpy) {
  Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True), type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  bool yes = check != None &&
             XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &n,
                                &after, &data) == Success &&
             n == 1;
  if (data) XFree(data);
  return yes;
}

bool viewable(Display* dpy, Window w) {
  XWindowAttributes a;
  return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

// What a window manager records of a minimised window (or of one restored).
void markIconic(Display* dpy, Window w, bool iconic) {
  Atom wmState = XInternAtom(dpy, "WM_STATE", False);
  long state[2] = {iconic ? IconicState : NormalState, None};
  XChangeProperty(dpy, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<unsigned char*>(state), 2);
  Atom netState = XInternAtom(dpy, "_NET_WM_STATE", False);
  Atom hidden = XInternAtom(dpy, "_NET_WM_STATE_HIDDEN", False);
  if (iconic) {
    XChangeProperty(dpy, w, netState, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&hidden), 1);
    return;
  }
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  std::vector<Atom> kept;
  if (XGetWindowProperty(dpy, w, netState, 0, 64, False, XA_ATOM, &type, &format, &n, &after, &data) == Success &&
      data) {
    for (unsigned long i = 0; i < n; ++i)
      if (Atom a = reinterpret_cast<Atom*>(data)[i]; a != hidden) kept.push_back(a);
    XFree(data);
  }
  XChangeProperty(dpy, w, netState, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(kept.data()),
                  int(kept.size()));
}

int iconify(Display* dpy, Window w, int ms) {
  if (windowManager(dpy)) {
    XIconifyWindow(dpy, w, DefaultScreen(dpy));
  } else {
    markIconic(dpy, w, true);
    XUnmapWindow(dpy, w);
  }
  XSync(dpy, False);
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
  // A window manager takes a moment to unmap it.
  while (viewable(dpy, w) && elapsed() < 1000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (viewable(dpy, w)) {
    std::printf("still mapped (never minimised, or mapped again at once)\n");
    return 1;
  }
  start = std::chrono::steady_clock::now();
  while (elapsed() < ms) {
    if (viewable(dpy, w)) {
      std::printf("mapped again after %d ms\n", elapsed());
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::printf("unmapped\n");
  return 0;
}

int restore(Display* dpy, Window w) {
  if (!windowManager(dpy)) markIconic(dpy, w, false);
  XMapRaised(dpy, w);
  XSync(dpy, False);
  for (int i = 0; i < 200 && !viewable(dpy, w); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!viewable(dpy, w)) {
    std::fprintf(stderr, "xprobe: window %lu did not come back\n", w);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "";
  if (!(cmd == "cursor" && argc == 3) && !(cmd == "click" && argc == 2) && !(cmd == "iconify" && argc == 4) &&
      !(cmd == "restore" && argc == 3)) {
    std::fprintf(stderr, "usage: xprobe cursor DIR | xprobe click | xprobe iconify ID MS | xprobe restore ID\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "xprobe: cannot open display\n");
    return 1;
  }
  int rc = 0;
  if (cmd == "cursor") rc = cursor(dpy, argv[2]);
  else if (cmd == "click") rc = click(dpy);
  else if (cmd == "iconify") rc = iconify(dpy, std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]));
  else rc = restore(dpy, std::strtoul(argv[2], nullptr, 0));
  XCloseDisplay(dpy);
  return rc;
}
