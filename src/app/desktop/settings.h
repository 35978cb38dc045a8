// The player's settings, kept in one file, settings.ini in the config folder:
// what the player chose last (window scale, fullscreen, sound volume, speech,
// language). A missing, empty or broken file, or a broken line in it, means
// the defaults for what it could not tell; the file is only ever rewritten
// whole and atomically.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/file_storage.h"

namespace desktop {

struct Settings {
  double scale = 0;         // window scale; 0: the largest that fits the screen
  bool fullscreen = false;
  int volume = 100;         // per cent
  bool muted = false;
  bool speak = false;       // narration read aloud
  std::string language;     // a code of shell::languages(); empty: from the locale

  friend bool operator==(const Settings&, const Settings&) = default;

  // The text of settings.ini, and back. Parsing never fails: what it cannot
  // read stays at its default. A byte order mark at the start and Windows'
  // line ends (as an editor there may leave them) are read as well.
  std::string text() const;
  static Settings parse(const std::string& text);

  // settings.ini in the config folder; defaults when it cannot be read.
  static std::filesystem::path file();
  static Settings load();
  // Writes the file whole; an empty string, or what went wrong.
  std::string save() const;
};

// settings.ini kept up to date off the thread that draws the game: every
// change is handed to a writer thread of its own (file_storage.h), which
// writes the file once the changes have settled for a moment, so that a key
// held down (+, -) writes it once and not at every step. Whatever waits is
// written by flush() and when this goes, before the program ends; a write
// that fails is said on the terminal.
class SettingsFile {
 public:
  explicit SettingsFile(std::chrono::milliseconds settle = std::chrono::seconds(1));
  // Into `to` by the file's name, "settings.ini" (a test's storage).
  SettingsFile(shell::Storage& to, std::chrono::milliseconds settle);
  static constexpr const char* kName = "settings.ini";
  void save(const Settings& s) { writer_.write(kName, s.text()); }
  void flush() { writer_.flush(); }

 private:
  std::unique_ptr<shell::Storage> own_;  // the config folder's files
  BackgroundWriter writer_;
};

// Scales the game accepts: 1, 2, 3, ... or a fraction, from a quarter to 8.
bool saneScale(double s);

}  // namespace desktop
