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

namespace shell {

class Storage {
 public:
  virtual ~Storage() = default;
  // The content, or none when there is nothing readable by that name.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // Replaces the content whole; an empty string, or what went wrong.
  virtual std::string write(const std::string& name, const std::string& content) = 0;
  virtual void remove(const std::string& name) = 0;
};

// Files under a folder ($XDG_DATA_HOME/pomstalka), each written atomically.
class FileStorage : public Storage {
 public:
  explicit FileStorage(std::filesystem::path root);
  std::optional<std::string> read(const std::string& name) override;
  std::string write(const std::string& name, const std::string& content) override;
  void remove(const std::string& name) override;
  std::filesystem::path path(const std::string& name) const { return root_ / name; }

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
