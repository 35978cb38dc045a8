#include "shell/save.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>
#include <set>
#include <span>
#include <sstream>

#include "platform/i18n.h"
#include "shell/language.h"
#include "shell/money.h"
#include "shell/rules.h"

namespace shell {

using plat::tr;
using plat::trf;

namespace {

constexpr const char* kHeader = "pomstalka-save";
constexpr size_t kMaxSave = 256 * 1024;
constexpr size_t kMaxText = 4000;

std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// Valid UTF-8 without control characters (tabs and newlines aside).
bool plainText(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    if (len == 1 && (c < 0x20 || c == 0x7F) && c != '\t' && c != '\n') return false;
    if (len == 2 && c < 0xC2) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

struct Bad {
  std::string why;
};

// One line of a save split into words and quoted strings.
struct Line {
  std::vector<std::string> words;
  std::vector<bool> quoted;
};

Line split(const std::string& text, size_t number) {
  Line l;
  size_t i = 0;
  auto at = [&] { return trf(N_(" (řádek %zu)"), number); };
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
    } else if (text[i] == '"') {
      std::string s;
      bool closed = false;
      for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\') {
          if (++i == text.size()) break;
          char e = text[i];
          c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
          if (e != 'n' && e != 't' && e != 'r' && e != '"' && e != '\\')
            throw Bad{trf(N_("neznámá značka \\%c"), e) + at()};
        }
        s += c;
      }
      if (!closed) throw Bad{tr(N_("neukončený text")) + at()};
      l.words.push_back(s);
      l.quoted.push_back(true);
    } else {
      size_t end = text.find(' ', i);
      if (end == std::string::npos) end = text.size();
      l.words.push_back(text.substr(i, end - i));
      l.quoted.push_back(false);
      i = end;
    }
  }
  return l;
}

class Reader {
 public:
  Reader(const Game& g, const std::string& text) : g_(g), text_(text) {}

  Saved read() {
    if (text_.empty()) throw Bad{tr(N_("soubor je prázdný"))};
    if (text_.size() > kMaxSave) throw Bad{tr(N_("soubor je příliš velký"))};
    if (text_.find('\0') != std::string::npos || !plainText(text_)) throw Bad{tr(N_("to není uložená hra"))};
    std::vector<std::string> lines;
    std::istringstream in(text_);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    header(lines[0]);
    size_t last = lines.size();
    while (last > 1 && lines[last - 1].empty()) --last;
    if (last < 2 || lines[last - 1] != "end") throw Bad{tr(N_("soubor je useknutý"))};
    for (size_t i = 1; i + 1 < last; ++i) line(lines[i], i + 1);
    complete();
    consistent();
    return saved_;
  }

