// Short runs of the fuzzer (pomstalka-fuzz does the long ones): the game keeps
// every check, the walkthroughs take random input deep into the villa and the
// secret room, and every fault of a planted set is caught within a bounded
// number of events, a handler that never returns by the watchdog. Also the
// canvas the fuzzer paints on, and the names in the tables it checks against.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/offscreen.h"
#include "world/rules.h"
#include "tools/fuzz.h"
#include "tools/headless.h"
#include "tools/oracle.h"
#include "world/state.h"

namespace {

const std::vector<fuzz::Walkthrough>& walkthroughs() {
  static const std::vector<fuzz::Walkthrough> all = fuzz::loadWalkthroughs(POMSTALKA_WALKTHROUGHS);
  return all;
}

TEST(Fuzz, RandomInputKeepsEveryCheck) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    fuzz::Result r = fuzz::Fuzzer(seed, {}, &walkthroughs()).run(25000);
    EXPECT_EQ(r.failure, "") << "seed " << seed;
    EXPECT_GT(r.games, 10) << "seed " << seed;
    EXPECT_GT(r.boxes, 0) << "seed " << seed;
    EXPECT_GT(r.scenes["intro"], 0) << "seed " << seed;
    EXPECT_GT(r.painted, r.events / fuzz::kPaintEvery) << "seed " << seed;
    std::printf("  seed %llu: %ld states painted\n", static_cast<unsigned long long>(seed), r.painted);
  }
}

// Every name the tables speak of is a control of the game window, so that a
// name mistyped in a table fails here rather than never matching.
TEST(Fuzz, TablesNameControlsOfTheGame) {
  tools::Headless h;
  const shell::Game& g = h.g;
  std::vector<std::string> names;
  for (const shell::ShownApart& group : world::kShownApart) {
    EXPECT_NE(group[1], nullptr) << group[0] << " alone is no group";
    for (const char* name : group)
      if (name) names.push_back(name);
  }
  auto add = [&](const char* name) {
    if (name) names.push_back(name);
  };
  for (const oracle::Seen& s : oracle::kSeen) add(s.control), add(s.by), add(s.item);
  for (const oracle::Way& w : oracle::kWays) add(w.through), add(w.item);
  for (const oracle::Price& p : oracle::kPrices) add(p.control), add(p.item), add(p.gives);
  for (const oracle::Gain& gain : oracle::kGains) add(gain.item), add(gain.control), add(gain.dropped);
  for (const oracle::Loss& l : oracle::kLosses) add(l.item), add(l.control), add(l.dropped);
  for (const std::string& name : names) EXPECT_NE(g.window.find(name), nullptr) << name;
}

// ---- the canvas the fuzzer paints on ----

TEST(Offscreen, FillsAndPicturesStayInsideTheClipAndTheCanvas) {
  plat::OffscreenCanvas c(40, 30);
  c.setPictureSizes({{"a.png", {6, 4}}});
  const plat::Color red{255, 0, 0}, black{};
  auto count = [&](plat::Color col) {
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) n += c.at(x, y) == col;
    return n;
  };
  c.clip({-10, -10, 1000, 1000});  // clipped to the canvas
  c.fill({-100, -100, 1000, 1000}, red);
  EXPECT_EQ(count(red), 40 * 30);
  c.fill({0, 0, 40, 30}, black);
  c.fill({5, 5, -3, 4}, red);  // empty
  c.clip({10, 5, 10, 10});
  c.fill({0, 0, 15, 12}, red);
  EXPECT_EQ(count(red), 5 * 7);
  EXPECT_EQ(c.at(10, 5), red);
  EXPECT_EQ(c.at(9, 5), black);
  EXPECT_EQ(c.at(14, 11), red);
  EXPECT_EQ(c.at(15, 11), black);
  // A picture: a rectangle of its listed size, or of the fixed one.
  c.clip({0, 0, 40, 30});
  c.fill({0, 0, 40, 30}, black);
  c.picture("a.png", 36, -1);  // 4 x 3 of its 6 x 4 on the canvas
  EXPECT_EQ(40 * 30 - count(black), 4 * 3);
  c.fill({0, 0, 40, 30}, black);
  c.picture("unlisted.png", 20, 20);
  EXPECT_EQ(40 * 30 - count(black), 20 * 10);
}

