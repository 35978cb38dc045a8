/*
 * Reads picture headers to check their size and completeness without decoding, and keeps the cache
 * of decoded pictures with its one decoding thread. Every decode goes through obtain, whether
 * picture asks for it on the drawing thread, or the decoding thread takes it from the ahead queue
 * or from the check's list; picturesLock_ guards all of it, and obtain lets go of the lock while
 * it decodes, with a placeholder entry that makes other callers wait on decoded_. Painting scopes
 * record which pictures each window shows, and trim drops the least recently drawn pictures that
 * nothing pins. Broken pictures are kept as facts under failureLock_ and put into words only by
 * failure().
 */
#include "platform/sdl/assets.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/datadir.h"
#include "platform/i18n.h"
#include "platform/sdl/fonts.h"

namespace plat::sdl {

using plat::tr;
using plat::trf;
using plat::utf8;

// Reads up to 32 header bytes and picks the format by its signature; each branch first checks
// `got`, so a short file never uses bytes that were not read.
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
    // A set top bit means a colour table of 3 << (n + 1) bytes: with n = 2 that is 24 bytes, so
    // the file must be at least 13 + 24 + 1 = 38 bytes long.
    size_t table = (h[10] & 0x80) ? 3u << ((h[10] & 7) + 1) : 0;
    if (ec || length < 13 + table + 1) return std::nullopt;
    size = std::make_pair(le16(6), le16(8));
  } else if (got >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
    size = std::make_pair(be32(16), be32(20));
  } else if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
    // A height below zero: the rows from the top down. Its size in 64 bits,
    // which -2^31 has too; one that does not fit is no picture.
    std::int64_t height = le32(22);
    height = height < 0 ? -height : height;
    // A height that does not fit an int becomes 0: for -2^31, 2^31 > INT_MAX gives 0, which the
    // last test rejects.
    size = std::make_pair(le32(18), height > INT_MAX ? 0 : static_cast<int>(height));
  } else if (got >= 4 && h[0] == 0xFF && h[1] == 0xD8) {
    // JPEG: walk the segments up to the frame header.
    in.clear();
    // The 32-byte read may have hit the end of a short file and set failbit; clear() lets the seek
    // work.
    in.seekg(2);
    for (;;) {
      int m = in.get();
      if (m != 0xFF) return std::nullopt;
      int type = in.get();
      while (type == 0xFF) type = in.get();
      // Reaching the end of the file, or either of the two markers the walk stops at, before a
      // frame header gives no size.
      if (type == EOF || type == 0xD9 || type == 0xDA) return std::nullopt;
      unsigned char len[2];
      if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
      int n = (len[0] << 8) | len[1];
      // The length counts its own two bytes, so anything below 2 is unsound; the skip below moves
      // past n - 2 bytes.
      if (n < 2) return std::nullopt;
      bool frame = type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
      if (frame) {
        unsigned char f[5];
        if (!in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
        // After the precision byte the frame header gives the height, then the width; the pair is
        // swapped to width, height.
        size = std::make_pair((f[3] << 8) | f[4], (f[1] << 8) | f[2]);
        break;
      }
      in.seekg(n - 2, std::ios::cur);
      if (!in) return std::nullopt;
    }
  }
  // A zero or negative side from any format, or no recognised format at all, gives none.
  if (!size || size->first <= 0 || size->second <= 0) return std::nullopt;
  return size;
}

