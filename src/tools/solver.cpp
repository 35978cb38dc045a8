// pomstalka-solve [--bonus] [--width N] [--out DIR] [--list]: searches the
// game from a fresh start for its endings and prints, for every ending it
// reaches, the shortest walkthrough it found, in the format of
// pomstalka-script.
//
// The moves are what a player can do with the mouse: a click on every
// control with a click handler that is the topmost visible control somewhere,
// and a drop of every owned item on every visible control with a drop handler
// that can be reached. A state is the visibility of every control of the game
// window and the game variables (the narration is not part of it).
//
// Plain breadth-first search drowns in the orders of independent moves, so
// the search is iterated width: breadth first, keeping a new state only if it
// makes some atom true that no state before it did (width 1), or some pair of
// atoms (width 2). An atom is a control being visible or hidden, or a game
// variable holding a value. Width 2 runs only when width 1 missed an ending.
//
// Handlers hold references into their Game, so states are not copied: a state
// is reached by building a new Game and replaying the moves that lead to it
// (the game logic is small enough for that to be cheap).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "shell/game.h"

namespace {

using plat::Control;

// The endings, told apart by the final narration (and the scene left shown).
struct Ending {
  const char* id;
  const char* scene;      // ending screen left visible, "none" after a death
  const char* narration;  // how the final narration begins
};

constexpr Ending kEndings[] = {
    {"beach", "pláž", "Podařilo se ti uprchnout i stim balíkem"},
    {"arrest-shots", "policie", "Sousedé zřejmě slyšeli výstřeli"},
    {"arrest-camera", "policie", "Zřejmě tě v domě natočila nějaká skrytá kamera"},
    {"arrest-prints", "policie", "Bohužel jsi na místě činu zachoval své otisky"},
    {"arrest-doorbell", "policie", "Tak tohle byla největší píčovina"},
    {"arrest-pub", "policie", "Tak tohle se ti moc nevydařilo"},
    {"arrest-shop", "policie", "Bohužel kamera nahrála tvůj brutální čin"},
    {"nuclear-war", "výbuch", "Vyhodil jsi do povětří Washington"},
    {"death-alley", "none", "Lahví si ho jenom poranil"},
    {"death-armyshop", "none", "Vycítil tvojí agresivitu"},
    {"out-of-money", "", ""},  // no screen: the timer's box, then the end
};
constexpr const char* kOutOfMoneyBox = "Bohužel si utratil veškerý peníze";

struct Move {
  enum Kind : std::uint8_t { Click, DblClick, Drag } kind;
  int a = -1, b = -1;  // control indexes in the game window
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One game, played through the input path the walkthrough runner uses: every
// input is followed by one tick, and message boxes are answered at once.
class Sim {
 public:
  explicit Sim(bool bonus) {
    ui.modalHook = [this](const std::string& text) { boxes.push_back(text); };
    ui.dispatch([&] { g.start(); });
    introClick("začátek");
    introClick("začátek");
    if (bonus) introClick("okno");
    introClick("přeskočit");
  }

  void apply(const Move& m) {
    boxes.clear();
    plat::Form& f = g.window;
    switch (m.kind) {
      case Move::Click:
        ui.mouseDown(f, m.x1, m.y1, 1);
        ui.mouseUp(f, m.x1, m.y1);
        break;
      case Move::DblClick:
        ui.mouseDown(f, m.x1, m.y1, 1);
        ui.mouseUp(f, m.x1, m.y1);
        ui.mouseDown(f, m.x1, m.y1, 2);
        ui.mouseUp(f, m.x1, m.y1);
        break;
      case Move::Drag:
        ui.mouseDown(f, m.x1, m.y1, 1);
        ui.mouseMove(f, m.x2, m.y2);
        ui.mouseUp(f, m.x2, m.y2);
        break;
    }
    ui.tick();
  }

  Control& at(int index) const { return *g.window.all()[static_cast<size_t>(index)]; }

  plat::Ui ui;
  shell::Game g{ui};
  std::vector<std::string> boxes;

