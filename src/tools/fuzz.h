// Random input for the headless game, with the game's invariants checked
// after every event. Used by pomstalka-fuzz (long runs) and by a unit test
// (a short run). Each game starts fresh (through the intro, by its buttons or
// at random), takes random clicks, double clicks, drags between random points
// and controls, releases outside the window, pointer moves and ticks, and has
// its message boxes answered, with random input sent while a box is open.
// After an ending it takes some more input, then a new game starts.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "shell/game.h"

namespace fuzz {

struct Result {
  long events = 0;  // input events and ticks, not counting those sent into open boxes
  long games = 0;
  long boxes = 0;
  std::map<std::string, long> endings;  // how games ended, by ending screen or cause
  std::string failure;                  // empty when every invariant held
};

class Fuzzer {
 public:
  // `tamper`, if given, changes every new game before it starts (a test
  // plants a fault with it to see it caught).
  explicit Fuzzer(std::uint64_t seed, std::function<void(shell::Game&)> tamper = {})
      : seed_(seed), rng_(seed), tamper_(std::move(tamper)) {}

  Result run(long events) {
    try {
      while (result_.events < events) playGame(events);
    } catch (const Violation& v) {
      result_.failure = v.text;
    } catch (const std::exception& e) {
      result_.failure = describe(std::string("exception: ") + e.what());
    }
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

  // ---- what is checked ----

  // Items by what may happen to them: the kept ones are never lost once
  // gained (the broken bottle only with the whole inventory at a game over);
  // the others are lost once used or given away. None comes back, but the key.
  static constexpr const char* kKeptItems[] = {"lahev", "PistoleII", "BrokovniceI", "pas",
                                               "KufrI", "rukaviceI", "kleštěI"};
  static constexpr const char* kSpentItems[] = {"atomovkaI", "tlumič", "pistoleI", "baterka", "Kámen",
                                                "zápalkyI",  "whiskeyI", "PivoI",  "absinthI", "baterky"};
  static constexpr const char* kReturningItem = "klíč";

  struct Snapshot {
    std::vector<bool> visible;
    shell::State s;
    std::string narration;
    bool ended = false;
    bool operator==(const Snapshot& o) const {
      auto tie = [](const shell::State& v) {
        return std::tie(v.cash, v.trampCoins, v.waiterAlive, v.shopCamera, v.torchWorks, v.doorPrints, v.houseFilmed,
                        v.shotsHeard, v.villainsDone, v.trampFed);
      };
      return visible == o.visible && tie(s) == tie(o.s) && narration == o.narration && ended == o.ended;
    }
  };

  Snapshot snapshot() const {
    Snapshot n;
    for (const plat::Control* c : g_->window.all()) n.visible.push_back(c->visible());
    n.s = g_->s;
    n.narration = (*g_)["text"].caption();
    n.ended = ui_->ended();
    return n;
  }

  // The first bytes of a text, not cutting a letter in two.
  static std::string start(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
  }

  static bool canonicalCash(const std::string& c) {
    size_t i = !c.empty() && c[0] == '-' ? 1 : 0;
    if (i == c.size()) return false;
    if (c[i] == '0' && (c.size() > i + 1 || i == 1)) return false;  // leading zero, or "-0"
    for (; i < c.size(); ++i)
      if (c[i] < '0' || c[i] > '9') return false;
    return true;
  }

  void fail(const std::string& what) { throw Violation{describe(what)}; }

  std::string describe(const std::string& what) const {
    std::ostringstream o;
    o << what << "\n  seed " << seed_ << ", game " << result_.games << ", event " << result_.events
      << "; the last events of this game, oldest first:";
    for (const std::string& e : log_) o << "\n    " << e;
    return o.str();
  }

  bool gameOver() const { return g_->window.loaded && !(*g_)["inventář"].visible(); }

  // The invariants that hold after every event; `actor` is the control the
  // event went to (a click, a double click or the end of a drag), if any.
  void check(const plat::Control* actor, bool dropped) {
    if (!g_->window.loaded) return;
    const shell::State& s = g_->s;
    // Scenes: at most one; none only after a death, which hides the inventory.
    int shown = 0;
    for (const plat::Control* sc : g_->scenes()) shown += sc->visible();
    if (shown > 1) fail("more than one scene is visible");
    if (shown == 0 && (*g_)["inventář"].visible()) fail("no scene is visible while the game goes on");
    // Money: a canonical whole number.
    if (!canonicalCash(s.cash)) fail("cash is not a canonical whole number: \"" + s.cash + "\"");
    // Every variable within its values.
    auto in = [&](const char* name, int v, std::initializer_list<int> allowed) {
      for (int a : allowed)
        if (v == a) return;
      fail(std::string(name) + " has the value " + std::to_string(v));
    };
    in("trampCoins", s.trampCoins, {0, 1});
    in("waiterAlive", s.waiterAlive, {0, 1});
    in("shopCamera", s.shopCamera, {0, 1});
    in("torchWorks", s.torchWorks, {0, 1});
    in("doorPrints", s.doorPrints, {0, 1, 2});
    in("houseFilmed", s.houseFilmed, {0, 2});
    in("shotsHeard", s.shotsHeard, {0, 1, 2});
    in("villainsDone", s.villainsDone, {0, 1, 2, 3});
    in("trampFed", s.trampFed, {0, 1});
    in("bonusMoney", g_->bonusMoney, {0, 1});
    // One-way counters.
    if (prev_) {
      const shell::State& p = prev_->s;
      auto oneWay = [&](const char* name, int before, int after, int from, int to) {
        if (before != after && !(before == from && after == to))
          fail(std::string(name) + " went from " + std::to_string(before) + " to " + std::to_string(after));
      };
      oneWay("trampCoins", p.trampCoins, s.trampCoins, 1, 0);
      oneWay("waiterAlive", p.waiterAlive, s.waiterAlive, 1, 0);
      oneWay("shopCamera", p.shopCamera, s.shopCamera, 1, 0);
      oneWay("torchWorks", p.torchWorks, s.torchWorks, 0, 1);
      oneWay("trampFed", p.trampFed, s.trampFed, 0, 1);
      oneWay("houseFilmed", p.houseFilmed, s.houseFilmed, 0, 2);
      if (s.villainsDone < p.villainsDone) fail("villainsDone went back");
      if (p.doorPrints != 0 && s.doorPrints != p.doorPrints) fail("doorPrints changed after it was set");
    }
    // Items.
    for (const char* item : kKeptItems) {
      bool was = prev_ && prev_->visible[index(item)], is = (*g_)[item].visible();
      bool byGameOver = std::string(item) == "lahev" && gameOver();
      if (was && !is && !byGameOver) fail(std::string("the kept item ") + item + " was lost");
    }
    for (const plat::Control* c : g_->window.all())
      if (isItem(c->name) && c->name != kReturningItem && c->visible() && prev_ && !prev_->visible[index(c->name)] &&
          ++gained_[c->name] > 1)
        fail("the item " + c->name + " came back after it was gone");
    // After an ending only its own clicks, help and the close label do
    // anything.
    if (over_) {
      Snapshot now = snapshot();
      bool changed = !(now == *over_);
      std::string who = actor && !dropped ? actor->name : "";
      bool boxed = boxesThisEvent_ > 0;
      if (boxed && who != "help") fail("a message box opened after the game was over");
      if (changed) {
        bool own = who == "pláž" || who == "výbuch" || who == "policie" || who == "konec" || who == "Label1";
        if (!own) fail("the game changed after it was over (event went to " + (who.empty() ? "nothing" : who) + ")");
        if (who == "pláž" || who == "výbuch") {
          Snapshot allowed = *over_;
          allowed.narration = now.narration;
          allowed.visible[index(who)] = false;
          allowed.visible[index("konec")] = true;
          if (!(now == allowed)) fail("a click on " + who + " did more than show the credits");
        } else if (!now.ended) {
          fail("a click on " + who + " changed the game without ending it");
        }
        over_ = now;
      }
    } else if (gameOver()) {
      over_ = snapshot();
      std::string scene = "a death";
      for (const plat::Control* sc : g_->scenes())
        if (sc->visible()) scene = sc->name;
      ++result_.endings[scene + " (" + start((*g_)["text"].caption(), 24) + "...)"];
    }
    // The money box shows the money after a tick.
    if (ticked_ && !ui_->ended() && (*g_)["money"].caption() != s.cash)
      fail("the money box shows \"" + (*g_)["money"].caption() + "\" but cash is \"" + s.cash + "\"");
    prev_ = snapshot();
  }

  bool isItem(const std::string& name) const {
    for (const char* i : kKeptItems)
      if (name == i) return true;
    for (const char* i : kSpentItems)
      if (name == i) return true;
    return name == kReturningItem;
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
    ++result_.events;
    if (!ui_->ended()) ui_->tick();
    ticked_ = true;
    check(actor, dropped);
    played_.push_back(in);
  }

  // The check in the middle of a double click (the first click may end the
  // game, and the second press then goes to the ending screen).
  void checkHalf(const plat::Control* actor) {
    ui_->tick();
    ticked_ = true;
    check(actor, false);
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
    auto scenes = g_->scenes();
    for (size_t i = 0; i < scenes.size(); ++i)
      if (scenes[i]->visible()) scene = static_cast<int>(i);
    auto mark = [&](std::uint64_t k) { fresh |= coverage_.insert(k).second; };
    for (size_t i = 0; i < all.size(); ++i) {
      bool v = all[i]->visible();
      mark(i * 2 + v);
      if (v && all[i]->parent() == &(*g_)["inventář"]) mark((1ull << 40) | (std::uint64_t(scene + 1) << 20) | i);
    }
    const shell::State& s = g_->s;
    int vars[] = {s.trampCoins, s.waiterAlive, s.shopCamera, s.torchWorks, s.doorPrints,
                  s.houseFilmed, s.shotsHeard, s.villainsDone, s.trampFed};
    for (size_t v = 0; v < std::size(vars); ++v)
      mark((2ull << 40) | (v << 20) | static_cast<std::uint64_t>(vars[v] & 0xFFFF));
    return fresh;
  }

  // While a box is open, input goes nowhere and no tick runs.
  void boxOpen(const std::string& text) {
    ++result_.boxes;
    ++boxesThisEvent_;
    note("box \"" + start(text, 40) + "...\"");
    if (inBox_) fail("a message box opened inside another");
    inBox_ = true;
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

  void newGame() {
    g_.reset();
    ui_ = std::make_unique<plat::Ui>();
    g_ = std::make_unique<shell::Game>(*ui_);
    ui_->modalHook = [this](const std::string& text) { boxOpen(text); };
    if (tamper_) tamper_(*g_);
    prev_.reset();
    over_.reset();
    gained_.clear();
    index_.clear();
    log_.clear();
    played_.clear();
    ++result_.games;
    ui_->dispatch([&] { g_->start(); });
  }

  void clickIntro(const char* name) {
    auto p = ui_->pointOf(g_->intro, g_->intro[name]);
    if (!p) return;
    note(std::string("intro: click ") + name);
    ui_->mouseDown(g_->intro, p->first, p->second);
    ui_->mouseUp(g_->intro, p->first, p->second);
    ui_->tick();
  }

  // How a game starts: 0 with random input on the intro like anywhere else,
  // 1 by skipping the intro, 2 by skipping it after the bonus.
  void begin(int how) {
    if (how == 0) return;
    clickIntro("začátek");
    clickIntro("začátek");
    if (how == 2) clickIntro("okno");
    clickIntro("přeskočit");
    check(nullptr, false);
  }

  void playGame(long budget) {
    newGame();
    // Mostly a game kept before, played again up to where it found something
    // new, and then on at random.
    const Kept* from = nullptr;
    if (!kept_.empty() && rng_.chance(75)) from = &kept_[static_cast<size_t>(rng_.below(static_cast<int>(kept_.size())))];
    Kept now{from ? from->start : (rng_.chance(25) ? 0 : 1 + rng_.below(2)), {}};
    begin(now.start);
    if (from)
      for (const Input& in : from->inputs) {
        if (result_.events >= budget || ui_->ended()) break;
        send(in);
      }
    int afterEnd = 5 + rng_.below(40);
    for (int left = 400; left > 0 && result_.events < budget && !ui_->ended(); --left) {
      send(randomInput());
      if (!over_ && g_->window.loaded && covered() && kept_.size() < 20000) kept_.push_back({now.start, played_});
      if (over_ && --afterEnd < 0) break;
    }
    if (ui_->ended() && !over_) ++result_.endings[g_->window.loaded && g_->money() < 0 ? "out of money" : "closed"];
    g_.reset();
    ui_.reset();
  }

  struct Kept {
    int start;
    std::vector<Input> inputs;
  };

  std::uint64_t seed_;
  Rng rng_;
  std::function<void(shell::Game&)> tamper_;
  Result result_;
  std::unique_ptr<plat::Ui> ui_;
  std::unique_ptr<shell::Game> g_;
  std::optional<Snapshot> prev_, over_;
  std::map<std::string, int> gained_;
  std::map<std::string, size_t> index_;
  std::deque<std::string> log_;
  std::vector<Input> played_;  // this game's input so far
  std::vector<Kept> kept_;
  std::set<std::uint64_t> coverage_;
  int boxesThisEvent_ = 0;
  bool ticked_ = false;
  bool inBox_ = false;
};

}  // namespace fuzz
