#include "platform/sdl/assets.h"

#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <fstream>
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

std::optional<std::pair<int, int>> pictureSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  unsigned char h[32] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  const std::streamsize got = in.gcount();
  auto le16 = [&](int i) { return h[i] | (h[i + 1] << 8); };
  auto le32 = [&](int i) { return int(h[i] | (h[i + 1] << 8) | (h[i + 2] << 16) | (unsigned(h[i + 3]) << 24)); };
  auto be32 = [&](int i) { return int((unsigned(h[i]) << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]); };
  std::optional<std::pair<int, int>> size;
  if (got >= 13 && std::memcmp(h, "GIF8", 4) == 0) {
    // The header, the global colour table if there is one, and something after.
    std::error_code ec;
    auto length = std::filesystem::file_size(file, ec);
    size_t table = (h[10] & 0x80) ? 3u << ((h[10] & 7) + 1) : 0;
    if (ec || length < 13 + table + 1) return std::nullopt;
    size = std::make_pair(le16(6), le16(8));
  } else if (got >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
    size = std::make_pair(be32(16), be32(20));
  } else if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
    size = std::make_pair(le32(18), std::abs(le32(22)));
  } else if (got >= 4 && h[0] == 0xFF && h[1] == 0xD8) {
    // JPEG: walk the segments up to the frame header.
    in.clear();
    in.seekg(2);
    for (;;) {
      int m = in.get();
      if (m != 0xFF) return std::nullopt;
      int type = in.get();
      while (type == 0xFF) type = in.get();
      if (type == EOF || type == 0xD9 || type == 0xDA) return std::nullopt;
      unsigned char len[2];
      if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
      int n = (len[0] << 8) | len[1];
      if (n < 2) return std::nullopt;
      bool frame = type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
      if (frame) {
        unsigned char f[5];
        if (!in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
        size = std::make_pair((f[3] << 8) | f[4], (f[1] << 8) | f[2]);
        break;
      }
      in.seekg(n - 2, std::ios::cur);
      if (!in) return std::nullopt;
    }
  }
  if (!size || size->first <= 0 || size->second <= 0) return std::nullopt;
  return size;
}

Assets::Assets(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {
  if (!TTF_WasInit()) TTF_Init();
  boldFile_ = findFont(true);
  regularFile_ = findFont(false);
}

Assets::~Assets() {
  stop_ = true;
  if (verifier_.joinable()) verifier_.join();
  for (auto& [name, e] : pictures_) SDL_FreeSurface(e.surface);
  for (auto& [key, s] : smalls_) SDL_FreeSurface(s);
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

std::vector<std::string> Assets::files(const std::vector<const Control*>& controls) {
  std::set<std::string> files{"icon.png"};
  for (Cursor k : {Cursor::Walk, Cursor::Look, Cursor::Take, Cursor::Talk, Cursor::Point}) files.insert(cursorFile(k));
  for (const Control* c : controls)
    if (!c->picture.empty()) files.insert(c->picture);
  return {files.begin(), files.end()};
}

std::string Assets::check(const std::vector<const Control*>& controls) {
  for (const std::string& f : files(controls)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path(f), ec)) return "Chybí obrázek " + path(f).string();
    if (!pictureSize(path(f))) return "Poškozený obrázek " + path(f).string();
  }
  if (boldFile_.empty() || regularFile_.empty()) return "Nenašel jsem písmo s českými znaky (nainstaluj fonts-liberation)";
  return {};
}

void Assets::verifyInBackground(const std::vector<const Control*>& controls) {
  std::vector<std::filesystem::path> paths;
  for (const std::string& f : files(controls)) paths.push_back(path(f));
  verifier_ = std::thread([this, paths = std::move(paths)] {
    for (const auto& p : paths) {
      if (stop_) return;
      SDL_Surface* s = IMG_Load(p.c_str());
      if (!s) {
        std::lock_guard lock(failureLock_);
        failure_ = "Poškozený obrázek " + p.string() + " (" + IMG_GetError() + ")";
        return;
      }
      SDL_FreeSurface(s);
    }
  });
}

std::optional<std::string> Assets::failure() {
  std::lock_guard lock(failureLock_);
  return failure_;
}

// Scenes are large; keep only as many decoded as fit, the most recent ones.
constexpr size_t kCacheBytes = 12 << 20;

void Assets::evict(const std::string& keep) {
  while (bytes_ > kCacheBytes && recent_.size() > 1) {
    const std::string& victim = recent_.back();
    if (victim == keep) break;
    auto it = pictures_.find(victim);
    bytes_ -= it->second.bytes;
    SDL_FreeSurface(it->second.surface);
    pictures_.erase(it);
    recent_.pop_back();
  }
}

SDL_Surface* Assets::picture(const std::string& file) {
  if (file.empty()) return nullptr;
  auto it = pictures_.find(file);
  if (it != pictures_.end()) {
    recent_.splice(recent_.begin(), recent_, it->second.use);
    return it->second.surface;
  }
  SDL_Surface* s = IMG_Load(path(file).c_str());
  if (!s) return nullptr;
  size_t bytes = size_t(s->pitch) * s->h;
  recent_.push_front(file);
  pictures_[file] = {s, bytes, recent_.begin()};
  bytes_ += bytes;
  evict(file);
  return s;
}

SDL_Surface* Assets::small(const std::string& key) const {
  for (auto& [k, s] : smalls_)
    if (k == key) return s;
  return nullptr;
}

void Assets::keepSmall(const std::string& key, SDL_Surface* s) {
  smalls_.emplace_front(key, s);
  while (smalls_.size() > 24) {
    SDL_FreeSurface(smalls_.back().second);
    smalls_.pop_back();
  }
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
