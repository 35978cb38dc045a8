#include "shell/language.h"

#include <cstdlib>

#include "platform/i18n.h"
#include "shell/files.h"

namespace shell {

namespace {

// The language part of a locale name: "en" of "en_GB.UTF-8@euro".
std::string languageOf(const std::string& locale) { return locale.substr(0, locale.find_first_of("_.@")); }

}  // namespace

std::string languageFromEnvironment() {
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    std::string l = list;
    for (size_t at = 0; at <= l.size();) {
      size_t end = l.find(':', at);
      if (end == std::string::npos) end = l.size();
      std::string lang = languageOf(l.substr(at, end - at));
      if (lang == "cs" || lang == "en") return lang;
      at = end + 1;
    }
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return languageOf(v) == "en" ? "en" : "cs";
  return "cs";
}

bool useLanguage(const std::string& lang, const std::filesystem::path& dataDir) {
  std::shared_ptr<plat::Catalogue> c;
  if (lang == "en") {
    auto mo = readSmallFile(dataDir / "locale" / lang / "LC_MESSAGES" / "pomstalka.mo", 4 << 20);
    c = std::make_shared<plat::Catalogue>();
    if (!mo || !c->parse(*mo) || c->size() == 0) c = nullptr;
  }
  bool ok = c || lang == "cs";
  plat::useCatalogue(std::move(c));
  return ok;
}

// English is the one language with a catalogue.
std::string currentLanguage() { return plat::catalogue() ? "en" : "cs"; }

}  // namespace shell