 private:
  void header(const std::string& first) {
    std::string prefix = std::string(kHeader) + " ";
    if (first.rfind(prefix, 0) != 0) throw Bad{tr(N_("to není uložená hra"))};
    std::string v = first.substr(prefix.size());
    if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos || v[0] == '0')
      throw Bad{tr(N_("to není uložená hra"))};
    if (std::stoi(v) > kSaveVersion) throw Bad{trf(N_("je z novější verze hry (verze %s)"), v.c_str())};
  }

  const plat::Form& form(const std::string& name) const {
    if (name == g_.intro.name) return g_.intro;
    if (name == g_.window.name) return g_.window;
    throw Bad{trf(N_("neznámé okno %s"), name.c_str()) + at_};
  }

  const plat::Control& control(const std::string& formName, const std::string& name) const {
    const plat::Control* c = form(formName).find(name);
    if (!c) throw Bad{trf(N_("neznámé jméno %s"), name.c_str()) + at_};
    return *c;
  }

  void expectWords(const Line& l, size_t n) const {
    if (l.words.size() != n) throw Bad{tr(N_("nesrozumitelný řádek")) + at_};
  }

  void line(const std::string& text, size_t number) {
    at_ = trf(N_(" (řádek %zu)"), number);
    if (text.empty() || text[0] == '#') return;
    Line l = split(text, number);
    // A line of only spaces has no words: as empty as an empty one.
    if (l.words.empty()) return;
    const std::string& key = l.words[0];
    if (l.quoted[0]) throw Bad{tr(N_("nesrozumitelný řádek")) + at_};
    auto once = [&](const std::string& what) {
      if (!seen_.insert(what).second) throw Bad{trf(N_("řádek opakuje %s"), what.c_str()) + at_};
    };
    if (key == "saved") {
      expectWords(l, 2);
      once("saved");
      saved_.when = l.words[1];
    } else if (key == "window") {
      expectWords(l, 2);
      once("window");
      if (l.words[1] != "intro" && l.words[1] != "game")
        throw Bad{trf(N_("neznámé okno %s"), l.words[1].c_str()) + at_};
      saved_.gameWindow = l.words[1] == "game";
    } else if (key == "var") {
      // Before the game window has loaded, the money is no number yet.
      bool noMoney = l.words.size() == 2 && l.words[1] == "cash";
      if (!noMoney) expectWords(l, 3);
      var(l.words[1], noMoney ? "" : l.words[2]);
      once("var " + l.words[1]);
    } else if (key == "box") {
      expectWords(l, 3);
      if (l.words[1] != "out-of-money") throw Bad{trf(N_("neznámé okno %s"), l.words[1].c_str()) + at_};
      once("box");
      saved_.outOfMoneyDone = flag(l.words[2]);
    } else if (key == "visible") {
      expectWords(l, 4);
      const plat::Control& c = control(l.words[1], l.words[2]);
      once("visible " + l.words[1] + " " + l.words[2]);
      saved_.visible[&c] = flag(l.words[3]);
    } else if (key == "caption" || key == "tooltip") {
      expectWords(l, 4);
      if (!l.quoted[3]) throw Bad{tr(N_("nesrozumitelný řádek")) + at_};
      const plat::Control& c = control(l.words[1], l.words[2]);
      once(key + " " + l.words[1] + " " + l.words[2]);
      const std::string& t = l.words[3];
      if (t.size() > kMaxText || !plainText(t)) throw Bad{tr(N_("nemožný text")) + at_};
      (key == "caption" ? saved_.captions : saved_.tooltips)[&c] = t;
    } else {
      throw Bad{tr(N_("neznámý řádek")) + at_};
    }
  }

  bool flag(const std::string& v) const {
    if (v != "0" && v != "1") throw Bad{trf(N_("nemožná hodnota %s"), v.c_str()) + at_};
    return v == "1";
  }

  void var(const std::string& name, const std::string& value) {
    if (name == "cash") {
      if (!value.empty() && !canonicalCash(value)) throw Bad{trf(N_("nemožná hodnota peněz %s"), value.c_str()) + at_};
      saved_.s.cash = value;
      return;
    }
    // One of the values the variable can take.
    auto number = [&](std::span<const int> allowed) {
      for (int a : allowed)
        if (value == std::to_string(a)) return static_cast<std::int16_t>(a);
      throw Bad{trf(N_("nemožná hodnota %s %s"), name.c_str(), value.c_str()) + at_};
    };
    if (name == "bonusMoney") {
      constexpr int kBonus[] = {0, 1};
      saved_.bonusMoney = number(kBonus);
      return;
    }
    for (const IntVar& v : kIntVars)
      if (name == v.name) {
        saved_.s.*(v.member) = number(std::span(v.values).first(static_cast<size_t>(v.count)));
        return;
      }
    throw Bad{trf(N_("neznámá proměnná %s"), name.c_str()) + at_};
  }

  // Every fact is there.
  void complete() const {
    at_.clear();
    if (!seen_.count("window")) throw Bad{tr(N_("chybí, které okno je vidět"))};
    if (!seen_.count("box")) throw Bad{tr(N_("chybí stav krabice s koncem peněz"))};
    for (const char* v : {"cash", "bonusMoney"})
      if (!seen_.count(std::string("var ") + v)) throw Bad{trf(N_("chybí proměnná %s"), v)};
    for (const IntVar& v : kIntVars)
      if (!seen_.count(std::string("var ") + v.name)) throw Bad{trf(N_("chybí proměnná %s"), v.name)};
    for (const plat::Form* f : {&g_.intro, &g_.window})
      for (const plat::Control* c : f->all())
        if (!saved_.visible.count(c)) throw Bad{trf(N_("chybí viditelnost %s"), c->name.c_str())};
  }

  bool shown(const plat::Control& c) const { return saved_.visible.at(&c); }
  std::string caption(const plat::Control& c) const {
    auto it = saved_.captions.find(&c);
    return it != saved_.captions.end() ? it->second : g_.built(c).caption;
  }

  // The facts fit together as a game can have them.
  void consistent() const {
    // One person or thing in two of its states at once.
    for (const ShownApart& group : kShownApart) {
      const plat::Control* seen = nullptr;
      for (const char* name : group) {
        if (!name) break;
        const plat::Control& c = g_.window[name];
        if (!shown(c)) continue;
        if (seen) throw Bad{trf(N_("%s a %s jsou vidět najednou"), seen->name.c_str(), c.name.c_str())};
        seen = &c;
      }
    }
    if (saved_.gameWindow) {
      if (saved_.s.cash.empty()) throw Bad{tr(N_("chybí peníze"))};
      std::vector<const plat::Control*> scenes;
      for (const plat::Control* s : g_.scenes())
        if (shown(*s)) scenes.push_back(s);
      if (scenes.size() > 1)
        throw Bad{trf(N_("jsou vidět dvě scény najednou (%s, %s)"), scenes[0]->name.c_str(), scenes[1]->name.c_str())};
      // The inventory goes with a location; an ending takes it away, and
      // the broken bottle that lies over it with it.
      bool inventory = shown(g_.window["inventář"]);
      if (inventory && scenes.empty()) throw Bad{tr(N_("hra běží bez scény"))};
      if (inventory && g_.endingScreen(*scenes[0])) throw Bad{tr(N_("konec hry s inventářem"))};
      if (!inventory && !scenes.empty() && !g_.endingScreen(*scenes[0]))
        throw Bad{trf(N_("místo %s bez inventáře"), scenes[0]->name.c_str())};
      if (!inventory && shown(g_.window["lahev"])) throw Bad{tr(N_("lahev bez inventáře"))};
      return;
    }
    // The intro: the black title panel with its credit or title, or one of
    // the four slides with its own buttons.
    const plat::Form& in = g_.intro;
    if (shown(in["začátek"])) {
      std::string title = caption(in["popis"]);
      if (title != "Kvardo uwádí hru" && title != "Pomstalka") throw Bad{tr(N_("nemožný titulek intra"))};
      return;
    }
    int slide = 0;
    for (int k = 1; k <= 4; ++k)
      if (shown(in["Picture" + std::to_string(k)])) {
        if (slide) throw Bad{tr(N_("v intru jsou vidět dva obrázky"))};
        slide = k;
      }
    if (!slide) throw Bad{tr(N_("intro bez obrázku"))};
    bool last = slide == 4;
    if (caption(in["dál"]) != (last ? "Pokračuj" : N_("Dál")) || shown(in["přeskočit"]) == last)
      throw Bad{tr(N_("nemožná tlačítka intra"))};
  }

  const Game& g_;
  const std::string& text_;
  Saved saved_;
  std::set<std::string> seen_;
  mutable std::string at_;
};

}  // namespace

