// The shop front, the shop, the army shop and the alley, played through the
// mouse: exact money at the price boundaries, the army shop's licence table,
// the seller, the camera and the fatal drops.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "play.h"
#include "world/state.h"

namespace {

// Puts the player straight into a scene, as if he had walked there.
void goTo(test::Play& p, std::string_view scene) {
  // Hides every scene first and only then shows the target, so the target is left as the only
  // visible scene; without the loop the starting street would stay shown under it and clicks could
  // land on its controls.
  for (plat::Control* s : p.g.scenes()) s->hide();
  p.g[scene].show();
}

// Hands the player items by showing them, skipping the buying or picking up that would normally
// put them in the inventory.
void give(test::Play& p, std::initializer_list<const char*> items) {
  for (const char* item : items) p.g[item].show();
}

// True only when no scene is visible and both the inventory and the bottle are hidden, which is
// what a fatal drop leaves behind before the close label is clicked.
bool gameOverWithoutScreen(test::Play& p) {
  for (plat::Control* s : p.g.scenes())
    if (s->visible()) return false;
  return !p.g["inventář"].visible() && !p.g["lahev"].visible();
}

// ---- shop interior ---------------------------------------------------------

TEST(Shop, GoodsAreSoldOnlyForAtLeastTheirPrice) {
  // One click on a shop sprite at a given cash; a cashAfter equal to cash marks a refusal, which
  // is how the loop below tells a sale from a refusal.
  struct Case {
    const char* sprite;
    const char* item;
    const char* cash;
    const char* narration;
    const char* cashAfter;  // unchanged when refused
  } cases[] = {
      {"kleště", "kleštěI", "700", "Koupil sis pěkné štípačky", "200"},
      {"kleště", "kleštěI", "500", "Koupil sis pěkné štípačky", "0"},
      {"kleště", "kleštěI", "499", "Na kleštičky nemáš prachy, vole!", "499"},
      {"rukavice", "rukaviceI", "700", "Nemáš tolik peněz", "700"},
      {"rukavice", "rukaviceI", "4999", "Nemáš tolik peněz", "4999"},
      {"rukavice", "rukaviceI", "5000", "Koupil sis speciální rukavice", "0"},
      {"rukavice", "rukaviceI", "8000", "Koupil sis speciální rukavice", "3000"},
      {"kufr", "KufrI", "700", "Na ten kufr nemáš peníze", "700"},
      {"kufr", "KufrI", "12999", "Na ten kufr nemáš peníze", "12999"},
      {"kufr", "KufrI", "13000", "Koupil sis super kufřík", "0"},
      {"kufr", "KufrI", "20000", "Koupil sis super kufřík", "7000"},
  };
  // Each case starts from a fresh game, so a purchase or a hidden sprite from one case never leaks
  // into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " with " + c.cash);
    test::Play p;
    goTo(p, "obchodIN");
    p.g.s.cash = c.cash;
    p.click(c.sprite);
    // Worked example: the pliers at "500" end at "0", which differs from "500", so they count as
    // sold; at "499" the cash stays "499", so the item must stay hidden and the sprite shown. The
    // rows put the prices at 500, 5000 and 13000.
    const bool sold = std::string(c.cashAfter) != c.cash;
    EXPECT_EQ(p.narration(), c.narration);
    EXPECT_EQ(p.g.s.cash, c.cashAfter);
    EXPECT_EQ(p.g[c.item].visible(), sold);
    EXPECT_EQ(p.g[c.sprite].visible(), !sold);
    EXPECT_FALSE(p.ui.ended());
  }
}

