// The player's settings, kept in one file, settings.ini in the config folder:
// what the player chose last (window scale, fullscreen, sound volume, speech,
// language). A missing, empty or broken file, or a broken line in it, means
// the defaults for what it could not tell; the file is only ever rewritten
// whole and atomically.
#pragma once

#include <filesystem>
#include <string>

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
  // read stays at its default.
  std::string text() const;
  static Settings parse(const std::string& text);

  // settings.ini in the config folder; defaults when it cannot be read.
  static std::filesystem::path file();
  static Settings load();
  // Writes the file whole; an empty string, or what went wrong.
  std::string save() const;
};

// Scales the game accepts: 1, 2, 3, ... or a fraction, from a quarter to 8.
bool saneScale(double s);

}  // namespace desktop