TEST(Offscreen, TextIsARowOfGlyphBoxesAndSmallPicturesAreKept) {
  plat::OffscreenCanvas c(200, 100);
  const plat::Font f{9.75, false};
  const int adv = plat::OffscreenCanvas::advance(f);
  EXPECT_EQ(c.textWidth(f, "ab čř"), 5 * adv);  // letters, not bytes
  EXPECT_GT(c.lineSkip(f), c.textHeight(f));
  EXPECT_GE(c.textHeight(f), f.pixels());
  const plat::Color white{255, 255, 255}, blue{0, 0, 255};
  c.text("a b", f, 0, 0, white, blue);
  EXPECT_EQ(c.at(0, c.textHeight(f) / 2), white);            // a glyph
  EXPECT_EQ(c.at(adv + 1, c.textHeight(f) / 2), blue);       // the space: background only
  EXPECT_EQ(c.at(2 * adv, c.textHeight(f) / 2), white);      // the next glyph
  EXPECT_EQ(c.at(3 * adv, c.textHeight(f) / 2), plat::Color{});  // past the line
  // A small picture: painted at full size, scaled down, kept by its key.
  ASSERT_TRUE(c.beginSmall("k", 100, 100));
  c.clip({0, 0, 100, 100});
  c.fill({0, 0, 50, 100}, white);
  c.endSmall("k", {0, 0, 100, 100}, {150, 50, 10, 10});
  EXPECT_EQ(c.at(150, 50), white);
  EXPECT_EQ(c.at(159, 59), plat::Color{});
  EXPECT_FALSE(c.beginSmall("k", 100, 100));
  c.clip({0, 0, 200, 100});
  c.endSmall("k", {}, {195, 95, 10, 10});  // kept, and clipped at the edge
  EXPECT_EQ(c.at(195, 95), white);
}

TEST(Fuzz, WalkthroughsTakeRandomInputDeep) {
  fuzz::Result r = fuzz::Fuzzer(3, {}, &walkthroughs()).run(100000);
  EXPECT_EQ(r.failure, "");
  for (const char* scene : {"Ložnice", "Poklopec", "tajnámístnost", "vchod"})
    EXPECT_GT(r.scenes[scene], 300) << "events in " << scene;
  for (const tools::Ending& e : tools::endings()) EXPECT_GT(r.endings[e.id], 0) << e.id;
}

struct Planted {
  const char* what;
  std::function<void(shell::Game&)> fault;
  const char* caught;
};

using plat::Control;

// A handler of the game replaced by one that runs it and then `after`.
void then(Control& c, std::function<void(shell::Game&)> after, shell::Game& g) {
  c.onClick = [&g, h = c.onClick, after] {
    h();
    after(g);
  };
}
void thenDrop(Control& c, std::function<void(shell::Game&, Control&)> after, shell::Game& g) {
  c.onDrop = [&g, h = c.onDrop, after](Control& item) {
    h(item);
    after(g, item);
  };
}

