// The language the game is shown in: Czech, its own, or English through the
// catalogue in the data folder (locale/en/LC_MESSAGES/pomstalka.mo).
#pragma once

#include <filesystem>
#include <string>

namespace shell {

// The language the player's environment asks for, "cs" or "en": the first of
// LANGUAGE (a list: its first language the game has), LC_ALL, LC_MESSAGES
// and LANG that is set decides, in gettext's order; Czech when none names
// English.
std::string languageFromEnvironment();

// Shows the game's texts in `lang` ("cs": no catalogue). False when the
// catalogue cannot be read; the game is then Czech.
bool useLanguage(const std::string& lang, const std::filesystem::path& dataDir);

// "cs" or "en", as now shown.
std::string currentLanguage();

}  // namespace shell
