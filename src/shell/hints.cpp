#include "shell/hints.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <optional>

#include "platform/i18n.h"
#include "platform/ui.h"
#include "shell/game.h"
#include "shell/save.h"

namespace shell {

namespace {

const char* const kOver = N_("Hra skončila. Nahraj uloženou hru, nebo začni novou.");
const char* const kNoWay = N_("Odsud už se k žádnému konci nedostaneš. Nahraj uloženou hru, nebo začni novou.");
const char* const kBonus =
    N_("Na poslední konec nemáš dost peněz. Začni novou hru a v úvodu si dobře prohlédni továrnu, ve který jsi "
       "až dodnes dělal.");
const char* const kIntroBonus = N_("V úvodu si dobře prohlédni továrnu, ve který jsi až dodnes dělal.");
const char* const kIntro = N_("Nejdřív projdi úvod až do hry.");

// The scene of the game window shown; empty for none.
std::string sceneOf(const Game& g) {
  for (const plat::Control* s : g.scenes())
    if (s->visible()) return s->name;
  return {};
}

// A hint that is no step: only its words.
Hint said(Hint::Kind kind, std::string text) {
  Hint h;
  h.kind = kind;
  h.text = std::move(text);
  return h;
}

}  // namespace

// The game the hints are tried in, and what the walkthroughs look like when
// played from a fresh start: the scene and the state before each move.
struct Hints::Planner {
  struct Line {
    const Walkthrough* w;
    std::vector<std::string> scenes;  // before each move
    std::vector<std::string> states;  // before each move, as saveText has it
  };
  struct Plan {
    std::string ending;
    Move first;
    std::string place;  // where the walkthrough goes on (after the walk there)
    int moves = 0;
  };

  const Content& content;
  const HintData& data;
  std::unique_ptr<plat::Ui> ui;
  std::unique_ptr<Game> game;
  std::vector<Line> lines;
  std::map<std::string, std::pair<int, int>> points;  // by control

  Planner(const Content& c, const HintData& d) : content(c), data(d) {
    for (const Walkthrough& w : d.walkthroughs) {
      Line line{&w, {}, {}};
      fresh();
      game->start();
      for (const char* b : content.throughIntro(w.bonus))
        if (auto p = ui->pointOf(game->intro, game->intro[b])) {
          ui->click(game->intro, p->first, p->second);
          ui->tick();
        }
      for (const Move& m : w.moves) {
        line.scenes.push_back(sceneOf(*game));
        line.states.push_back(saveText(*game));
        if (!play(m)) break;
      }
      lines.push_back(std::move(line));
    }
  }

  // A game of its own, built anew once a game over has ended its Ui.
  void fresh() {
    game.reset();
    ui = std::make_unique<plat::Ui>();
    ui->answerAtOnce = [](const plat::Box&) { return 0; };
    game = std::make_unique<Game>(*ui, content);
  }

  // A point where the control is the topmost shown one: where it was last
  // time when it still is, else its middle, else one on a grid of a few
  // pixels over it (a search of every pixel, as Ui::pointOf makes, costs too
  // much for a control that is covered); none when it is not shown.
  std::optional<std::pair<int, int>> pointOf(const char* name) {
    plat::Form& f = game->window;
    plat::Control* c = name ? f.find(name) : nullptr;
    if (!c || !c->shown()) return std::nullopt;
    auto last = points.find(c->name);
    if (last != points.end() && ui->hitTest(f, last->second.first, last->second.second) == c) return last->second;
    const plat::PxRect r = c->pxInForm().intersect(f.pxInForm());
    auto found = [&](int x, int y) {
      if (ui->hitTest(f, x, y) != c) return false;
      points[c->name] = {x, y};
      return true;
    };
    if (found(r.x + r.w / 2, r.y + r.h / 2)) return points[c->name];
    constexpr int kGrid = 6;
    for (int y = r.y + kGrid / 2; y < r.y + r.h; y += kGrid)
      for (int x = r.x + kGrid / 2; x < r.x + r.w; x += kGrid)
        if (found(x, y)) return points[c->name];
    return std::nullopt;
  }

  // The move made as a player makes it, then a tick; false when it cannot be.
  bool play(const Move& m) {
    plat::Form& f = game->window;
    auto p = pointOf(m.control);
    if (!p) return false;
    if (m.kind == Move::Drop) {
      auto q = pointOf(m.target);
      if (!q) return false;
      ui->drag(f, p->first, p->second, q->first, q->second);
    } else if (m.kind == Move::DoubleClick) {
      ui->doubleClick(f, p->first, p->second);
    } else {
      ui->click(f, p->first, p->second);
    }
    ui->tick();
    return true;
  }

  // The clicks on the scenes' ways out that lead from one scene to another,
  // fewest first; never through an ending screen.
  std::optional<std::vector<const Exit*>> route(const std::string& from, const std::string& to) const {
    std::map<std::string, std::vector<const Exit*>> paths{{from, {}}};
    std::deque<std::string> todo{from};
    while (!todo.empty()) {
      std::string at = todo.front();
      todo.pop_front();
      if (at == to) return paths[at];
      const Scene* row = content.scene(at);
      if (!row) continue;
      for (const Exit& e : row->exits) {
        const Scene* next = e.to ? content.scene(e.to) : nullptr;
        if (!next || next->role == Role::Ending || paths.count(e.to)) continue;
        auto path = paths[at];
        path.push_back(&e);
        paths[e.to] = std::move(path);
        todo.push_back(e.to);
      }
    }
    return std::nullopt;
  }