std::string saveTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
  return buf;
}

std::string saveText(const Game& g, const std::string& when) {
  std::string out = std::string(kHeader) + " " + std::to_string(kSaveVersion) + "\n";
  if (!when.empty()) out += "saved " + when + "\n";
  out += std::string("window ") + (g.window.loaded ? "game" : "intro") + "\n";
  out += g.s.cash.empty() ? "var cash\n" : "var cash " + g.s.cash + "\n";
  for (const IntVar& v : kIntVars) out += std::string("var ") + v.name + " " + std::to_string(g.s.*(v.member)) + "\n";
  out += "var bonusMoney " + std::to_string(g.bonusMoney) + "\n";
  out += std::string("box out-of-money ") + (g.outOfMoneyDone ? "1" : "0") + "\n";
  for (const plat::Form* f : {&g.intro, &g.window})
    for (const plat::Control* c : f->all())
      out += "visible " + f->name + " " + c->name + (c->visible() ? " 1\n" : " 0\n");
  for (const plat::Form* f : {&g.intro, &g.window})
    for (const plat::Control* c : f->all()) {
      const Game::Built& b = g.built(*c);
      if (c->caption() != b.caption) out += "caption " + f->name + " " + c->name + " " + quote(c->caption()) + "\n";
      if (c->tooltip() != b.tooltip) out += "tooltip " + f->name + " " + c->name + " " + quote(c->tooltip()) + "\n";
    }
  return out + "end\n";
}