// Trace: the street bottle gives the player lahev, the pliers cost 500 and leave 700 - 500 = 200,
// and the bottle dropped on the seller kills him; cash is then forced to "0" to show the remaining
// goods cost nothing.
TEST(Shop, AfterTheDeathTheGoodsAreFreeAndTheBodyOnlyLies) {
  test::Play p;
  p.click("láhev");  // the bottle off the street
  goTo(p, "obchodIN");
  p.click("kleště");  // bought while he lives: 200 Kč left
  p.drop("lahev", "prodavač");
  p.g.s.cash = "0";
  struct Good {
    const char* sprite;
    const char* item;
    const char* taken;
  } goods[] = {
      {"rukavice", "rukaviceI", "Vzal sis speciální rukavice (o otisky je postaráno, heh)"},
      {"kufr", "KufrI", "Vzal sis skvělej kufřík"},
  };
  for (const Good& good : goods) {
    p.click(good.sprite);
    EXPECT_EQ(p.narration(), good.taken);
    EXPECT_TRUE(p.g[good.item].visible());
    EXPECT_FALSE(p.g[good.sprite].visible());
  }
  EXPECT_EQ(p.g.s.cash, "0");
  EXPECT_FALSE(p.ui.ended());

  // The body has no tooltip, a click always gives the same line, and further drops on it play no
  // sound and leave both narration and cash as they were.
  EXPECT_EQ(p.g["ProdavačDEATH"].tooltip(), "");
  p.click("ProdavačDEATH");
  EXPECT_EQ(p.narration(), "Jen tam tak leží..mrtev");
  // Sounds from the kill are cleared so the check below sees only what the drops on the body
  // produce.
  p.sounds.clear();
  p.drop("lahev", "ProdavačDEATH");
  p.drop("kleštěI", "ProdavačDEATH");
  EXPECT_EQ(p.narration(), "Jen tam tak leží..mrtev");
  EXPECT_TRUE(p.sounds.empty());
  EXPECT_EQ(p.g.s.cash, "0");
}

TEST(Shop, OnlyTheBottleKillsAndOnlyThePliersReachTheCamera) {
  test::Play p;
  give(p, {"KufrI", "Kámen", "PivoI", "kleštěI"});
  goTo(p, "obchodIN");
  // The marker "-" reveals any handler that speaks: if a drop below narrated anything, the
  // narration would no longer be "-".
  p.g.narrate("-");
  for (const char* item : {"KufrI", "Kámen", "PivoI"}) {
    p.drop(item, "prodavač");
    p.drop(item, "kameros");
  }
  // The pliers on the living seller do nothing either; the camera variable stays 1, meaning it
  // still films.
  p.drop("kleštěI", "prodavač");
  EXPECT_EQ(p.narration(), "-");
  EXPECT_TRUE(p.g["prodavač"].visible());
  EXPECT_EQ(p.g.s[world::Var::shopCamera], 1);
  EXPECT_TRUE(p.sounds.empty());

  // With the seller at his post, the pliers on the camera only draw his warning and shopCamera
  // stays 1.
  p.drop("kleštěI", "kameros");
  EXPECT_EQ(p.narration(), "PRODAVAČ: Vypadni vod tý kamery! / Chtělo by ho to nějak odlákat");
  EXPECT_EQ(p.g.s[world::Var::shopCamera], 1);
  p.click("kameros");
  EXPECT_EQ(p.narration(), "Kamera je plně funkčí a natáčí každy tvůj pohyb");
}

