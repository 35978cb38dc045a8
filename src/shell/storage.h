// Where saved games are kept, by name ("autosave", "saves/1.sav"): what a
// platform gives the game (see host.h). Files in the data folder on the
// desktop (app/desktop/file_storage.h), the browser's storage on the web.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// The names the game keeps in its storage, in one place: the autosave, the
// mark that a start is loading it, the one put aside after a start that died
// loading it, the record of the endings reached (endings.h) and the one
// put aside when it could not be read, and the six slots of the game menu.
constexpr const char* kAutosave = "autosave";
constexpr const char* kAutosaveLoading = "autosave.loading";
constexpr const char* kAutosaveCrashed = "autosave.crashed";
constexpr const char* kEndingsFound = "endings";
constexpr const char* kEndingsUnreadable = "endings.unreadable";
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
  // Whether something is kept by that name, readable or not (read() tells
  // none for both). By default whether it can be read.
  virtual bool exists(const std::string& name) { return read(name).has_value(); }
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
// browser's). The desktop's writes on a thread of its own
// (app/desktop/file_storage.h).
class DirectWriter : public Writer {
 public:
  explicit DirectWriter(Storage& to) : to_(to) {}
  void write(const std::string& name, const std::string& content) override;
  void remove(const std::string& name) override { to_.remove(name); }
  void flush() override {}

 private:
  Storage& to_;
};


}  // namespace shell
