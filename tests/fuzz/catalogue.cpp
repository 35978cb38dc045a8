// The catalogue reader on any bytes, as a .mo file: it reads them or
// refuses them with nothing read; what it reads finds every text it holds;
// and in use, its translations of printf formats fill them in safely, the
// game's own formats and those of the catalogue itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "platform/i18n.h"

namespace {

// The conversions of a format the harness can give arguments for, by their
// letters ("d,", "zu,", "s,s,", ...): at most four, each with flags and a
// width of at most two digits, no precision, so that none comes out empty (a
// translated format is used only with the same conversions as its id). None
// for any other format.
std::optional<std::string> signature(std::string_view f) {
  std::string out;
  int count = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    if (++i == f.size()) return std::nullopt;
    if (f[i] == '%') continue;
    while (i < f.size() && std::string_view("-+ #0").find(f[i]) != std::string_view::npos) ++i;
    size_t digits = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i, ++digits;
    if (digits > 2) return std::nullopt;
    bool sized = i < f.size() && f[i] == 'z';
    if (sized) out += f[i++];
    if (i == f.size() || std::string_view(sized ? "diux" : "dicsux").find(f[i]) == std::string_view::npos)
      return std::nullopt;
    out += f[i];
    out += ',';
    if (++count > 4) return std::nullopt;
  }
  return out;
}

// trf() on a format with arguments of the types it asks for, or none when
// the harness has none for it.
std::optional<std::string> fill(const char* f, const std::string& sig) {
  const char* s = "Kvardo";
  const size_t z = 12;
  if (sig.empty()) return plat::trf(f, 0);  // an argument too many is harmless
  if (sig == "d," || sig == "i," || sig == "u," || sig == "x," || sig == "c,") return plat::trf(f, 42);
  if (sig == "s,") return plat::trf(f, s);
  if (sig == "zu," || sig == "zd," || sig == "zx,") return plat::trf(f, z);
  if (sig == "s,s,") return plat::trf(f, s, s);
  if (sig == "d,d,") return plat::trf(f, 1, 2);
  if (sig == "s,d,") return plat::trf(f, s, 3);
  if (sig == "d,s,") return plat::trf(f, 3, s);
  if (sig == "s,d,d,d,d,") return plat::trf(f, s, 1, 2, 3, 4);
  return std::nullopt;
}

// A format with something to fill in never comes out as nothing (its
// arguments are never empty), whatever its translation.
void filled(const std::string& out, const char* format) {
  fuzz::require(!out.empty(), std::string("a format filled in as nothing: ") + format + " as " + plat::tr(format));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::require;
  auto c = std::make_shared<plat::Catalogue>();
  if (!c->parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
    require(c->size() == 0, "a catalogue refused with texts read");
    return 0;
  }
  for (const auto& [id, translation] : c->texts()) {
    require(!id.empty(), "the header read as a text");
    const std::string* found = c->find(id);
    require(found && *found == translation, "a text of the catalogue not found: " + id);
  }
  for (const char* id : {"", "Dál", "Pokračuj", "nesrozumitelný řádek"}) c->find(id);

  plat::useCatalogue(c);
  std::string id = "Dál";
  plat::tr(id);
  // The game's own formats, filled in through the catalogue's translations.
  filled(plat::trf("Uloženo do pozice %d.", 3), "Uloženo do pozice %d.");
  filled(plat::trf("Hlasitost: %d %%", 70), "Hlasitost: %d %%");
  filled(plat::trf(" (řádek %zu)", size_t(12)), " (řádek %zu)");
  filled(plat::trf("neznámá značka \\%c", 'q'), "neznámá značka \\%c");
  filled(plat::trf("nemožná hodnota %s %s", "cash", "-0"), "nemožná hodnota %s %s");
  const char* picture = "Poškozený obrázek %s (má mít %d × %d bodů, hlavička udává %d × %d)";
  filled(plat::trf(picture, "ulice.png", 800, 600, 1, 1), picture);
  // Every text of the catalogue that is a format the harness can fill.
  int formats = 0;
  for (const auto& [text, translation] : c->texts()) {
    // (An id with a zero byte in it is no C string: trf() never sees one.)
    if (text.find('%') == std::string::npos || text.find('\0') != std::string::npos || formats >= 64) continue;
    auto sig = signature(text);
    if (!sig) continue;
    auto out = fill(text.c_str(), *sig);
    if (!out) continue;
    ++formats;
    if (!sig->empty()) filled(*out, text.c_str());
  }
  plat::useCatalogue(nullptr);
  return 0;
}
