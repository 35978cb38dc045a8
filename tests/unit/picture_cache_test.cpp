// The cache of decoded pictures: it keeps to its bound in bytes, drops the
// least recently drawn first and never what a window shows now; the pictures
// asked for ahead are decoded into it on its own thread; the check at start
// keeps none. No display is needed: SDL surfaces work without one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/datadir.h"
#include "platform/sdl/assets.h"
#include "shell/game.h"
#include "world/world.h"

namespace {

// A data folder of six pictures a.bmp to f.bmp, 100 x 100 each, listed in
// pictures.tsv.
struct PictureFolder {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pomstalka-cache-test-" + std::to_string(getpid()));
  const std::vector<std::string> files{"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp"};
  PictureFolder() {
    std::filesystem::create_directories(dir / "pictures");
    std::ofstream list(dir / "pictures.tsv");
    for (const std::string& f : files) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(s, nullptr, 0xff336699);
      SDL_SaveBMP(s, (dir / "pictures" / f).c_str());
      SDL_FreeSurface(s);
      list << f << "\t100\t100\ta square\n";
    }
  }
  ~PictureFolder() { std::filesystem::remove_all(dir); }
  // The bytes one picture takes in the cache.
  size_t pictureBytes() {
    plat::sdl::Assets assets(dir);
    assets.picture("a.bmp");
    return assets.cachedBytes();
  }
};

std::string held(plat::sdl::Assets& assets, const std::string& files) {
  std::string out;
  for (char c : files)
    if (assets.cached(std::string(1, c) + ".bmp")) out += c;
  return out;
}

// Draws the pictures (letters of `files`) in one paint of the window.
void paint(plat::sdl::Assets& assets, const void* window, const std::string& files) {
  plat::sdl::Assets::Painting painting(assets, window);
  for (char c : files) ASSERT_NE(assets.picture(std::string(1, c) + ".bmp"), nullptr) << c;
}

}  // namespace

TEST(Pictures, TheCacheDropsTheLeastRecentlyDrawnFirstButNeverWhatIsShown) {
  PictureFolder folder;
  const size_t one = folder.pictureBytes();
  ASSERT_GT(one, 100u * 100 * 4);
  plat::sdl::Assets assets(folder.dir, one * 3);
  int street, box;  // two windows, by their keys
  paint(assets, &street, "a");
  paint(assets, &street, "b");
  paint(assets, &street, "c");
  EXPECT_EQ(held(assets, "abcdef"), "abc");
  paint(assets, &street, "a");  // drawn again: b is now the least recent
  paint(assets, &street, "d");
  EXPECT_EQ(held(assets, "abcdef"), "acd");
  EXPECT_LE(assets.cachedBytes(), one * 3);

  // A window showing more than the bound keeps all it shows, while it shows
  // it, and another window's pictures too.
  paint(assets, &box, "f");
  paint(assets, &street, "abcde");
  EXPECT_EQ(held(assets, "abcdef"), "abcdef");
  paint(assets, &street, "b");
  EXPECT_EQ(held(assets, "abcdef"), "bef");  // e drawn after b, f shown in the box
  EXPECT_LE(assets.cachedBytes(), one * 3);
}

TEST(Pictures, PicturesAskedForAheadAreDecodedIntoTheCache) {
  PictureFolder folder;
  const size_t one = folder.pictureBytes();
  plat::sdl::Assets assets(folder.dir, one * 4);
  std::vector<std::string> asked;
  assets.ahead = [&asked](const std::string& picture) {
    asked.push_back(picture);
    return picture == "a.bmp" ? std::vector<std::string>{"b.bmp", "c.bmp", "d.bmp"} : std::vector<std::string>{};
  };
  int window;
  paint(assets, &window, "a");
  paint(assets, &window, "a");  // still on screen: not asked again
  EXPECT_EQ(asked, std::vector<std::string>{"a.bmp"});
  assets.waitIdle();
  EXPECT_EQ(held(assets, "abcdef"), "abcd");
  // The next scene drawn while the thread decodes what it leads to, some
  // of it dropped meanwhile: what is shown stays, and the bound holds.
  assets.ahead = [](const std::string& picture) {
    return picture == "e.bmp" ? std::vector<std::string>{"f.bmp", "b.bmp", "c.bmp"} : std::vector<std::string>{};
  };
  paint(assets, &window, "ef");
  assets.waitIdle();
  EXPECT_EQ(held(assets, "ef"), "ef");
  EXPECT_LE(assets.cachedBytes(), one * 4);
  EXPECT_FALSE(assets.failure());
}

// The check at start decodes every picture the game has, but keeps none.
TEST(Pictures, TheCheckKeepsNoPicture) {
  plat::Ui ui;
  shell::Game g(ui, world::content());
  std::vector<const plat::Control*> all;
  for (auto& f : ui.forms())
    for (const plat::Control* c : f->all()) all.push_back(c);
  plat::sdl::Assets assets(plat::dataDir());
  assets.verifyInBackground(all);
  assets.waitIdle();
  EXPECT_FALSE(assets.failure());
  EXPECT_EQ(assets.cachedBytes(), 0u);
}
