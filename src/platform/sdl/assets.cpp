#include "platform/sdl/assets.h"

#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <set>

namespace plat::sdl {

namespace {

// Asks fontconfig for a font of the family (or the closest it has) that
// covers the Czech letters.
std::string findFont(bool bold) {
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

}  // namespace

Assets::Assets(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {
  if (!TTF_WasInit()) TTF_Init();
  boldFile_ = findFont(true);
  regularFile_ = findFont(false);
}

Assets::~Assets() {
  for (auto& [name, s] : pictures_) SDL_FreeSurface(s);
  if (TTF_WasInit())
    for (auto& [key, f] : fonts_)
      if (f) TTF_CloseFont(f);
}

const char* Assets::cursorFile(Cursor kind) {
  switch (kind) {
    case Cursor::Walk: return "cursor_walk.png";
    case Cursor::Look: return "cursor_look.png";
    case Cursor::Take: return "cursor_take.png";
    case Cursor::Talk: return "cursor_talk.png";
    case Cursor::Point: return "cursor_point.png";
    case Cursor::Arrow: break;
  }
  return nullptr;
}

std::string Assets::load(const std::string& file) {
  if (pictures_.count(file)) return {};
  std::filesystem::path path = dir_ / "pictures" / file;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return "Chybí nebo je poškozený obrázek " + path.string() + " (" + IMG_GetError() + ")";
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return "Nelze převést obrázek " + path.string();
  pictures_[file] = s;
  return {};
}

std::string Assets::loadAll(const std::vector<const Control*>& controls) {
  std::set<std::string> files{"icon.png"};
  for (Cursor k : {Cursor::Walk, Cursor::Look, Cursor::Take, Cursor::Talk, Cursor::Point}) files.insert(cursorFile(k));
  for (const Control* c : controls)
    if (!c->picture.empty()) files.insert(c->picture);
  for (const std::string& f : files)
    if (std::string err = load(f); !err.empty()) return err;
  if (boldFile_.empty() || regularFile_.empty()) return "Nenašel jsem písmo s českými znaky (nainstaluj fonts-liberation)";
  return {};
}

SDL_Surface* Assets::picture(const std::string& file) {
  if (file.empty()) return nullptr;
  auto it = pictures_.find(file);
  if (it != pictures_.end()) return it->second;
  if (!load(file).empty()) return nullptr;
  return pictures_[file];
}

SDL_Surface* Assets::cursor(Cursor kind) {
  const char* f = cursorFile(kind);
  return f ? picture(f) : nullptr;
}

TTF_Font* Assets::font(const Font& f) {
  int px = static_cast<int>(std::lround(f.points * 96.0 / 72.0));
  auto key = std::make_pair(px, f.bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& file = fontFile(f.bold);
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
  fonts_[key] = font;
  return font;
}

}  // namespace plat::sdl
