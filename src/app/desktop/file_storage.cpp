#include "app/desktop/file_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "app/desktop/files.h"

namespace desktop {

using shell::writtenNames;

namespace {

constexpr size_t kMaxRead = 1 << 20;  // no saved game comes near it

// Whether `file` is a name writeAtomically gives a write of `name` in the
// same folder: temporaryName(name, XXXXXX), with six letters or digits for
// the X as mkstemp makes them.
bool temporaryOf(const std::string& file, const std::string& name) {
  const std::string pattern = temporaryName(name, "XXXXXX");
  const size_t random = pattern.rfind("XXXXXX");
  if (file.size() != pattern.size()) return false;
  for (size_t i = 0; i < file.size(); ++i) {
    const char c = file[i];
    const bool ok = i >= random && i < random + 6
                        ? (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                        : c == pattern[i];
    if (!ok) return false;
  }
  return true;
}

// Removes from the open folder `dir` the regular files that are temporaries
// of `names` (file names in that folder).
void removeTemporaries(int dir, const std::vector<std::string>& names) {
  int fd = dup(dir);
  DIR* d = fd >= 0 ? fdopendir(fd) : nullptr;
  if (!d) {
    if (fd >= 0) close(fd);
    return;
  }
  std::vector<std::string> doomed;
  while (const dirent* e = readdir(d)) {
    const std::string file = e->d_name;
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return temporaryOf(file, n); }))
      continue;
    struct stat st {};
    if (fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) doomed.emplace_back(file);
  }
  closedir(d);
  // unlinkat takes a link itself, never what it points to, and no folder.
  for (const std::string& file : doomed) unlinkat(dir, file.c_str(), 0);
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path root) : root_(std::move(root)) {}

void FileStorage::removeLeftovers() {
  // The names by the folder they are in ("" for the data folder itself).
  std::map<std::string, std::vector<std::string>> byFolder;
  for (const std::string& name : writtenNames()) {
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) byFolder[""].push_back(name);
    else byFolder[name.substr(0, slash)].push_back(name.substr(slash + 1));
  }
  // The data folder is followed where it is a link (the player may keep it
  // elsewhere); a folder in it only where it is a folder of its own.
  int root = open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) return;
  for (const auto& [folder, files] : byFolder) {
    int dir = folder.empty() ? dup(root) : openat(root, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) continue;
    removeTemporaries(dir, files);
    close(dir);
  }
  close(root);
}

std::optional<std::string> FileStorage::read(const std::string& name) { return readSmallFile(path(name), kMaxRead); }

std::string FileStorage::write(const std::string& name, const std::string& content) {
  return writeAtomically(path(name), content);
}

void FileStorage::remove(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(path(name), ec);
}

std::string FileStorage::rename(const std::string& from, const std::string& to) {
  if (::rename(path(from).c_str(), path(to).c_str()) != 0)
    return "cannot rename " + path(from).string() + " to " + path(to).string() + ": " + std::strerror(errno);
  // The new name reaches the disk with its folder.
  if (int dir = open(path(to).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return {};
}

BackgroundWriter::BackgroundWriter(shell::Storage& to) : to_(to), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard l(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::write(const std::string& name, const std::string& content) {
  {
    std::lock_guard l(lock_);
    pending_[name] = content;
  }
  wake_.notify_all();
}

void BackgroundWriter::remove(const std::string& name) {
  {
    std::lock_guard l(lock_);
    pending_[name] = std::nullopt;
  }
  wake_.notify_all();
}

void BackgroundWriter::flush() {
  std::unique_lock l(lock_);
  idle_.wait(l, [this] { return pending_.empty() && !busy_; });
}

void BackgroundWriter::run() {
  std::unique_lock l(lock_);
  for (;;) {
    wake_.wait(l, [this] { return stop_ || !pending_.empty(); });
    if (pending_.empty() && stop_) break;
    auto job = pending_.extract(pending_.begin());
    busy_ = true;
    l.unlock();
    if (job.mapped()) {
      if (std::string err = to_.write(job.key(), *job.mapped()); !err.empty())
        std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
    } else {
      to_.remove(job.key());
    }
    l.lock();
    busy_ = false;
    if (pending_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}
}  // namespace desktop
