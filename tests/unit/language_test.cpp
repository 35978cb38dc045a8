// The English catalogue: every text fits where its Czech one fits, measured
// with the game's own font and wrapping; and the language the environment
// asks for, in gettext's order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "platform/datadir.h"
#include "platform/i18n.h"
#include "platform/sdl/render.h"
#include "platform/sdl/speech.h"
#include "shell/game.h"
#include "shell/language.h"

namespace {

// Where a text is shown, as the catalogue says in each entry's "Space:"
// comment, and how much room that is, in the font used there.
struct Room {
  plat::Font font;
  int w = 0, h = 0;
  bool box = false;  // a message box, which grows to its text within the window
};

std::optional<Room> roomOf(const std::string& space) {
  static const std::map<std::string, Room> rooms = {
      {"game narration", {{9.75, true}, 505, 89}},   // `text` of the game window
      {"intro narration", {{9.75, true}, 489, 89}},  // `text` of the intro
      {"tooltip", {{8, false}, 780, 20}},            // one line, within the window
      {"message box", {{9.75, false}, 0, 0, true}},
      {"menu button", {{9.75, false}, 232, 20}},
      {"menu title", {{9.75, true}, 552, 18}},
      {"menu slot line", {{9.75, true}, 440, 18}},
      {"menu slot note", {{8, false}, 440, 16}},
      {"menu status", {{9.75, true}, 400, 18}},
      {"notice line", {{9.75, true}, 760, 18}},  // one line over the window, by an aid's key
      {"keys page keys", {{9.75, true}, 142, 22}},   // the keys' column of the menu's page of keys
      {"keys page line", {{9.75, false}, 370, 22}},  // what they do, beside them
  };
  if (auto it = rooms.find(space); it != rooms.end()) return it->second;
  // "label 105x17, 13 px bold": a label of that size; the pixel size of a
  // font is its points at 96 dpi.
  int w, h, px;
  char weight[16];
  if (std::sscanf(space.c_str(), "label %dx%d, %d px %15s", &w, &h, &px, weight) == 4)
    return Room{{px * 72.0 / 96.0, std::string(weight) == "bold"}, w, h};
  return std::nullopt;
}

// Every entry of a .po file: its message id, its translation and its room.
struct Entry {
  std::string id, text, space;
};
std::vector<Entry> readPo(const std::string& file) {
  std::vector<Entry> out;
  std::ifstream in(file);
  Entry e;
  std::string* into = nullptr;
  auto unquote = [](const std::string& l) {
    std::string s = l.substr(l.find('"') + 1);
    s.pop_back();
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) o += s[i] == '\\' && i + 1 < s.size() ? (++i, s[i] == 'n' ? '\n' : s[i]) : s[i];
    return o;
  };
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("# Space: ", 0) == 0) e.space = l.substr(9);
    else if (l.rfind("msgid ", 0) == 0) e.id = unquote(l), into = &e.id;
    else if (l.rfind("msgstr ", 0) == 0) e.text = unquote(l), into = &e.text;
    else if (!l.empty() && l[0] == '"' && into) *into += unquote(l);
    else if (l.empty() && !e.id.empty()) out.push_back(e), e = {}, into = nullptr;
  }
  if (!e.id.empty()) out.push_back(e);
  return out;
}

class Fit {
 public:
  Fit() : scratch_(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)), canvas_(scratch_, assets_) {}
  ~Fit() { SDL_FreeSurface(scratch_); }

  // Whether a text fits its room as the game draws it there: wrapped at
  // spaces within the width (no word broken inside), in as many lines as
  // the height holds; a box no larger than the window.
  bool fits(const std::string& text, const Room& r) {
    if (r.box) {
      plat::BoxLayout l = plat::layoutBox(canvas_, text);
      return l.w <= 780 && l.h <= 580;
    }
    size_t at = 0;
    while (at <= text.size()) {
      size_t sp = text.find(' ', at);
      if (sp == std::string::npos) sp = text.size();
      if (canvas_.textWidth(r.font, text.substr(at, sp - at)) > r.w) return false;
      at = sp + 1;
    }
    int lines = static_cast<int>(plat::wrapText(canvas_, r.font, text, r.w).size());
    return lines <= std::max(1, r.h / canvas_.lineSkip(r.font));
  }

 private:
  plat::sdl::Assets assets_{plat::dataDir()};
  SDL_Surface* scratch_;
  plat::sdl::SurfaceCanvas canvas_;
};

