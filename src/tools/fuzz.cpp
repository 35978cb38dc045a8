// pomstalka-fuzz --events N --seed S [--seeds K]: random input for the
// headless game with its invariants checked after every event (see
// tools/fuzz.h). Runs N events for each of K seeds from S on (K is 1 unless
// given); prints what the games came to, and the first broken invariant with
// the events that led to it. Exit code 1 when an invariant broke.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/fuzz.h"

int main(int argc, char** argv) {
  long events = 100000;
  std::uint64_t seed = 1;
  long seeds = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--events" && i + 1 < argc) events = std::atol(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--seeds" && i + 1 < argc) seeds = std::atol(argv[++i]);
    else {
      std::fprintf(stderr, "usage: pomstalka-fuzz --events N --seed S [--seeds K]\n");
      return 2;
    }
  }
  int failed = 0;
  for (long k = 0; k < seeds; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    fuzz::Result r = fuzz::Fuzzer(seed + static_cast<std::uint64_t>(k)).run(events);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("seed %llu: %ld events, %ld games, %ld boxes, %.1f s; endings:",
                static_cast<unsigned long long>(seed + static_cast<std::uint64_t>(k)), r.events, r.games, r.boxes, secs);
    for (auto& [how, n] : r.endings) std::printf(" %s %ld,", how.c_str(), n);
    std::printf("\n");
    if (!r.failure.empty()) {
      std::printf("FAILED: %s\n", r.failure.c_str());
      ++failed;
    }
  }
  std::printf("%ld passed, %d failed\n", seeds - failed, failed);
  return failed ? 1 : 0;
}
