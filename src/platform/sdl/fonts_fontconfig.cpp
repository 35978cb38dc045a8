// The game's font through fontconfig, as the desktop has it (see fonts.h).
#include <fontconfig/fontconfig.h>

#include "platform/sdl/fonts.h"

namespace plat::sdl {

// Asks fontconfig for a font of the family (or the closest it has) that
// covers the Czech letters.
std::string findFont(const std::filesystem::path&, bool bold) {
  static const char* const families[] = {"Liberation Sans", "Arimo", "DejaVu Sans", "sans-serif"};
  std::string found;
  if (!FcInit()) return found;
  for (const char* family : families) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcCharSet* cs = FcCharSetCreate();
    for (FcChar32 ch : {0x10Cu, 0x10Du, 0x159u, 0x161u, 0x17Eu, 0x16Fu, 0x11Bu, 0x148u, 0x165u, 0x10Fu})
      FcCharSetAddChar(cs, ch);
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
      FcChar8* file = nullptr;
      FcCharSet* have = nullptr;
      bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &have) == FcResultMatch &&
                    FcCharSetIsSubset(cs, have);
      if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        found = reinterpret_cast<const char*>(file);
      FcPatternDestroy(match);
    }
    FcCharSetDestroy(cs);
    FcPatternDestroy(pat);
    if (!found.empty()) break;
  }
  return found;
}

}  // namespace plat::sdl
