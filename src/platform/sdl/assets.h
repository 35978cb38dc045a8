// Pictures and fonts for drawing the windows with SDL.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/control.h"

namespace plat::sdl {

// Width and height from the header of a JPEG, GIF, PNG or BMP file, without
// decoding it; none when the file cannot be read or its header is not sound.
std::optional<std::pair<int, int>> pictureSize(const std::filesystem::path& file);
// Whether the file ends as a whole picture of its kind does: a JPEG with its
// end marker, a GIF with its trailer, a PNG with its end chunk, a BMP as long
// as its header says. A picture cut short in its body fails this.
bool pictureWhole(const std::filesystem::path& file);

// The pictures are decoded when first drawn and kept in a cache bounded by
// bytes, the least recently drawn dropped first; a picture shown now is never
// dropped (so the bound can be passed while a window shows more). Pictures
// worth having before they are drawn (the scenes the one shown leads to) are
// decoded ahead on a thread of its own, the same that checks every picture
// once at start. Pictures are drawn from one thread (the event loop's).
class Assets {
 public:
  // Room for about ten scenes (653 x 468, 0.9 MB each as decoded) besides
  // the small pictures.
  static constexpr size_t kCacheBytes = 10u << 20;

  explicit Assets(std::filesystem::path dataDir, size_t cacheBytes = kCacheBytes);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // Every picture the game needs: those named by the controls, the cursors
  // and the icon.
  static std::vector<std::string> files(const std::vector<const Control*>& controls);

  // Quick check at start, before anything is decoded: every picture exists,
  // is listed in pictures.tsv and its header gives exactly the size listed
  // there, and it ends as a whole file of its kind ends (a JPEG with its end
  // marker, a GIF with its trailer, a PNG with its end chunk, a BMP with all
  // its rows); and the fonts with the Czech letters open and draw. Returns an
  // empty string, or a message naming what is missing or broken.
  std::string check(const std::vector<const Control*>& controls);
  // Decodes every picture once on the decoding thread, in the order of the
  // list, so that a picture broken inside is found within moments of the
  // start without holding up the first frame; the pixels are not kept.
  // failure() tells the result.
  void verifyInBackground(const std::vector<const Control*>& controls);
  // The message of the first broken picture found, by the check or when it
  // was drawn or decoded ahead, in the language shown now.
  std::optional<std::string> failure();

  // Asked on the drawing thread when a picture comes on screen (not on every
  // frame it stays there): the picture files worth decoding next, decoded on
  // the decoding thread before anything the check still has to do.
  std::function<std::vector<std::string>(const std::string& picture)> ahead;

  // A paint of one window (the key: its form). The pictures drawn while it is
  // open are the window's shown now; they and those of the window's last
  // paint are never dropped from the cache. Opened on the drawing thread.
  class Painting {
   public:
    Painting(Assets& assets, const void* window);
    ~Painting();
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

   private:
    Assets& assets_;
    const void* window_;
    const void* outerWindow_;
    std::set<std::string> outerDrawn_;
  };

  // A picture, decoded now unless the cache has it, or null. The surface
  // stays while a paint draws it, or else until the next picture asked for
  // outside a paint.
  SDL_Surface* picture(const std::string& file);

  // What the cache holds: the bytes of its pixels, and whether it has a
  // picture decoded.
  size_t cachedBytes();
  bool cached(const std::string& file);
  // Waits until the decoding thread has done what it was given so far: the
  // pictures asked for ahead, and the check.
  void waitIdle();
  // Picture of a cursor kind, or null for the arrow.
  SDL_Surface* cursor(Cursor kind);
  SDL_Surface* icon() { return picture("icon.png"); }

  // A bold or regular sans-serif font with every Czech letter, at the pixel
  // size that the point size has on a 96-dpi screen.
  TTF_Font* font(const Font& f);
  const std::string& fontFile(bool bold) { return bold ? boldFile_ : regularFile_; }

  static const char* cursorFile(Cursor kind);

  // Small pictures painted once and kept by key (the menu's thumbnails); the
  // oldest go when there are many.
  SDL_Surface* small(const std::string& key) const;
  void keepSmall(const std::string& key, SDL_Surface* s);

 private:
  // A picture in the cache: being decoded, or decoded (a null surface when
  // it is broken: remembered, but no bytes).
  struct Picture {
    bool decoding = true;
    SDL_Surface* surface = nullptr;
    size_t bytes = 0;
    std::list<std::string>::iterator recent;  // its place in recent_, when decoded whole
  };
  // Who decodes a picture, and so where it goes in the cache.
  enum class Why { Drawn, Ahead, Check };
  std::filesystem::path path(const std::string& file) const { return dir_ / "pictures" / file; }
  // The surface of a picture, decoded unless the cache has it or waiting
  // while another thread decodes it; null when broken. With the lock held.
  SDL_Surface* obtain(std::unique_lock<std::mutex>& lock, const std::string& file, Why why);
  // Marks a picture the most recently drawn.
  void touch(Picture& p);
  bool pinned(const std::string& file) const;
  // Drops the least recently drawn pictures that are not shown now, but
  // `keep`, until the cache is within its bound.
  void trim(const std::string& keep = {});
  void startDecoder();
  void decodeInBackground();

  std::filesystem::path dir_;
  std::map<std::string, std::pair<int, int>> sizes_;  // from pictures.tsv
  std::vector<std::string> order_;                    // the files in its order

  // All below picturesLock_ guards.
  std::mutex picturesLock_;
  std::condition_variable decoded_;  // a picture decoded, or the decoder idle
  std::map<std::string, Picture> pictures_;
  std::list<std::string> recent_;  // the decoded pictures, most recently drawn first
  size_t bytes_ = 0, bound_;
  std::set<std::string> checked_;  // decoded whole once, whether kept or not
  // Shown now: by window, the pictures of its last paint; those of the
  // paint going on; the last picture asked for outside a paint.
  std::map<const void*, std::set<std::string>> shown_;
  const void* painting_ = nullptr;
  std::set<std::string> drawn_;
  std::string loose_;
  // The decoding thread's work: ahead first, then the check's list.
  std::condition_variable work_;
  std::deque<std::string> aheadQueue_;
  // Decoding ahead starts a moment after it is asked for, so as not to take
  // the processor from the frame that shows the new picture.
  static constexpr std::chrono::milliseconds kAheadDelay{30};
  std::chrono::steady_clock::time_point aheadFrom_;
  bool busy_ = false;  // the decoding thread at work
  std::vector<std::string> checkQueue_;
  size_t checkNext_ = 0;
  bool stop_ = false;

  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::list<std::pair<std::string, SDL_Surface*>> smalls_;  // newest first
  std::string boldFile_, regularFile_;

  std::thread decoder_;
  // What the check found, as facts: the message is made by failure(), on the
  // caller's thread, since the catalogue it is translated through belongs to
  // the event loop (the menu switches it).
  struct Broken {
    std::string file, error;  // the picture's path, SDL_image's reason
  };
  std::mutex failureLock_;
  std::optional<Broken> failure_;
  void broken(const std::string& file, const char* error);
};

}  // namespace plat::sdl