// The faults, planted one at a time. The first ones sit on the street's tags
// (clicked early and often) or on an ending screen and break the shape of the
// state; the others break what the game's tables say, some of them deep in
// the villa or the secret room.
const Planted kPlanted[] = {
    {"money with a leading zero", [](shell::Game& g) { g["Image2"].onClick = [&g] { g.s.cash = "0" + g.s.cash; }; },
     "cash is not a canonical whole number"},
    {"two scenes at once", [](shell::Game& g) { g["Image2"].onClick = [&g] { g["mapa"].show(); }; },
     "more than one scene is visible"},
    {"a fourth villain", [](shell::Game& g) { g["Image2"].onClick = [&g] { g.s[world::Var::villainsDone] = 4; }; },
     "villainsDone has the value 4"},
    {"the tramp hungry again",
     [](shell::Game& g) { g["Image2"].onClick = [&g] { g.s[world::Var::trampFed] = static_cast<std::int16_t>(1 - g.s[world::Var::trampFed]); }; },
     "trampFed went from 1 to 0"},
    {"the bottle thrown away",
     [](shell::Game& g) {
       g["Image2"].onClick = [&g] {
         if (g.owns("lahev")) g["lahev"].hide(), g["láhev"].show();
       };
     },
     "the kept item lahev was lost"},
    {"the beer bought twice",
     [](shell::Game& g) { then(g["pivo"], [](shell::Game& game) { game["pivo"].show(); }, g); },
     "pivo and PivoI are shown together"},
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
     "a tick of Timer1 changed the game's variables or the narration"},
    // A wrong price.
    {"the beer for 13 Kč",
     [](shell::Game& g) {
       then(g["pivo"], [](shell::Game& game) { game.addMoney(game.s[world::Var::waiterAlive] == 1 ? -1 : 0); }, g);
     },
     "a click on pivo changed the money by -13 Kč"},
    {"the shotgun for 1200 Kč",
     [](shell::Game& g) {
       g["Brokovnice"].onClick = [&g, buy = g["Brokovnice"].onClick] {
         bool had = g.owns("BrokovniceI");
         buy();
         if (!had && g.owns("BrokovniceI")) g.addMoney(10800);
       };
     },
     "the price table says -12000 Kč"},
    {"the gloves sold on credit",
     [](shell::Game& g) {
       g["rukavice"].onClick = [&g, buy = g["rukavice"].onClick] {
         if (g["ProdavačDEATH"].visible() || g.money() >= 5000) return buy();
         g["rukavice"].hide();
         g["rukaviceI"].show();
       };
     },
     "a click on rukavice handed over rukaviceI although it is not sold with"},
    {"the stabbed tramp paying on every search",
     [](shell::Game& g) {
       g["tulákubodán"].onClick = [&g] {
         g.addMoney(20);
         g.s[world::Var::trampCoins] = 0;
       };
     },
     "a click on tulákubodán changed the money by 20 Kč"},
    // An exit to the wrong scene, and a verdict at the gate that forgets
    // the camera.
    {"the map's way to the street leading into the pub",
     [](shell::Game& g) { then(g["uliceGO"], [](shell::Game& game) { game["ulice"].hide(), game["hospoda"].show(); }, g); },
     "a click on uliceGO in mapa led to hospoda; the ways between the scenes lead to ulice"},
    {"the camera forgotten at the gate",
     [](shell::Game& g) {
       g["pryč"].onClick = [&g, leave = g["pryč"].onClick] {
         std::int16_t filmed = g.s[world::Var::houseFilmed];
         g.s[world::Var::houseFilmed] = 0;
         leave();
         g.s[world::Var::houseFilmed] = filmed;
       };
     },
     "a click on pryč in vchod"},
    // An ending told as another.
    {"the doorbell's arrest told as the pub's",
     [](shell::Game& g) { then(g["Image15"], [](shell::Game& game) { game.over("arrest-pub"); }, g); },
     "a click on Image15 in vchod ended the game as arrest-pub; that way is arrest-doorbell"},
    // An item not used up.
    {"the absinth kept after the tramp drinks it",
     [](shell::Game& g) {
       thenDrop(g["tulák"], [](shell::Game& game, Control& item) { if (game.is(item, "absinthI")) game["absinthI"].show(); }, g);
     },
     "a drop of absinthI on tulák did not use up the item absinthI"},
    {"the bomb kept after the waiter takes it",
     [](shell::Game& g) {
       thenDrop(g["číšník"], [](shell::Game& game, Control& item) { if (game.is(item, "atomovkaI")) game["atomovkaI"].show(); },
                g);
     },
     "a drop of atomovkaI on číšník did not use up the item atomovkaI"},
    {"the key kept in the open hatch",
     [](shell::Game& g) {
       thenDrop(g["Poklop"], [](shell::Game& game, Control& item) { if (game.is(item, "klíč")) game["klíč"].show(); }, g);
     },
     "a drop of klíč on Poklop did not use up the item klíč"},
    // The timer: a small debt that does not end the game, the button early.
    {"a debt under 200 Kč not ending the game",
     [](shell::Game& g) {
       g["Timer1"].onTick = [&g, tick = g["Timer1"].onTick] {
         if (g.money() < 0 && g.money() > -200) return g["money"].setCaption(g.s.cash);
         tick();
       };
     },
     "did not end the game with the out-of-money box"},
    {"the bomb button shown after two villains",
     [](shell::Game& g) {
       g["Timer1"].onTick = [&g, tick = g["Timer1"].onTick] {
         tick();
         if (g.s[world::Var::villainsDone] == 2) g["Tlačítko"].show();
       };
     },
     "a tick of Timer1 showed Tlačítko with villainsDone = 2"},
    // The intro: its order of screens and its bonus.
    {"the intro skipping the villa",
     [](shell::Game& g) {
       g.intro["dál"].onClick = [&g, next = g.intro["dál"].onClick] {
         bool boss = g.intro["Picture2"].visible();
         next();
         if (boss) next();
       };
     },
     "a click on dál on the intro on slide 2 led to slide 4; the intro goes on to slide 3"},
    {"a bonus of 500000 Kč",
     [](shell::Game& g) {
       g.window.onLoad = [&g, load = g.window.onLoad] {
         load();
         if (g.bonusMoney == 1) g.addMoney(-4500000);
       };
     },
     "opened with 500700 Kč, not 5000700 Kč"},
    {"the bonus from the wrong window of the factory",
     [](shell::Game& g) { g.intro["Image1"].onClick = [&g] { g.intro["text"].setCaption(">FUCK OFF<"), g.bonusMoney = 1; }; },
     "a click on Image1 on the intro set bonusMoney to 1, not 0"},
    // A handler that takes too long.
    // What is shown: a person dead and alive, a thing on the floor and in the
    // inventory, a control shown or hidden by a handler that may not.
    {"the tramp up again after he is stabbed",
     [](shell::Game& g) { then(g["tulákubodán"], [](shell::Game& game) { game["tulák"].show(); }, g); },
     "a click on tulákubodán showed tulák; no handler may show it"},
    {"the stone left on the floor after it is taken",
     [](shell::Game& g) { then(g["kamen"], [](shell::Game& game) { game["kamen"].show(); }, g); },
     "kamen and Kámen are shown together"},
    {"the hatch locked again over the money",
     [](shell::Game& g) {
       thenDrop(g["Poklop"], [](shell::Game& game, Control& item) { if (game.is(item, "klíč")) game["Poklop"].show(); },
                g);
     },
     "Poklop and PenízeI are shown together"},
    {"the waiter stabbed with a beer",
     [](shell::Game& g) {
       thenDrop(g["číšník"], [](shell::Game& game, Control& item) { if (game.is(item, "PivoI")) game["číšníkubodán"].show(); },
                g);
     },
     "a drop of PivoI on číšník showed číšníkubodán; only a drop of lahev on číšník may show it"},
    {"the shop's camera cut under the seller's eyes",
     [](shell::Game& g) {
       thenDrop(g["kameros"], [](shell::Game& game, Control& item) { if (game.is(item, "kleštěI")) game["kameros"].hide(); },
                g);
     },
     "a drop of kleštěI on kameros hid kameros"},
    {"the tags read for 1.2 s",
     [](shell::Game& g) {
       then(g["Image2"], [](shell::Game&) { std::this_thread::sleep_for(std::chrono::milliseconds(1200)); }, g);
     },
     "a click on Image2 ran for 1.2"},
};

// Random input must catch each fault within this many events.
constexpr long kCatchWithin = 60000;

TEST(Fuzz, CatchesPlantedFaults) {
  for (const Planted& p : kPlanted) {
    fuzz::Result r = fuzz::Fuzzer(7, p.fault, &walkthroughs()).run(kCatchWithin);
    EXPECT_NE(r.failure.find(p.caught), std::string::npos) << p.what << ": " << r.failure;
    std::printf("  caught %-50s after %6ld events\n", p.what, r.events);
  }
}

TEST(FuzzDeathTest, WatchdogEndsAHandlerThatNeverReturns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto hang = [](shell::Game& g) {
    g["Image2"].onClick = [] {
      for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
  };
  EXPECT_EXIT(fuzz::Fuzzer(7, hang, &walkthroughs()).run(kCatchWithin), testing::ExitedWithCode(1),
              "FAILED: a handler of Image2 has run for 2.[0-9] s and does not return");
}

}  // namespace
