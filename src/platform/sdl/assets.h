// Pictures and fonts for drawing the windows with SDL.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/control.h"

namespace plat::sdl {

// Width and height from the header of a JPEG, GIF, PNG or BMP file, without
// decoding it; none when the file cannot be read or its header is not sound.
std::optional<std::pair<int, int>> pictureSize(const std::filesystem::path& file);

class Assets {
 public:
  explicit Assets(std::filesystem::path dataDir);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // Every picture the game needs: those named by the controls, the cursors
  // and the icon.
  static std::vector<std::string> files(const std::vector<const Control*>& controls);

  // Quick check at start: every picture exists and has a sound header, and a
  // font with the Czech letters is there. Returns an empty string, or a
  // message naming what is missing or broken.
  std::string check(const std::vector<const Control*>& controls);
  // Decodes every picture once on a thread of its own, so that a picture that
  // is broken past its header is found within moments of the start without
  // holding up the first frame. failure() tells the result.
  void verifyInBackground(const std::vector<const Control*>& controls);
  // The message of the first broken picture the background check found.
  std::optional<std::string> failure();

  // A picture, decoded on first use and kept while it fits the cache, or null.
  SDL_Surface* picture(const std::string& file);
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
  struct Entry {
    SDL_Surface* surface;
    size_t bytes;
    std::list<std::string>::iterator use;
  };
  std::filesystem::path path(const std::string& file) const { return dir_ / "pictures" / file; }
  void evict(const std::string& keep);

  std::filesystem::path dir_;
  std::map<std::string, Entry> pictures_;
  std::list<std::string> recent_;  // most recently used first
  size_t bytes_ = 0;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::list<std::pair<std::string, SDL_Surface*>> smalls_;  // newest first
  std::string boldFile_, regularFile_;

  std::thread verifier_;
  std::atomic<bool> stop_{false};
  std::mutex failureLock_;
  std::optional<std::string> failure_;
};

}  // namespace plat::sdl
