// pomstalka-solve [--bonus] [--want ID,...] [--width 1|2] [--out DIR] [--list]:
// searches the game from a fresh start (the intro skipped, with its bonus or
// without) for its endings and prints, for every ending it reaches, the
// shortest walkthrough it found, in the format of pomstalka-script. With
// --out it also writes each to DIR/ID.script; --list names the endings;
// --want stops the search once the endings named are found (else all).
// Figures of the search go to stderr. The arguments, --out included, are
// checked before the search (exit 2 for a bad one); exit 1 when no ending was
// reached or a walkthrough could not be written completely (or was not, at a
// name in DIR that is a symbolic link or no regular file).
//
// The moves are what a player can do with the mouse: a click on every
// control with a click handler that is the topmost visible control somewhere
// (Ui::pointOf), a double click where there is a handler for it, and a drop of
// every owned item on every control with a drop handler that can be reached.
// Message boxes are answered. A state is the visibility of every control of
// the game window and the game variables (the narration is not part of it);
// a state seen before is skipped.
//
// Plain breadth-first search drowns in the orders of independent moves, so
// the search is iterated width: breadth first, keeping a new state only if it
// makes some atom true that no state before it did (width 1), or some pair of
// atoms (width 2). An atom is a control being visible or hidden, or a game
// variable holding a value. While endings are missing, the stages go on:
// width 1, width 2, then both again with novelty judged apart for each scene
// and amount of progress (see Stage). Widths above --width (2) are not run.
//
// Handlers hold references into their Game, so a game is never copied. A
// state is restored into the one live game from a snapshot of everything a
// handler can change; every walkthrough found is then replayed move by move
// in a new game, and a walkthrough that ends elsewhere stops the solver.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/desktop/files.h"
#include "shell/game.h"
#include "tools/args.h"
#include "tools/endings.h"
#include "tools/headless.h"

namespace {

using plat::Control;

using tools::Ending;
using tools::kOutOfMoneyBox;

struct Move {
  enum Kind : std::uint8_t { Click, DblClick, Drag } kind;
  int a = -1, b = -1;  // control indexes in the game window
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One game, played through the input path the walkthrough runner uses: every
// input is followed by one tick, and message boxes are answered at once.
class Sim : public tools::Headless {
 public:
  explicit Sim(bool bonus) {
    start();
    skipIntro(bonus);
  }

  void apply(const Move& m) {
    boxes.clear();
    sounds.clear();
    plat::Form& f = g.window;
    switch (m.kind) {
      case Move::Click:
        ui.click(f, m.x1, m.y1);
        break;
      case Move::DblClick:
        ui.doubleClick(f, m.x1, m.y1);
        break;
      case Move::Drag:
        ui.drag(f, m.x1, m.y1, m.x2, m.y2);
        break;
    }
    ui.tick();
  }

  Control& at(int index) const { return *g.window.all()[static_cast<size_t>(index)]; }
};

// Where a control can be clicked: Ui::pointOf, remembered for each control
// by the visibility of the controls that overlap it and their containers
// (nothing else decides it, as no handler moves a control).
class Reach {
 public:
  explicit Reach(const Sim& s) {
    const auto& all = s.g.window.all();
    std::unordered_map<const Control*, int> index;
    for (size_t i = 0; i < all.size(); ++i) index[all[i]] = static_cast<int>(i);
    deps_.resize(all.size());
    cache_.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
      plat::PxRect r = all[i]->pxInForm();
      std::set<int> deps;
      for (size_t j = 0; j < all.size(); ++j) {
        if (!all[j]->hittable() || all[j]->pxInForm().intersect(r).empty()) continue;
        for (const Control* c = all[j]; c && c->kind != plat::Kind::Form; c = c->parent()) deps.insert(index[c]);
      }
      for (const Control* c = all[i]; c && c->kind != plat::Kind::Form; c = c->parent()) deps.insert(index[c]);
      deps_[i].assign(deps.begin(), deps.end());
    }
  }

