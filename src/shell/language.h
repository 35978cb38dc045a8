// The languages the game is shown in, in one table: Czech, its own (the
// texts as written, no catalogue), and those with a catalogue of
// translations made from po/LANG.po. Everything that names a language reads
// it here: the command line (--lang), the locale, the settings, the menu's
// switch, the voice reading aloud, the browser's page and the tools.
// Adding a language: its row below, po/LANG.po, and its code in
// po/CMakeLists.txt (POMSTALKA_LANGUAGES).
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

struct Language {
  const char* code;       // "cs", "en": the option, the settings, the locale's language
  const char* name;       // as the menu shows it (in Czech, for the catalogue)
  const char* own;        // its own name, as the languages' page lists it, so
                          // that one who cannot read the language shown finds
                          // his ("English" in the Czech game; like every label
                          // it goes through the catalogue: "Czech" in English)
  const char* catalogue;  // in the data folder; null for Czech, which needs none
  const char* voice;      // the voice reading aloud (espeak-ng's, the browser's language)
  // How a moment is written (the saved games' slots): D the day, M the
  // month, Y the year, h and m the hour and the minute in two digits; the
  // rest as it is. The month is a number, or its name from `months` (twelve
  // short names) when given.
  const char* dateTime;
  const char* const* months;
};

// Every language, Czech first: the game's own and the default.
std::span<const Language> languages();
// The language of that code, or null.
const Language* findLanguage(std::string_view code);
// The codes as the command line's usage says them: "cs|en".
std::string languageCodes(const char* between);

// The language the player's environment asks for, a code of the table: the
// first of LANGUAGE (a list: its first language the game has), LC_ALL,
// LC_MESSAGES and LANG that is set decides, in gettext's order; Czech when
// none names a language of the game.
std::string languageFromEnvironment();

// Shows the game's texts in `lang` with its catalogue's bytes (a .mo file;
// none for Czech). False when the language needs a catalogue and these are
// not one; the game is then Czech.
bool useLanguage(const Language& lang, const std::optional<std::string>& catalogue);
// The same with the catalogue read from the data folder; false too for a
// code the table does not have.
bool useLanguage(const std::string& code, const std::filesystem::path& dataDir);

// A moment as the language shown writes it: "15. 12. 2026 10:42",
// "15 Dec 2026, 10:42" (month 1 to 12).
std::string dateTime(int year, int month, int day, int hour, int minute);

// The code of the language now shown.
std::string currentLanguage();

}  // namespace shell
