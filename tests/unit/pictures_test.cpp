// Every picture a control names exists, decodes and has the control's pixel
// size; the cursors and the icon are 32x32 with transparency.
#include <gtest/gtest.h>

#include <set>

#include "platform/datadir.h"
#include "platform/sdl/assets.h"
#include "shell/game.h"

TEST(Pictures, EveryPictureExistsAndFitsItsControl) {
  plat::Ui ui;
  shell::Game g(ui);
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
