// pomstalka-hintbench: how long the menu's hint takes. From a few states
// (a fresh start, the middle of the beach's walkthrough, three moves before
// its end, a game that went its own way) it asks for the step toward any
// ending (every one searched) and toward the one furthest off, each time
// with hints made anew (the first hint of a game, which also plays the
// walkthroughs through once) and with hints asked before. Prints
// "hint NAME FIRST_MS MEDIAN_MS WORST_MS" a state and "hint-worst MS".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "shell/hints.h"
#include "tools/args.h"
#include "tools/headless.h"
#include "world/world.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void make(tools::Headless& p, const shell::Move& m) {
  if (m.kind == shell::Move::Drop)
    p.drop(m.control, m.target);
  else
    p.click(m.control);
}

}  // namespace

int main() {
  tools::writesFailPastTheSizeLimit();
  const shell::HintData& data = *world::content().hints;
  const shell::Walkthrough* beach = nullptr;
  for (const shell::Walkthrough& w : data.walkthroughs)
    if (std::string_view(w.ending) == "beach") beach = &w;
  if (!beach) return 1;
  struct State {
    const char* name;
    size_t moves;    // of the beach's walkthrough played
    bool wander;     // then its own way: a beer and the matches, left in the pub
  } states[] = {{"fresh-start", 0, false},
                {"mid-game", beach->moves.size() / 2, false},
                {"near-ending", beach->moves.size() - 3, false},
                {"own-way", 0, true}};
  std::set<std::string> allButBeach;
  for (const shell::Ending& e : world::content().endings)
    if (std::string_view(e.id) != "beach") allButBeach.insert(e.id);
  double worstAll = 0;
  for (const State& s : states) {
    tools::Headless p;
    p.start();
    p.skipIntro(false);
    for (size_t i = 0; i < s.moves; ++i) make(p, beach->moves[i]);
    if (s.wander) {
      for (const char* c : {"Image1", "hospodaGO", "Image4", "pivo", "zápalky"}) p.click(c);
    }
    std::vector<double> times;
    double first = 0;
    for (int run = 0; run < 10; ++run) {
      std::set<std::string> none;
      for (const std::set<std::string>* found : {&allButBeach, &none}) {
        shell::Hints fresh(data);
        auto a = Clock::now();
        shell::Hint h = fresh.step(p.g, *found);
        auto b = Clock::now();
        if (h.kind != shell::Hint::Kind::Step) {
          std::fprintf(stderr, "%s: no step (%s)\n", s.name, h.text.c_str());
          return 1;
        }
        if (run == 0 && found == &none) first = ms(a, b);
        times.push_back(ms(a, b));
        a = Clock::now();
        fresh.step(p.g, *found);
        times.push_back(ms(a, Clock::now()));
      }
    }
    std::sort(times.begin(), times.end());
    std::printf("hint %s %.1f %.1f %.1f\n", s.name, first, times[times.size() / 2], times.back());
    worstAll = std::max(worstAll, times.back());
  }
  std::printf("hint-worst %.1f\n", worstAll);
  return tools::outputWritten("pomstalka-hintbench") ? 0 : 1;
}