 private:
  void introClick(const char* name) {
    auto p = ui.pointOf(g.intro, g.intro[name]);
    if (!p) throw std::runtime_error(std::string("intro: cannot reach ") + name);
    ui.mouseDown(g.intro, p->first, p->second);
    ui.mouseUp(g.intro, p->first, p->second);
    ui.tick();
  }
};

// Every move the player has in this state.
std::vector<Move> movesOf(Sim& s) {
  std::vector<Move> out;
  plat::Form& f = s.g.window;
  const auto& all = f.all();
  std::vector<std::pair<int, std::pair<int, int>>> items, targets;
  for (size_t i = 0; i < all.size(); ++i) {
    Control& c = *all[i];
    if (!c.shown() || !c.hittable()) continue;
    bool clickable = c.onClick && !c.draggable;
    if (!clickable && !c.onDblClick && !c.draggable && !c.onDrop) continue;
    auto p = s.ui.pointOf(f, c);
    if (!p) continue;
    int idx = static_cast<int>(i);
    if (clickable) out.push_back({Move::Click, idx, -1, p->first, p->second, 0, 0});
    if (c.onDblClick) out.push_back({Move::DblClick, idx, -1, p->first, p->second, 0, 0});
    if (c.draggable) items.push_back({idx, *p});
    if (c.onDrop) targets.push_back({idx, *p});
  }
  for (auto& [item, from] : items)
    for (auto& [target, to] : targets)
      out.push_back({Move::Drag, item, target, from.first, from.second, to.first, to.second});
  return out;
}

// The game variables in a fixed order.
std::vector<std::string> varsOf(const Sim& s) {
  static const char* const kVars[] = {"cash",       "trampCoins", "waiterAlive",  "shopCamera", "torchWorks",
                                      "doorPrints", "houseFilmed", "shotsHeard", "villainsDone", "trampFed"};
  std::vector<std::string> out;
  for (const char* v : kVars) out.push_back(*s.g.var(v));
  return out;
}

std::string keyOf(const Sim& s) {
  std::string k;
  for (const Control* c : s.g.window.all()) k.push_back(c->visible() ? '1' : '0');
  for (const std::string& v : varsOf(s)) k += "|" + v;
  k += s.ui.ended() ? "|E" : "|R";
  return k;
}

// Which ending the state is: an index into kEndings, -1 while the game goes
// on, -2 for an end that is none of them (the close label), -3 for a game
// over with an unknown narration.
int endingOf(const Sim& s) {
  if (s.ui.ended()) {
    for (const std::string& b : s.boxes)
      if (b.rfind(kOutOfMoneyBox, 0) == 0 && s.g.money() < 0) return static_cast<int>(std::size(kEndings)) - 1;
    return -2;
  }
  if (s.g["inventář"].visible()) return -1;
  std::string scene = "none";
  for (const Control* sc : s.g.scenes())
    if (sc->visible()) scene = sc->name;
  const std::string& text = s.g["text"].caption();
  for (size_t i = 0; i + 1 < std::size(kEndings); ++i)
    if (scene == kEndings[i].scene && text.rfind(kEndings[i].narration, 0) == 0) return static_cast<int>(i);
  return -3;
}

// Atoms: control i visible (2i+1) or hidden (2i), then variable values.
class Atoms {
 public:
  explicit Atoms(size_t controls) : controls_(controls) {}
  std::vector<int> of(const Sim& s) {
    std::vector<int> out;
    const auto& all = s.g.window.all();
    for (size_t i = 0; i < all.size(); ++i) out.push_back(static_cast<int>(2 * i + (all[i]->visible() ? 1 : 0)));
    auto vars = varsOf(s);
    for (size_t v = 0; v < vars.size(); ++v) {
      std::string name = std::to_string(v) + "=" + vars[v];
      auto [it, fresh] = ids_.emplace(name, static_cast<int>(2 * controls_ + ids_.size()));
      out.push_back(it->second);
    }
    return out;
  }
  size_t count() const { return 2 * controls_ + ids_.size(); }

 private:
  size_t controls_;
  std::unordered_map<std::string, int> ids_;
};

// Remembers which atoms (width 1) or pairs of atoms (width 2) were true.
class Novelty {
 public:
  explicit Novelty(int width) : width_(width) {}
  // True when the atoms make something new true; records them.
  bool add(const std::vector<int>& atoms) {
    bool fresh = false;
    if (width_ == 1) {
      for (int a : atoms) fresh |= seen_.insert(static_cast<std::uint64_t>(a)).second;
      return fresh;
    }
    for (size_t i = 0; i < atoms.size(); ++i)
      for (size_t j = i + 1; j < atoms.size(); ++j) {
        std::uint64_t lo = static_cast<std::uint64_t>(std::min(atoms[i], atoms[j]));
        std::uint64_t hi = static_cast<std::uint64_t>(std::max(atoms[i], atoms[j]));
        fresh |= seen_.insert(lo << 32 | hi).second;
      }
    return fresh;
  }

 private:
  int width_;
  std::unordered_set<std::uint64_t> seen_;
};

struct Node {
  int parent;
  Move move;
  int depth;
};

struct Found {
  std::vector<Move> path;
  std::string narration;
  std::string scene;
};

struct Stats {
  long expanded = 0, generated = 0, kept = 0;
  double seconds = 0;
};

class Search {
 public:
  Search(bool bonus, int width) : bonus_(bonus), width_(width) {}