TEST(Language, EveryEnglishTextFitsWhereItIsShown) {
  std::vector<Entry> entries = readPo(POMSTALKA_PO_DIR "/en.po");
  ASSERT_GT(entries.size(), 300u);
  plat::useCatalogue(nullptr);  // every text measured as it stands
  Fit fit;
  for (const Entry& e : entries) {
    std::optional<Room> room = roomOf(e.space);
    ASSERT_TRUE(room) << "\"" << e.id << "\" says no room it is shown in (# Space: ...)";
    EXPECT_TRUE(fit.fits(e.id, *room)) << "even the Czech \"" << e.id << "\" does not fit " << e.space;
    EXPECT_TRUE(fit.fits(e.text, *room)) << "\"" << e.text << "\" does not fit " << e.space;
  }
}

TEST(Language, TheEnvironmentAsksInGettextsOrder) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    const char* want;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "cs"},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", "en"},
      {nullptr, nullptr, nullptr, "cs_CZ.UTF-8", "cs"},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "cs"},
      {nullptr, "C", nullptr, "en_US.UTF-8", "cs"},
      {nullptr, nullptr, "en_GB.UTF-8", "cs_CZ.UTF-8", "en"},
      {"de:en", nullptr, nullptr, "cs_CZ.UTF-8", "en"},
      {"cs:en", "en_US.UTF-8", nullptr, nullptr, "cs"},
      {"de:fr", "en_US.UTF-8", nullptr, nullptr, "en"},
      {"", nullptr, nullptr, "en", "en"},
  };
  auto set = [](const char* var, const char* v) { v ? setenv(var, v, 1) : unsetenv(var); };
  for (const Case& c : cases) {
    set("LANGUAGE", c.language);
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    EXPECT_EQ(shell::languageFromEnvironment(), c.want)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(var);
}

TEST(Language, ACatalogueThatIsNotOneIsRefused) {
  plat::Catalogue c;
  for (std::string_view bad : {std::string_view(""), std::string_view("\xde\x12\x04\x95"),
                               std::string_view("\xde\x12\x04\x95\0\0\0\0\xff\xff\xff\x7f\0\0\0\0\0\0\0\0", 20)})
    EXPECT_FALSE(c.parse(bad));
  // A format whose translation asks for other arguments is not used.
  ASSERT_TRUE(shell::useLanguage("en", plat::dataDir()));
  EXPECT_EQ(plat::trf("Uloženo do pozice %d.", 3), "Saved in slot 3.");
  shell::useLanguage("cs", plat::dataDir());
  EXPECT_EQ(plat::trf("Uloženo do pozice %d.", 3), "Uloženo do pozice 3.");
}

}  // namespace

// Reading aloud: espeak-ng turns a narration into samples that are there and
// not silent, in Czech and in English.
TEST(Speech, ANarrationBecomesSound) {
  for (const char* language : {"cs", "en"}) {
    int rate = 0;
    std::optional<plat::sdl::Speech::Samples> s =
        plat::sdl::Speech::synthesize("Sebral si rozbitou lahev", language, rate);
    ASSERT_TRUE(s) << "espeak-ng cannot read " << language;
    EXPECT_GT(rate, 8000);
    EXPECT_GT(s->size(), static_cast<size_t>(rate) / 2) << "shorter than half a second";
    int loudest = 0;
    for (std::int16_t v : *s) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    EXPECT_GT(loudest, 2000) << "silent";
  }
}
