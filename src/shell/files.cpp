/*
 * POSIX implementations of the XDG folder lookup, of reading a small file with a size cap, and of
 * replacing a file whole through a synced temporary and a rename. Failures come back as values, an
 * error string or an empty optional, and std::filesystem is called with an error_code for the same
 * reason.
 */
#include "shell/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace shell {

namespace {

// The home folder: $HOME, or the user's entry when it is unset.
std::filesystem::path home() {
  // A HOME that is empty or relative is passed over for the passwd entry; /tmp is the last resort
  // when neither gives a folder.
  if (const char* h = std::getenv("HOME"); h && *h == '/') return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path (relative
// ones are ignored, as the XDG rules say), else the default under home.
std::filesystem::path xdg(const char* var, const char* fallback) {
  if (const char* v = std::getenv(var); v && *v == '/') return std::filesystem::path(v) / "pomstalka";
  return home() / fallback / "pomstalka";
}

std::string why(const std::string& what, const std::filesystem::path& p) {
  // Must run right after the failing call, before anything else can change errno.
  return what + " " + p.string() + ": " + std::strerror(errno);
}

}  // namespace

std::filesystem::path configDir() { return xdg("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path dataHome() { return xdg("XDG_DATA_HOME", ".local/share"); }

std::string writeAtomically(const std::filesystem::path& file, const std::string& content) {
  // A bare file name has no parent, so the temporary goes in the current folder.
  const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create " + dir.string() + ": " + ec.message();
  // The temporary lies in the same folder so that the final rename stays on one file system;
  // mkstemp fills in the XXXXXX in tmpl itself.
  std::string tmpl = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return why("cannot create a file in", dir);
  // mkstemp creates the file readable only by its owner; this gives it ordinary file permissions.
  fchmod(fd, 0644);
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    // A write interrupted by a signal is retried; a short write advances p and shrinks left until
    // all of it is written.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string err = why("cannot write", tmpl);
      close(fd);
      unlink(tmpl.c_str());
      return err;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (fsync(fd) != 0 || close(fd) != 0) {
    std::string err = why("cannot write", tmpl);
    unlink(tmpl.c_str());
    return err;
  }
  if (rename(tmpl.c_str(), file.c_str()) != 0) {
    std::string err = why("cannot replace", file);
    unlink(tmpl.c_str());
    return err;
  }
  // The rename itself reaches the disk with the folder.
  if (int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return {};
}

std::optional<std::string> readSmallFile(const std::filesystem::path& file, size_t limit) {
  // O_NONBLOCK keeps open from hanging on a FIFO, which fstat then rejects as not a regular file.
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > limit) {
    close(fd);
    return std::nullopt;
  }
  std::string out;
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    // Checked again while reading, since the file can grow after fstat.
    if (out.size() > limit) {
      close(fd);
      return std::nullopt;
    }
  }
  close(fd);
  return out;
}

}  // namespace shell
