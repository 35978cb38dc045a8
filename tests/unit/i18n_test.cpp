// What is drawn translated, and the catalogue that translates it: the hotspot
// view painted over every scene in both languages (each label a text the
// player can read), hostile catalogues refused quickly, and formats whose
// translation cannot be used falling back to the Czech one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/datadir.h"
#include "platform/i18n.h"
#include "platform/paint.h"
#include "shell/game.h"
#include "shell/language.h"
#include "world/world.h"

namespace {

// A canvas that keeps the lines of text drawn on it; fixed metrics.
class Recording : public plat::Canvas {
 public:
  int width() const override { return 800; }
  int height() const override { return 600; }
  void clip(const plat::PxRect&) override {}
  void fill(const plat::PxRect&, plat::Color) override {}
  void picture(const std::string&, int, int) override {}
  void text(const std::string& line, const plat::Font&, int, int, plat::Color, std::optional<plat::Color>) override {
    lines.push_back(line);
  }
  bool beginSmall(const std::string&, int, int) override { return true; }
  void endSmall(const std::string&, const plat::PxRect&, const plat::PxRect&) override {}
  bool hasFont(const plat::Font&) override { return true; }
  int textWidth(const plat::Font& f, const std::string& line) override { return f.pixels() * int(line.size()) / 2; }
  int textHeight(const plat::Font& f) override { return f.pixels() + 2; }
  int lineSkip(const plat::Font& f) override { return f.pixels() + 3; }
  std::vector<std::string> lines;
};

// Holding Space over any scene names each control that reacts by its
// tooltip, or by what a click does where it has none (the shop's exit
// `Image6`, the yard's `vejít`, ...): texts that exist, not whatever a
// dangling reference points to.
TEST(Language, TheHotspotViewNamesWhatReactsInEveryScene) {
  for (const char* lang : {"cs", "en"}) {
    SCOPED_TRACE(lang);
    ASSERT_TRUE(shell::useLanguage(lang, plat::dataDir()));
    plat::Ui ui;
    shell::Game g(ui, world::content());
    g.window.loaded = true;
    g.window.show();
    std::set<std::string> readable;
    for (const char* kind : {"Cesta", "Prohlédnout", "Vzít", "Mluvit", "Dál", "Předmět"})
      readable.insert(plat::tr(kind));
    for (const plat::Control* c : g.window.all())
      if (!c->tooltip().empty()) readable.insert(plat::tr(c->tooltip()));
    // Every item owned, so that the inventory's labels are drawn too.
    for (plat::Control* c : g.window.all())
      if (c->parent() == &g["inventář"] || c->name == "lahev") c->show();
    for (plat::Control* scene : g.scenes()) {
      SCOPED_TRACE(scene->name);
      for (plat::Control* other : g.scenes()) other->setVisible(other == scene);
      // Every sprite and hotspot of the scene too, as some state may show it.
      for (plat::Control* c : g.window.all())
        if (c->parent() == scene) c->show();
      Recording canvas;
      plat::Overlay o;
      o.hotspots = true;
      plat::paint(canvas, g.window, o);
      plat::Overlay none;
      Recording plain;
      plat::paint(plain, g.window, none);
      ASSERT_GT(canvas.lines.size(), plain.lines.size()) << "no label drawn";
      // The labels are what the hotspot view adds to the plain picture.
      for (size_t i = plain.lines.size(); i < canvas.lines.size(); ++i)
        EXPECT_TRUE(readable.count(canvas.lines[i])) << "label \"" << canvas.lines[i] << "\"";
    }
  }
  shell::useLanguage("cs", plat::dataDir());
}

// A .mo file as msgfmt writes it, from (id, translation) pairs.
std::string mo(const std::vector<std::pair<std::string, std::string>>& entries) {
  auto u32 = [](std::string& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(char((v >> (8 * k)) & 0xFF));
  };
  const std::uint32_t n = std::uint32_t(entries.size());
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t at = translations + 8 * n;
  std::string head, tables, strings;
  u32(head, 0x950412de);
  u32(head, 0);
  u32(head, n);
  u32(head, originals);
  u32(head, translations);
  u32(head, 0);
  u32(head, 0);
  std::string ids, texts;
  for (const auto& [id, t] : entries) {
    u32(ids, std::uint32_t(id.size()));
    u32(ids, at + std::uint32_t(strings.size()));
    strings += id + '\0';
  }
  for (const auto& [id, t] : entries) {
    u32(texts, std::uint32_t(t.size()));
    u32(texts, at + std::uint32_t(strings.size()));
    strings += t + '\0';
  }
  return head + ids + texts + strings;
}

// Overwrites the little-endian word at `at`.
void poke(std::string& m, size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) m[at + size_t(k)] = char((v >> (8 * k)) & 0xFF);
}

