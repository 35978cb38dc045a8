// Where saved games are kept, by name ("autosave", "saves/1.sav"): files in
// the data folder on the desktop, the browser's storage on the web.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace shell {

// The names the game keeps in its storage, in one place: the autosave, the
// mark that a start is loading it, the one put aside after a start that died
// loading it, and the six slots of the game menu.
constexpr const char* kAutosave = "autosave";
constexpr const char* kAutosaveLoading = "autosave.loading";
constexpr const char* kAutosaveCrashed = "autosave.crashed";
constexpr int kSlots = 6;
// "saves/N.sav" for slot n (1 to 6).
std::string slotName(int n);
// Every name the game writes whole (and so the ones whose temporary files a
// write cut short may leave behind).
std::vector<std::string> writtenNames();

class Storage {
 public:
  virtual ~Storage() = default;
  // The content, or none when there is nothing readable by that name.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // Replaces the content whole; an empty string, or what went wrong.
  virtual std::string write(const std::string& name, const std::string& content) = 0;
  virtual void remove(const std::string& name) = 0;
  // Gives the content of `from` the name `to` (replacing what was there) and
  // removes `from`: an empty string, or what went wrong. By default a write
  // and a removal (the browser's storage); files are renamed.
  virtual std::string rename(const std::string& from, const std::string& to);
  // Where a name is kept, for telling the player (a file's path).
  virtual std::string where(const std::string& name) { return name; }
};

// Files under a folder ($XDG_DATA_HOME/pomstalka), each written atomically.
class FileStorage : public Storage {
 public:
  explicit FileStorage(std::filesystem::path root);
  std::optional<std::string> read(const std::string& name) override;
  std::string write(const std::string& name, const std::string& content) override;
  void remove(const std::string& name) override;
  std::string rename(const std::string& from, const std::string& to) override;
  std::string where(const std::string& name) override { return path(name).string(); }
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

// How the autosave reaches its storage.
class Writer {
 public:
  virtual ~Writer() = default;
  virtual void write(const std::string& name, const std::string& content) = 0;
  virtual void remove(const std::string& name) = 0;
  // Returns once everything asked is done.
  virtual void flush() = 0;
};

// At once, on the caller's thread: for storage that is quick anyway (the
// browser's).
class DirectWriter : public Writer {
 public:
  explicit DirectWriter(Storage& to) : to_(to) {}
  void write(const std::string& name, const std::string& content) override;
  void remove(const std::string& name) override { to_.remove(name); }
  void flush() override {}

 private:
  Storage& to_;
};

#ifndef __EMSCRIPTEN__
// On a thread of its own, so that no write (with its sync to the disk) holds
// up the game: the newest content of each name wins, a removal included.
class BackgroundWriter : public Writer {
 public:
  explicit BackgroundWriter(Storage& to);
  ~BackgroundWriter() override;  // flushes
  void write(const std::string& name, const std::string& content) override;
  void remove(const std::string& name) override;
  void flush() override;

 private:
  void run();
  Storage& to_;
  std::mutex lock_;
  std::condition_variable wake_, idle_;
  std::map<std::string, std::optional<std::string>> pending_;  // none: remove
  bool busy_ = false, stop_ = false;
  std::thread thread_;
};
#endif

}  // namespace shell