// Leaving the shop: free unless the seller lies dead and the camera still
// films. The camera can only be cut while he stares at the broken window.
TEST(Shop, LeavingAfterAKillDependsOnTheCamera) {
  // The outcome table: an arrest happens only when the seller is killed and the camera was not
  // cut. The row with a smash and a cut but no kill shows the camera can be cut while he stares at
  // the window.
  struct Case {
    bool kill, smash, cutCamera;
    bool arrested;
  } cases[] = {
      {false, false, false, false},
      {false, true, true, false},
      {true, false, false, true},
      {true, true, false, true},
      {true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kill " << c.kill << " smash " << c.smash << " cut " << c.cutCamera);
    test::Play p;
    give(p, {"lahev", "Kámen", "kleštěI"});
    goTo(p, "Obchod");
    if (c.smash) p.drop("Kámen", "výloha");
    goTo(p, "obchodIN");
    if (c.cutCamera) p.drop("kleštěI", "kameros");
    // After a smash the living seller is the ProdavačLOOK control, so the bottle has to go on it
    // instead of prodavač.
    if (c.kill) p.drop("lahev", c.smash ? "ProdavačLOOK" : "prodavač");
    // Clicking Image6 leaves obchodIN; the checks below show whether the player comes out in front
    // of the shop or at the police.
    p.click("Image6");
    EXPECT_EQ(p.g.s[world::Var::shopCamera], c.cutCamera ? 0 : 1);
    EXPECT_EQ(p.g["policie"].visible(), c.arrested);
    EXPECT_EQ(p.g["Obchod"].visible(), !c.arrested);
    EXPECT_FALSE(p.g["obchodIN"].visible());
    EXPECT_EQ(p.g["inventář"].visible(), !c.arrested);
    EXPECT_EQ(p.g["lahev"].visible(), !c.arrested);
    EXPECT_EQ(p.narration(), c.arrested ? "Bohužel kamera nahrála tvůj brutální čin a byl jsi dopaden"
                                        : "Vyšel jsi před obchod");
  }
}

// ---- shop front --------------------------------------------------------------

TEST(ShopFront, TheStoneBreaksTheWindowOnce) {
  // Neither the bottle nor the pliers affect the window: no narration and no sound.
  test::Play p;
  give(p, {"Kámen", "lahev", "kleštěI"});
  goTo(p, "Obchod");
  p.g.narrate("-");
  p.drop("lahev", "výloha");
  p.drop("kleštěI", "výloha");
  EXPECT_EQ(p.narration(), "-");
  EXPECT_TRUE(p.sounds.empty());

  // The stone plays one glass sound, shows the hole as sklo1 and sklo2, swaps the seller for
  // ProdavačLOOK and uses the stone up.
  p.drop("Kámen", "výloha");
  EXPECT_EQ(p.sounds, std::vector<std::string>{"sklo.wav"});
  EXPECT_EQ(p.narration(), "Udělal jsi do výlohy menší díru");
  EXPECT_TRUE(p.g["sklo1"].visible());
  EXPECT_TRUE(p.g["sklo2"].visible());
  EXPECT_TRUE(p.g["ProdavačLOOK"].visible());
  EXPECT_FALSE(p.g["prodavač"].visible());
  EXPECT_FALSE(p.g["Kámen"].visible());

  // Should a stone ever be thrown again, the glass sounds and nothing else
  // changes. It lands beside the hole, which swallows what falls on it.
  p.g["Kámen"].show();
  p.g.narrate("-");
  p.sounds.clear();
  p.drop("Kámen", "výloha");
  EXPECT_EQ(p.sounds, std::vector<std::string>{"sklo.wav"});
  EXPECT_EQ(p.narration(), "-");
  EXPECT_TRUE(p.g["Kámen"].visible());
}

// ---- army shop -------------------------------------------------------------

// Guns test the money first and the licence last; the bomb the other way
// round. The later refusal is the one that stays.
TEST(ArmyShop, LicenceAndMoneyTable) {
  // Same as the shop table, plus whether the licence item is carried.
  struct Case {
    const char* sprite;
    const char* item;
    bool licence;
    const char* cash;
    const char* narration;
    const char* cashAfter;  // unchanged when refused
  } cases[] = {
      {"pistole", "pistoleI", true, "6000", "Koupil sis bouchačku", "0"},
      {"pistole", "pistoleI", true, "10000", "Koupil sis bouchačku", "4000"},
      {"pistole", "pistoleI", true, "5999", "Nemáš prachy", "5999"},
      {"pistole", "pistoleI", false, "6000", "Nemáš zbrojní pas", "6000"},
      {"pistole", "pistoleI", false, "5999", "Nemáš zbrojní pas", "5999"},
      {"Brokovnice", "BrokovniceI", true, "12000", "Koupil sis brokovnici", "0"},
      {"Brokovnice", "BrokovniceI", true, "20000", "Koupil sis brokovnici", "8000"},
      {"Brokovnice", "BrokovniceI", true, "11999", "Nemáš prachy", "11999"},
      {"Brokovnice", "BrokovniceI", false, "12000", "Nemáš zbrojní pas", "12000"},
      {"Brokovnice", "BrokovniceI", false, "11999", "Nemáš zbrojní pas", "11999"},
      {"atomovka", "atomovkaI", true, "500000", "Koupil sis chlapečka! HAHA, to bude masakr", "0"},
      {"atomovka", "atomovkaI", true, "499999", "Nemáš prachy", "499999"},
      {"atomovka", "atomovkaI", false, "500000", "Nemáš zbrojní pas", "500000"},
      {"atomovka", "atomovkaI", false, "499999", "Nemáš prachy", "499999"},
  };
  // Prices are 6000, 12000 and 500000. A pistol without a licence at 5999 narrates the licence
  // refusal, because the licence is checked last; the bomb without a licence at 499999 narrates
  // the money refusal, because for the bomb money is checked last.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + (c.licence ? " with licence, " : " without licence, ") + c.cash);
    test::Play p;
    goTo(p, "Armyshop");
    // The licence counts as carried when the pas item is visible.
    if (c.licence) give(p, {"pas"});
    p.g.s.cash = c.cash;
    p.click(c.sprite);
    const bool sold = std::string(c.cashAfter) != c.cash;
    EXPECT_EQ(p.narration(), c.narration);
    EXPECT_EQ(p.g.s.cash, c.cashAfter);
    EXPECT_EQ(p.g[c.item].visible(), sold);
    EXPECT_EQ(p.g[c.sprite].visible(), !sold);
  }
}

