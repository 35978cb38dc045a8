// The desktop program on Linux (see system.h).
#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "app/desktop/system.h"

namespace desktop {

bool displayGiven() {
  const char* display = std::getenv("DISPLAY");
  return (display && *display) || std::getenv("WAYLAND_DISPLAY");
}

std::string noDisplay() {
  const char* display = std::getenv("DISPLAY");
  std::string where = display && *display ? std::string(" (DISPLAY=") + display + " does not answer)" : "";
  return "no X display: set DISPLAY or run on a desktop" + where;
}

namespace {
pid_t boxParent = 0;
}

// On X11 SDL shows its box from a forked child and waits for that, deaf to
// SIGTERM (SDL's handler only queues a quit event nobody reads): here SIGTERM
// ends the program as it does by default, and the child showing the box ends
// with it.
void systemErrorBox(const std::string& text) {
  boxParent = getpid();
  pthread_atfork(nullptr, nullptr, [] {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != boxParent) _exit(1);  // the parent was gone already
  });
  std::signal(SIGTERM, SIG_DFL);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pomstalka", text.c_str(), nullptr);
}

// Opened without waiting, so that a FIFO nobody reads (or a device) cannot
// hold up the start.
std::FILE* openTrace(const char* path) {
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  struct stat st {};
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    fd = -1;
    errno = EINVAL;
  }
  std::FILE* f = fd >= 0 ? fdopen(fd, "a") : nullptr;
  if (!f) {
    if (fd >= 0) close(fd);
    std::fprintf(stderr, "Pomstalka: no trace: %s is not a regular file that can be written\n", path);
  }
  return f;
}

}  // namespace desktop
