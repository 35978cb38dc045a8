// Pictures and fonts for drawing the windows with SDL.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/control.h"

namespace plat::sdl {

class Assets {
 public:
  explicit Assets(std::filesystem::path dataDir);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // Loads every picture named by a control of the forms, and the cursors and
  // icon. Returns an empty string, or a message naming the file that is
  // missing or broken.
  std::string loadAll(const std::vector<const Control*>& controls);

  // A loaded picture (32-bit ARGB), or null.
  SDL_Surface* picture(const std::string& file);
  // Picture of a cursor kind, or null for the arrow.
  SDL_Surface* cursor(Cursor kind);
  SDL_Surface* icon() { return picture("icon.png"); }

  // A bold or regular sans-serif font with every Czech letter, at the pixel
  // size that the point size has on a 96-dpi screen.
  TTF_Font* font(const Font& f);
  const std::string& fontFile(bool bold) { return bold ? boldFile_ : regularFile_; }

  static const char* cursorFile(Cursor kind);

 private:
  std::string load(const std::string& file);
  std::filesystem::path dir_;
  std::map<std::string, SDL_Surface*> pictures_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::string boldFile_, regularFile_;
};

}  // namespace plat::sdl
