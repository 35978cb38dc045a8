// Pictures and fonts for drawing the windows with SDL.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <condition_variable>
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
// Whether the file ends as a whole picture of its kind does: a JPEG with its
// end marker, a GIF with its trailer, a PNG with its end chunk, a BMP as long
// as its header says. A picture cut short in its body fails this.
bool pictureWhole(const std::filesystem::path& file);

class Assets {
 public:
  explicit Assets(std::filesystem::path dataDir);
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
  // Decodes every picture once on a thread of its own, in the order of the
  // list, so that a picture broken inside is found within moments of the
  // start without holding up the first frame, and none is decoded on the
  // event loop that this thread got to first. failure() tells the result.
  void verifyInBackground(const std::vector<const Control*>& controls);
  // The message of the first broken picture the background check found, in
  // the language shown now.
  std::optional<std::string> failure();

  // A picture, decoded once (here or by the background check) and kept, or
  // null.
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
  struct Picture {
    enum State { Pending, Decoding, Done } state = Pending;
    SDL_Surface* surface = nullptr;
  };
  std::filesystem::path path(const std::string& file) const { return dir_ / "pictures" / file; }
  // Decodes a picture unless it is decoded or being decoded; waits for the
  // latter. The surface, or null when it cannot be decoded.
  SDL_Surface* decodeOnce(const std::string& file);

  std::filesystem::path dir_;
  std::map<std::string, std::pair<int, int>> sizes_;  // from pictures.tsv
  std::vector<std::string> order_;                    // the files in its order
  std::mutex picturesLock_;
  std::condition_variable decoded_;
  std::map<std::string, Picture> pictures_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::list<std::pair<std::string, SDL_Surface*>> smalls_;  // newest first
  std::string boldFile_, regularFile_;

  std::thread verifier_;
  std::atomic<bool> stop_{false};
  // What the check found, as facts: the message is made by failure(), on the
  // caller's thread, since the catalogue it is translated through belongs to
  // the event loop (the menu switches it).
  struct Broken {
    std::string file, error;  // the picture's path, SDL_image's reason
  };
  std::mutex failureLock_;
  std::optional<Broken> failure_;
};

}  // namespace plat::sdl
