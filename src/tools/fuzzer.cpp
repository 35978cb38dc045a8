// The fuzzer (tools/fuzz.h): the games, the input, the checks and the
// painting.
#include "tools/fuzz.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/datadir.h"
#include "platform/offscreen.h"
#include "platform/paint.h"
#include "shell/game.h"
#include "shell/menu.h"
#include "shell/money.h"
#include "shell/session.h"
#include "shell/storage.h"
#include "tools/headless.h"
#include "tools/oracle.h"
#include "tools/script.h"
#include "world/state.h"

namespace fuzz {

namespace {

using world::Var;

// A handler may run this long; a longer one is a failure.
constexpr double kHandlerLimit = 1.0;
// A handler still running this long after the limit does not return: the
// watchdog reports it and ends the process.
constexpr double kWatchdogGrace = 1.0;
// Besides what the player sees every kPaintEvery events and after an ending:
// the game menu's pages every kMenuEvery-th time the game window is painted;
// every box as it opens, and the window under it with every kUnderBoxEvery-th.
constexpr long kMenuEvery = 20;
constexpr long kUnderBoxEvery = 4;

// Beside the fuzzer: ends the process when a handler has not returned
// kWatchdogGrace after the limit, since the fuzzer itself cannot report a
// handler that never returns. A handler that returns late is reported by the
// fuzzer with the events that led to it.
class Watchdog {
 public:
  explicit Watchdog(std::uint64_t seed) : seed_(seed), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // `what` stays valid until leave().
  void enter(const std::string* what, long game, long event) {
    std::lock_guard<std::mutex> lock(m_);
    what_ = what, game_ = game, event_ = event, since_ = std::chrono::steady_clock::now();
  }
  void leave() {
    std::lock_guard<std::mutex> lock(m_);
    what_ = nullptr;
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(m_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(50));
      if (!what_) continue;
      double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - since_).count();
      if (secs < kHandlerLimit + kWatchdogGrace) continue;
      std::fprintf(stderr,
                   "FAILED: a handler of %s has run for %.1f s and does not return (a handler may take %.0f s)\n"
                   "  seed %llu, game %ld, event %ld\n",
                   what_->c_str(), secs, kHandlerLimit, static_cast<unsigned long long>(seed_), game_, event_);
      std::fflush(stderr);
      std::_Exit(1);
    }
  }

  std::uint64_t seed_;
  std::mutex m_;
  std::condition_variable wake_;
  const std::string* what_ = nullptr;
  long game_ = 0, event_ = 0;
  std::chrono::steady_clock::time_point since_;
  bool stop_ = false;
  std::thread thread_;
};

// The stage of the intro that its controls show (oracle::Stage), or -1 for
// a screen that is none of them.
int introStageOf(const shell::Game& g) {
  const plat::Form& in = g.intro;
  if (g.window.loaded && g.window.visible() && !in.visible()) return oracle::HandedOver;
  if (in["začátek"].visible()) {
    const std::string& caption = in["popis"].caption();
    return caption == oracle::kCreditCaption ? oracle::Credit : caption == oracle::kTitleCaption ? oracle::Title : -1;
  }
  int stage = -1;
  for (size_t k = 0; k < std::size(oracle::kSlides); ++k)
    if (in[oracle::kSlides[k].picture].visible()) stage = stage == -1 ? oracle::Slide1 + static_cast<int>(k) : -2;
  return stage < 0 ? -1 : stage;
}

// What is wrong with the look of the intro's screen `stage`: on a slide, the
// caption of `dál` and whether `přeskočit` shows. Empty when nothing is.
std::string slideFault(int stage, const std::string& next, bool skipShown) {
  if (stage < oracle::Slide1 || stage > oracle::Slide4) return {};
  const oracle::Slide& s = oracle::kSlides[stage - oracle::Slide1];
  const std::string name = oracle::kStageNames[stage];
  if (next != s.next) return name + " shows \"" + next + "\" on dál, not \"" + s.next + "\"";
  if (skipShown != s.skippable) return name + (skipShown ? " offers" : " does not offer") + " to skip the intro";
  return {};
}

// Saved games kept in memory, for the game menu the fuzzer paints.
class MemoryStorage : public shell::Storage {
 public:
  std::optional<std::string> read(const std::string& name) override {
    auto it = files_.find(name);
    return it == files_.end() ? std::nullopt : std::optional(it->second);
  }
  std::string write(const std::string& name, const std::string& content) override {
    files_[name] = content;
    return {};
  }
  void remove(const std::string& name) override { files_.erase(name); }
  std::string rename(const std::string& from, const std::string& to) {
    auto it = files_.find(from);
    if (it == files_.end()) return "no " + from;
    std::string content = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(content);
    return {};
  }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace

std::vector<Walkthrough> loadWalkthroughs(const std::string& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".script" && entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<Walkthrough> out;
  for (const auto& file : files) {
    std::ifstream in(file);
    Walkthrough w{file.stem().string(), {}};
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNo;
      using Move = Walkthrough::Move;
      try {
        std::optional<tools::Command> c = tools::parseLine(line);
        if (!c) continue;
        if (!tools::knownCommand(c->verb)) throw tools::ScriptError("unknown command \"" + c->verb + "\"");
        // Only the moves: the fuzzer answers boxes itself, and checks by its own rules.
        std::optional<Move::Kind> kind = c->verb == "click"      ? std::optional(Move::Click)
                                         : c->verb == "dblclick" ? std::optional(Move::DblClick)
                                         : c->verb == "drag"     ? std::optional(Move::Drag)
                                                                 : std::nullopt;
        if (!kind) continue;
        size_t i = 0;
        Move m{*kind, tools::placeAt(c->args, i), {}};
        if (*kind == Move::Drag) m.b = tools::placeAt(c->args, i);
        if (i != c->args.size()) throw tools::ScriptError("unexpected \"" + c->args[i].text + "\"");
        w.moves.push_back(std::move(m));
      } catch (const tools::ScriptError& e) {
        throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": " + e.what());
      }
    }
    if (!in.eof()) throw std::runtime_error("cannot read " + file.string());
    out.push_back(std::move(w));
  }
  return out;
}

// Which of a group of Content::shownApart are visible together, if any: "tulák
// and tulákubodán are shown together". Empty when no group is broken.
std::string groupFault(const shell::Game& g) {
  for (const shell::ShownApart& group : g.content.shownApart) {
    std::string shown;
    int n = 0;
    for (const char* name : group)
      if (name && g[name].visible()) shown += std::string(n++ ? " and " : "") + name;
    if (n > 1) return shown + " are shown together";
  }
  return {};
}

