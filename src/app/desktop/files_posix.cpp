// The files of the game on Linux and other POSIX systems (see files.h).
#include "app/desktop/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace desktop {

namespace {

// The home folder: $HOME, or the user's entry when it is unset.
std::filesystem::path home() {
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
  return what + " " + p.string() + ": " + std::strerror(errno);
}

}  // namespace

std::filesystem::path configDir() { return xdg("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path dataHome() { return xdg("XDG_DATA_HOME", ".local/share"); }

std::string writeAtomically(const std::filesystem::path& file, const std::string& content) {
  const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create " + dir.string() + ": " + ec.message();
  std::string tmpl = (dir / temporaryName(file.filename().string(), "XXXXXX")).string();
  int fd = mkstemps(tmpl.data(), 4);
  if (fd < 0) return why("cannot create a file in", dir);
  fchmod(fd, 0644);
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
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

FolderLock lockFolder(const std::filesystem::path& dir, std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    problem = "cannot create " + dir.string() + ": " + ec.message();
    return FolderLock::Failed;
  }
  const std::filesystem::path file = dir / "lock";
  // Never through a link at that name, only a regular file; closed on exec,
  // so that no program the game starts keeps the lock after it.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A link (ELOOP, through O_NOFOLLOW) or a folder (EISDIR) at the name.
    const bool notAFile = errno == ELOOP || errno == EISDIR;
    problem = why("cannot open", file);
    return notAFile ? FolderLock::NotAFile : FolderLock::Failed;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    problem = "cannot open " + file.string() + ": not a regular file";
    return FolderLock::NotAFile;
  }
  int rc;
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) return FolderLock::Taken;  // the descriptor stays open for the run
  FolderLock out = errno == EWOULDBLOCK ? FolderLock::Held : FolderLock::Failed;
  problem = why("cannot lock", file);
  close(fd);
  return out;
}

std::string renameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0)
    return "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
  // The new name reaches the disk with its folder.
  if (int dir = open(to.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return {};
}

void removeFilesIn(const std::filesystem::path& root, const std::string& folder,
                   const std::function<bool(const std::string& name)>& doomed) {
  int dir = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0 && !folder.empty()) {
    int sub = openat(dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(dir);
    dir = sub;
  }
  if (dir < 0) return;
  int fd = dup(dir);
  DIR* d = fd >= 0 ? fdopendir(fd) : nullptr;
  if (!d) {
    if (fd >= 0) close(fd);
    close(dir);
    return;
  }
  std::vector<std::string> files;
  while (const dirent* e = readdir(d)) {
    if (!doomed(e->d_name)) continue;
    struct stat st {};
    if (fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) files.emplace_back(e->d_name);
  }
  closedir(d);
  // unlinkat takes a link itself, never what it points to, and no folder.
  for (const std::string& file : files) unlinkat(dir, file.c_str(), 0);
  close(dir);
}

int openToReplace(const std::filesystem::path& file, bool& created, std::string& problem) {
  const int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  created = true;
  int fd = open(file.c_str(), flags | O_CREAT | O_EXCL, 0644);
  if (fd < 0 && errno == EEXIST) created = false, fd = open(file.c_str(), flags);
  if (fd < 0) {
    problem = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    problem = "not a regular file";
    return -1;
  }
  return fd;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& file, size_t limit) {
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
    if (out.size() > limit) {
      close(fd);
      return std::nullopt;
    }
  }
  close(fd);
  return out;
}

}  // namespace desktop