// Play(true) takes the intro bonus; after the 500000 bomb, 4500700 is left, so the bonus game
// starts with 5000700.
TEST(ArmyShop, TheBombFromTheIntroBonus) {
  test::Play p(true);
  goTo(p, "Armyshop");
  give(p, {"pas"});
  p.click("atomovka");
  EXPECT_EQ(p.narration(), "Koupil sis chlapečka! HAHA, to bude masakr");
  EXPECT_EQ(p.g.s.cash, "4500700");
  EXPECT_TRUE(p.g["atomovkaI"].visible());
}

// A weapon (the silenced pistol too) or the stone pulled on the seller: he
// shoots first, and no scene is left, only the narration and the close label.
TEST(ArmyShop, ThreateningTheSellerIsFatal) {
  // Each weapon is tried in a fresh game, dropped on Image11 in the army shop.
  for (const char* weapon : {"lahev", "pistoleI", "BrokovniceI", "Kámen", "PistoleII"}) {
    SCOPED_TRACE(weapon);
    test::Play p;
    give(p, {weapon});
    goTo(p, "Armyshop");
    p.drop(weapon, "Image11");
    EXPECT_TRUE(gameOverWithoutScreen(p));
    EXPECT_EQ(p.narration(),
              "Vycítil tvojí agresivitu a než si stihnul cokoliv udělat, vytáhnul z podpultu čtyřiačtyřicítku a "
              "udělal ti do hlavy další otvor");
    // Every weapon other than lahev must still be shown after the drop; the bottle is left out of
    // this check.
    if (std::string(weapon) != "lahev") {
      EXPECT_TRUE(p.g[weapon].visible());  // not taken, only out of reach
    }
    // The game does not end on its own: help only opens one box, and it ends only once Label1 is
    // clicked.
    EXPECT_FALSE(p.ui.ended());
    p.click("help");
    EXPECT_EQ(p.boxes.size(), 1u);
    p.click("Label1");
    EXPECT_TRUE(p.ui.ended());
  }
}

