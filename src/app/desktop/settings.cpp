/*
 * Writes and reads settings.ini as a small INI text. text() puts each field under its section, and
 * parse() reads it back line by line, keeping the default for anything it cannot read. load() and
 * save() tie the two to the file in the config folder. SettingsFile hands the same text to a
 * BackgroundWriter, over its own FileStorage of the config folder or over storage it is given.
 */
#include "app/desktop/settings.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "app/desktop/files.h"
#include "shell/language.h"

namespace desktop {

namespace {

// Strips spaces, tabs and '\r' at both ends; an all-blank line gives an empty string.
std::string trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return std::string(s.substr(a, b - a + 1));
}

// Only these six exact, case-sensitive words count. On anything else `out` is left untouched, so
// the setting keeps its default.
bool parseBool(const std::string& v, bool& out) {
  if (v == "yes" || v == "true" || v == "1") return out = true, true;
  if (v == "no" || v == "false" || v == "0") return out = false, true;
  return false;
}

bool parseNumber(const std::string& v, double& out) {
  double d = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  // from_chars can read "inf" and "nan"; isfinite rejects them.
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(d)) return false;
  out = d;
  return true;
}

const char* yesNo(bool b) { return b ? "yes" : "no"; }

// A scale as short as it can be written and still read back the same: "2",
// "0.75", "1.33333".
std::string number(double d) {
  char buf[32];
  // to_chars without a precision gives the shortest text that reads back as the same double.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, end);
}

}  // namespace

bool saneScale(double s) { return std::isfinite(s) && s >= 0.25 && s <= 8; }

std::string Settings::text() const {
  std::ostringstream o;
  // A scale of 0 and an empty language are written as "auto", which parse reads back as 0 and
  // empty.
  o << "# Pomstalka's settings. The game rewrites this file whenever they change.\n"
    << "[display]\n"
    << "scale = " << (scale > 0 ? number(scale) : "auto") << "\n"
    << "fullscreen = " << yesNo(fullscreen) << "\n"
    << "[sound]\n"
    << "volume = " << volume << "\n"
    << "muted = " << yesNo(muted) << "\n"
    << "speak = " << yesNo(speak) << "\n"
    << "[language]\n"
    << "language = " << (language.empty() ? "auto" : language) << "\n";
  return o.str();
}

Settings Settings::parse(const std::string& text) {
  Settings s;
  std::string section;
  std::string_view rest = text;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // UTF-8's byte order mark
  while (!rest.empty()) {
    const size_t eol = rest.find('\n');
    std::string line = trim(rest.substr(0, eol));  // a line's \r goes with its spaces
    rest = eol == std::string_view::npos ? std::string_view{} : rest.substr(eol + 1);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = trim(std::string_view(line).substr(1, line.size() - 2));
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // The key is qualified by its section, so a "volume" line before any section becomes ".volume"
    // and is ignored. A repeated key takes its last readable value.
    std::string key = section + "." + trim(std::string_view(line).substr(0, eq));
    std::string value = trim(std::string_view(line).substr(eq + 1));
    double d = 0;
    if (key == "display.scale") {
      if (value == "auto") s.scale = 0;
      else if (parseNumber(value, d) && saneScale(d)) s.scale = d;
    } else if (key == "display.fullscreen") {
      parseBool(value, s.fullscreen);
    } else if (key == "sound.volume") {
      // Only whole numbers from 0 to 100 count: "50" is kept, while "50.5" and "150" are ignored.
      if (parseNumber(value, d) && d >= 0 && d <= 100 && d == std::floor(d)) s.volume = static_cast<int>(d);
    } else if (key == "sound.muted") {
      parseBool(value, s.muted);
    } else if (key == "sound.speak") {
      parseBool(value, s.speak);
    } else if (key == "language.language") {
      if (value == "auto") s.language.clear();
      else if (shell::findLanguage(value)) s.language = value;
    }
  }
  return s;
}

std::filesystem::path Settings::file() { return configDir() / SettingsFile::kName; }

Settings Settings::load() {
  // An unreadable file, or one read with a 64 KiB limit that it exceeds, gives all the defaults.
  auto text = readSmallFile(file(), 64 * 1024);
  return text ? parse(*text) : Settings{};
}

std::string Settings::save() const { return writeAtomically(file(), text()); }

// own_ is declared before writer_, so it is built first for writer_ to use and destroyed after
// writer_ has finished.
SettingsFile::SettingsFile(std::chrono::milliseconds settle)
    : own_(std::make_unique<FileStorage>(configDir())), writer_(*own_, settle) {}

// own_ stays empty here, so `to` must outlive this object.
SettingsFile::SettingsFile(shell::Storage& to, std::chrono::milliseconds settle) : writer_(to, settle) {}

}  // namespace desktop