bool pictureWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  auto bytesAt = [&](std::streamoff at, size_t n) {
    std::string b(n, '\0');
    // A range outside the file gives an empty string, which never equals the non-empty tail
    // expected, so a file shorter than its tail fails.
    if (at < 0 || at + static_cast<std::streamoff>(n) > size) return std::string();
    in.seekg(at);
    in.read(b.data(), static_cast<std::streamsize>(n));
    return in ? b : std::string();
  };
  const std::string head = bytesAt(0, 8);
  if (head.size() < 8) return false;
  if (head.compare(0, 2, "\xFF\xD8") == 0) return bytesAt(size - 2, 2) == "\xFF\xD9";
  if (head.compare(0, 4, "GIF8") == 0) return bytesAt(size - 1, 1) == ";";
  // The file's last 12 bytes must be exactly this end chunk.
  if (head == "\x89PNG\r\n\x1a\n") return bytesAt(size - 12, 12) == std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  if (head.compare(0, 2, "BM") == 0) {
    // The pixels start at their offset and fill every row, each padded to
    // four bytes.
    std::string h = bytesAt(0, 30);
    if (h.size() < 30) return false;
    auto le32 = [&](int i) {
      return static_cast<std::int64_t>(static_cast<unsigned char>(h[i]) | (static_cast<unsigned char>(h[i + 1]) << 8) |
                                       (static_cast<unsigned char>(h[i + 2]) << 16) |
                                       (static_cast<std::uint32_t>(static_cast<unsigned char>(h[i + 3])) << 24));
    };
    std::int64_t offset = le32(10), w = le32(18), hgt = static_cast<std::int32_t>(le32(22));
    hgt = hgt < 0 ? -hgt : hgt;  // in 64 bits: -2^31 too
    int bits = static_cast<unsigned char>(h[28]) | (static_cast<unsigned char>(h[29]) << 8);
    // Each row rounded up to four bytes: 653 pixels at 24 bits give (15672 + 31) / 32 = 490 words,
    // 1960 bytes.
    std::int64_t row = ((w * bits + 31) / 32) * 4;
    // A bit count of 0 fails; otherwise the file must reach at least the offset plus every row.
    return bits > 0 && size >= offset + row * hgt;
  }
  return false;
}

// order_ keeps the list's order, which verifyInBackground follows.
Assets::Assets(std::filesystem::path dataDir, size_t cacheBytes) : dir_(std::move(dataDir)), bound_(cacheBytes) {
  if (!TTF_WasInit()) TTF_Init();
  boldFile_ = findFont(dir_, true);
  regularFile_ = findFont(dir_, false);
  for (auto& [name, size] : readPictureList(dir_ / "pictures.tsv")) {
    sizes_[name] = size;
    order_.push_back(name);
  }
}

// stop_ is set under the lock and the thread joined before any surface is freed, so no decode is
// still running; fonts are closed only while SDL_ttf is still initialised.
Assets::~Assets() {
  {
    std::lock_guard lock(picturesLock_);
    stop_ = true;
  }
  work_.notify_all();
  if (decoder_.joinable()) decoder_.join();
  for (auto& [name, p] : pictures_)
    if (p.surface) SDL_FreeSurface(p.surface);  // null for a broken one
  for (auto& [key, s] : smalls_) SDL_FreeSurface(s);
  if (TTF_WasInit())
    for (auto& [key, f] : fonts_)
      if (f) TTF_CloseFont(f);
}

// The arrow has no file: null here makes cursor() return null for it, and files() never asks for
// it.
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
  // The set drops duplicates and sorts, so a picture named by several controls is checked once.
  std::set<std::string> files{"icon.png"};
  for (Cursor k : {Cursor::Walk, Cursor::Look, Cursor::Take, Cursor::Talk, Cursor::Point}) files.insert(cursorFile(k));
  for (const Control* c : controls)
    if (!c->picture.empty()) files.insert(c->picture);
  return {files.begin(), files.end()};
}

