// pomstalka-savebench DIR: what the autosave costs. The game is played by the
// fuzzer along the walkthroughs of the endings; after each event it measures
// the part that runs on the event loop (the state as text, compared with the
// last one, and the text with its time to hand over) and, every tenth event,
// the part on the writer's thread (the atomic write with its syncs) into DIR.
// Prints "event-loop MEDIAN_US P99_US" and "write MEDIAN_MS P99_MS".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/desktop/file_storage.h"
#include "shell/save.h"
#include "shell/storage.h"
#include "tools/args.h"
#include "tools/fuzz.h"

namespace {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  tools::writesFailPastTheSizeLimit();
  if (argc != 2) {
    std::fprintf(stderr, "usage: pomstalka-savebench DIR\n");
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  desktop::FileStorage storage(argv[1]);
  std::vector<fuzz::Walkthrough> walks = fuzz::loadWalkthroughs(POMSTALKA_WALKTHROUGHS);
  fuzz::Fuzzer f(5, {}, &walks);
  std::vector<double> loop, write;
  std::string last;
  long n = 0;
  std::string failedWrite;  // the first write that failed: the measure is then no measure
  f.observe = [&](const shell::Game& g) {
    auto t0 = Clock::now();
    std::string now = shell::saveText(g);
    bool changed = now != last;
    std::string text = changed ? shell::saveText(g, shell::saveTime()) : std::string();
    auto t1 = Clock::now();
    last = std::move(now);
    if (!changed) return;
    loop.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    if (++n % 10) return;
    auto t2 = Clock::now();
    if (std::string err = storage.write("autosave", text); !err.empty() && failedWrite.empty()) failedWrite = err;
    write.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t2).count());
  };
  fuzz::Result r = f.run(20000);
  if (!failedWrite.empty()) {
    std::fprintf(stderr, "pomstalka-savebench: %s\n", failedWrite.c_str());
    return 1;
  }
  if (!r.failure.empty()) {
    std::fprintf(stderr, "%s\n", r.failure.c_str());
    return 1;
  }
  std::printf("event-loop %.1f %.1f\n", percentile(loop, 0.5), percentile(loop, 0.99));
  std::printf("write %.2f %.2f\n", percentile(write, 0.5), percentile(write, 0.99));
  std::printf("saves %zu\n", loop.size());
  return tools::outputWritten("pomstalka-savebench") ? 0 : 1;
}