// What is wrong with a state of the game in itself, whatever led to it (the
// checks of shape the fuzzer makes after every event; a loaded game must
// pass them too). Empty when nothing is.
std::string stateFault(const shell::Game& g) {
  if (!g.window.loaded) {
    int stage = introStageOf(g);
    if (stage < 0) return "the intro shows no screen of the intro";
    return slideFault(stage, g.intro["dál"].caption(), g.intro["přeskočit"].visible());
  }
  const shell::State& s = g.s;
  if (g.intro.visible()) return "the intro shows again after the hand-over";
  // Scenes: at most one; none only after a death, which hides the inventory.
  int shown = 0;
  for (const plat::Control* scene : g.scenes()) shown += scene->visible();
  if (shown > 1) return "more than one scene is visible";
  if (shown == 0 && g["inventář"].visible()) return "no scene is visible while the game goes on";
  // Money: a canonical whole number.
  if (!shell::canonicalCash(s.cash)) return "cash is not a canonical whole number: \"" + s.cash + "\"";
  // The inventory is taken away by an ending, and only by one.
  const bool inventory = g["inventář"].visible();
  if (!inventory && s.ending.empty()) return "the inventory is gone and the game names no ending";
  if (inventory && !s.ending.empty()) return "the game names the ending " + s.ending + " with the inventory shown";
  if (!s.ending.empty() && !g.content.ending(s.ending)) return "the game names the ending " + s.ending + ", which is none";
  // Every variable within its values.
  std::string fault;
  auto in = [&](const char* name, int v, std::span<const std::int16_t> allowed) {
    for (int a : allowed)
      if (v == a) return;
    if (fault.empty()) fault = std::string(name) + " has the value " + std::to_string(v);
  };
  const auto& vars = g.content.variables;
  for (size_t i = 0; i < vars.size(); ++i) in(vars[i].name, s.vars[i], std::span(vars[i].values).first(vars[i].count));
  constexpr std::int16_t kBonus[] = {0, 1};
  in("bonusMoney", g.bonusMoney, kBonus);
  return fault;
}

class Fuzzer::Impl {
 public:
  Impl(std::uint64_t seed, std::function<void(shell::Game&)> tamper, const std::vector<Walkthrough>* walkthroughs,
       const std::function<void(const shell::Game&)>& observe)
      : seed_(seed), rng_(seed), tamper_(std::move(tamper)), walks_(walkthroughs), observe_(observe) {
    // The pictures at their own sizes where the data folder lists them.
    std::map<std::string, std::pair<int, int>> sizes;
    for (auto& [file, size] : plat::readPictureList(plat::dataDir() / "pictures.tsv")) sizes[file] = size;
    canvas_.setPictureSizes(sizes);
    boxCanvas_.setPictureSizes(std::move(sizes));
  }

  Result run(long events) {
    Watchdog watchdog(seed_);
    watchdog_ = &watchdog;
    try {
      while (result_.events < events) playGame(events);
    } catch (const Violation& v) {
      result_.failure = v.text;
    } catch (const std::exception& e) {
      result_.failure = describe(std::string("exception: ") + e.what());
    }
    endGame();
    watchdog_ = nullptr;
    return result_;
  }

 private:
  struct Violation {
    std::string text;
  };