// Returns at the first problem: no list, then per file missing, unlisted, unreadable header, size
// other than listed, cut short; then the fonts.
std::string Assets::check(const std::vector<const Control*>& controls) {
  if (sizes_.empty()) return trf(N_("Chybí seznam obrázků %s"), utf8(dir_ / "pictures.tsv").c_str());
  for (const std::string& f : files(controls)) {
    std::error_code ec;
    const std::string p = utf8(path(f));
    if (!std::filesystem::is_regular_file(path(f), ec)) return trf(N_("Chybí obrázek %s"), p.c_str());
    auto want = sizes_.find(f);
    if (want == sizes_.end()) return trf(N_("Obrázek %s chybí v seznamu obrázků"), p.c_str());
    std::optional<std::pair<int, int>> size = pictureSize(path(f));
    if (!size) return trf(N_("Poškozený obrázek %s"), p.c_str());
    if (*size != want->second)
      return trf(N_("Poškozený obrázek %s (má mít %d × %d bodů, hlavička udává %d × %d)"), p.c_str(),
                 want->second.first, want->second.second, size->first, size->second);
    if (!pictureWhole(path(f))) return trf(N_("Poškozený obrázek %s (soubor je useknutý)"), p.c_str());
  }
  const std::string noFont = tr(N_("Nenašel jsem písmo s českými znaky (nainstaluj fonts-liberation)"));
  if (boldFile_.empty() || regularFile_.empty()) return noFont;
  // Each font the game draws with opens and draws Czech letters: a damaged
  // file that fontconfig still lists would leave every text empty.
  for (const Font& f : {Font{8, false}, Font{9.75, false}, Font{9.75, true}, Font{12, true}, Font{24, true}}) {
    TTF_Font* font = this->font(f);
    // A font that did not open gives no surface and so counts as not drawn.
    SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, "Příliš žluťoučký kůň", {0, 0, 0, 255}) : nullptr;
    bool drawn = s && s->w > 0 && s->h > 0;
    if (s) SDL_FreeSurface(s);
    if (!drawn) return noFont + ": " + fontFile(f.bold);
  }
  return {};
}

namespace {

// The bytes a decoded picture holds.
size_t bytesOf(const SDL_Surface* s) {
  // Counts the rows by their pitch, the palette and the surface struct: a pitch of 1960 over 468
  // rows is 917,280 bytes plus the rest.
  size_t palette = s->format->palette ? s->format->palette->ncolors * sizeof(SDL_Color) : 0;
  return static_cast<size_t>(s->pitch) * s->h + palette + sizeof(SDL_Surface);
}

}  // namespace

void Assets::broken(const std::string& file, const char* error) {
  std::lock_guard lock(failureLock_);
  // Only the first failure is kept; later ones are dropped.
  if (!failure_) failure_ = Broken{utf8(path(file)), error ? error : ""};
}

void Assets::touch(Picture& p) {
  // splice moves the node without invalidating the iterator kept in Picture; a broken picture has
  // no node and is left alone.
  if (p.surface) recent_.splice(recent_.begin(), recent_, p.recent);
}

bool Assets::pinned(const std::string& file) const {
  // Pinned: the last picture asked for outside a paint, one drawn in the paint under way, or one
  // in any window's last paint.
  if (file == loose_ || drawn_.count(file)) return true;
  for (const auto& [window, files] : shown_)
    if (files.count(file)) return true;
  return false;
}

void Assets::trim(const std::string& keep) {
  // Walks from the oldest end; erase returns the next element, so the following --it lands on the
  // one before the erased one.
  for (auto it = recent_.end(); bytes_ > bound_ && it != recent_.begin();) {
    --it;
    // Skipped pictures stay, so the cache can end above its bound.
    if (*it == keep || pinned(*it)) continue;
    auto p = pictures_.find(*it);
    bytes_ -= p->second.bytes;
    SDL_FreeSurface(p->second.surface);
    pictures_.erase(p);
    it = recent_.erase(it);
  }
}

