// pomstalka-fuzz [--events N] [--seed S] [--seeds K] [--walkthroughs DIR]:
// random input for the headless game, every handler checked against what the
// game should do and every event against the shape of its state (see
// tools/fuzz.h). Runs N events (100000 unless given) for each of K seeds from
// S on (1 and 1 unless given); games also follow the walkthroughs of the
// endings in DIR (the project's tests/endings unless given) to reach deep
// states. Prints, for each seed, what the games came to (with the states it
// painted, see tools/fuzz.h), the scenes the events were tried in and the
// endings reached, and the first check that
// failed with the events that led to it. Exit code 1 when a check failed
// (a handler that never returns ends the run at once), 2 for bad arguments.
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "tools/args.h"
#include "tools/fuzz.h"

namespace {

int usage(const std::string& why) {
  std::fprintf(stderr,
               "pomstalka-fuzz: %s\nusage: pomstalka-fuzz [--events N] [--seed S] [--seeds K] [--walkthroughs DIR]\n",
               why.c_str());
  return 2;
}

void print(const char* what, const std::map<std::string, long>& counts) {
  std::printf("  %s:", what);
  for (auto& [name, n] : counts) std::printf(" %s %ld,", name.c_str(), n);
  std::printf("\n");
}

// "N of M", and which of the M are missing.
void reached(const char* what, const std::set<std::string>& seen, const std::vector<std::string>& all) {
  size_t n = 0;
  std::string missing;
  for (const std::string& a : all) {
    if (seen.count(a)) ++n;
    else missing += " " + a;
  }
  std::printf("%s reached: %zu of %zu%s%s\n", what, n, all.size(), missing.empty() ? "" : "; not:", missing.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  tools::writesFailPastTheSizeLimit();
  long events = 100000;
  std::uint64_t seed = 1;
  long seeds = 1;
  std::string dir = POMSTALKA_WALKTHROUGHS;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    bool known = a == "--events" || a == "--seed" || a == "--seeds" || a == "--walkthroughs";
    if (!known) return usage("unknown argument \"" + std::string(a) + "\"");
    if (i + 1 >= argc) return usage(std::string(a) + " needs a value");
    std::string_view v = argv[++i];
    auto bad = [&](const char* range) { return usage(std::string(a) + " takes " + range + ", not \"" + std::string(v) + "\""); };
    if (a == "--events") {
      auto n = tools::wholeNumber(v, 1L, 1000000000000L);
      if (!n) return bad("a whole number from 1 to 10^12");
      events = *n;
    } else if (a == "--seed") {
      auto n = tools::wholeNumber(v, std::uint64_t{0}, ~std::uint64_t{0});
      if (!n) return bad("a whole number from 0 to 2^64-1");
      seed = *n;
    } else if (a == "--seeds") {
      auto n = tools::wholeNumber(v, 1L, 1000000L);
      if (!n) return bad("a whole number from 1 to 1000000");
      seeds = *n;
    } else {
      dir = v;
    }
  }
  std::vector<fuzz::Walkthrough> walks;
  try {
    walks = fuzz::loadWalkthroughs(dir);
  } catch (const std::exception& e) {
    return usage(std::string("cannot read the walkthroughs: ") + e.what());
  }
  if (walks.empty()) return usage("no walkthroughs (*.script) in " + dir);

  int failed = 0;
  long total = 0;
  std::set<std::string> scenes, endings;
  auto t0 = std::chrono::steady_clock::now();
  for (long k = 0; k < seeds; ++k) {
    std::uint64_t s = seed + static_cast<std::uint64_t>(k);
    auto t1 = std::chrono::steady_clock::now();
    fuzz::Result r = fuzz::Fuzzer(s, {}, &walks).run(events);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    std::printf(
        "seed %llu: %ld events, %ld games (%ld along walkthroughs), %ld boxes, %ld states painted, %.1f s, slowest "
        "handler %.2f ms\n",
        static_cast<unsigned long long>(s), r.events, r.games, r.walkthroughGames, r.boxes, r.painted, secs,
        r.slowest * 1000);
    print("events by scene", r.scenes);
    print("endings", r.endings);
    total += r.events;
    for (auto& [name, n] : r.scenes) scenes.insert(name);
    for (auto& [name, n] : r.endings) endings.insert(name);
    if (!r.failure.empty()) {
      std::printf("FAILED: %s\n", r.failure.c_str());
      ++failed;
    }
  }
  std::vector<std::string> allEndings;
  for (const tools::Ending& e : tools::endings()) allEndings.push_back(e.id);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%ld seeds, %ld events, %.1f s\n", seeds, total, secs);
  reached("scenes", scenes, fuzz::Fuzzer::sceneNames());
  reached("endings", endings, allEndings);
  std::printf("%ld passed, %d failed\n", seeds - failed, failed);
  if (!tools::outputWritten("pomstalka-fuzz")) return 1;
  return failed ? 1 : 0;
}
