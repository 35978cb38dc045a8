// xwin: what the fault tests need from the X server that xdotool does not do.
//   xwin find TITLE KIND [PID]
//                     the ids of the shown top-level windows titled exactly
//                     TITLE (_NET_WM_NAME or WM_NAME, whatever their type:
//                     SDL's message box titles are not found by xdotool),
//                     of KIND: "form" (a normal window), "box" (a dialog) or
//                     "any", of process PID only if given (_NET_WM_PID)
//   xwin workarea X Y W H | none
//                     sets (or removes) the root window's _NET_WORKAREA, the
//                     usable area a desktop's task bars leave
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

bool isDialog(Display* d, Window w) {
  Atom prop = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), type;
  Atom dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  bool yes = false;
  if (XGetWindowProperty(d, w, prop, 0, 16, False, XA_ATOM, &type, &format, &n, &after, &data) == Success && data) {
    for (unsigned long i = 0; i < n; ++i) yes |= reinterpret_cast<unsigned long*>(data)[i] == dialog;
    XFree(data);
  }
  return yes;
}

int find(Display* d, const char* title, const std::string& kind, long pid) {
  Window root = DefaultRootWindow(d), parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, root, &root, &parent, &kids, &n)) return 1;
  int found = 0;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable) continue;
    std::string name = property(d, kids[i], "_NET_WM_NAME");
    if (name.empty()) name = property(d, kids[i], "WM_NAME");
    bool kindOk = kind == "any" || (kind == "box") == isDialog(d, kids[i]);
    if (name == title && kindOk && (pid < 0 || pidOf(d, kids[i]) == pid)) std::printf("%lu\n", kids[i]), ++found;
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

int workarea(Display* d, char** args, int n) {
  Atom prop = XInternAtom(d, "_NET_WORKAREA", False);
  if (n == 1 && std::strcmp(args[0], "none") == 0) {
    XDeleteProperty(d, DefaultRootWindow(d), prop);
  } else {
    long area[4];
    for (int i = 0; i < 4; ++i) area[i] = std::atol(args[i]);
    XChangeProperty(d, DefaultRootWindow(d), prop, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(area), 4);
  }
  XSync(d, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "";
  std::string kind = argc > 3 ? argv[3] : "";
  bool findOk = cmd == "find" && (argc == 4 || argc == 5) && (kind == "form" || kind == "box" || kind == "any");
  bool areaOk = cmd == "workarea" && (argc == 6 || (argc == 3 && std::strcmp(argv[2], "none") == 0));
  if (!findOk && !areaOk && !(cmd == "close" && argc == 3)) {
    std::fprintf(stderr, "usage: xwin find TITLE form|box|any [PID] | xwin workarea X Y W H|none | xwin close ID\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "xwin: cannot open the display\n");
    return 2;
  }
  int rc = cmd == "find"       ? find(d, argv[2], kind, argc == 5 ? std::atol(argv[4]) : -1)
           : cmd == "workarea" ? workarea(d, argv + 2, argc - 2)
                               : close(d, std::strtoul(argv[2], nullptr, 0));
  XCloseDisplay(d);
  return rc;
}