SDL_Surface* Assets::obtain(std::unique_lock<std::mutex>& lock, const std::string& file, Why why) {
  auto it = pictures_.find(file);
  // After each wake the entry is looked up again: a check's decode erases its entry, and then this
  // caller decodes the file itself.
  while (it != pictures_.end() && it->second.decoding) {
    decoded_.wait(lock);
    it = pictures_.find(file);
  }
  if (it != pictures_.end()) {
    if (why != Why::Check) touch(it->second);
    return it->second.surface;
  }
  // The default Picture has decoding set; it makes other callers wait rather than decode the same
  // file.
  pictures_[file];  // decoding, so that no other thread decodes it too
  // The lock is released for the decode, so the other thread is not held up meanwhile.
  lock.unlock();
  SDL_Surface* s = IMG_Load(utf8(path(file)).c_str());
  // SDL_image gives no reason for a picture decoded at a size other than
  // the list's.
  std::string error = s ? "" : IMG_GetError();
  auto want = sizes_.find(file);
  if (s && want != sizes_.end() && std::make_pair(s->w, s->h) != want->second) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  lock.lock();
  Picture& p = pictures_[file];
  p.decoding = false;
  // Waiters wake whether the decode worked or not.
  decoded_.notify_all();
  if (!s) {
    // The entry stays with a null surface, so later requests get null at once and the file is not
    // decoded again.
    broken(file, error.c_str());
    return nullptr;
  }
  checked_.insert(file);
  p.bytes = bytesOf(s);
  // The check keeps no pixels: the cache holds what was drawn or asked for.
  if (why == Why::Check) {
    SDL_FreeSurface(s);
    pictures_.erase(file);
    return nullptr;
  }
  p.surface = s;
  p.recent = recent_.insert(recent_.begin(), file);
  bytes_ += p.bytes;
  // The file just decoded is kept even when it alone passes the bound.
  trim(file);
  return s;
}

SDL_Surface* Assets::picture(const std::string& file) {
  if (file.empty()) return nullptr;
  std::unique_lock lock(picturesLock_);
  bool comesOnScreen = false;
  if (painting_) {
    // A picture already drawn in this paint, or in the window's last one, is already on screen, so
    // ahead is not asked again.
    comesOnScreen = !drawn_.count(file) && !shown_[painting_].count(file);
    drawn_.insert(file);
  } else {
    loose_ = file;
  }
  SDL_Surface* s = obtain(lock, file, Why::Drawn);
  if (comesOnScreen && ahead) {
    // ahead runs without the lock: picture takes that lock, so ahead calling back into it with the
    // lock held would deadlock.
    lock.unlock();
    std::vector<std::string> next = ahead(file);
    lock.lock();
    if (!next.empty()) {
      // The latest first; what was asked long ago is forgotten.
      aheadQueue_.insert(aheadQueue_.begin(), next.begin(), next.end());
      // Beyond 32, the tail goes: the oldest requests.
      if (aheadQueue_.size() > 32) aheadQueue_.resize(32);
      // Each new request moves the start of decoding ahead later again.
      aheadFrom_ = std::chrono::steady_clock::now() + kAheadDelay;
      startDecoder();
      work_.notify_one();
    }
  }
  return s;
}

Assets::Painting::Painting(Assets& assets, const void* window)
    : assets_(assets), window_(window), outerWindow_(nullptr) {
  std::lock_guard lock(assets_.picturesLock_);
  // A paint opened inside another one saves the outer window and its pictures, and the destructor
  // puts them back.
  outerWindow_ = assets_.painting_;
  outerDrawn_ = std::move(assets_.drawn_);
  assets_.painting_ = window;
  assets_.drawn_.clear();
}

Assets::Painting::~Painting() {
  std::lock_guard lock(assets_.picturesLock_);
  // Replaces what the window showed before, which may unpin those pictures for the trim below.
  assets_.shown_[window_] = std::move(assets_.drawn_);
  assets_.painting_ = outerWindow_;
  assets_.drawn_ = std::move(outerDrawn_);
  // What the window no longer shows may go now.
  assets_.trim();
}

size_t Assets::cachedBytes() {
  std::lock_guard lock(picturesLock_);
  return bytes_;
}

bool Assets::cached(const std::string& file) {
  std::lock_guard lock(picturesLock_);
  auto it = pictures_.find(file);
  return it != pictures_.end() && it->second.surface;
}

