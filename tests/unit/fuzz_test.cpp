// A short run of the fuzzer over a few seeds (pomstalka-fuzz does the long
// runs), and the faults it must catch, planted one at a time.
#include <gtest/gtest.h>

#include "tools/fuzz.h"

namespace {

TEST(Fuzz, RandomInputKeepsEveryInvariant) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    fuzz::Result r = fuzz::Fuzzer(seed).run(25000);
    EXPECT_EQ(r.failure, "") << "seed " << seed;
    EXPECT_GT(r.games, 10) << "seed " << seed;
    EXPECT_GT(r.boxes, 0) << "seed " << seed;
  }
}

struct Planted {
  const char* what;
  std::function<void(shell::Game&)> fault;
  const char* caught;
};

// Each fault sits on the street's tags (clicked early and often) or on an
// ending screen.
const Planted kPlanted[] = {
    {"money with a leading zero", [](shell::Game& g) { g["Image2"].onClick = [&g] { g.s.cash = "0" + g.s.cash; }; },
     "cash is not a canonical whole number"},
    {"two scenes at once", [](shell::Game& g) { g["Image2"].onClick = [&g] { g["mapa"].show(); }; },
     "more than one scene is visible"},
    {"a fourth villain", [](shell::Game& g) { g["Image2"].onClick = [&g] { g.s.villainsDone = 4; }; },
     "villainsDone has the value 4"},
    {"the tramp hungry again",
     [](shell::Game& g) { g["Image2"].onClick = [&g] { g.s.trampFed = static_cast<std::int16_t>(1 - g.s.trampFed); }; },
     "trampFed went from 1 to 0"},
    {"the bottle thrown away",
     [](shell::Game& g) {
       g["Image2"].onClick = [&g] {
         if (g.owns("lahev")) g["lahev"].hide(), g["láhev"].show();
       };
     },
     "the kept item lahev was lost"},
    {"the beer bought twice",
     [](shell::Game& g) { g["Image2"].onClick = [&g] { g["PivoI"].setVisible(!g.owns("PivoI")); }; },
     "the item PivoI came back"},
    {"the police car that only talks",
     [](shell::Game& g) { g["policie"].onClick = [&g] { g.narrate("Utekl jsi."); }; },
     "a click on policie changed the game without ending it"},
    {"a timer that talks on after the end",
     [](shell::Game& g) {
       g["Timer1"].onTick = [&g, tick = g["Timer1"].onTick] {
         tick();
         if (!g["inventář"].visible()) g.narrate(g["text"].caption() + ".");
       };
     },
     "the game changed after it was over"},
};

TEST(Fuzz, CatchesPlantedFaults) {
  for (const Planted& p : kPlanted) {
    fuzz::Result r = fuzz::Fuzzer(7, p.fault).run(50000);
    EXPECT_NE(r.failure.find(p.caught), std::string::npos) << p.what << ": " << r.failure;
  }
}

}  // namespace