  std::map<int, Found> run(Stats& st) {
    auto t0 = std::chrono::steady_clock::now();
    Sim root(bonus_);
    Atoms atoms(root.g.window.all().size());
    Novelty novelty(width_);
    std::unordered_set<std::string> seen;
    seen.insert(keyOf(root));
    novelty.add(atoms.of(root));
    nodes_.push_back({-1, {}, 0});
    std::map<int, Found> found;
    for (size_t next = 0; next < nodes_.size(); ++next) {
      std::vector<Move> path = pathTo(static_cast<int>(next));
      std::vector<Move> moves;
      {
        moves = movesOf(*reach(path));
      }
      ++st.expanded;
      for (const Move& m : moves) {
        std::unique_ptr<Sim> sp = reach(path);
        Sim& s = *sp;
        s.apply(m);
        ++st.generated;
        if (!seen.insert(keyOf(s)).second) continue;
        int e = endingOf(s);
        if (e == -2) continue;
        if (e != -1) {
          if (!found.count(e)) {
            std::vector<Move> full = path;
            full.push_back(m);
            std::string scene = "none";
            for (const Control* sc : s.g.scenes())
              if (sc->visible()) scene = sc->name;
            found[e] = {full, s.g["text"].caption(), scene};
          }
          continue;
        }
        if (!novelty.add(atoms.of(s))) continue;
        ++st.kept;
        nodes_.push_back({static_cast<int>(next), m, nodes_[next].depth + 1});
      }
    }
    st.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return found;
  }

 private:
  std::vector<Move> pathTo(int n) const {
    std::vector<Move> path;
    for (; n > 0; n = nodes_[static_cast<size_t>(n)].parent) path.push_back(nodes_[static_cast<size_t>(n)].move);
    return {path.rbegin(), path.rend()};
  }
  std::unique_ptr<Sim> reach(const std::vector<Move>& path) const {
    auto s = std::make_unique<Sim>(bonus_);
    for (const Move& m : path) s->apply(m);
    return s;
  }

  bool bonus_;
  int width_;
  std::vector<Node> nodes_;
};

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The walkthrough in the runner's format, replayed once more to learn where
// the message boxes open.
std::string walkthrough(bool bonus, const Found& f, int ending) {
  const Ending& e = kEndings[ending];
  std::string out = std::string("# Ending ") + e.id + (bonus ? ", with the intro's bonus" : "") + ": " +
                    std::to_string(f.path.size()) + " moves, found by pomstalka-solve.\n";
  out += "click začátek\nclick začátek\n";
  if (bonus) out += "click okno\n";
  out += "click přeskočit\nok\n";
  Sim s(bonus);
  auto name = [&](int idx) { return s.at(idx).name; };
  for (size_t i = 0; i < f.path.size(); ++i) {
    const Move& m = f.path[i];
    switch (m.kind) {
      case Move::Click: out += "click " + name(m.a) + "\n"; break;
      case Move::DblClick: out += "dblclick " + name(m.a) + "\n"; break;
      case Move::Drag: out += "drag " + name(m.a) + " " + name(m.b) + "\n"; break;
    }
    s.apply(m);
    for (const std::string& b : s.boxes) {
      if (i + 1 == f.path.size() && b.rfind(kOutOfMoneyBox, 0) == 0)
        out += "expect box " + quoted(kOutOfMoneyBox) + "\n";
      out += "ok\n";
    }
  }
  if (std::strcmp(e.id, "out-of-money") == 0) {
    out += "expect ended\n";
  } else {
    out += "expect scene " + f.scene + "\n";
    out += "expect narration " + quoted(f.narration) + "\n";
    out += "expect running\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool bonus = false, list = false;
  int maxWidth = 2;
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--bonus") bonus = true;
    else if (a == "--list") list = true;
    else if (a == "--width" && i + 1 < argc) maxWidth = std::atoi(argv[++i]);
    else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
    else {
      std::fprintf(stderr, "usage: pomstalka-solve [--bonus] [--width N] [--out DIR] [--list]\n");
      return 2;
    }
  }
  if (list) {
    for (const Ending& e : kEndings) std::printf("%s\n", e.id);
    return 0;
  }

  std::map<int, Found> best;
  for (int width = 1; width <= maxWidth; ++width) {
    Stats st;
    std::map<int, Found> found = Search(bonus, width).run(st);
    std::fprintf(stderr, "width %d: %ld states expanded, %ld moves tried, %ld kept, %.2f s; endings:", width,
                 st.expanded, st.generated, st.kept, st.seconds);
    for (auto& [e, f] : found) {
      std::fprintf(stderr, " %s(%zu)", e >= 0 ? kEndings[e].id : "UNKNOWN", f.path.size());
      if (e == -3) std::fprintf(stderr, " [unknown game over: %s]", f.narration.c_str());
      if (e >= 0 && (!best.count(e) || f.path.size() < best[e].path.size())) best[e] = f;
    }
    std::fprintf(stderr, "\n");
    if (best.size() == std::size(kEndings)) break;
  }

  if (!outDir.empty()) std::filesystem::create_directories(outDir);
  for (auto& [e, f] : best) {
    std::string script = walkthrough(bonus, f, e);
    std::printf("%s\n", script.c_str());
    if (!outDir.empty()) std::ofstream(std::filesystem::path(outDir) / (std::string(kEndings[e].id) + ".script")) << script;
  }
  std::fprintf(stderr, "reached %zu of %zu endings%s\n", best.size(), std::size(kEndings),
               bonus ? " with the bonus" : "");
  return 0;
}