  std::optional<std::pair<int, int>> pointOf(Sim& s, int i) {
    const auto& all = s.g.window.all();
    std::string key;
    for (int d : deps_[static_cast<size_t>(i)]) key.push_back(all[static_cast<size_t>(d)]->visible() ? '1' : '0');
    auto& memo = cache_[static_cast<size_t>(i)];
    auto it = memo.find(key);
    if (it == memo.end()) it = memo.emplace(key, s.ui.pointOf(s.g.window, *all[static_cast<size_t>(i)])).first;
    return it->second;
  }

 private:
  std::vector<std::vector<int>> deps_;
  std::vector<std::unordered_map<std::string, std::optional<std::pair<int, int>>>> cache_;
};

// Every move the player has in this state.
std::vector<Move> movesOf(Sim& s, Reach& reach) {
  std::vector<Move> out;
  plat::Form& f = s.g.window;
  const auto& all = f.all();
  std::vector<std::pair<int, std::pair<int, int>>> items, targets;
  for (size_t i = 0; i < all.size(); ++i) {
    Control& c = *all[i];
    if (!c.shown() || !c.hittable()) continue;
    bool clickable = c.onClick && !c.draggable;
    if (!clickable && !c.onDblClick && !c.draggable && !c.onDrop) continue;
    int idx = static_cast<int>(i);
    auto p = reach.pointOf(s, idx);
    if (!p) continue;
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

// The game variables in a fixed order: the money, then the content's.
std::vector<std::string> varsOf(const Sim& s) {
  std::vector<std::string> out{s.g.s.cash};
  for (std::int16_t v : s.g.s.vars) out.push_back(std::to_string(v));
  return out;
}

std::string keyOf(const Sim& s) {
  std::string k;
  for (const Control* c : s.g.window.all()) k.push_back(c->visible() ? '1' : '0');
  for (const std::string& v : varsOf(s)) k += "|" + v;
  k += "|" + s.g.s.ending;
  k += s.ui.ended() ? "|E" : "|R";
  return k;
}

// Which ending the state is: an index into tools::endings(), -1 while the game goes
// on, -2 for an end that is none of them (the close label), -3 for a game
// over with an id of no ending.
int endingOf(const Sim& s) {
  auto index = [](const Ending* e) { return e ? static_cast<int>(e - tools::endings().data()) : -3; };
  if (s.ui.ended()) {
    for (const std::string& b : s.boxes)
      if (b.rfind(kOutOfMoneyBox, 0) == 0 && s.g.money() < 0) return index(s.g.ending());
    return -2;
  }
  if (s.g.s.ending.empty()) return -1;
  return index(s.g.ending());
}

// What a handler can change in a control besides its visibility.
struct Fields {
  bool loaded;
  int interval;
  plat::Cursor cursor;
  std::string picture, tooltip, caption;
  friend bool operator==(const Fields&, const Fields&) = default;
};

// What a handler can change, for every control of both windows, and the game
// variables. A state is restored into a live game instead of replaying the
// moves that lead to it; every walkthrough found is replayed from a fresh
// start afterwards, so a restore that missed something would show there.
class Snapshots {
 public:
  explicit Snapshots(const Sim& root) {
    for (size_t i = 0; const Control* c = ctl(root, i); ++i) start_.push_back(fieldsOf(*c));
  }

  struct Snap {
    std::vector<bool> visible;
    std::vector<std::pair<int, Fields>> changed;  // controls unlike at the start, but for visibility
    shell::State s;
    std::int16_t bonus = 0;
  };

  Snap take(const Sim& sim) const {
    Snap n;
    n.visible.reserve(start_.size());
    for (size_t i = 0; i < start_.size(); ++i) {
      const Control* c = ctl(sim, i);
      n.visible.push_back(c->visible());
      Fields f = fieldsOf(*c);
      if (f != start_[i]) n.changed.emplace_back(static_cast<int>(i), std::move(f));
    }
    n.s = sim.g.s;
    n.bonus = sim.g.bonusMoney;
    return n;
  }

  void restore(Sim& sim, const Snap& n) const {
    std::vector<const Fields*> want(start_.size());
    for (size_t i = 0; i < start_.size(); ++i) want[i] = &start_[i];
    for (auto& [i, f] : n.changed) want[static_cast<size_t>(i)] = &f;
    for (size_t i = 0; i < start_.size(); ++i) {
      Control* c = ctl(sim, i);
      c->setVisible(n.visible[i]);
      const Fields& f = *want[i];
      c->loaded = f.loaded;
      c->interval = f.interval;
      c->cursor = f.cursor;
      if (c->picture != f.picture) c->picture = f.picture;
      if (c->tooltip() != f.tooltip) c->setTooltip(f.tooltip);
      if (c->caption() != f.caption) c->setCaption(f.caption);
    }
    sim.g.s = n.s;
    sim.g.bonusMoney = n.bonus;
  }

 private:
  static Fields fieldsOf(const Control& c) {
    return {c.loaded, c.interval, c.cursor, c.picture, c.tooltip(), c.caption()};
  }
  // The same control in any game: controls are built in a fixed order.
  static Control* ctl(const Sim& sim, size_t i) {
    for (auto& f : sim.ui.forms()) {
      if (i == 0) return f.get();
      --i;
      if (i < f->all().size()) return f->all()[i];
      i -= f->all().size();
    }
    return nullptr;
  }
  std::vector<Fields> start_;
};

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

 private:
  size_t controls_;
  std::unordered_map<std::string, int> ids_;
};

// Remembers which atoms (width 1) or pairs of atoms (width 2) were true, in
// a table of their own for each partition of the states.
class Novelty {
 public:
  explicit Novelty(int width) : width_(width) {}
  // True when the atoms make something new true in their partition; records them.
  bool add(const std::vector<int>& atoms, long partition) {
    Table& t = tables_[partition];
    bool fresh = false;
    int top = 0;
    for (int a : atoms) top = std::max(top, a);
    if (t.rows.size() <= static_cast<size_t>(top)) t.rows.resize(static_cast<size_t>(top) + 1);
    if (width_ == 1) {
      for (int a : atoms) {
        auto& row = t.rows[static_cast<size_t>(a)];
        if (row.empty()) row.push_back(1), fresh = true;
      }
      return fresh;
    }
    std::vector<int> sorted = atoms;
    std::sort(sorted.begin(), sorted.end());
    for (size_t j = 1; j < sorted.size(); ++j) {
      auto& row = t.rows[static_cast<size_t>(sorted[j])];  // pairs (a, b) with a < b, kept in row b
      size_t words = static_cast<size_t>(sorted[j]) / 64 + 1;
      if (row.size() < words) row.resize(words);
      for (size_t i = 0; i < j; ++i) {
        auto a = static_cast<size_t>(sorted[i]);
        std::uint64_t bit = std::uint64_t{1} << (a % 64);
        if (!(row[a / 64] & bit)) row[a / 64] |= bit, fresh = true;
      }
    }
    return fresh;
  }

 private:
  struct Table {
    std::vector<std::vector<std::uint64_t>> rows;
  };
  int width_;
  std::unordered_map<long, Table> tables_;
};

struct Node {
  int parent;
  Move move;
  Snapshots::Snap snap;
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

int sceneIndex(const Sim& s) {
  auto scenes = s.g.scenes();
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i]->visible()) return static_cast<int>(i);
  return -1;
}

// A stage of the search: the width, and whether novelty is judged within
// each partition of states that show the same scene and have made the same
// amount of progress (controls and variables other than the scenes and the
// money that differ from the start). The partition lets a state that holds
// more than the ones before it count as new where they only had its pairs.
struct Stage {
  int width;
  bool partitioned;
};
constexpr Stage kStages[] = {{1, false}, {2, false}, {1, true}, {2, true}};

class Search {
 public:
  Search(bool bonus, Stage stage) : bonus_(bonus), width_(stage.width), partitioned_(stage.partitioned) {}

