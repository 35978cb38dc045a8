// Every picture a control names exists, decodes and has the control's pixel
// size; the inventory shows every item's drawing whole; the cursors and the
// icon are 32x32 with transparency; the header check takes a BMP's size as
// it is, absurd heights included.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/datadir.h"
#include "platform/sdl/assets.h"
#include "shell/game.h"
#include "world/world.h"

TEST(Pictures, EveryPictureExistsAndFitsItsControl) {
  plat::Ui ui;
  shell::Game g(ui, world::content());
  plat::sdl::Assets assets(plat::dataDir());
  // The matches on the counter are drawn larger than their panel and shown cut.
  const std::set<std::string> shownCut{"zápalky"};
  int checked = 0;
  for (auto& form : ui.forms())
    for (const plat::Control* c : form->all()) {
      if (c->picture.empty()) continue;
      SDL_Surface* s = assets.picture(c->picture);
      ASSERT_NE(s, nullptr) << c->name << ": " << c->picture;
      plat::PxRect r = c->pxLocal();
      if (shownCut.count(c->name)) {
        EXPECT_GE(s->w, r.w) << c->name;
        EXPECT_GE(s->h, r.h) << c->name;
      } else {
        EXPECT_EQ(s->w, r.w) << c->name << ": " << c->picture;
        EXPECT_EQ(s->h, r.h) << c->name << ": " << c->picture;
      }
      ++checked;
    }
  EXPECT_GT(checked, 20);
}

// The inventory panel shows an item only inside its own inner area, so a
// picture reaching past that area is cut by the panel's border. Whatever the
// panel does not show, and one column and row before it, must be the panel's
// white: then no drawing ends cut off.
TEST(Pictures, TheInventoryShowsEveryItemWhole) {
  plat::Ui ui;
  shell::Game g(ui, world::content());
  plat::sdl::Assets assets(plat::dataDir());
  plat::Control& panel = g["inventář"];
  const int innerW = panel.pxLocal().w - 2 * panel.inset(), innerH = panel.pxLocal().h - 2 * panel.inset();
  int cut = 0;
  for (const auto& item : panel.children()) {
    SDL_Surface* pic = assets.picture(item->picture);
    ASSERT_NE(pic, nullptr) << item->name;
    plat::PxRect r = item->pxLocal();
    const int shownW = std::min(pic->w, innerW - r.x), shownH = std::min(pic->h, innerH - r.y);
    if (shownW == pic->w && shownH == pic->h) continue;
    ++cut;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(s, nullptr);
    int inked = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        if (x < shownW - 1 && y < shownH - 1) continue;
        Uint8 cr, cg, cb;
        SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &cr, &cg, &cb);
        if (std::min({cr, cg, cb}) < 235) ++inked;
      }
    SDL_FreeSurface(s);
    EXPECT_EQ(inked, 0) << item->name << " is drawn where the panel cuts it off (shown " << shownW << "x" << shownH
                        << " of " << pic->w << "x" << pic->h << ")";
  }
  EXPECT_GT(cut, 0);  // the case and the gloves reach under the border
}

TEST(Pictures, CursorsAndIconAre32x32WithTransparency) {
  plat::sdl::Assets assets(plat::dataDir());
  for (const char* file : {"cursor_walk.png", "cursor_look.png", "cursor_take.png", "cursor_talk.png",
                           "cursor_point.png", "icon.png"}) {
    SDL_Surface* s = assets.picture(file);
    ASSERT_NE(s, nullptr) << file;
    EXPECT_EQ(s->w, 32) << file;
    EXPECT_EQ(s->h, 32) << file;
    // The corner pixel is see-through.
    Uint32 px = static_cast<Uint32*>(s->pixels)[0];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    EXPECT_EQ(a, 0) << file;
  }
}

// A BMP of 2 pixels a row, 24 bits, whose header gives `height` (below zero:
// the rows from the top down), with the pixels of `rows` rows after it.
TEST(Pictures, TheHeaderCheckTakesEveryBmpHeight) {
  auto bmp = [](std::int32_t height, int rows) {
    std::string b(54, '\0');
    auto le32 = [&b](size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    le32(10, 54);
    le32(14, 40);
    le32(18, 2);
    le32(22, static_cast<std::uint32_t>(height));
    b[26] = 1, b[28] = 24;
    b += std::string(8 * static_cast<size_t>(rows), '\x7f');  // 6 bytes a row, padded to 8
    le32(2, static_cast<std::uint32_t>(b.size()));
    return b;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::pair<int, int>> size;
    bool whole;
  } cases[] = {
      {"2x2", bmp(2, 2), std::pair(2, 2), true},
      {"2x2 from the top down", bmp(-2, 2), std::pair(2, 2), true},
      {"2x2 cut short", bmp(2, 1), std::pair(2, 2), false},
      {"a height of 2^31 - 1", bmp(INT_MAX, 2), std::pair(2, INT_MAX), false},
      {"a height of -2^31", bmp(INT_MIN, 2), std::nullopt, false},
      {"a height of -2^31 + 1", bmp(INT_MIN + 1, 2), std::pair(2, INT_MAX), false},
  };
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "pomstalka-header-test.bmp";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary) << c.bytes;
    EXPECT_EQ(plat::sdl::pictureSize(file), c.size);
    EXPECT_EQ(plat::sdl::pictureWhole(file), c.whole);
  }
  std::filesystem::remove(file);
}
