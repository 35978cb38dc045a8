// The desktop's saved games: files under the data folder, each written
// whole or not at all, and the autosave written on a thread of its own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/datadir.h"
#include "shell/storage.h"

namespace desktop {

// Files under a folder ($XDG_DATA_HOME/pomstalka), each written atomically.
class FileStorage : public shell::Storage {
 public:
  explicit FileStorage(std::filesystem::path root);
  // None also for a file larger than 1 MiB (no saved game comes near it).
  std::optional<std::string> read(const std::string& name) override;
  // Anything by that name: a file, readable or not, a folder, a link.
  bool exists(const std::string& name) override;
  std::string write(const std::string& name, const std::string& content) override;
  void remove(const std::string& name) override;
  std::string rename(const std::string& from, const std::string& to) override;
  std::string where(const std::string& name) override { return plat::utf8(path(name)); }
  std::filesystem::path path(const std::string& name) const { return root_ / name; }
  // Removes the temporary files that writes cut short (a crash, a kill) left:
  // only the atomic writes' own names (".NAME.XXXXXX.tmp" for a name of
  // writtenNames(), six characters of mkstemp's), only regular files, and
  // never through a symbolic link (a saves/ that is a link is not entered).
  // Only for the one copy of the game that owns the folder (see lockFolder
  // in files.h): another's write in progress looks the same.
  void removeLeftovers();

 private:
  std::filesystem::path root_;
};

// On a thread of its own, so that no write (with its sync to the disk) holds
// up the game: the newest content of each name wins, a removal included.
// With a settling time, a name is written only once it has had no newer
// content for that long: a burst of changes (a key held down) is written
// once, after its last change. Everything asked is written at the latest
// by flush() and when the writer goes.
class BackgroundWriter : public shell::Writer {
 public:
  explicit BackgroundWriter(shell::Storage& to, std::chrono::milliseconds settle = std::chrono::milliseconds(0));
  ~BackgroundWriter() override;  // flushes
  void write(const std::string& name, const std::string& content) override;
  void remove(const std::string& name) override;
  void flush() override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Job {
    std::optional<std::string> content;  // none: remove
    Clock::time_point due;
  };
  void put(const std::string& name, std::optional<std::string> content);
  void run();
  shell::Storage& to_;
  const std::chrono::milliseconds settle_;
  std::mutex lock_;
  std::condition_variable wake_, idle_;
  std::map<std::string, Job> pending_;
  bool busy_ = false, stop_ = false;
  int flushing_ = 0;  // callers of flush() waiting: nothing waits to settle
  std::thread thread_;
};
}  // namespace desktop