  std::map<int, Found> run(Stats& st) {
    auto t0 = std::chrono::steady_clock::now();
    auto sim = std::make_unique<Sim>(bonus_);
    Snapshots snaps(*sim);
    Reach reach(*sim);
    Atoms atoms(sim->g.window.all().size());
    Novelty novelty(width_);
    std::unordered_set<std::string> seen;
    seen.insert(keyOf(*sim));
    const std::vector<int> start = atoms.of(*sim);
    std::vector<bool> counts(start.size(), true);  // which atoms measure progress
    for (const Control* sc : sim->g.scenes())
      for (size_t i = 0; i < sim->g.window.all().size(); ++i)
        if (sim->g.window.all()[i] == sc) counts[i] = false;
    counts[sim->g.window.all().size()] = false;  // the money
    auto partition = [&](const Sim& s, const std::vector<int>& now) -> long {
      if (!partitioned_) return 0;
      long progress = 0;
      for (size_t i = 0; i < now.size(); ++i) progress += counts[i] && now[i] != start[i];
      return progress * 64 + sceneIndex(s) + 1;
    };
    novelty.add(start, partition(*sim, start));
    nodes_.push_back({-1, {}, snaps.take(*sim)});
    std::map<int, Found> found;
    for (size_t next = 0; next < nodes_.size(); ++next) {
      snaps.restore(*sim, nodes_[next].snap);
      std::vector<Move> moves = movesOf(*sim, reach);
      ++st.expanded;
      for (const Move& m : moves) {
        snaps.restore(*sim, nodes_[next].snap);
        sim->apply(m);
        ++st.generated;
        Sim& s = *sim;
        bool fresh = seen.insert(keyOf(s)).second;
        int e = fresh ? endingOf(s) : -1;
        if (fresh && e != -1 && e != -2 && !found.count(e)) {
          std::vector<Move> full = pathTo(static_cast<int>(next));
          full.push_back(m);
          std::string scene = "none";
          for (const Control* sc : s.g.scenes())
            if (sc->visible()) scene = sc->name;
          found[e] = {full, s.g["text"].caption(), scene};
        }
        // An ended program takes no more input: play on in a new one.
        if (s.ui.ended()) sim = std::make_unique<Sim>(bonus_);
        if (!fresh || e != -1) continue;
        std::vector<int> now = atoms.of(s);
        if (!novelty.add(now, partition(s, now))) continue;
        ++st.kept;
        nodes_.push_back({static_cast<int>(next), m, snaps.take(s)});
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

  bool bonus_;
  int width_;
  bool partitioned_;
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
  const Ending& e = tools::endings()[ending];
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
  if (endingOf(s) != ending) throw std::runtime_error(std::string("replaying the walkthrough to ") + e.id +
                                                      " from a new game ends elsewhere");
  if (std::strcmp(e.id, "out-of-money") == 0) {
    out += "expect ended\n";
  } else {
    out += "expect scene " + f.scene + "\n";
    out += "expect narration " + quoted(f.narration) + "\n";
    out += "expect running\n";
  }
  return out;
}

int usage(const std::string& why) {
  std::fprintf(stderr,
               "pomstalka-solve: %s\nusage: pomstalka-solve [--bonus] [--want ID,...] [--width 1|2] [--out DIR] "
               "[--list]\n",
               why.c_str());
  return 2;
}

// Makes DIR if need be and proves a file can be created in it, so that a
// bad --out fails before the search and not after it.
std::string prepareOut(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return error.message();
  if (!std::filesystem::is_directory(dir, error)) return "not a folder";
  std::string probe = (std::filesystem::path(dir) / ".pomstalka-solve-XXXXXX").string();
  int fd = mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return "";
}

// Writes the whole text as the runner's shots are written: never through a
// symbolic link at that name, replacing nothing but a regular file, and
// whole or not at all (a temporary file in the folder, then renamed). Empty,
// or what went wrong.
std::string writeFile(const std::filesystem::path& file, const std::string& text) {
  struct stat st {};
  if (lstat(file.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return "cannot write " + file.string() + ": a symbolic link";
    if (!S_ISREG(st.st_mode)) return "cannot write " + file.string() + ": not a regular file";
  }
  std::string why = desktop::writeAtomically(file, text);
  return why.empty() ? "" : "cannot write " + file.string() + " completely (" + why + ")";
}

}  // namespace

int main(int argc, char** argv) {
  tools::writesFailPastTheSizeLimit();
  bool bonus = false, list = false;
  std::set<std::string> want;  // the endings to look for; all when empty
  int maxWidth = 2;
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--bonus") {
      bonus = true;
    } else if (a == "--list") {
      list = true;
    } else if (a == "--width" && more) {
      std::optional<int> w = tools::wholeNumber(std::string_view(argv[++i]), 1, 2);
      if (!w) return usage(std::string("--width takes 1 or 2, not \"") + argv[i] + "\"");
      maxWidth = *w;
    } else if (a == "--out" && more) {
      outDir = argv[++i];
      if (outDir.empty()) return usage("--out takes a folder");
    } else if (a == "--want" && more) {
      std::string ids = argv[++i];
      for (size_t at = 0; at <= ids.size();) {
        size_t comma = std::min(ids.find(',', at), ids.size());
        std::string id = ids.substr(at, comma - at);
        if (std::none_of(tools::endings().begin(), tools::endings().end(), [&](const Ending& e) { return id == e.id; }))
          return usage("no ending \"" + id + "\" (--list names them)");
        want.insert(id);
        at = comma + 1;
      }
    } else {
      bool takesValue = a == "--width" || a == "--out" || a == "--want";
      return usage(takesValue ? a + " needs a value" : "unknown argument \"" + a + "\"");
    }
  }
  if (list) {
    for (const Ending& e : tools::endings()) std::printf("%s\n", e.id);
    return tools::outputWritten("pomstalka-solve") ? 0 : 1;
  }
  if (!outDir.empty()) {
    std::string why = prepareOut(outDir);
    if (!why.empty()) return usage("cannot write to " + outDir + ": " + why);
  }

  std::map<int, Found> best;
  bool unknown = false;
  for (const Stage& stage : kStages) {
    if (stage.width > maxWidth) continue;
    Stats st;
    std::map<int, Found> found = Search(bonus, stage).run(st);
    std::fprintf(stderr, "width %d%s: %ld states expanded, %ld moves tried, %ld kept, %.2f s; endings:", stage.width,
                 stage.partitioned ? " by scene and progress" : "", st.expanded, st.generated, st.kept, st.seconds);
    for (auto& [e, f] : found) {
      std::fprintf(stderr, " %s(%zu)", e >= 0 ? tools::endings()[e].id : "UNKNOWN", f.path.size());
      if (e == -3) std::fprintf(stderr, " [a game over with an unknown ending: %s]", f.narration.c_str());
      unknown |= e == -3;
      if (e >= 0 && (!best.count(e) || f.path.size() < best[e].path.size())) best[e] = f;
    }
    std::fprintf(stderr, "\n");
    bool all = true;
    for (size_t e = 0; e < tools::endings().size(); ++e)
      if ((want.empty() || want.count(tools::endings()[e].id)) && !best.count(static_cast<int>(e))) all = false;
    if (all) break;
  }

  for (auto& [e, f] : best) {
    std::string script;
    try {
      script = walkthrough(bonus, f, e);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "pomstalka-solve: %s\n", ex.what());
      return 1;
    }
    std::printf("%s\n", script.c_str());
    std::filesystem::path file = std::filesystem::path(outDir) / (std::string(tools::endings()[e].id) + ".script");
    if (std::string why = outDir.empty() ? "" : writeFile(file, script); !why.empty()) {
      std::fprintf(stderr, "pomstalka-solve: %s\n", why.c_str());
      return 1;
    }
  }
  if (!tools::outputWritten("pomstalka-solve")) return 1;
  std::fprintf(stderr, "reached %zu of %zu endings%s\n", best.size(), tools::endings().size(),
               bonus ? " with the bonus" : "");
  if (best.empty()) std::fprintf(stderr, "pomstalka-solve: no ending reached, nothing written\n");
  return unknown || best.empty() ? 1 : 0;
}
