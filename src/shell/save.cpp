/*
 * Writes a game's state as lines of text and reads such text back. saveText writes a header with
 * the version, the shell's facts and variables, a visible line for every control, captions and
 * tooltips only where they differ from how the game was built, and a closing "end". readSave runs
 * a Reader that checks size, encoding, header and trailer, splits lines into words, upgrades older
 * versions with the content's steps, records each line with repeats rejected, fills unsaid values
 * from the built game, and then checks that the facts fit together. applySave writes an accepted
 * Saved into a Game, and summarize derives the place, money and time a menu slot shows.
 */
#include "shell/save.h"

#include <algorithm>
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

namespace shell {

using plat::tr;
using plat::trf;

namespace {

// First word of every save, followed by a space and the version.
constexpr const char* kHeader = "pomstalka-save";
constexpr size_t kMaxSave = 256 * 1024;
// Upper limit, in bytes, on a single caption or tooltip.
constexpr size_t kMaxText = 4000;

// Escapes exactly the five characters split understands, so a word reads back unchanged: a"b is
// written as "a\"b". All other bytes pass through.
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
    // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a stray
    // continuation byte or anything from 0xF8 up gives 0 and fails.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    // Tab and newline are the only control characters allowed, so a raw carriage return fails;
    // saveText writes it escaped inside quotes.
    if (len == 1 && (c < 0x20 || c == 0x7F) && c != '\t' && c != '\n') return false;
    // 0xC0 and 0xC1 could only begin two-byte encodings of ASCII characters.
    if (len == 2 && c < 0xC2) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// Thrown with a translated reason anywhere in reading and caught only by readSave.
struct Bad {
  std::string why;
};

// One line of a save split into words and quoted strings.
struct Line {
  std::vector<std::string> words;
  // Parallel to words: whether each word came from quotes, so that a quoted word never counts as a
  // key.
  std::vector<bool> quoted;
};

// The number is the 1-based line number used in messages.
Line split(const std::string& text, size_t number) {
  Line l;
  size_t i = 0;
  auto at = [&] { return trf(N_(" (řádek %zu)"), number); };
  while (i < text.size()) {
    // Runs of spaces separate words and produce no empty words.
    if (text[i] == ' ') {
      ++i;
    } else if (text[i] == '"') {
      std::string s;
      bool closed = false;
      for (++i; i < text.size(); ++i) {
        char c = text[i];
        // A closing quote ends the word even with text right after it: "a"b gives two words, a and
        // b.
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\') {
          // A backslash at the end of the line leaves closed false, so the line counts as
          // unterminated.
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
      // A bare word runs to the next space; any quote inside it is kept as it is.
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
  // Keeps references to the game and the text; readSave uses the Reader within a single
  // expression.
  Reader(const Game& g, const std::string& text) : g_(g), c_(g.content), text_(text) {}

  Saved read() {
    // Non-empty text also guarantees getline yields at least one line, so lines[0] exists.
    if (text_.empty()) throw Bad{tr(N_("soubor je prázdný"))};
    if (text_.size() > kMaxSave) throw Bad{tr(N_("soubor je příliš velký"))};
    if (text_.find('\0') != std::string::npos || !plainText(text_)) throw Bad{tr(N_("to není uložená hra"))};
    std::vector<std::string> lines;
    std::istringstream in(text_);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const int version = header(lines[0]);
    // Trailing empty lines are ignored; there must be at least the header and "end".
    size_t last = lines.size();
    while (last > 1 && lines[last - 1].empty()) --last;
    if (last < 2 || lines[last - 1] != "end") throw Bad{tr(N_("soubor je useknutý"))};
    SaveLines body;
    // The body lies strictly between the header and "end".
    for (size_t i = 1; i + 1 < last; ++i) {
      const std::string& text = lines[i];
      // Empty lines and comments; a line of only spaces has no words and is
      // as empty as an empty one.
      if (text.empty() || text[0] == '#') continue;
      // Line numbers are 1-based, as in the file.
      Line l = split(text, i + 1);
      if (!l.words.empty()) body.lines.push_back({std::move(l.words), std::move(l.quoted), i + 1});
    }
    // An older version brought up to this one, step by step, before any check.
    for (int v = version; v < saveVersion(c_); ++v) c_.saveSteps[static_cast<size_t>(v - 1)](body);
    // Lines are recorded first; complete then fills the unsaid values, and consistent relies on
    // that, since it reads visibility for every control.
    for (const SaveLine& l : body.lines) line(l);
    complete();
    consistent();
    return saved_;
  }

 private:
  // The version must be 1 to 6 digits with no leading zero, so stoi cannot overflow and version 0
  // cannot occur, which keeps the step index v − 1 non-negative.
  int header(const std::string& first) {
    std::string prefix = std::string(kHeader) + " ";
    if (first.rfind(prefix, 0) != 0) throw Bad{tr(N_("to není uložená hra"))};
    std::string v = first.substr(prefix.size());
    if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos || v[0] == '0')
      throw Bad{tr(N_("to není uložená hra"))};
    if (std::stoi(v) > saveVersion(c_)) throw Bad{trf(N_("je z novější verze hry (verze %s)"), v.c_str())};
    return std::stoi(v);
  }

  // A name this version does not know: a newer version of the game wrote it.
  [[noreturn]] void unknown(const std::string& name) const {
    throw Bad{trf(N_("je z novější verze hry, tahle nezná %s"), name.c_str()) + at_};
  }

  // The only two form names are the intro's and the game window's; unknown never returns, so
  // nothing follows it.
  const plat::Form& form(const std::string& name) const {
    if (name == g_.intro.name) return g_.intro;
    if (name == g_.window.name) return g_.window;
    unknown(name);
  }

  const plat::Control& control(const std::string& formName, const std::string& name) const {
    const plat::Control* c = form(formName).find(name);
    if (!c) unknown(name);
    return *c;
  }

  // The word count must match exactly.
  void expectWords(const SaveLine& l, size_t n) const {
    if (l.words.size() != n) throw Bad{tr(N_("nesrozumitelný řádek")) + at_};
  }

  void line(const SaveLine& l) {
    // Lines added by upgrade steps have number 0 and get no line suffix.
    at_ = l.number ? trf(N_(" (řádek %zu)"), l.number) : std::string();
    const std::string& key = l.words[0];
    if (l.quoted[0]) throw Bad{tr(N_("nesrozumitelný řádek")) + at_};
    // Each fact is recorded under its own key, so a second "visible game x" line, for example, is
    // rejected.
    auto once = [&](const std::string& what) {
      if (!seen_.insert(what).second) throw Bad{trf(N_("řádek opakuje %s"), what.c_str()) + at_};
    };
    if (key == "saved") {
      expectWords(l, 2);
      once("saved");
      // Kept as written; summarize decides later whether it reads as a time.
      saved_.when = l.words[1];
    } else if (key == "window") {
      expectWords(l, 2);
      once("window");
      if (l.words[1] != "intro" && l.words[1] != "game") unknown(l.words[1]);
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
      // Only "0" or "1".
      saved_.outOfMoneyDone = flag(l.words[2]);
    } else if (key == "ending") {
      expectWords(l, 2);
      once("ending");
      // Looked up by id in the content.
      const Ending* e = c_.ending(l.words[1]);
      if (!e) unknown(l.words[1]);
      // The money tells its own ending; no handler gives it.
      if (e->byMoney) throw Bad{trf(N_("nemožná hodnota %s"), l.words[1].c_str()) + at_};
      saved_.s.ending = e->id;
    } else if (key == "visible") {
      expectWords(l, 4);
      const plat::Control& c = control(l.words[1], l.words[2]);
      once("visible " + l.words[1] + " " + l.words[2]);
      // Keyed by the control itself, not by its name.
      saved_.visible[&c] = flag(l.words[3]);
    } else if (key == "caption" || key == "tooltip") {
      expectWords(l, 4);
      // The text must be quoted, even if it contains no spaces.
      if (!l.quoted[3]) throw Bad{tr(N_("nesrozumitelný řádek")) + at_};
      const plat::Control& c = control(l.words[1], l.words[2]);
      once(key + " " + l.words[1] + " " + l.words[2]);
      const std::string& t = l.words[3];
      // The same length and encoding rules apply to a single text as to the whole file.
      if (t.size() > kMaxText || !plainText(t)) throw Bad{tr(N_("nemožný text")) + at_};
      (key == "caption" ? saved_.captions : saved_.tooltips)[&c] = t;
    } else {
      unknown(key);
    }
  }

  // Only "0" or "1"; anything else fails with the value named.
  bool flag(const std::string& v) const {
    if (v != "0" && v != "1") throw Bad{trf(N_("nemožná hodnota %s"), v.c_str()) + at_};
    return v == "1";
  }

  void var(const std::string& name, const std::string& value) {
    if (name == "cash") {
      // Empty cash is allowed here; consistent requires it once the game window is shown.
      if (!value.empty() && !canonicalCash(value)) throw Bad{trf(N_("nemožná hodnota peněz %s"), value.c_str()) + at_};
      saved_.s.cash = value;
      return;
    }
    // One of the values the variable can take.
    auto number = [&](std::span<const std::int16_t> allowed) {
      // The value must equal the decimal text of an allowed value exactly, so "01" or "+1" fails.
      for (std::int16_t a : allowed)
        if (value == std::to_string(a)) return a;
      throw Bad{trf(N_("nemožná hodnota %s %s"), name.c_str(), value.c_str()) + at_};
    };
    if (name == "bonusMoney") {
      constexpr std::int16_t kBonus[] = {0, 1};
      saved_.bonusMoney = number(kBonus);
      return;
    }
    // A negative index means the content has no variable of that name.
    const int i = c_.variable(name);
    if (i < 0) unknown(name);
    const Variable& v = c_.variables[static_cast<size_t>(i)];
    // Only the first count entries of the variable's values are allowed.
    saved_.s.vars[static_cast<size_t>(i)] = number(std::span(v.values).first(v.count));
  }

  // The facts of the shell are there; a control or variable of the content
  // the save does not mention takes its state as the game builds it.
  void complete() {
    // No line number applies to what is missing.
    at_.clear();
    if (!seen_.count("window")) throw Bad{tr(N_("chybí, které okno je vidět"))};
    if (!seen_.count("box")) throw Bad{tr(N_("chybí stav krabice s koncem peněz"))};
    for (const char* v : {"cash", "bonusMoney"})
      if (!seen_.count(std::string("var ") + v)) throw Bad{trf(N_("chybí proměnná %s"), v)};
    // A variable unsaid has its start value once the game window has opened
    // (in the intro, the zero it is built with).
    for (size_t i = 0; i < c_.variables.size(); ++i)
      if (!seen_.count(std::string("var ") + c_.variables[i].name))
        saved_.s.vars[i] = saved_.gameWindow ? c_.variables[i].start : 0;
    // try_emplace keeps the saved visibility and adds the built one for every other control, so
    // visible covers every control of both forms, which applySave and summarize look up with at().
    for (const plat::Form* f : {&g_.intro, &g_.window})
      for (const plat::Control* c : f->all()) saved_.visible.try_emplace(c, g_.built(*c).visible);
  }

  bool shown(const plat::Control& c) const { return saved_.shown(c); }
  std::string caption(const plat::Control& c) const { return saved_.caption(g_, c); }

  // The facts fit together as a game can have them.
  void consistent() const {
    // The content's names for the inventory and what is carried.
    const Roles& roles = c_.roles;
    // One person or thing in two of its states at once.
    for (const ShownApart& group : c_.shownApart) {
      const plat::Control* seen = nullptr;
      for (const char* name : group) {
        // A group ends at its first null name.
        if (!name) break;
        const plat::Control& c = g_.window[name];
        if (!shown(c)) continue;
        // Fails at the second shown member of a group.
        if (seen) throw Bad{trf(N_("%s a %s jsou vidět najednou"), seen->name.c_str(), c.name.c_str())};
        seen = &c;
      }
    }
    const std::string& ending = saved_.s.ending;
    if (saved_.gameWindow) {
      if (saved_.s.cash.empty()) throw Bad{tr(N_("chybí peníze"))};
      std::vector<const plat::Control*> scenes;
      for (const plat::Control* s : g_.scenes())
        if (shown(*s)) scenes.push_back(s);
      if (scenes.size() > 1)
        throw Bad{trf(N_("jsou vidět dvě scény najednou (%s, %s)"), scenes[0]->name.c_str(), scenes[1]->name.c_str())};
      // The inventory goes with a location; an ending takes it away, and
      // what lies over it with it.
      bool inventory = shown(g_.window[roles.inventory]);
      if (inventory && scenes.empty()) throw Bad{tr(N_("hra běží bez scény"))};
      // scenes[0] is the only scene, since two were rejected above.
      if (inventory && g_.endingScreen(*scenes[0])) throw Bad{tr(N_("konec hry s inventářem"))};
      if (!inventory && !scenes.empty() && !g_.endingScreen(*scenes[0]))
        throw Bad{trf(N_("místo %s bez inventáře"), scenes[0]->name.c_str())};
      if (!inventory && shown(g_.window[roles.carried]))
        throw Bad{trf(N_("%s bez inventáře"), roles.carried)};
      // The inventory is taken away by an ending, and only by one.
      if (!inventory && ending.empty()) throw Bad{tr(N_("hra skončila neznámým koncem"))};
      if (inventory && !ending.empty()) throw Bad{trf(N_("konec %s uprostřed hry"), ending.c_str())};
    } else if (!ending.empty()) {
      throw Bad{trf(N_("konec %s uprostřed hry"), ending.c_str())};
    }
    // A content-specific final check returns a reason, or null to accept.
    if (c_.checkSave)
      if (const char* why = c_.checkSave(g_, saved_)) throw Bad{tr(why)};
  }

  const Game& g_;
  const Content& c_;
  const std::string& text_;
  // Starts with one zero per content variable; c_ is declared above, so it is already set when
  // this runs.
  Saved saved_ = [this] {
    Saved s;
    s.s.vars.assign(c_.variables.size(), 0);
    return s;
  }();
  // Keys of the facts read so far, used to reject repeats and to find what is missing.
  std::set<std::string> seen_;
  mutable std::string at_;
};

}  // namespace

// Local time with the fields from the largest down, which Menu compares as text and summarize
// parses.
std::string saveTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  // 19 characters fit the 32-byte buffer.
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
  return buf;
}

std::string saveText(const Game& g, const std::string& when) {
  std::string out = std::string(kHeader) + " " + std::to_string(saveVersion(g.content)) + "\n";
  // With no time given, the saved line is left out.
  if (!when.empty()) out += "saved " + when + "\n";
  out += std::string("window ") + (g.window.loaded ? "game" : "intro") + "\n";
  // Cash that is no number yet is written as a bare "var cash", which the Reader accepts.
  out += g.s.cash.empty() ? "var cash\n" : "var cash " + g.s.cash + "\n";
  for (size_t i = 0; i < g.content.variables.size(); ++i)
    out += std::string("var ") + g.content.variables[i].name + " " + std::to_string(g.s.vars[i]) + "\n";
  out += "var bonusMoney " + std::to_string(g.bonusMoney) + "\n";
  out += std::string("box out-of-money ") + (g.outOfMoneyDone ? "1" : "0") + "\n";
  if (!g.s.ending.empty()) out += "ending " + g.s.ending + "\n";
  // Every control's visibility is written, so complete has nothing to fill for a save written
  // here.
  for (const plat::Form* f : {&g.intro, &g.window})
    for (const plat::Control* c : f->all())
      out += "visible " + f->name + " " + c->name + (c->visible() ? " 1\n" : " 0\n");
  // Only texts that differ from how the game built the control are written, quoted.
  for (const plat::Form* f : {&g.intro, &g.window})
    for (const plat::Control* c : f->all()) {
      const Game::Built& b = g.built(*c);
      if (c->caption() != b.caption) out += "caption " + f->name + " " + c->name + " " + quote(c->caption()) + "\n";
      if (c->tooltip() != b.tooltip) out += "tooltip " + f->name + " " + c->name + " " + quote(c->tooltip()) + "\n";
    }
  return out + "end\n";
}

// why is cleared on success and holds the reason on failure; only Bad is caught.
std::optional<Saved> readSave(const Game& g, const std::string& text, std::string& why) {
  try {
    why.clear();
    return Reader(g, text).read();
  } catch (const Bad& b) {
    why = b.why;
    return std::nullopt;
  }
}

// Every control of both forms gets its saved caption and tooltip, or the built ones, so text
// changed by the game in progress is reset. visible must name every control, as a Saved from
// readSave does; at() throws otherwise.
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
  // The timer's interval is set from the saved window: 1 in the game window, 0 in the intro.
  g.window[g.content.roles.timer].interval = saved.gameWindow ? 1 : 0;
  // Exactly one of the two forms shows.
  g.intro.setVisible(!saved.gameWindow);
  g.window.setVisible(saved.gameWindow);
}

std::string Saved::caption(const Game& g, const plat::Control& c) const {
  auto it = captions.find(&c);
  // The built caption when the save holds no caption for this control.
  return it != captions.end() ? it->second : g.built(c).caption;
}

// The first line whose leading words equal start: {"var","cash"} finds "var cash 700".
const SaveLine* SaveLines::find(std::initializer_list<std::string_view> start) const {
  for (const SaveLine& l : lines)
    if (l.words.size() >= start.size() && std::equal(start.begin(), start.end(), l.words.begin())) return &l;
  return nullptr;
}

// The last word of that line, "700" in that case.
std::optional<std::string> SaveLines::value(std::initializer_list<std::string_view> start) const {
  const SaveLine* l = find(start);
  if (!l) return std::nullopt;
  return l->words.back();
}

// Added lines count as unquoted and have number 0, so an error on them carries no line number.
void SaveLines::add(std::vector<std::string> words) {
  std::vector<bool> quoted(words.size(), false);
  lines.push_back({std::move(words), std::move(quoted), 0});
}

std::string placeName(const Game& g, const std::string& scene) {
  // Returned marked with N_ only; the menu translates the place when it draws it.
  if (scene.empty()) return N_("Intro");
  const Scene* row = g.content.scene(scene);
  // An unknown scene name is returned as it is.
  return row ? row->place : scene;
}

SaveSummary summarize(const Game& g, const Saved& saved) {
  SaveSummary out;
  const Scene* scene = nullptr;
  // The last shown scene control, in the order g.scenes lists them, decides the place.
  if (saved.gameWindow)
    for (const plat::Control* s : g.scenes())
      if (saved.visible.at(s)) scene = g.sceneRow(*s);
  // The intro's place in the intro, and the N_-marked "Smrt" label when the game window shows no
  // known scene.
  out.place = !saved.gameWindow ? placeName(g, "") : scene ? scene->place : N_("Smrt");
  // The cash as saved, with the unit; none in the intro.
  out.money = saved.gameWindow ? saved.s.cash + " Kč" : "";
  // 2026-12-15T10:42:03 -> 15. 12. 2026 10:42, as the language shown writes
  // it. Only that shape, digits within their ranges: a saved game is
  // anybody's text, and what is not a time shows none.
  std::string_view rest = saved.when;
  // Reads exactly `digits` digits and then the separator given, with 0 meaning none, and checks
  // the range; rest advances as fields are read.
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
  // Seconds may be 60.
  auto y = field(4, 1, 9999, '-'), mo = field(2, 1, 12, '-'), d = field(2, 1, 31, 'T'), h = field(2, 0, 23, ':'),
       mi = field(2, 0, 59, ':'), sec = field(2, 0, 60, 0);
  // All six fields must be valid and nothing may be left over; a time with a zone suffix, for
  // example, shows no time.
  if (y && mo && d && h && mi && sec && rest.empty()) out.when = dateTime(*y, *mo, *d, *h, *mi);
  return out;
}

}  // namespace shell
