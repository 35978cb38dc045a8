// The player's view of what reacts (Space): it frames a control only where a
// click reaches it, so that it shows what reacts now and gives no puzzle
// away (a way out under a cover, a strip under the dark, a hatch under a
// carpet), and its labels lie inside the window, none over another.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/i18n.h"
#include "platform/offscreen.h"
#include "platform/paint.h"
#include "play.h"

namespace {

const plat::Hotspot* spotOf(const std::vector<plat::Hotspot>& spots, const plat::Control& c) {
  for (const plat::Hotspot& h : spots)
    if (h.control == &c) return &h;
  return nullptr;
}

// A click anywhere on the window finds a control with a handler of the
// scene or of the inventory exactly inside that control's frame.
bool reacting(const plat::Control& c) {
  if (c.kind == plat::Kind::Form) return false;
  bool chrome =
      c.parent()->kind == plat::Kind::Form && (c.kind == plat::Kind::Label || c.kind == plat::Kind::TextBox);
  return !chrome && (c.onClick || c.onDblClick || c.onDrop);
}

// Every scene, as the game sets it up and with every sprite of it shown,
// and every item owned: each frame holds only points where a click reaches
// its control, each reacting point lies in its control's frame, the
// picture changes only along the frames and under the labels, and the
// labels lie inside the window, apart.
TEST(Hotspots, FrameOnlyWhereAClickReachesAndLabelsNeverOverlap) {
  test::Play p;
  plat::Form& w = p.g.window;
  for (plat::Control* c : w.all())
    if (c->parent() == &p.g["inventář"] || c->name == "lahev") c->show();
  for (bool everySprite : {false, true})
    for (plat::Control* scene : p.g.scenes()) {
      SCOPED_TRACE(scene->name + (everySprite ? " with every sprite" : " as set up"));
      for (plat::Control* other : p.g.scenes()) other->setVisible(other == scene);
      if (everySprite)
        for (plat::Control* c : w.all())
          if (c->parent() == scene) c->show();
      plat::OffscreenCanvas plain, shown;
      plat::paint(plain, w, {});
      plat::Overlay o;
      o.hotspots = true;
      plat::paint(shown, w, o);
      std::vector<plat::Hotspot> spots = plat::layoutHotspots(shown, w);
      ASSERT_FALSE(spots.empty());

      // Where the view may draw: a pixel around each frame's area, the labels.
      std::vector<char> drawn(size_t(shown.width()) * size_t(shown.height()), 0);
      auto mark = [&](const plat::PxRect& r) {
        plat::PxRect in = r.intersect({0, 0, shown.width(), shown.height()});
        for (int y = in.y; y < in.y + in.h; ++y)
          for (int x = in.x; x < in.x + in.w; ++x) drawn[size_t(y) * size_t(shown.width()) + size_t(x)] = 1;
      };
      for (size_t i = 0; i < spots.size(); ++i) {
        const plat::Hotspot& h = spots[i];
        SCOPED_TRACE(h.control->name);
        EXPECT_TRUE(reacting(*h.control));
        ASSERT_FALSE(h.area.empty());
        for (const plat::PxRect& r : h.area) {
          ASSERT_FALSE(r.empty());
          const std::pair<int, int> corners[] = {{r.x, r.y},
                                                 {r.x + r.w - 1, r.y},
                                                 {r.x, r.y + r.h - 1},
                                                 {r.x + r.w - 1, r.y + r.h - 1},
                                                 {r.x + r.w / 2, r.y + r.h / 2}};
          for (auto [x, y] : corners)
            EXPECT_EQ(p.ui.hitTest(w, x, y), h.control) << "at " << x << "," << y;
          mark({r.x - 1, r.y - 1, r.w + 2, r.h + 2});
        }
        EXPECT_FALSE(h.label.empty());
        EXPECT_TRUE(h.label.x >= 0 && h.label.y >= 0 && h.label.x + h.label.w <= shown.width() &&
                    h.label.y + h.label.h <= shown.height())
            << "label \"" << h.text << "\" outside the window";
        for (size_t j = 0; j < i; ++j)
          EXPECT_TRUE(h.label.intersect(spots[j].label).empty())
              << "label \"" << h.text << "\" over \"" << spots[j].text << "\"";
        mark(h.label);
      }

      for (int y = 0; y < shown.height(); y += 5)
        for (int x = 0; x < shown.width(); x += 5) {
          plat::Control* hit = p.ui.hitTest(w, x, y);
          if (!hit || !reacting(*hit)) continue;
          const plat::Hotspot* h = spotOf(spots, *hit);
          bool inside = false;
          for (const plat::PxRect& r : h ? h->area : std::vector<plat::PxRect>{}) inside = inside || r.contains(x, y);
          EXPECT_TRUE(inside) << hit->name << " at " << x << "," << y << " not framed there";
        }
      int changed = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          if (!drawn[size_t(y) * size_t(shown.width()) + size_t(x)] && !(shown.at(x, y) == plain.at(x, y)))
            ++changed;
      EXPECT_EQ(changed, 0) << "pixels drawn away from the frames and labels";
    }
}

// The puzzles the view must not give away: what lies under a cover is not
// framed (nor named) until the cover goes, and the cover that reacts is.
TEST(Hotspots, WhatACoverHidesIsNotShownUntilItGoes) {
  struct Case {
    const char* what;
    const char* scene;
    const char* hidden;  // under the cover
    const char* cover;
    bool coverReacts;
  } cases[] = {
      {"the map before the tramp has told of the gun shop", "mapa", "armyshopGO", "skrývač", false},
      {"the villa wall before the torch", "dům", "Image14", "tma", true},
      {"the hatch under the carpet", "Poklopec", "Poklop", "Koberec", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Play p;
    p.g["ulice"].hide();
    p.g[c.scene].show();
    plat::OffscreenCanvas plain, shown;
    plat::paint(plain, p.g.window, {});
    plat::Overlay o;
    o.hotspots = true;
    plat::paint(shown, p.g.window, o);
    std::vector<plat::Hotspot> spots = plat::layoutHotspots(shown, p.g.window);
    EXPECT_FALSE(spotOf(spots, p.g[c.hidden]));
    const plat::Hotspot* cover = spotOf(spots, p.g[c.cover]);
    EXPECT_EQ(cover != nullptr, c.coverReacts);
    for (const plat::Hotspot& h : spots) EXPECT_NE(h.text, plat::tr(p.g[c.hidden].tooltip()));
    if (!c.coverReacts) {
      // The cover stays as it is drawn: not a pixel of a frame shows through.
      plat::PxRect r = p.g[c.cover].pxInForm();
      int changed = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) changed += !(shown.at(x, y) == plain.at(x, y));
      EXPECT_EQ(changed, 0);
    }
    p.g[c.cover].hide();
    EXPECT_TRUE(spotOf(plat::layoutHotspots(shown, p.g.window), p.g[c.hidden])) << "framed once uncovered";
  }
}

}  // namespace