  // ---- random numbers (splitmix64: the same sequence everywhere) ----
  struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed) {}
    std::uint64_t next() {
      std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
  };

  // ---- the state, as the checks see it ----

  // The game variables (but the bonus) and the ending, for comparing.
  static const shell::State& vars(const shell::State& v) { return v; }

  struct Snapshot {
    std::vector<bool> visible;  // the game window's controls
    shell::State s;
    std::string narration;
    bool ended = false;
    // The intro and the hand-over.
    int stage = -1;  // oracle::Stage, -1 for a screen that is none of them
    std::string introNarration;
    std::string next;  // the caption of `dál`
    bool skipShown = false;
    std::int16_t bonus = 0;
    // Compares what may not change after an ending.
    bool operator==(const Snapshot& o) const {
      return visible == o.visible && vars(s) == vars(o.s) && narration == o.narration && ended == o.ended;
    }
  };

  Snapshot snapshot() const {
    Snapshot n;
    n.visible.reserve(g_->window.all().size());
    for (const plat::Control* c : g_->window.all()) n.visible.push_back(c->visible());
    n.s = g_->s;
    n.narration = g_->window[g_->content.roles.narration].caption();
    n.ended = ui_->ended();
    const plat::Form& in = g_->intro;
    n.stage = introStageOf(*g_);
    n.introNarration = in[g_->content.roles.narration].caption();
    n.next = in["dál"].caption();
    n.skipShown = in["přeskočit"].visible();
    n.bonus = g_->bonusMoney;
    return n;
  }

  static const char* stageName(int stage) {
    return stage >= 0 && stage < static_cast<int>(std::size(oracle::kStageNames)) ? oracle::kStageNames[stage]
                                                                                  : "no screen of the intro";
  }

  const std::string& sceneOf(const Snapshot& n) {
    static const std::string none = "none";
    for (size_t i : sceneIndex_)
      if (n.visible[i]) return g_->window.all()[i]->name;
    return none;
  }

  // The first bytes of a text, not cutting a letter in two.
  static std::string start(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
  }

  static bool begins(const std::string& text, const char* with) { return text.rfind(with, 0) == 0; }



  void fail(const std::string& what) { throw Violation{describe(what)}; }

  std::string describe(const std::string& what) const {
    std::ostringstream o;
    o << what << "\n  seed " << seed_ << ", game " << result_.games << ", event " << result_.events
      << "; the last events of this game, oldest first:";
    for (const std::string& e : log_) o << "\n    " << e;
    return o.str();
  }

  bool gameOver() const { return g_->window.loaded && !(*g_)["inventář"].visible(); }

  // ---- the handlers, watched ----

  enum class On : std::uint8_t { Click, DblClick, Drop, Tick, Load };

  // One run of a handler: what it ran for, the state before and after it,
  // the boxes it opened and how long it took.
  struct Call {
    const plat::Control* control;
    On on;
    const plat::Control* dropped;
    bool intro;  // a handler of the intro window
    Snapshot before, after;
    std::vector<std::string> boxes;
    std::chrono::steady_clock::time_point began;
    double seconds = 0;
  };

  std::string what(const Call& c) const {
    const std::string& n = c.control->name;
    switch (c.on) {
      case On::Click: return "a click on " + n + (c.intro ? " on the intro" : "");
      case On::DblClick: return "a double click on " + n;
      case On::Drop: return "a drop of " + c.dropped->name + " on " + n;
      case On::Tick: return "a tick of " + n;
      case On::Load: return "the load step of " + n;
    }
    return n;
  }

  struct Watched {
    Impl& f;
    size_t call;
    Watched(Impl& fuzzer, const plat::Control& c, On on, const plat::Control* dropped, bool intro)
        : f(fuzzer), call(fuzzer.enter(c, on, dropped, intro)) {}
    ~Watched() { f.leave(call); }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;
  };

  // Wraps every handler of every control of both windows (after the tamper,
  // so that a planted fault is watched too). An empty handler stays empty:
  // whether a control handles an event decides where input goes.
  void watchHandlers() {
    for (const auto& form : ui_->forms()) {
      bool intro = form.get() == &g_->intro;
      watch(*form, intro);
      for (plat::Control* c : form->all()) watch(*c, intro);
    }
  }

  void watch(plat::Control& c, bool intro) {
    auto wrap = [&](std::function<void()>& slot, On on) {
      if (slot) slot = [this, &c, intro, on, h = std::move(slot)] {
        Watched w(*this, c, on, nullptr, intro);
        h();
      };
    };
    wrap(c.onClick, On::Click);
    wrap(c.onDblClick, On::DblClick);
    wrap(c.onTick, On::Tick);
    wrap(c.onLoad, On::Load);
    if (c.onDrop) c.onDrop = [this, &c, intro, h = std::move(c.onDrop)](plat::Control& item) {
      Watched w(*this, c, On::Drop, &item, intro);
      h(item);
    };
  }

  size_t enter(const plat::Control& c, On on, const plat::Control* dropped, bool intro) {
    calls_.push_back({&c, on, dropped, intro, snapshot(), {}, {}, std::chrono::steady_clock::now(), 0});
    if (open_.empty()) watchdog_->enter(&c.name, result_.games, result_.events);
    open_.push_back(calls_.size() - 1);
    return calls_.size() - 1;
  }

  void leave(size_t i) {
    Call& c = calls_[i];
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - c.began).count();
    c.after = snapshot();
    open_.pop_back();
    if (open_.empty()) watchdog_->leave();
  }

  // ---- the checks of meaning, for every handler that ran ----

  bool holds(oracle::If when, const Snapshot& n) {
    using oracle::If;
    switch (when) {
      case If::Always: return true;
      case If::WaiterAlive: return n.s[Var::waiterAlive] == 1;
      case If::WaiterDead: return n.s[Var::waiterAlive] == 0;
      case If::SellerCaught: return n.visible[index("ProdavačDEATH")] && n.s[Var::shopCamera] == 1;
      case If::ShotsHeard: return n.s[Var::shotsHeard] == 2;
      case If::Filmed: return n.s[Var::houseFilmed] == 2;
      case If::Prints: return n.s[Var::doorPrints] == 2;
      case If::Rich: return shell::moneyValue(n.s.cash) > oracle::kRichAbove;
      case If::TorchWorks: return n.s[Var::torchWorks] == 1;
    }
    return false;
  }

  // Whether a table row names this handler: a click (no item) or a drop of
  // the item named.
  static bool names(const Call& c, const char* control, const char* item) {
    if (c.control->name != control) return false;
    if (!item) return c.on == On::Click;
    return c.on == On::Drop && c.dropped->name == item;
  }

  void checkCalls() {
    for (size_t i = 0; i < calls_.size(); ++i) {
      const Call& c = calls_[i];
      result_.slowest = std::max(result_.slowest, c.seconds);
      if (c.seconds > kHandlerLimit)
        fail(what(c) + " ran for " + std::to_string(c.seconds) + " s; a handler may take " +
             std::to_string(kHandlerLimit) + " s");
      if (c.after.bonus != c.before.bonus && !(c.intro && c.on == On::Click))
        fail(what(c) + " changed bonusMoney from " + std::to_string(c.before.bonus) + " to " +
             std::to_string(c.after.bonus));
      if (c.intro) {
        checkIntro(c);
      } else if (c.on == On::Load) {
        checkLoad(c);
      } else if (c.on == On::Tick) {
        checkTick(c);
      } else {
        checkWay(c);
        checkMoney(c);
        checkItems(c);
      }
      if (!c.intro) checkSight(c);
    }
    calls_.clear();
  }

  // Whether the handler `by` (`item` dropped on it; none: a click, or a tick
  // of a timer) is the one that ran.
  static bool ran(const Call& c, const char* by, const char* item) {
    if (c.control->name != by) return false;
    if (!item) return c.on == On::Click || c.on == On::Tick;
    return c.on == On::Drop && c.dropped->name == item;
  }

  std::string handler(const char* by, const char* item) const {
    if (item) return std::string("a drop of ") + item + " on " + by;
    return ((*g_)[by].kind == plat::Kind::Timer ? "a tick of " : "a click on ") + std::string(by);
  }

  // Every control of the game window shown or hidden by a handler of it:
  // the scenes and the items are left to checkWay and checkItems, the rest
  // must be a row of oracle::kSeen, or hidden as another of its group of
  // Content::shownApart is shown in its place.
  void checkSight(const Call& c) {
    if (c.before.visible == c.after.visible) return;
    const auto& all = g_->window.all();
    for (size_t i = 0; i < all.size(); ++i) {
      bool was = c.before.visible[i], is = c.after.visible[i];
      if (was == is || std::find(sceneIndex_.begin(), sceneIndex_.end(), i) != sceneIndex_.end()) continue;
      const std::string& name = all[i]->name;
      if (std::find(items().begin(), items().end(), name) != items().end()) continue;
      if (name == "inventář" && !is) continue;  // an ending, as checkWay sees
      bool allowed = false;
      std::string who;
      for (const oracle::Seen& s : oracle::kSeen)
        if (name == s.control && (s.sight == oracle::Sight::Shows) == is) {
          allowed |= ran(c, s.by, s.item);
          who += (who.empty() ? "" : " or ") + handler(s.by, s.item);
        }
      if (!is)
        for (const shell::ShownApart& group : g_->content.shownApart) {
          if (std::none_of(group.begin(), group.end(), [&](const char* n) { return n && name == n; })) continue;
          for (const char* other : group)
            if (other && name != other && !c.before.visible[index(other)] && c.after.visible[index(other)])
              allowed = true;
        }
      if (allowed) continue;
      const char* does = is ? "show" : "hide";
      fail(what(c) + (is ? " showed " : " hid ") + name + "; " +
           (who.empty() ? std::string("no handler may ") + does + " it" : "only " + who + " may " + does + " it"));
    }
  }

  // The way a handler takes from the scene `from`: the first row of the
  // oracle's ways for it whose test holds (the ways the game decides, and
  // the endings), else the scene's own way out by a click on the control
  // (Scene::exits) when it has one alone; none for a handler that is no way.
  std::optional<oracle::Way> wayOf(const Call& c, const std::string& from) {
    bool decided = false;
    for (const oracle::Way& w : oracle::kWays)
      if ((std::string(w.from) == "*" || from == w.from) && names(c, w.through, w.item)) {
        if (holds(w.when, c.before)) return w;
        decided = true;
      }
    const shell::Scene* row = g_->content.scene(from);
    if (decided || !row || c.on != On::Click) return std::nullopt;
    const char* to = nullptr;
    for (const shell::Exit& e : row->exits)
      if (e.control && c.control->name == e.control) {
        if (to) return std::nullopt;  // more than one: the oracle decides
        to = e.to;
      }
    if (!to) return std::nullopt;
    return oracle::Way{row->name, c.control->name.c_str(), nullptr, oracle::If::Always, to, nullptr};
  }

  // The scene after a handler is the one the ways between scenes name, and
  // an ending is the game-over pattern with its own id.
  void checkWay(const Call& c) {
    const std::string& from = sceneOf(c.before);
    const std::string& to = sceneOf(c.after);
    const std::optional<oracle::Way> way = wayOf(c, from);
    bool inventoryTaken = c.before.visible[index("inventář")] && !c.after.visible[index("inventář")];
    const std::string& ending = c.after.s.ending;
    if (ending != c.before.s.ending && !(way && way->ending))
      fail(what(c) + " in " + from + " ended the game as " + (ending.empty() ? "none" : ending) +
           "; no way that ends the game goes so");
    if (!way) {
      if (to != from) fail(what(c) + " led from " + from + " to " + to + "; no way between the scenes goes so");
      if (c.after.ended && !c.before.ended) fail(what(c) + " in " + from + " ended the program");
      if (inventoryTaken) fail(what(c) + " in " + from + " took the inventory away without an ending");
      return;
    }
    std::string want = way->to;
    if (want == "end") {
      if (!c.after.ended) fail(what(c) + " in " + from + " did not end the program");
      return;
    }
    if (to != want) fail(what(c) + " in " + from + " led to " + to + "; the ways between the scenes lead to " + want);
    if (c.after.ended) fail(what(c) + " in " + from + " ended the program");
    if (!way->ending) {
      if (inventoryTaken) fail(what(c) + " in " + from + " took the inventory away without an ending");
      return;
    }
    if (c.after.visible[index("inventář")] || c.after.visible[index("lahev")])
      fail(what(c) + " in " + from + " ended the game (" + way->ending + ") but left the inventory or the bottle shown");
    if (ending != way->ending)
      fail(what(c) + " in " + from + " ended the game as " + (ending.empty() ? "none" : ending) + "; that way is " +
           way->ending);
  }

  // The money changes only by the price table, and a purchase hands over
  // its item exactly when it is sold.
  void checkMoney(const Call& c) {
    double before = shell::moneyValue(c.before.s.cash), after = shell::moneyValue(c.after.s.cash);
    double want = 0;
    const oracle::Price* price = nullptr;
    for (const oracle::Price& p : oracle::kPrices)
      if (names(c, p.control, p.item)) price = &p;
    if (price) {
      bool sold = false;
      switch (price->deal) {
        case oracle::Deal::Drink:
          sold = true;
          want = c.before.s[Var::waiterAlive] == 1 ? price->amount : 0;
          break;
        case oracle::Deal::Good:
          sold = c.before.visible[index("ProdavačDEATH")] || before >= -price->amount;
          want = sold && !c.before.visible[index("ProdavačDEATH")] ? price->amount : 0;
          break;
        case oracle::Deal::Weapon:
          sold = c.before.visible[index("pas")] && before >= -price->amount;
          want = sold ? price->amount : 0;
          break;
        case oracle::Deal::Found:
          want = found_.insert(price->source).second ? price->amount : 0;
          break;
      }
      if (price->gives) {
        bool had = c.before.visible[index(price->gives)], has = c.after.visible[index(price->gives)];
        if (sold && !has) fail(what(c) + " sold " + price->gives + " but did not hand it over");
        if (!sold && has && !had)
          fail(what(c) + " handed over " + price->gives + " although it is not sold with " +
               shell::moneyWithUnit(before) + (c.before.visible[index("pas")] ? "" : " and no licence"));
      }
    }
    if (after - before != want)
      fail(what(c) + " changed the money by " + shell::moneyWithUnit(after - before) + " (from " + c.before.s.cash +
           " to " + c.after.s.cash + "); " +
           (price ? "the price table says " + shell::moneyWithUnit(want)
                  : std::string("nothing but a purchase or money found changes it")));
  }

  // Items come only from their gains and purchases, go only by what uses
  // them up (the bottle also at a game over), and none comes back but the key.
  void checkItems(const Call& c) {
    std::vector<const char*> mustHave, mustLose;
    for (const oracle::Gain& g : oracle::kGains)
      if (names(c, g.control, g.dropped) && (!given_.count(g.item) || g.item == std::string(oracle::kReturningItem)))
        mustHave.push_back(g.item);
    for (const oracle::Loss& l : oracle::kLosses)
      if (names(c, l.control, l.dropped) && holds(l.when, c.before)) mustLose.push_back(l.item);
    for (const char* item : items()) {
      size_t i = index(item);
      bool was = c.before.visible[i], is = c.after.visible[i];
      if (was == is) continue;
      std::string name = item;
      if (is) {
        if (given_.count(name) && name != oracle::kReturningItem)
          fail("the item " + name + " came back after it was gone (" + what(c) + ")");
        bool gives = false;
        for (const oracle::Gain& g : oracle::kGains) gives |= g.item == name && names(c, g.control, g.dropped);
        for (const oracle::Price& p : oracle::kPrices)
          gives |= p.gives && p.gives == name && names(c, p.control, p.item);
        if (!gives) fail(what(c) + " gave the item " + name + ", which comes from elsewhere");
        given_.insert(name);
      } else {
        bool usedUp = std::find(mustLose.begin(), mustLose.end(), item) != mustLose.end();
        bool gameOver = name == "lahev" && !c.after.visible[index("inventář")];
        if (usedUp || gameOver) continue;
        bool kept = std::none_of(std::begin(oracle::kLosses), std::end(oracle::kLosses),
                                 [&](const oracle::Loss& l) { return l.item == name; });
        if (kept) fail("the kept item " + name + " was lost (" + what(c) + ")");
        fail(what(c) + " took the item " + name + " away, which does not use it up");
      }
    }
    for (const char* item : mustHave)
      if (!c.after.visible[index(item)]) fail(what(c) + " did not give the item " + item);
    for (const char* item : mustLose)
      if (c.after.visible[index(item)]) fail(what(c) + " did not use up the item " + item);
  }

  // Every item, from the tables of gains and purchases.
  static const std::vector<const char*>& items() {
    static const std::vector<const char*> all = [] {
      std::vector<const char*> out;
      auto add = [&](const char* item) {
        if (item && std::none_of(out.begin(), out.end(), [&](const char* i) { return std::string(i) == item; }))
          out.push_back(item);
      };
      for (const oracle::Gain& g : oracle::kGains) add(g.item);
      for (const oracle::Price& p : oracle::kPrices) add(p.gives);
      return out;
    }();
    return all;
  }

  // The timer: the button for the hatch once the villains are done, the end
  // when the money is below zero, and nothing else.
  void checkTick(const Call& c) {
    bool swap = c.before.s[Var::villainsDone] == oracle::kVillains;
    size_t button = index(oracle::kButton), hatch = index(oracle::kHatch);
    for (size_t i = 0; i < c.before.visible.size(); ++i) {
      if (c.before.visible[i] == c.after.visible[i]) continue;
      bool allowed = swap && ((i == button && c.after.visible[i]) || (i == hatch && !c.after.visible[i]));
      if (!allowed)
        fail(what(c) + (c.after.visible[i] ? " showed " : " hid ") + g_->window.all()[i]->name +
             " with villainsDone = " + std::to_string(c.before.s[Var::villainsDone]));
    }
    if (swap && (!c.after.visible[button] || c.after.visible[hatch]))
      fail(what(c) + " with all the villains done left the hatch over the button");
    if (vars(c.after.s) != vars(c.before.s) || c.after.narration != c.before.narration)
      fail(what(c) + " changed the game's variables or the narration");
    bool broke = shell::moneyValue(c.before.s.cash) < 0;
    if (broke && !(c.after.ended && c.boxes.size() == 1 && c.boxes[0] == tools::kOutOfMoneyBox))
      fail(what(c) + " with " + c.before.s.cash + " Kč did not end the game with the out-of-money box");
    if (!broke && (c.after.ended || !c.boxes.empty()))
      fail(what(c) + " with " + c.before.s.cash + " Kč opened a box or ended the program");
  }

  // The game window's load step: the starting state, the bonus added, the
  // street, the disclaimer.
  void checkLoad(const Call& c) {
    const Snapshot& n = c.after;
    double want = oracle::kStartMoney + (n.bonus == 1 ? oracle::kBonusMoney : 0);
    if (shell::moneyValue(n.s.cash) != want || !shell::canonicalCash(n.s.cash))
      fail("the game starts with \"" + n.s.cash + "\" Kč; with bonusMoney = " + std::to_string(n.bonus) +
           " it starts with " + shell::moneyWithUnit(want));
    for (const auto& v : oracle::kStartValues)
      if (n.s[v.var] != v.value)
        fail(std::string("the game starts with ") + v.name + " = " + std::to_string(n.s[v.var]) + ", not " +
             std::to_string(v.value));
    if (sceneOf(n) != oracle::kFirstScene) fail("the game starts in " + sceneOf(n));
    if (c.boxes.size() != 1 || !begins(c.boxes[0], oracle::kDisclaimer))
      fail("the game window's load step did not open the disclaimer once");
  }

  // The intro: its screens in order, one step a click, the look of each
  // slide, the secret spots and the hand-over with the bonus.
  void checkIntro(const Call& c) {
    const Snapshot &b = c.before, &a = c.after;
    const std::string& name = c.control->name;
    if (c.on == On::Load) {
      if (a.bonus != 0) fail("the intro's load step left bonusMoney at " + std::to_string(a.bonus));
      return;
    }
    if (a.ended != (name == "Label1")) fail(what(c) + (a.ended ? " ended the program" : " did not end the program"));
    if (a.ended) return;
    int want = b.stage;
    for (const oracle::IntroStep& s : oracle::kIntroSteps)
      if (name == s.control && b.stage == s.from) want = s.to;
    if (a.stage != want)
      fail(what(c) + " on " + stageName(b.stage) + " led to " + stageName(a.stage) + "; the intro goes on to " +
           stageName(want));
    const oracle::Spot* spot = nullptr;
    for (const oracle::Spot& s : oracle::kSpots)
      if (name == s.control) spot = &s;
    std::int16_t bonus = spot && spot->bonus ? 1 : b.bonus;
    if (a.bonus != bonus)
      fail(what(c) + " set bonusMoney to " + std::to_string(a.bonus) + ", not " + std::to_string(bonus));
    if (spot && a.introNarration != spot->narration)
      fail(what(c) + " says \"" + a.introNarration + "\", not \"" + spot->narration + "\"");
    if (a.stage >= oracle::Slide1 && a.stage <= oracle::Slide4 && a.stage != b.stage &&
        !begins(a.introNarration, oracle::kSlides[a.stage - oracle::Slide1].narration))
      fail(std::string(stageName(a.stage)) + " came with the narration \"" + start(a.introNarration, 40) + "...\"");
    if (a.stage == oracle::HandedOver && b.stage != oracle::HandedOver) {
      if (a.introNarration != oracle::kHandOverNarration)
        fail("the hand-over left the intro saying \"" + a.introNarration + "\"");
      double money = oracle::kStartMoney + (a.bonus == 1 ? oracle::kBonusMoney : 0);
      if (shell::moneyValue(a.s.cash) != money)
        fail("the game window opened with " + a.s.cash + " Kč, not " + shell::moneyWithUnit(money));
    }
    checkSlide(a);
  }

  // Each slide shows its own caption on `dál`, and `přeskočit` where the
  // intro can be skipped.
  void checkSlide(const Snapshot& n) {
    if (std::string fault = slideFault(n.stage, n.next, n.skipShown); !fault.empty()) fail(fault);
  }

  // ---- the checks of shape, after every event ----

  // `actor` is the control the event went to (a click, a double click or the
  // end of a drag), if any.
  void check(const plat::Control* actor, bool dropped) {
    if (!g_->window.loaded) {
      Snapshot now = snapshot();
      if (now.stage < 0 && !ui_->ended()) fail("the intro shows " + std::string(stageName(now.stage)));
      if (!ui_->ended()) checkSlide(now);
      checkCalls();
      count("intro");
      return;
    }
    const shell::State& s = g_->s;
    if (std::string fault = stateFault(*g_); !fault.empty()) fail(fault);
    // The variables change only as the content says they may.
    if (prev_) {
      const shell::State& p = prev_->s;
      const auto& vars = g_->content.variables;
      for (size_t i = 0; i < vars.size(); ++i) {
        const int before = p.vars[i], after = s.vars[i];
        if (before == after) continue;
        const std::string went = std::string(vars[i].name) + " went " +
                                 (vars[i].change == shell::Change::Rising ? "back " : "") + "from " +
                                 std::to_string(before) + " to " + std::to_string(after);
        if (vars[i].change == shell::Change::Once && before != vars[i].start) fail(went);
        if (vars[i].change == shell::Change::Rising && after < before) fail(went);
      }
    }
    // After an ending only its own clicks, help and the close label do
    // anything.
    if (over_) {
      Snapshot now = snapshot();
      bool changed = !(now == *over_);
      std::string who = actor && !dropped ? actor->name : "";
      bool boxed = boxesThisEvent_ > 0;
      if (boxed && who != "help") fail("a message box opened after the game was over");
      if (changed) {
        // An ending screen's own click, or the close label; a screen that
        // leads on (the beach, the explosion) shows the next one (the credits).
        const shell::Scene* screen = who.empty() ? nullptr : g_->content.scene(who);
        bool ending = screen && screen->role == shell::Role::Ending;
        bool own = ending || who == "Label1";
        if (!own) fail("the game changed after it was over (event went to " + (who.empty() ? "nothing" : who) + ")");
        if (ending && screen->exits[0].to) {
          Snapshot allowed = *over_;
          allowed.narration = now.narration;
          allowed.visible[index(who)] = false;
          allowed.visible[index(screen->exits[0].to)] = true;
          if (!(now == allowed)) fail("a click on " + who + " did more than show the credits");
        } else if (!now.ended) {
          fail("a click on " + who + " changed the game without ending it");
        }
        over_ = now;
      }
    } else if (gameOver()) {
      over_ = snapshot();
      const tools::Ending* e = g_->ending();
      if (!e) fail("the game ended in " + sceneOf(*over_) + " with \"" + start(over_->narration, 40) +
                   "...\", which is none of the endings");
      ++result_.endings[e->id];
    }
    // The money box shows the money after a tick.
    if (ticked_ && !ui_->ended() && (*g_)["money"].caption() != s.cash)
      fail("the money box shows \"" + (*g_)["money"].caption() + "\" but cash is \"" + s.cash + "\"");
    checkCalls();
    // What replaces something else is never shown with it (after the
    // handlers' checks, which name the handler that went wrong).
    for (const auto& group : groupIndex_)
      if (std::count_if(group.begin(), group.end(), [&](size_t i) { return g_->window.all()[i]->visible(); }) > 1)
        fail(groupFault(*g_));
    if (ticked_ && !ui_->ended() && g_->money() < 0)
      fail("the money is " + s.cash + " Kč after a tick and the game goes on");
    prev_ = snapshot();
    if (!ui_->ended()) count(sceneOf(*prev_));
  }

  void count(const std::string& scene) {
    if (counting_) ++result_.scenes[scene];
  }

  size_t index(const std::string& name) {
    auto it = index_.find(name);
    if (it != index_.end()) return it->second;
    const auto& all = g_->window.all();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i]->name == name) return index_[name] = i;
    fail("no control named " + name);
    return 0;
  }

  // ---- input ----

  plat::Form& form() const { return g_->current(); }

  void note(std::string e) {
    log_.push_back(std::move(e));
    if (log_.size() > 40) log_.pop_front();
  }

  // A point inside the control's rectangle on the window, preferring one
  // where it is the topmost control; any point of it when there is none.
  std::pair<int, int> pointIn(plat::Form& f, const plat::Control& c) {
    plat::PxRect r = c.pxInForm().intersect(f.pxInForm());
    if (r.empty()) r = c.pxInForm();
    std::pair<int, int> p{r.x + rng_.below(std::max(1, r.w)), r.y + rng_.below(std::max(1, r.h))};
    for (int tries = 0; tries < 6 && ui_->hitTest(f, p.first, p.second) != &c; ++tries)
      p = {r.x + rng_.below(std::max(1, r.w)), r.y + rng_.below(std::max(1, r.h))};
    return p;
  }

  std::pair<int, int> randomPoint() {
    if (rng_.chance(90)) return {rng_.below(800), rng_.below(600)};
    return {rng_.below(1000) - 100, rng_.below(800) - 100};  // sometimes outside the window
  }

  // A point on a random shown control that reacts (weighted to what a
  // player would click), or anywhere.
  std::pair<int, int> target(bool wantDrop) {
    plat::Form& f = form();
    if (rng_.chance(80)) {
      std::vector<const plat::Control*> pool;
      for (const plat::Control* c : f.all()) {
        if (!c->shown() || !c->hittable()) continue;
        if (c->name == "Label1" && rng_.below(500)) continue;  // closing is rare, or games stay short
        if (wantDrop ? bool(c->onDrop) : (c->onClick || c->onDblClick || c->draggable)) pool.push_back(c);
      }
      if (!pool.empty()) return pointIn(f, *pool[static_cast<size_t>(rng_.below(static_cast<int>(pool.size())))]);
    }
    return randomPoint();
  }

  // A point on an owned item that can be dragged, or anywhere.
  std::pair<int, int> item() {
    plat::Form& f = form();
    std::vector<const plat::Control*> pool;
    for (const plat::Control* c : f.all())
      if (c->draggable && c->shown()) pool.push_back(c);
    if (pool.empty()) return randomPoint();
    return pointIn(f, *pool[static_cast<size_t>(rng_.below(static_cast<int>(pool.size())))]);
  }

  static bool inside(std::pair<int, int> p) {
    return p.first >= 0 && p.second >= 0 && p.first < 800 && p.second < 600;
  }

  std::string at(std::pair<int, int> p) const {
    const plat::Control* c = ui_->hitTest(form(), p.first, p.second);
    return std::to_string(p.first) + "," + std::to_string(p.second) + " (" + (c ? c->name : "outside") + ")";
  }

  // One input event, recorded so that a game can be played again up to a
  // point and go on from there.
  struct Input {
    enum Kind : std::uint8_t { Click, DblClick, Drag, Press, Release, Move, Ticks } kind;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int n = 1;            // clicks of a press; ticks
    bool inside = true;   // a drag released inside the window
    std::vector<std::pair<int, int>> via;  // a drag's way
  };

  Input randomInput() {
    Input in{};
    int kind = rng_.below(100);
    auto set1 = [&](std::pair<int, int> p) { in.x1 = p.first, in.y1 = p.second; };
    if (kind < 40) {
      in.kind = Input::Click;
      set1(target(false));
    } else if (kind < 47) {
      in.kind = Input::DblClick;
      set1(target(false));
    } else if (kind < 77) {  // from an item, mostly, to a control that takes drops, mostly
      in.kind = Input::Drag;
      set1(rng_.chance(70) ? item() : target(false));
      auto to = target(true);
      in.x2 = to.first, in.y2 = to.second;
      in.inside = inside(to) && rng_.chance(90);
      for (int k = rng_.below(3); k > 0; --k) in.via.push_back({rng_.below(800), rng_.below(600)});
    } else if (kind < 82) {
      in.kind = rng_.chance(50) ? Input::Press : Input::Release;
      set1(target(false));
      in.n = 1 + rng_.below(2);
    } else if (kind < 88) {
      in.kind = Input::Move;
      set1(randomPoint());
    } else {
      in.kind = Input::Ticks;
      in.n = 1 + rng_.below(4);
    }
    return in;
  }

  // The input for a move of a walkthrough in the window shown now; none when
  // a control it names is not there to be clicked (the game went elsewhere).
  std::optional<Input> inputFor(const Walkthrough::Move& m) {
    plat::Form& f = form();
    auto pointOf = [&](const Walkthrough::Place& p) -> std::optional<std::pair<int, int>> {
      if (p.point) return *p.point;
      const plat::Control* c = f.find(p.name);
      return c ? ui_->pointOf(f, *c) : std::nullopt;
    };
    auto a = pointOf(m.a);
    if (!a) return std::nullopt;
    Input in{};
    in.kind = m.kind == Walkthrough::Move::Click ? Input::Click
              : m.kind == Walkthrough::Move::DblClick ? Input::DblClick
                                                       : Input::Drag;
    in.x1 = a->first, in.y1 = a->second;
    if (in.kind == Input::Drag) {
      auto b = pointOf(m.b);
      if (!b) return std::nullopt;
      in.x2 = b->first, in.y2 = b->second;
    }
    return in;
  }

  // Sends one input, followed by a tick as the front end does, and checks.
  void send(const Input& in) {
    plat::Form& f = form();
    const plat::Control* actor = nullptr;
    bool dropped = false;
    boxesThisEvent_ = 0;
    ticked_ = false;
    std::pair<int, int> p{in.x1, in.y1};
    bool pIn = inside(p);
    switch (in.kind) {
      case Input::Click:
        actor = ui_->hitTest(f, p.first, p.second);
        note("click " + at(p));
        ui_->click(f, p.first, p.second);
        break;
      case Input::DblClick:
        actor = ui_->hitTest(f, p.first, p.second);
        note("double click " + at(p));
        ui_->mouseDown(f, p.first, p.second, 1);
        ui_->mouseUp(f, p.first, p.second, pIn);
        checkHalf(actor);
        actor = ui_->hitTest(f, p.first, p.second);
        ui_->mouseDown(f, p.first, p.second, 2);
        ui_->mouseUp(f, p.first, p.second, pIn);
        break;
      case Input::Drag: {
        std::pair<int, int> to{in.x2, in.y2};
        const plat::Control* pressed = ui_->hitTest(f, p.first, p.second);
        actor = in.inside ? ui_->hitTest(f, to.first, to.second) : nullptr;
        // A press on a control that is not dragged makes this a click, if
        // it is released over the same control.
        dropped = !(actor && pressed == actor && !actor->draggable);
        note("drag " + at(p) + " to " + at(to) + (in.inside ? "" : ", released outside the window"));
        ui_->mouseDown(f, p.first, p.second, 1);
        for (auto [x, y] : in.via) ui_->mouseMove(f, x, y);
        ui_->mouseMove(f, to.first, to.second);
        ui_->mouseUp(f, to.first, to.second, in.inside);
        break;
      }
      case Input::Press:
        note("press " + at(p) + (in.n == 2 ? " (second of a double click)" : ""));
        actor = in.n == 2 ? ui_->hitTest(f, p.first, p.second) : nullptr;
        ui_->mouseDown(f, p.first, p.second, in.n);
        break;
      case Input::Release:
        actor = ui_->hitTest(f, p.first, p.second);
        note("release " + at(p));
        ui_->mouseUp(f, p.first, p.second, pIn);
        break;
      case Input::Move:
        note("move " + at(p));
        ui_->mouseMove(f, p.first, p.second);
        break;
      case Input::Ticks:
        note("tick x" + std::to_string(in.n));
        for (int k = 0; k < in.n; ++k) ui_->tick();
        break;
    }
    if (in.kind == Input::Press) pressing_ = true;
    if (in.kind != Input::Press && in.kind != Input::Move && in.kind != Input::Ticks) pressing_ = false;
    ++result_.events;
    if (!ui_->ended()) ui_->tick();
    ticked_ = true;
    bool wasOver = over_.has_value();
    check(actor, dropped);
    played_.push_back(in);
    if (observe_) observe_(*g_);
    if (result_.events % kPaintEvery == 0 || (over_ && !wasOver)) paintShown();
  }

  // ---- painting what the player sees ----

  void paintForm(plat::Form& f, const plat::Overlay& o) {
    plat::PxRect r = f.pxLocal();
    if (canvas_.width() != r.w || canvas_.height() != r.h) canvas_.resize(r.w, r.h);
    plat::paint(canvas_, f, o);
    ++result_.painted;
  }

  // The window shown, with its overlay: the tooltip as if the pointer had
  // rested, or, every other time in the game window, the view of Space
  // held; now and then with the game menu open over it.
  void paintShown() {
    plat::Form& f = form();
    if (!f.visible()) return;
    bool game = &f == &g_->window && !ui_->ended();
    bool space = game && ++windowPaints_ % 2 == 0;
    if (space) ui_->showHotspots(true);
    paintForm(f, plat::overlayFor(*ui_, f, !space));
    if (space) ui_->showHotspots(false);
    if (game && windowPaints_ % kMenuEvery == 0) paintMenu();
  }

  // The game menu's pages, opened by their keys as a player does, each
  // painted over the game window; the game as it stands saved into the first
  // or the second slot first, so that the slots show small pictures of the
  // games (the third holds a damaged save, the others none). Nothing of the
  // game may change.
  void paintMenu() {
    if (ui_->box() || ui_->drag().item || pressing_ || ui_->layer() || ui_->busy()) return;
    Snapshot before = snapshot();
    if (!storage_.read(shell::Session::slotName(3))) storage_.write(shell::Session::slotName(3), "pomstalka-save 1\n?");
    session_->saveSlot(1 + static_cast<int>(windowPaints_ / kMenuEvery % 2));
    shell::Menu& menu = session_->menu();
    std::string keys;
    auto press = [&](std::initializer_list<const char*> names, const char* page) {
      for (const char* k : names) {
        ui_->keyDown(k);
        keys += std::string(keys.empty() ? "" : ", ") + k;
      }
      if (menu.page() != page)
        fail("the game menu shows the page " + menu.page() + " after the keys " + keys + ", not " + page);
      if (menu.isOpen()) paintForm(g_->window, plat::overlayFor(*ui_, g_->window, false));
    };
    press({"F5"}, "main");
    press({"Down", "Return"}, "save");
    press({"Escape", "Down", "Down", "Return"}, "load");
    press({"Escape", "Up", "Up", "Return"}, "endings");
    press({"Escape", "Up", "Up", "Up", "Return"}, "keys");
    press({"Escape", "Up", "Up", "Up", "Up", "Up", "Return"}, "sound");  // over Nápověda too
    press({"Escape", "Escape"}, "none");
    if (!(snapshot() == before)) fail("the game menu, opened and closed by its keys, changed the game");
  }

  // A message box as it opens: the first time its text opens, the box with
  // each of its buttons focused, then pressed (a box looks the same whatever
  // the game under it); now and then the window under it.
  void paintBox(const std::string& text) {
    // The handlers the box opened in are not timed for the painting.
    struct Untimed {
      Impl& f;
      std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
      ~Untimed() {
        for (size_t k : f.open_) f.calls_[k].began += std::chrono::steady_clock::now() - t0;
      }
    } untimed{*this};
    plat::Form& f = form();
    if (f.visible() && result_.boxes % kUnderBoxEvery == 1) paintForm(f, plat::overlayFor(*ui_, f, true));
    if (!boxesPainted_.insert(text).second) return;
    plat::BoxLayout l = plat::layoutBox(boxCanvas_, text, ui_->box()->buttons);
    boxCanvas_.resize(l.w, l.h);
    for (int focus = 0; focus < static_cast<int>(l.buttons.size()); ++focus)
      for (int pressed : {-1, focus}) {
        plat::paintBox(boxCanvas_, l, text, focus, pressed);
        ++result_.painted;
      }
  }

  // The check in the middle of a double click (the first click may end the
  // game, and the second press then goes to the ending screen).
  void checkHalf(const plat::Control* actor) {
    ui_->tick();
    ticked_ = true;
    counting_ = false;
    check(actor, false);
    counting_ = true;
    boxesThisEvent_ = 0;
    ticked_ = false;
  }

  // ---- coverage: which controls were seen shown or hidden, which values the
  // variables took (but the money), and which items were owned in which
  // scene. A game that finds something new is kept, and later games may
  // start by playing it again. ----
  bool covered() {
    bool fresh = false;
    const auto& all = g_->window.all();
    int scene = -1;
    for (size_t k = 0; k < sceneIndex_.size(); ++k)
      if (all[sceneIndex_[k]]->visible()) scene = static_cast<int>(k);
    auto mark = [&](std::uint64_t k) { fresh |= coverage_.insert(k).second; };
    for (size_t i = 0; i < all.size(); ++i) {
      bool v = all[i]->visible();
      mark(i * 2 + v);
      if (v && all[i]->parent() == &(*g_)["inventář"]) mark((1ull << 40) | (std::uint64_t(scene + 1) << 20) | i);
    }
    const std::vector<std::int16_t>& vars = g_->s.vars;
    for (size_t v = 0; v < vars.size(); ++v)
      mark((2ull << 40) | (v << 20) | static_cast<std::uint64_t>(vars[v] & 0xFFFF));
    return fresh;
  }

  // While a box is open, input goes nowhere and no tick runs.
  void boxOpen(const std::string& text) {
    ++result_.boxes;
    ++boxesThisEvent_;
    if (!open_.empty()) calls_[open_.back()].boxes.push_back(text);
    note("box \"" + start(text, 40) + "...\"");
    if (inBox_) fail("a message box opened inside another");
    if (begins(text, oracle::kDisclaimer) && g_->window.visible())
      fail("the disclaimer opened after the game window was shown");
    if (text == tools::kOutOfMoneyBox && (*g_)["money"].caption() != g_->s.cash)
      fail("the out-of-money box opened over \"" + (*g_)["money"].caption() + "\" in the money box, not " + g_->s.cash);
    inBox_ = true;
    paintBox(text);
    Snapshot before = snapshot();
    plat::Form& f = form();
    for (int k = rng_.below(4); k > 0; --k) {
      auto p = randomPoint();
      switch (rng_.below(4)) {
        case 0: ui_->mouseDown(f, p.first, p.second, 1 + rng_.below(2)); break;
        case 1: ui_->mouseUp(f, p.first, p.second, inside(p)); break;
        case 2: ui_->mouseMove(f, p.first, p.second); break;
        default: ui_->tick(); break;
      }
    }
    if (!(snapshot() == before)) fail("input while a message box was open changed the game");
    inBox_ = false;
    note("ok");
  }

  void endGame() {
    session_.reset();
    h_.reset();
    ui_ = nullptr;
    g_ = nullptr;
  }

  void newGame() {
    endGame();
    h_ = std::make_unique<tools::Headless>();
    ui_ = &h_->ui;
    g_ = &h_->g;
    // A session around the game for its menu, with the saved games in memory
    // and no autosave.
    session_ = std::make_unique<shell::Session>(*g_, storage_, nullptr);
    // A box with one button gets the fuzzer's input while it is open; one
    // with choices is answered with the first, as the headless game does.
    ui_->answerAtOnce = [this](const plat::Box& box) {
      if (box.buttons.size() != 1)
        h_->boxes.push_back(box.text);
      else
        boxOpen(box.text);
      return 0;
    };
    // A handler that throws is a fault, though the player's game goes on.
    ui_->onHandlerFailed = [this](const std::exception& e) { fail(std::string("exception: ") + e.what()); };
    if (tamper_) tamper_(*g_);
    watchHandlers();
    prev_.reset();
    over_.reset();
    given_.clear();
    found_.clear();
    calls_.clear();
    open_.clear();
    log_.clear();
    played_.clear();
    if (sceneIndex_.empty())
      for (const plat::Control* sc : g_->scenes()) sceneIndex_.push_back(index(sc->name));
    if (groupIndex_.empty())
      for (const shell::ShownApart& group : g_->content.shownApart) {
        groupIndex_.emplace_back();
        for (const char* name : group)
          if (name) groupIndex_.back().push_back(index(name));
      }
    ++result_.games;
    h_->start();
  }

  // How a game starts: 0 with random input on the intro like anywhere else,
  // 1 by skipping the intro, 2 by skipping it after the bonus.
  void begin(int how) {
    if (how == 0) return;
    for (const char* name : tools::Headless::introButtons(how == 2)) {
      if (!ui_->pointOf(g_->intro, g_->intro[name])) continue;
      note(std::string("intro: click ") + name);
      h_->clickIntro(name);
    }
    counting_ = false;
    check(nullptr, false);
    counting_ = true;
  }

  // Where to leave a walkthrough for random input: anywhere along it, or
  // mostly in its last third, where the deep scenes are.
  size_t cutOf(const Walkthrough& w) {
    int n = static_cast<int>(w.moves.size());
    if (rng_.chance(50)) return static_cast<size_t>(rng_.below(n + 1));
    return static_cast<size_t>(n - rng_.below(n / 3 + 1));
  }

  void playGame(long budget) {
    newGame();
    // A walkthrough followed to a random point of it, or a game kept before
    // played again up to where it found something new, or a fresh game; then
    // on at random.
    const Kept* from = nullptr;
    const Walkthrough* walk = nullptr;
    int how = rng_.below(100);
    if (walks_ && !walks_->empty() && how < 45)
      walk = &(*walks_)[static_cast<size_t>(rng_.below(static_cast<int>(walks_->size())))];
    else if (!kept_.empty() && how < 80)
      from = &kept_[static_cast<size_t>(rng_.below(static_cast<int>(kept_.size())))];
    Kept now{from ? from->start : walk ? 0 : (rng_.chance(50) ? 0 : 1 + rng_.below(2)), {}};
    begin(now.start);
    if (from)
      for (const Input& in : from->inputs) {
        if (result_.events >= budget || ui_->ended()) break;
        send(in);
      }
    if (walk) {
      ++result_.walkthroughGames;
      note("follows the walkthrough " + walk->name);
      size_t cut = cutOf(*walk);
      for (size_t k = 0; k < cut && result_.events < budget && !ui_->ended(); ++k) {
        std::optional<Input> in = inputFor(walk->moves[k]);
        if (!in) break;
        send(*in);
      }
      note("random input from here");
    }
    int afterEnd = 5 + rng_.below(40);
    for (int left = 400; left > 0 && result_.events < budget && !ui_->ended(); --left) {
      send(randomInput());
      if (!over_ && g_->window.loaded && covered() && kept_.size() < 20000) kept_.push_back({now.start, played_});
      if (over_ && --afterEnd < 0) break;
    }
    if (ui_->ended() && !over_) ++result_.endings[g_->window.loaded && g_->money() < 0 ? "out-of-money" : "closed"];
    endGame();
  }

  struct Kept {
    int start;
    std::vector<Input> inputs;
  };

  std::uint64_t seed_;
  Rng rng_;
  std::function<void(shell::Game&)> tamper_;
  const std::vector<Walkthrough>* walks_;
  Watchdog* watchdog_ = nullptr;
  Result result_;
  const std::function<void(const shell::Game&)>& observe_;
  std::unique_ptr<tools::Headless> h_;  // the game being played
  plat::Ui* ui_ = nullptr;
  shell::Game* g_ = nullptr;
  MemoryStorage storage_;  // the menu's slots, kept from game to game
  std::unique_ptr<shell::Session> session_;
  plat::OffscreenCanvas canvas_, boxCanvas_;
  long windowPaints_ = 0;
  std::set<std::string> boxesPainted_;  // the texts of the boxes painted
  bool pressing_ = false;  // a press was sent and not yet released
  std::optional<Snapshot> prev_, over_;
  std::vector<Call> calls_;             // the handlers run since the last check, in the order they began
  std::vector<size_t> open_;            // the handlers running now, outermost first
  std::set<std::string> given_, found_;  // items had and money found in this game
  std::map<std::string, size_t> index_;
  std::vector<size_t> sceneIndex_;
  std::vector<std::vector<size_t>> groupIndex_;  // Content::shownApart
  std::deque<std::string> log_;
  std::vector<Input> played_;  // this game's input so far
  std::vector<Kept> kept_;
  std::set<std::uint64_t> coverage_;
  int boxesThisEvent_ = 0;
  bool ticked_ = false;
  bool inBox_ = false;
  bool counting_ = true;
};

Fuzzer::Fuzzer(std::uint64_t seed, std::function<void(shell::Game&)> tamper,
               const std::vector<Walkthrough>* walkthroughs)
    : impl_(std::make_unique<Impl>(seed, std::move(tamper), walkthroughs, observe)) {}

Fuzzer::~Fuzzer() = default;

Result Fuzzer::run(long events) { return impl_->run(events); }

std::vector<std::string> Fuzzer::sceneNames() {
  tools::Headless h;
  std::vector<std::string> out;
  for (const plat::Control* s : h.g.scenes()) out.push_back(s->name);
  return out;
}

}  // namespace fuzz