std::optional<Saved> readSave(const Game& g, const std::string& text, std::string& why) {
  try {
    why.clear();
    return Reader(g, text).read();
  } catch (const Bad& b) {
    why = b.why;
    return std::nullopt;
  }
}

void applySave(Game& g, const Saved& saved) {
  for (plat::Form* f : {&g.intro, &g.window})
    for (plat::Control* c : f->all()) {
      const Game::Built& b = g.built(*c);
      auto cap = saved.captions.find(c);
      auto tip = saved.tooltips.find(c);
      c->setCaption(cap != saved.captions.end() ? cap->second : b.caption);
      c->setTooltip(tip != saved.tooltips.end() ? tip->second : b.tooltip);
      c->setVisible(saved.visible.at(c));
    }
  g.s = saved.s;
  g.bonusMoney = saved.bonusMoney;
  g.outOfMoneyDone = saved.outOfMoneyDone;
  // The windows as they were, without their load steps running again.
  g.intro.loaded = true;
  g.window.loaded = saved.gameWindow;
  g["Timer1"].interval = saved.gameWindow ? 1 : 0;
  g.intro.setVisible(!saved.gameWindow);
  g.window.setVisible(saved.gameWindow);
}

std::string placeName(const Game& g, const std::string& scene) {
  if (scene.empty()) return N_("Intro");
  const Scene* row = g.content.scene(scene);
  return row ? row->place : scene;
}

SaveSummary summarize(const Game& g, const Saved& saved) {
  SaveSummary out;
  const Scene* scene = nullptr;
  if (saved.gameWindow)
    for (const plat::Control* s : g.scenes())
      if (saved.visible.at(s)) scene = g.sceneRow(*s);
  out.place = !saved.gameWindow ? placeName(g, "") : scene ? scene->place : N_("Smrt");
  out.money = saved.gameWindow ? saved.s.cash + " Kč" : "";
  // 2026-12-15T10:42:03 -> 15. 12. 2026 10:42, as the language shown writes
  // it. Only that shape, digits within their ranges: a saved game is
  // anybody's text, and what is not a time shows none.
  std::string_view rest = saved.when;
  auto field = [&rest](size_t digits, int lo, int hi, char after) -> std::optional<int> {
    int v = 0;
    if (rest.size() < digits || rest.substr(0, digits).find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    std::from_chars(rest.data(), rest.data() + digits, v);
    rest.remove_prefix(digits);
    if (after && (rest.empty() || rest.front() != after)) return std::nullopt;
    if (after) rest.remove_prefix(1);
    return v >= lo && v <= hi ? std::optional(v) : std::nullopt;
  };
  auto y = field(4, 1, 9999, '-'), mo = field(2, 1, 12, '-'), d = field(2, 1, 31, 'T'), h = field(2, 0, 23, ':'),
       mi = field(2, 0, 59, ':'), sec = field(2, 0, 60, 0);
  if (y && mo && d && h && mi && sec && rest.empty()) out.when = dateTime(*y, *mo, *d, *h, *mi);
  return out;
}

}  // namespace shell
