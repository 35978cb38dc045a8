// pomstalka-tour: finds, without a display, a walk that visits every scene the
// exits (controls with the walk cursor) lead to from the street and comes back
// to the street, and prints it as a walkthrough script for pomstalka-script:
// the intro skipped, the disclaimer answered, then "click X Y" and
// "expect scene NAME" for every step. Exits that open a message box or end
// the game are left out. bench/run.sh replays the walk in the real window and
// repeats it for the runner's throughput.
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell/game.h"
#include "tools/args.h"
#include "world/world.h"

namespace {

// A game played from its start, recording what it does as script lines.
struct Sim {
  plat::Ui ui;
  shell::Game g{ui, world::content()};
  bool boxed = false;
  std::vector<std::string> lines;

  Sim() {
    ui.answerAtOnce = [this](const plat::Box&) {
      boxed = true;
      lines.push_back("ok");
      return 0;
    };
    ui.dispatch([&] { g.start(); });
    // Two clicks take the title away, then the intro is skipped.
    click(g.intro["začátek"]);
    click(g.intro["začátek"]);
    click(g.intro["přeskočit"]);
    boxed = false;
  }

  std::string scene() const {
    std::string on;
    for (plat::Control* s : g.scenes())
      if (s->visible()) on += on.empty() ? s->name : "+" + s->name;
    return on;
  }

  bool click(plat::Control& c) {
    plat::Form& f = g.current();
    auto at = ui.pointOf(f, c);
    if (!at || ui.ended()) return false;
    lines.push_back("click " + std::to_string(at->first) + " " + std::to_string(at->second) + "  # " + c.name);
    ui.click(f, at->first, at->second);
    ui.tick();
    return true;
  }

  bool clickPath(const std::vector<std::string>& names) {
    for (const std::string& n : names)
      if (!click(g.window[n])) return false;
    return true;
  }

  // The exits shown now, by name.
  std::vector<std::string> exits() const {
    std::vector<std::string> out;
    for (const plat::Control* c : g.window.all())
      if (c->cursor == plat::Cursor::Walk && c->onClick && c->shown()) out.push_back(c->name);
    return out;
  }

  bool fine() const { return !boxed && !ui.ended() && g.window.visible() && scene().find('+') == std::string::npos; }
};

}  // namespace

int main() {
  tools::writesFailPastTheSizeLimit();
  const std::string start = Sim().scene();
  std::map<std::string, std::vector<std::string>> pathTo{{start, {}}};
  std::map<std::string, std::map<std::string, std::string>> edges;  // scene -> exit -> scene
  std::deque<std::string> queue{start};
  while (!queue.empty()) {
    std::string here = queue.front();
    queue.pop_front();
    auto s = std::make_unique<Sim>();
    if (!s->clickPath(pathTo[here])) continue;
    for (const std::string& exit : s->exits()) {
      auto t = std::make_unique<Sim>();
      if (!t->clickPath(pathTo[here]) || !t->click(t->g.window[exit]) || !t->fine() || t->scene().empty()) continue;
      std::string there = t->scene();
      edges[here][exit] = there;
      if (!pathTo.count(there)) {
        pathTo[there] = pathTo[here];
        pathTo[there].push_back(exit);
        queue.push_back(there);
      }
    }
  }

  // Shortest exits from `from` to the nearest scene in `targets`.
  auto route = [&](const std::string& from, const std::set<std::string>& targets) {
    std::map<std::string, std::pair<std::string, std::string>> came;  // scene -> (previous scene, exit)
    std::deque<std::string> q{from};
    std::set<std::string> seen{from};
    while (!q.empty()) {
      std::string at = q.front();
      q.pop_front();
      if (at != from && targets.count(at)) {
        std::vector<std::pair<std::string, std::string>> steps;  // (exit, scene)
        for (std::string s = at; s != from; s = came[s].first) steps.insert(steps.begin(), {came[s].second, s});
        return steps;
      }
      for (const auto& [exit, to] : edges[at])
        if (seen.insert(to).second) came[to] = {at, exit}, q.push_back(to);
    }
    return std::vector<std::pair<std::string, std::string>>{};
  };

  Sim tour;
  std::set<std::string> unvisited;
  for (const auto& [scene, path] : pathTo)
    if (scene != start) unvisited.insert(scene);
  std::string at = start;
  auto back = [&] { return unvisited.empty() && at == start; };
  while (!back()) {
    auto steps = unvisited.empty() ? route(at, {start}) : route(at, unvisited);
    if (steps.empty()) break;
    for (const auto& [exit, scene] : steps) {
      if (!tour.click(tour.g.window[exit]) || tour.scene() != scene) {
        std::fprintf(stderr, "pomstalka-tour: %s from %s did not lead to %s\n", exit.c_str(), at.c_str(),
                     scene.c_str());
        return 1;
      }
      tour.lines.push_back("expect scene " + scene);
      unvisited.erase(scene);
      at = scene;
    }
  }
  std::printf("# Every scene the exits reach from %s (%zu), and back.\n", start.c_str(), pathTo.size());
  for (const std::string& l : tour.lines) std::printf("%s\n", l.c_str());
  if (!back()) std::fprintf(stderr, "pomstalka-tour: the walk does not come back to %s\n", start.c_str());
  if (!tools::outputWritten("pomstalka-tour")) return 1;
  return back() ? 0 : 1;
}