// Items that match no rule, dropped on Image11 or on kamen, say nothing; only the key gets a line
// on each, the scene stays and cash remains "700".
TEST(ArmyShop, HarmlessDropsOnTheSellerAndTheStone) {
  test::Play p;
  give(p, {"atomovkaI", "KufrI", "kleštěI", "klíč", "PivoI"});
  goTo(p, "Armyshop");
  p.g.narrate("-");
  for (const char* item : {"atomovkaI", "KufrI", "kleštěI", "PivoI"}) {
    p.drop(item, "Image11");
    p.drop(item, "kamen");
  }
  EXPECT_EQ(p.narration(), "-");
  EXPECT_TRUE(p.g["Armyshop"].visible());

  p.drop("klíč", "Image11");
  EXPECT_EQ(p.narration(), "Baby, your little key won't fit my lock");
  p.drop("klíč", "kamen");
  EXPECT_EQ(p.narration().rfind("Klíč na kámen! To je teda masakr!", 0), 0u);
  EXPECT_TRUE(p.g["Armyshop"].visible());
  EXPECT_TRUE(p.g["kamen"].visible());
  EXPECT_EQ(p.g.s.cash, "700");
}

// ---- alley -----------------------------------------------------------------

TEST(Alley, TheKeyUncoversThePaintings) {
  // Integer division gives the points (462, 330), (42, 304) and (602, 144).
  test::Play p;
  give(p, {"klíč", "Kámen"});
  goTo(p, "ulička");
  const std::pair<int, int> paintings[] = {{16 + 6700 / 15, 24 + 4600 / 15},   // icp
                                            {16 + 400 / 15, 24 + 4200 / 15},    // vesmír
                                            {16 + 8800 / 15, 24 + 1800 / 15}};  // surmaj
  // Before the key is used, each of these points hits ulička itself, so the paintings cannot be
  // clicked yet.
  for (auto [x, y] : paintings) EXPECT_EQ(p.ui.hitTest(p.g.window, x, y)->name, "ulička");

  p.g.narrate("-");
  // The stone on Image7 is ignored: the narration stays "-".
  p.drop("Kámen", "Image7");
  EXPECT_EQ(p.narration(), "-");
  // The key on Image7 gives the same line each time and is not used up.
  for (int round = 0; round < 2; ++round) {  // a second time only repeats
    p.drop("klíč", "Image7");
    EXPECT_EQ(p.narration(), "Tahle kunda je nakreslená, zkus vodemknout nějakou pravou...vole!");
  }
  EXPECT_TRUE(p.g["klíč"].visible());

  struct Painting {
    const char* name;
    const char* starts;
  } texts[] = {
      {"icp", "INSANE CLOWN POSSE - "},
      {"vesmír", "Tyhle čáry sem napsali oni! Mimozemšťany!"},
      {"surmaj", "CHCÍPNI KURVO SURMAJSKÁ...... HA HA HA HA...."},
  };
  // After the key, the same points hit the named paintings; rfind with position 0 checks only that
  // the narration starts with the expected text.
  for (size_t i = 0; i < 3; ++i) {
    auto [x, y] = paintings[i];
    EXPECT_EQ(p.ui.hitTest(p.g.window, x, y)->name, texts[i].name);
    p.clickAt(x, y);
    EXPECT_EQ(p.narration().rfind(texts[i].starts, 0), 0u) << p.narration();
  }
  // Clicking the icp control by name gives its full text, not just the start.
  p.click("icp");
  EXPECT_EQ(p.narration(),
            "INSANE CLOWN POSSE - www.juggalo-klub.example.cz, viva la juggalos, 6th joker´s card, Shangri-La");
}

// None of these four items, dropped on typ, makes a sound or narration, and both the fellow and
// the alley stay shown.
TEST(Alley, OnlyTheBottleAndTheStoneReachTheFellow) {
  test::Play p;
  give(p, {"klíč", "kleštěI", "pistoleI", "PivoI"});
  goTo(p, "ulička");
  p.g.narrate("-");
  for (const char* item : {"klíč", "kleštěI", "pistoleI", "PivoI"}) p.drop(item, "typ");
  EXPECT_EQ(p.narration(), "-");
  EXPECT_TRUE(p.g["typ"].visible());
  EXPECT_TRUE(p.g["ulička"].visible());
  EXPECT_TRUE(p.sounds.empty());
}

}  // namespace