TEST(Language, HostileCataloguesAreRefused) {
  const std::string good = mo({{"", "header"}, {"Ahoj", "Hello"}, {"Pivo", "Beer"}});
  plat::Catalogue c;
  ASSERT_TRUE(c.parse(good));
  EXPECT_EQ(*c.find("Pivo"), "Beer");
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string shared = good, overlapping = good, tooMany = good, noNul = good, outside = good;
  auto word = [&](size_t at) { return *reinterpret_cast<const std::uint32_t*>(good.data() + at); };
  // The third id ("Pivo") at the second one's string ("Ahoj", as long).
  poke(shared, 28 + 16 + 4, word(28 + 8 + 4));
  // The second translation ("Hello") as the tail of the first ("header").
  poke(overlapping, 28 + 24 + 8 + 4, word(28 + 24 + 4) + 1);
  poke(tooMany, 8, 1u << 30);
  noNul[noNul.size() - 1] = 'x';
  poke(outside, 16, std::uint32_t(good.size()));
  Case cases[] = {{"a string shared by two entries", shared},
                  {"strings that overlap", overlapping},
                  {"a table larger than the file", tooMany},
                  {"a string without its NUL", noNul},
                  {"a table outside the file", outside},
                  {"not a catalogue", "hello"}};
  for (const Case& k : cases) {
    plat::Catalogue bad;
    EXPECT_FALSE(bad.parse(k.bytes)) << k.what;
  }
}

// Half a million entries all pointing at one 4 MB string took minutes to
// read (each copied and hashed); refused at once now.
TEST(Language, ACatalogueOfOneSharedHugeStringIsRefusedQuickly) {
  const std::uint32_t n = 500000;
  std::string m = mo({});
  poke(m, 8, n);
  std::string tables(size_t(n) * 16, '\0');
  const std::uint32_t text = 28 + n * 16, len = 4 << 20;
  for (std::uint32_t i = 0; i < 2 * n; ++i) {
    poke(tables, size_t(i) * 8, len);
    poke(tables, size_t(i) * 8 + 4, text);
  }
  poke(m, 16, 28 + n * 8);
  m += tables + std::string(len, 'a') + '\0';
  auto t0 = std::chrono::steady_clock::now();
  plat::Catalogue c;
  EXPECT_FALSE(c.parse(m));
  // Not a speed target: reading this must not take minutes (it did).
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 10.0);
}

TEST(Language, AFormatWhoseTranslationCannotBeUsedIsShownInCzech) {
  struct Case {
    const char* translation;
    const char* shown;
  } cases[] = {
      {"Saved to slot %d.", "Saved to slot 3."},
      {"Saved to slot %", "Uloženo do pozice 3."},   // a lone % at the end
      {"Saved to slot %d %", "Uloženo do pozice 3."},
      {"Saved to slot %s.", "Uloženo do pozice 3."},  // another argument
      {"Saved %d%% to slot", "Saved 3% to slot"},
      {"Saved to slot %d %d", "Uloženo do pozice 3."},
  };
  for (const Case& k : cases) {
    auto c = std::make_shared<plat::Catalogue>();
    ASSERT_TRUE(c->parse(mo({{"Uloženo do pozice %d.", k.translation}})));
    plat::useCatalogue(c);
    EXPECT_EQ(plat::trf("Uloženo do pozice %d.", 3), k.shown) << k.translation;
  }
  plat::useCatalogue(nullptr);
}

}  // namespace
