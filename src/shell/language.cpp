/*
 * Keeps the table of languages and which one is shown. A code comes from the player or the
 * environment, useLanguage reads and installs that language's catalogue and records the language
 * in an atomic pointer, and currentLanguage and dateTime read it back. When a needed catalogue
 * cannot be had, both the shown language and the catalogue fall back to Czech, the table's first
 * row.
 */
#include "shell/language.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/i18n.h"

namespace shell {

namespace {

constexpr const char* kEnglishMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr Language kLanguages[] = {
    {"cs", N_("čeština"), "čeština", nullptr, "cs", "D. M. Y h:m", nullptr},
    {"en", N_("angličtina"), "English", "locale/en/LC_MESSAGES/pomstalka.mo", "en", "D M Y, h:m", kEnglishMonths},
};

// The language shown; the catalogue in plat::catalogue() is its.
std::atomic<const Language*> shown{&kLanguages[0]};

// The language part of a locale name: "en" of "en_GB.UTF-8@euro".
std::string languageOf(const std::string& locale) { return locale.substr(0, locale.find_first_of("_.@")); }

// A catalogue file: only a regular one, and none larger than any catalogue.
std::optional<std::string> readCatalogue(const std::filesystem::path& file) {
  // 4 << 20 bytes is 4 MiB. The size is checked before reading, and the bytes are checked again
  // after, as the file can change in between.
  constexpr std::uintmax_t kLimit = 4 << 20;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kLimit || ec)
    return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || bytes.size() > kLimit) return std::nullopt;
  return bytes;
}

}  // namespace

std::span<const Language> languages() { return kLanguages; }

const Language* findLanguage(std::string_view code) {
  for (const Language& l : kLanguages)
    if (code == l.code) return &l;
  return nullptr;
}

std::string languageCodes(const char* between) {
  std::string out;
  for (const Language& l : kLanguages) out += (out.empty() ? "" : between) + std::string(l.code);
  return out;
}

std::string languageFromEnvironment() {
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    std::string l = list;
    // Entries are split on ':', so "de:en_GB" tries "de", then "en". The <= also tries the entry
    // after the last colon.
    for (size_t at = 0; at <= l.size();) {
      size_t end = l.find(':', at);
      if (end == std::string::npos) end = l.size();
      if (const Language* lang = findLanguage(languageOf(l.substr(at, end - at)))) return lang->code;
      at = end + 1;
    }
  }
  // Only the first of these that is set decides. If it names a language missing from the table,
  // the result is Czech rather than the next variable.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) {
      const Language* lang = findLanguage(languageOf(v));
      return lang ? lang->code : kLanguages[0].code;
    }
  return kLanguages[0].code;
}

bool useLanguage(const Language& lang, const std::optional<std::string>& catalogue) {
  std::shared_ptr<plat::Catalogue> c;
  if (lang.catalogue) {
    c = std::make_shared<plat::Catalogue>();
    // A catalogue that is absent, unparsable or empty counts as none.
    if (!catalogue || !c->parse(*catalogue) || c->size() == 0) c = nullptr;
  }
  const bool ok = c || !lang.catalogue;
  // On failure the shown language becomes Czech, matching the null catalogue installed on the next
  // line.
  shown = ok ? &lang : &kLanguages[0];
  plat::useCatalogue(std::move(c));
  return ok;
}

bool useLanguage(const std::string& code, const std::filesystem::path& dataDir) {
  const Language* lang = findLanguage(code);
  if (!lang) {
    useLanguage(kLanguages[0], std::nullopt);
    return false;
  }
  // Czech needs no file; for other languages the catalogue path is relative to the data folder.
  return useLanguage(*lang, lang->catalogue ? readCatalogue(dataDir / lang->catalogue) : std::nullopt);
}

// A catalogue put in place by other means than useLanguage (a test's) is
// not one of a language; without one the game is Czech.
std::string currentLanguage() { return plat::catalogue() ? shown.load()->code : kLanguages[0].code; }

// Follows the shown language's pattern: for Czech, 2026, 12, 15, 10, 5 give "15. 12. 2026 10:05",
// and for English "15 Dec 2026, 10:05". The lookup finds a row, since currentLanguage returns a
// code of the table.
std::string dateTime(int year, int month, int day, int hour, int minute) {
  const Language* lang = findLanguage(currentLanguage());
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  std::string out;
  for (const char* p = lang->dateTime; *p; ++p) {
    switch (*p) {
      case 'D': out += std::to_string(day); break;
      case 'M':
        // A month outside 1 to 12 is written as its number, even where the language has month
        // names.
        out += lang->months && month >= 1 && month <= 12 ? lang->months[month - 1] : std::to_string(month);
        break;
      case 'Y': out += std::to_string(year); break;
      case 'h': out += two(hour); break;
      case 'm': out += two(minute); break;
      default: out += *p;
    }
  }
  return out;
}

}  // namespace shell