  // The player's game with the walkthrough played on from move k: the plan
  // when it reaches the walkthrough's ending in fewer than `limit` moves.
  std::optional<Plan> attempt(const Line& line, size_t k, int limit) {
    put();
    Plan plan;
    plan.ending = line.w->ending;
    bool any = false;
    std::string target = line.w->ending;
    // False when the game ended; `done` then says whether with the ending wanted.
    bool done = false;
    auto make = [&](const Move& m) {
      if (plan.moves + 1 >= limit || !play(m)) return false;
      if (!any) plan.first = m, any = true;
      ++plan.moves;
      if (game->over()) {
        const Ending* e = game->ending();
        done = e && target == e->id;
        return false;
      }
      return true;
    };
    auto path = route(sceneOf(*game), line.scenes[k]);
    if (!path) return std::nullopt;
    for (const Exit* e : *path)
      if (!make({Move::Click, e->control}) || sceneOf(*game) != e->to) return std::nullopt;
    plan.place = line.scenes[k];
    for (size_t i = k; i < line.w->moves.size(); ++i) {
      const Move& m = line.w->moves[i];
      // Done already: the thing taken, the person gone.
      if (m.kind == Move::Click && game->window.find(m.control) && !game->window[m.control].visible()) continue;
      if (!make(m)) return done ? std::optional<Plan>(plan) : std::nullopt;
    }
    return std::nullopt;
  }

  // The player's game put into this one (built anew, and the save read
  // against it again, once a game over has ended its Ui).
  void put() {
    if (ui->ended() || !player) {
      if (ui->ended()) fresh();
      std::string why;
      player = readSave(*game, text, why);
    }
    applySave(*game, *player);
  }

  // The shortest way to one of the endings wanted.
  std::optional<Plan> best(const Game& g, const std::set<std::string>& wanted) {
    text = saveText(g);
    player.reset();
    put();
    if (!player) return std::nullopt;
    std::optional<Plan> out;
    for (const Line& line : lines) {
      if (!wanted.count(line.w->ending) || line.scenes.empty()) continue;
      // The latest move it can go on from: where the player stands on it,
      // else the latest that still works. Plans no shorter than the best
      // one yet are given up early.
      const int limit = out ? out->moves : std::numeric_limits<int>::max();
      std::optional<Plan> found;
      for (size_t k = line.states.size(); k-- > 0 && !found;)
        if (line.states[k] == text) found = attempt(line, k, limit);
      for (size_t k = line.scenes.size(); k-- > 0 && !found;) found = attempt(line, k, limit);
      if (found) out = found;
    }
    return out;
  }

  std::string text;             // the player's game
  std::optional<Saved> player;  // the same read against this game
};

Hints::Hints(const HintData& data) : data_(data) {}
Hints::~Hints() = default;

Hint Hints::step(const Game& g, const std::set<std::string>& found) {
  using K = Hint::Kind;
  if (g.over()) return said(K::Over, plat::tr(kOver));
  std::set<std::string> wanted;
  for (const Walkthrough& w : data_.walkthroughs)
    if (!found.count(w.ending)) wanted.insert(w.ending);
  if (wanted.empty())
    for (const Walkthrough& w : data_.walkthroughs) wanted.insert(w.ending);
  const bool bonusWanted = data_.bonusEnding && wanted.count(data_.bonusEnding) && !g.bonusMoney;
  if (&g.current() != &g.window) return said(K::Intro, plat::tr(bonusWanted ? kIntroBonus : kIntro));

  if (!planner_) planner_ = std::make_unique<Planner>(g.content, data_);
  auto plan = planner_->best(g, wanted);
  // Only the ending that needs the intro's money is left, and this game has
  // not got it: a new game.
  if (!plan && bonusWanted && wanted.size() == 1) return said(K::Bonus, plat::tr(kBonus));
  if (!plan) return said(K::NoWay, plat::tr(kNoWay));

  auto name = [&](const char* control) {
    for (const HintName& n : data_.names)
      if (std::string_view(control) == n.control) return plat::tr(n.words);
    return plat::tr(g[control].tooltip());
  };
  const Move& m = plan->first;
  Hint h{K::Step, {}, plan->ending, plan->place, m, plan->moves};
  if (m.kind == Move::Drop)
    h.text = plat::trf(N_("Zkus přetáhnout %s na %s."), name(m.control).c_str(), name(m.target).c_str());
  else if (m.kind == Move::DoubleClick)
    h.text = plat::trf(N_("Zkus dvakrát kliknout na %s."), name(m.control).c_str());
  else
    h.text = plat::trf(N_("Zkus kliknout na %s."), name(m.control).c_str());
  return h;
}

Hint Hints::next(const Game& g, const std::set<std::string>& found) {
  Hint h = step(g, found);
  std::string key = saveText(g);
  for (const std::string& f : found) key += "\nfound " + f;
  if (h.kind != Hint::Kind::Step || key == asked_) return h;
  asked_ = key;
  h.kind = Hint::Kind::Place;
  const Scene* row = g.content.scene(h.scene);
  std::string where = !row ? h.scene : row->where ? row->where : row->place;
  h.text = plat::trf(N_("Zkus to %s."), plat::tr(where).c_str());
  return h;
}

}  // namespace shell