void Assets::waitIdle() {
  std::unique_lock lock(picturesLock_);
  // busy_ counts too: a file already taken off a queue is still being decoded.
  decoded_.wait(lock, [&] { return stop_ || (aheadQueue_.empty() && checkNext_ >= checkQueue_.size() && !busy_); });
}

void Assets::startDecoder() {
  // The thread is started once, on first need, and ends only when stop_ is set.
  if (!decoder_.joinable()) decoder_ = std::thread([this] { decodeInBackground(); });
}

void Assets::decodeInBackground() {
  std::unique_lock lock(picturesLock_);
  for (;;) {
    work_.wait(lock, [&] { return stop_ || !aheadQueue_.empty() || checkNext_ < checkQueue_.size(); });
    if (stop_) break;
    const bool aheadDue = !aheadQueue_.empty() && std::chrono::steady_clock::now() >= aheadFrom_;
    if (!aheadDue && checkNext_ >= checkQueue_.size()) {
      // Ahead work that is not due yet, and no check work: sleeps until it is due, or until woken,
      // then looks again.
      work_.wait_until(lock, aheadFrom_);
      continue;
    }
    // busy_ covers the gap between taking a file off a queue and its decode ending, so waitIdle
    // does not return in between.
    busy_ = true;
    if (aheadDue) {
      std::string file = std::move(aheadQueue_.front());
      aheadQueue_.pop_front();
      obtain(lock, file, Why::Ahead);
    } else if (std::string file = checkQueue_[checkNext_++]; !checked_.count(file)) {
      // A picture the drawing thread is decoding is its to check; the first
      // broken one ends the check (the failure tells it).
      auto it = pictures_.find(file);
      bool theirs = it != pictures_.end() && it->second.decoding;
      // For a check obtain returns null whether the file decoded or not; only checked_ tells the
      // two apart, and emptying the list ends the check.
      if (!theirs && !obtain(lock, file, Why::Check) && !checked_.count(file)) {
        checkQueue_.clear();
        checkNext_ = 0;
      }
    }
    busy_ = false;
    decoded_.notify_all();
  }
  lock.unlock();
  // SDL keeps this thread's error message in storage that only its own
  // threads free when they end.
  SDL_TLSCleanup();
}

void Assets::verifyInBackground(const std::vector<const Control*>& controls) {
  std::vector<std::string> needed = files(controls);
  std::lock_guard lock(picturesLock_);
  // Only needed files, in the list's order; a needed file missing from the list is not queued
  // (check reports it).
  for (const std::string& f : order_)
    if (std::find(needed.begin(), needed.end(), f) != needed.end()) checkQueue_.push_back(f);
  startDecoder();
  work_.notify_one();
}

std::optional<std::string> Assets::failure() {
  std::optional<Broken> found;
  {
    std::lock_guard lock(failureLock_);
    // The facts are copied under the lock and the message is made after it is released.
    found = failure_;
  }
  if (!found) return std::nullopt;
  // SDL_image gives no reason for a picture it decoded at a size other
  // than the list's.
  if (found->error.empty()) return trf(N_("Poškozený obrázek %s"), found->file.c_str());
  return trf(N_("Poškozený obrázek %s (%s)"), found->file.c_str(), found->error.c_str());
}

SDL_Surface* Assets::small(const std::string& key) const {
  // Newest first, so with a key kept twice the later surface is found.
  for (auto& [k, s] : smalls_)
    if (k == key) return s;
  return nullptr;
}

void Assets::keepSmall(const std::string& key, SDL_Surface* s) {
  // Takes ownership of s; beyond 24 the oldest are freed.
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
  // Keyed by pixel size and weight, so point sizes with the same pixels share a font; a null
  // result is cached too, so a failed open is not retried.
  int px = f.pixels();
  auto key = std::make_pair(px, f.bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& file = fontFile(f.bold);
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
  fonts_[key] = font;
  return font;
}

}  // namespace plat::sdl
