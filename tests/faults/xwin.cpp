// xwin: what the fault tests need from the X server that xdotool does not do.
//   xwin find TITLE [PID]
//                     the ids of the shown top-level windows titled exactly
//                     TITLE (_NET_WM_NAME or WM_NAME, whatever their type:
//                     SDL's message box titles are not found by xdotool),
//                     of process PID only if given (_NET_WM_PID)
//   xwin close ID     asks the window to close the way a window manager does
//                     for its close button: a WM_DELETE_WINDOW message, sent
//                     only if the window takes part in that protocol (a
//                     window manager would kill one that does not)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string property(Display* d, Window w, const char* name) {
  Atom prop = XInternAtom(d, name, False), type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(d, w, prop, 0, 1024, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
          Success &&
      data) {
    if (format == 8) out.assign(reinterpret_cast<char*>(data), n);
    XFree(data);
  }
  return out;
}

long pidOf(Display* d, Window w) {
  Atom prop = XInternAtom(d, "_NET_WM_PID", False), type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(d, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
      data) {
    if (format == 32 && n == 1) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

int find(Display* d, const char* title, long pid) {
  Window root = DefaultRootWindow(d), parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, root, &root, &parent, &kids, &n)) return 1;
  int found = 0;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable) continue;
    std::string name = property(d, kids[i], "_NET_WM_NAME");
    if (name.empty()) name = property(d, kids[i], "WM_NAME");
    if (name == title && (pid < 0 || pidOf(d, kids[i]) == pid)) std::printf("%lu\n", kids[i]), ++found;
  }
  if (kids) XFree(kids);
  return found ? 0 : 1;
}

int close(Display* d, Window w) {
  Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Atom* list = nullptr;
  int n = 0;
  bool takes = false;
  if (XGetWMProtocols(d, w, &list, &n)) {
    for (int i = 0; i < n; ++i) takes |= list[i] == del;
    XFree(list);
  }
  if (!takes) {
    std::fprintf(stderr, "xwin: window %lu does not take WM_DELETE_WINDOW\n", w);
    return 1;
  }
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = protocols;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(del);
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &ev);
  XSync(d, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool find4 = argc == 4 && std::strcmp(argv[1], "find") == 0;
  if ((argc != 3 && !find4) || (std::strcmp(argv[1], "find") != 0 && std::strcmp(argv[1], "close") != 0)) {
    std::fprintf(stderr, "usage: xwin find TITLE [PID] | xwin close ID\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "xwin: cannot open the display\n");
    return 2;
  }
  int rc = std::strcmp(argv[1], "find") == 0 ? find(d, argv[2], find4 ? std::atol(argv[3]) : -1)
                                             : close(d, std::strtoul(argv[2], nullptr, 0));
  XCloseDisplay(d);
  return rc;
}
