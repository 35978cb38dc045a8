// The villa (wall, yard, hall, hatch room, bedroom) and the secret room,
// played through clicks and drops with the scenes and items set up directly.
#include <string>
#include <vector>

#include "play.h"
#include "world/state.h"

namespace {

// A game standing in the given scene instead of the street.
struct At : test::Play {
  // Hides only the street and shows the named scene. Everything else stays as test::Play sets it,
  // so each test puts in place the items and variables it needs.
  explicit At(const char* scene) {
    // If the street stayed visible, scene() would report two names joined with "+", and every
    // check against a single scene name would fail.
    g["ulice"].hide();
    g[scene].show();
  }
  // Joins the names of all visible scenes from g.scenes() with "+", in the order g.scenes() lists
  // them, and returns "" when none is visible. A move that shows its target but forgets to hide
  // the old scene therefore reads as "A+B", not "B".
  std::string scene() const {
    std::string on;
    for (plat::Control* s : g.scenes())
      if (s->visible()) on += (on.empty() ? "" : "+") + s->name;
    return on;
  }
  // Ending scenes hide this control, so the tests read its visibility to tell an ending from an
  // ordinary move.
  bool inventoryShown() const { return g["inventář"].visible(); }
};

// --- The wall --------------------------------------------------------------

TEST(VillaWall, DarknessYieldsOnlyToAWorkingTorch) {
  // The black bar must block the climbing strip until a working torch is dropped on it. Matches, a
  // torch without batteries and the case must all leave it in place.
  At p("dům");
  // A black bar (black caption on black) that hides the climbing strip.
  const plat::Control& dark = p.g["tma"];
  EXPECT_TRUE(dark.opaque);
  EXPECT_EQ(dark.back, plat::colors::black);
  EXPECT_EQ(dark.fore, plat::colors::black);
  // pointOf finds no window pixel that reaches Image14 while the opaque bar lies over it, so the
  // strip cannot be clicked yet.
  EXPECT_FALSE(p.ui.pointOf(p.g.window, p.g["Image14"]));
  p.click("tma");
  EXPECT_EQ(p.narration(),
            "Za zdí vidíš...respektive nic nevidíš. Potřebuješ světlo, nevíš co je za zdí. Mohl by si třeba na "
            "něco spadnout...");
  p.g["zápalkyI"].show();
  p.g["baterka"].show();
  p.g["KufrI"].show();

  p.drop("zápalkyI", "tma");
  EXPECT_EQ(p.narration(), "Zápalky jsou trapný.. moc si s nima neposvítíš");
  // This marker narration shows that the next two drops leave the narration untouched rather than
  // repeating an old line.
  p.g.narrate("-");
  p.drop("baterka", "tma");  // no batteries yet
  p.drop("KufrI", "tma");
  EXPECT_EQ(p.narration(), "-");
  EXPECT_TRUE(p.g["tma"].visible());
  EXPECT_TRUE(p.g.owns("baterka"));
  EXPECT_TRUE(p.g.owns("zápalkyI"));

  // Only torchWorks differs from the failed drop above, so this variable alone decides whether the
  // torch clears the darkness.
  p.g.s[world::Var::torchWorks] = 1;
  p.drop("baterka", "tma");
  EXPECT_EQ(p.narration(), "Teď už tam můžeš vniknout bez problémů");
  // The bar is hidden and the torch leaves the inventory, which uncovers Image14 for the click
  // below.
  EXPECT_FALSE(p.g["tma"].visible());
  EXPECT_FALSE(p.g.owns("baterka"));

  // The same strip now climbs the wall.
  p.click("Image14");
  // scene() must return exactly "vchod", which proves the wall scene was hidden when the yard was
  // shown.
  EXPECT_EQ(p.scene(), "vchod");
  EXPECT_EQ(p.narration(), "Přelezl si zeď, stojíš před zamčenými dvěřmi");
}

// --- The yard --------------------------------------------------------------

TEST(VillaYard, DoorKeepsTheFirstOpeningsPrints) {
  // The first opening fixes doorPrints: 2 bare-handed, 1 with gloves. The leaving verdict below
  // treats only 2 as prints left behind.
  for (bool gloves : {false, true}) {
    SCOPED_TRACE(gloves ? "with gloves" : "bare-handed");
    At p("vchod");
    // While the door is shown it covers the doorway control, so "vejít" cannot be reached until
    // the door has been opened.
    EXPECT_FALSE(p.ui.pointOf(p.g.window, p.g["vejít"]));  // the door covers the doorway
    if (gloves) p.g["rukaviceI"].show();
    p.click("Dveře");
    EXPECT_EQ(p.narration(), "No, tak nejsou tak zamčený jak vypadali... můžeš vejít");
    EXPECT_EQ(p.g.s[world::Var::doorPrints], gloves ? 1 : 2);
    // Gloves bought later change nothing: the door is never shown again.
    p.g["rukaviceI"].show();
    EXPECT_FALSE(p.g["Dveře"].visible());
    p.click("vejít");
    EXPECT_EQ(p.scene(), "Uvnitř");
    // Entering the house does not record prints a second time.
    EXPECT_EQ(p.g.s[world::Var::doorPrints], gloves ? 1 : 2);
    EXPECT_EQ(p.narration(),
              "Vešel jsi dovnitř domu, je to tam docela luxus a nóbl. Všude jsou samý kytky, obrazy a zrcadla");
  }
}

// Even the full villa money and a held bottle do not prevent the arrest. On arrest the bottle is
// hidden along with the inventory.
TEST(VillaYard, DoorbellArrestsWhateverTheState) {
  At p("vchod");
  // This is the cash held after the hatch money has been packed, which is the richest state the
  // game reaches.
  p.g.s.cash = "10000700";
  p.g["lahev"].show();
  p.click("Image15");
  EXPECT_EQ(p.scene(), "policie");
  EXPECT_FALSE(p.inventoryShown());
  EXPECT_FALSE(p.g["lahev"].visible());
  EXPECT_EQ(p.narration(),
            "Tak tohle byla největší píčovina jakou jsi mohl udělat. Zatkli tě za neoprávněné vniknutí na "
            "pozemek. Seš fakt kretén");
}

// Each row sets the three variables and the cash, then clicks "pryč" from the yard and checks the
// scene and narration that follow.
TEST(VillaYard, LeavingTheYardGivesTheVerdict) {
  const std::string beach =
      "Podařilo se ti uprchnout i stim balíkem co jsi ukradl. Policie na nic nepřišla, mysleli si že to byla "
      "hromadná sebevražda. Ty ses odstěhoval do ciziny a pořídil si luxusní sídlo. Teď si žiješ jako král. "
      "(KLIKNI NA OBRÁZEK)";
  const std::string shots = "Sousedé zřejmě slyšeli výstřeli a zavolali policie. Byl jsi usvědčen.";
  const std::string camera = "Zřejmě tě v domě natočila nějaká skrytá kamera. Byl jsi dopaden";
  const std::string prints = "Bohužel jsi na místě činu zachoval své otisky";
  struct Case {
    int shotsHeard, houseFilmed, doorPrints;
    const char* cash;
    const char* scene;
    std::string narration;
  };
  // The rows fix the precedence: shots at 2 beat a filmed house, which beats prints at 2, which
  // beats any cash. Value 1 of shotsHeard or doorPrints never arrests. With no arrest, cash above
  // 5000000 reaches the beach; 5000000 or less returns to the wall.
  const Case cases[] = {
      {0, 0, 0, "700", "dům", "Jsi zase před zdí"},
      {0, 0, 1, "5000000", "dům", "Jsi zase před zdí"},  // exactly 5000000 is not enough
      {1, 0, 1, "5000001", "pláž", beach},               // a silenced shot is not heard
      {0, 0, 2, "10000700", "policie", prints},          // an arrest beats the money
      {0, 2, 0, "700", "policie", camera},
      {2, 0, 0, "700", "policie", shots},
      {0, 2, 2, "10000700", "policie", camera},  // camera beats fingerprints
      {2, 2, 2, "10000700", "policie", shots},   // shots beat everything
      {2, 0, 2, "700", "policie", shots},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shots " << c.shotsHeard << " filmed " << c.houseFilmed << " prints "
                                    << c.doorPrints << " cash " << c.cash);
    // Every case starts afresh in the yard with the bottle held, so leftover state from an earlier
    // row cannot affect it.
    At p("vchod");
    p.g["lahev"].show();
    p.g.s[world::Var::shotsHeard] = static_cast<std::int16_t>(c.shotsHeard);
    p.g.s[world::Var::houseFilmed] = static_cast<std::int16_t>(c.houseFilmed);
    p.g.s[world::Var::doorPrints] = static_cast<std::int16_t>(c.doorPrints);
    // Cash is a string of digits. The rows 5000000 and 5000001 pin the boundary by one unit.
    p.g.s.cash = c.cash;
    p.click("pryč");
    EXPECT_EQ(p.scene(), c.scene);
    EXPECT_EQ(p.narration(), c.narration);
    // Every scene but the wall "dům" is an ending, and it must hide the inventory and the bottle.
    // Going back to the wall keeps both shown.
    bool over = std::string(c.scene) != "dům";
    EXPECT_EQ(p.inventoryShown(), !over);
    EXPECT_EQ(p.g["lahev"].visible(), !over);
  }
}

// --- The hall and the hatch -----------------------------------------------

TEST(VillaHall, CameraFilmsOnlyTheWayIntoTheBedroom) {
  At p("Uvnitř");
  // Spotting the camera only narrates. The checks below show that it neither stops the filming nor
  // disarms the camera.
  p.click("skrytoš");
  EXPECT_EQ(p.narration(), "Všimnul sis kamery skryté v kytce. Je to štěstí, protože jinak by si měl asi smůlu");
  p.click("kpoklopu");
  EXPECT_EQ(p.scene(), "Poklopec");
  // Going to the hatch room and back leaves houseFilmed at 0, because only the way into the
  // bedroom is filmed.
  p.click("Image16");
  EXPECT_EQ(p.scene(), "Uvnitř");
  EXPECT_EQ(p.g.s[world::Var::houseFilmed], 0);

  p.click("doložnice");
  EXPECT_EQ(p.scene(), "Ložnice");
  EXPECT_EQ(p.narration(), "Vstoupil jsi k šéfikovi do ložnice...");
  // The value 2 is the one the leaving verdict treats as filmed, so a single walk into the bedroom
  // is enough for the camera arrest.
  EXPECT_EQ(p.g.s[world::Var::houseFilmed], 2);
  p.click("Image18");
  EXPECT_EQ(p.narration(), "Vrátil ses");

  // Cutting the camera afterwards does not undo the filming.
  p.g["kleštěI"].show();
  p.g["KufrI"].show();
  // A wrong item on the camera changes nothing, so the camera stays visible.
  p.drop("KufrI", "skrytoš");
  EXPECT_TRUE(p.g["skrytoš"].visible());
  p.drop("kleštěI", "skrytoš");
  EXPECT_EQ(p.narration(), "Zneškodnil si skrytou kameru");
  EXPECT_FALSE(p.g["skrytoš"].visible());
  // The pliers stay in the inventory after cutting, unlike the torch and the key, which are used
  // up.
  EXPECT_TRUE(p.g.owns("kleštěI"));
  p.click("doložnice");
  // Walking in again after the cut leaves the earlier 2 in place: cutting stops new filming but
  // never resets the variable.
  EXPECT_EQ(p.g.s[world::Var::houseFilmed], 2);
  p.click("Image18");
  p.click("leave");
  EXPECT_EQ(p.scene(), "vchod");
  EXPECT_EQ(p.narration(), "Vyšel jsi před dům");
}

TEST(VillaHall, CutCameraDoesNotFilm) {
  At p("Uvnitř");
  p.g["kleštěI"].show();
  p.drop("kleštěI", "skrytoš");
  // When the camera is cut before the first visit, the bedroom records nothing.
  p.click("doložnice");
  EXPECT_EQ(p.g.s[world::Var::houseFilmed], 0);
}

TEST(VillaHatch, CarpetKeyAndCase) {
  At p("Poklopec");
  // Starting at 5000700 means the 5000000 in the case brings the cash to exactly 10000700, the
  // value checked below.
  p.g.s.cash = "5000700";
  p.g["klíč"].show();
  p.g["KufrI"].show();
  // The carpet covers the hatch: the key does nothing there.
  p.drop("klíč", "Koberec");
  EXPECT_TRUE(p.g.owns("klíč"));
  // While the carpet lies over the hatch, pointOf finds no pixel of Poklop, so neither a click nor
  // a drop can reach it.
  EXPECT_FALSE(p.ui.pointOf(p.g.window, p.g["Poklop"]));

  p.click("Koberec");
  EXPECT_EQ(p.narration(), "Odsunul jsi koberec. Pod ním se skrývá zamčený, dřevěný poklop");
  p.click("Poklop");
  EXPECT_EQ(p.narration(), "Zamčeno");
  // Only the key opens the hatch; the case gets the same "locked" line as a plain click.
  p.drop("KufrI", "Poklop");
  EXPECT_EQ(p.narration(), "Zamčeno");
  p.drop("klíč", "Poklop");
  EXPECT_EQ(p.narration(), "Odemknul jsi poklop, uvnitř je obrovské množství peněz");
  // The key is used up and the hatch hidden, which uncovers the money.
  EXPECT_FALSE(p.g.owns("klíč"));
  EXPECT_FALSE(p.g["Poklop"].visible());

  p.click("PenízeI");
  EXPECT_EQ(p.narration(), "Je to sice docela trapný, ale takovej balík jen tak nepobereš");
  p.g["kleštěI"].show();
  // The pliers on the money do nothing, so the cash keeps its starting value.
  p.drop("kleštěI", "PenízeI");
  EXPECT_EQ(p.g.s.cash, "5000700");
  p.drop("KufrI", "PenízeI");
  EXPECT_EQ(p.narration(), "Naskládal jsi peníze do kufru, bylo tam neuvěřitelných 5.000.000 KČ !");
  EXPECT_EQ(p.g.s.cash, "10000700");
  EXPECT_EQ(p.g["money"].caption(), "10000700");
  // Packing the money both raises the cash and refills the case's tooltip, while the case stays
  // owned.
  EXPECT_EQ(p.g["KufrI"].tooltip(), "Naplněný kufr");
  EXPECT_TRUE(p.g.owns("KufrI"));
  // The empty opening reacts to nothing.
  p.clickAt(16 + 3050 / 15 + 90, 24 + 1320 / 15 + 100);
  EXPECT_EQ(p.g.s.cash, "10000700");
  EXPECT_EQ(p.narration(), "Naskládal jsi peníze do kufru, bylo tam neuvěřitelných 5.000.000 KČ !");
  // The way back from the hatch room has a narration of its own, different from the bedroom's
  // "Vrátil ses".
  p.click("Image16");
  EXPECT_EQ(p.narration(), "Vrátil ses zpět");
  EXPECT_EQ(p.scene(), "Uvnitř");
}

// --- The bedroom -----------------------------------------------------------

TEST(Bedroom, EachShotShowsItsBodyAndSetsItsLoudness) {
  struct Case {
    const char* target;
    const char* gun;
    const char* body;
    const char* narration;
    int shotsHeard;
    const char* sound;
  };
  // The silenced PistoleII sets shotsHeard to 1 and plays ShootTl.wav. Both other guns set 2 and
  // play Shoot.wav, whichever person they hit.
  const Case cases[] = {
      {"šéf", "pistoleI", "šéfGUN", "Napálil si ro přímo do voka. Byla to docela rána", 2, "Shoot.wav"},
      {"šéf", "PistoleII", "šéfGUN", "Pěkne si ho střelil přímo do oka. Ten tlumič tlumí slušně!", 1,
       "ShootTl.wav"},
      {"šéf", "BrokovniceI", "šéfSHOTGUN", "Prásk! Hlava se mu rozprskla po polštáři! To byla ale rána", 2,
       "Shoot.wav"},
      {"Žena", "pistoleI", "ženaGUN", "Střelils jí přímo mezi voči. Docela šlupa!", 2, "Shoot.wav"},
      {"Žena", "PistoleII", "ženaGUN", "Trefil ses přímo mezi voči! Tlumič tlumí", 1, "ShootTl.wav"},
      {"Žena", "BrokovniceI", "ženaSHOTGUN", "To byla ďaha! Hlava jí rupla jak meloun", 2, "Shoot.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gun) + " on " + c.target);
    At p("Ložnice");
    p.g[c.gun].show();
    // A single drop of the gun on the sleeper shows the matching body and leaves the gun owned.
    p.drop(c.gun, c.target);
    EXPECT_TRUE(p.g[c.body].visible());
    EXPECT_EQ(p.narration(), c.narration);
    EXPECT_EQ(p.g.s[world::Var::shotsHeard], c.shotsHeard);
    // Each shot plays exactly one sound.
    EXPECT_EQ(p.sounds, std::vector<std::string>{c.sound});
    EXPECT_TRUE(p.g.owns(c.gun));
    // The body now takes the clicks and drops of the person; only the
    // shotgunned boss leaves the lowest pixel row of the sleeper uncovered.
    auto uncovered = p.ui.pointOf(p.g.window, p.g[c.target]);
    if (std::string(c.body) == "šéfSHOTGUN") {
      ASSERT_TRUE(uncovered);
      // The expected y is derived from twip values divided by 15, less one, so it is a single
      // pixel row at that edge.
      EXPECT_EQ(uncovered->second, 24 + (1080 + 2295) / 15 - 1);
    } else {
      EXPECT_EQ(uncovered, std::nullopt);
    }
  }
}

// shotsHeard is overwritten by each shot, not kept at its highest value. Loud then silenced gives
// 1, silenced then loud gives 2.
TEST(Bedroom, LastShotDecidesTheLoudness) {
  At p("Ložnice");
  p.g["BrokovniceI"].show();
  p.g["PistoleII"].show();
  p.drop("BrokovniceI", "šéf");
  p.drop("PistoleII", "Žena");
  EXPECT_EQ(p.g.s[world::Var::shotsHeard], 1);

  At q("Ložnice");
  q.g["PistoleII"].show();
  q.drop("PistoleII", "šéf");
  // After this line only pistoleI is shown for the second drop.
  q.g["PistoleII"].hide();
  q.g["pistoleI"].show();
  q.drop("pistoleI", "Žena");
  EXPECT_EQ(q.g.s[world::Var::shotsHeard], 2);
}

TEST(Bedroom, BottleOnlyWarnsAndOtherItemsDoNothing) {
  At p("Ložnice");
  p.g["lahev"].show();
  p.g["klíč"].show();
  p.drop("lahev", "šéf");
  EXPECT_EQ(p.narration(), "To ne, to bys ho vzbudil");
  p.drop("lahev", "Žena");
  EXPECT_EQ(p.narration(), "To ne, to bys jí vzbudil");
  // Key drops on either sleeper leave the last bottle warning as the narration, so they have no
  // effect.
  p.drop("klíč", "šéf");
  p.drop("klíč", "Žena");
  EXPECT_EQ(p.narration(), "To ne, to bys jí vzbudil");
  EXPECT_EQ(p.g.s[world::Var::shotsHeard], 0);
  EXPECT_TRUE(p.sounds.empty());
  // Clicking the sleeping boss and Image17 give their own lines without waking anyone.
  p.click("šéf");
  EXPECT_EQ(p.narration(), "Spokojeně zařezává.");
  p.click("Image17");
  EXPECT_EQ(p.narration(), "Šéfovi brejličky");
}

// Both bodies answer clicks, drops on a body do nothing, and the boss's body hands out a key on
// any click while none is owned.
TEST(Bedroom, BodiesAnswerAndTheBossHandsOutAKeyWheneverNoneIsHeld) {
  for (const char* gun : {"PistoleII", "BrokovniceI"}) {
    SCOPED_TRACE(gun);
    bool shotgun = std::string(gun) == "BrokovniceI";
    At p("Ložnice");
    p.g[gun].show();
    p.drop(gun, "šéf");
    // The same gun is dropped on both sleepers, so both of its bodies are shown.
    p.drop(gun, "Žena");
    p.click(shotgun ? "ženaSHOTGUN" : "ženaGUN");
    EXPECT_EQ(p.narration(), "Je mrtvá, co bys chtěl víc!");
    p.g["lahev"].show();
    p.drop("lahev", shotgun ? "šéfSHOTGUN" : "šéfGUN");  // drops on a body do nothing
    EXPECT_EQ(p.narration(), "Je mrtvá, co bys chtěl víc!");

    p.click(shotgun ? "šéfSHOTGUN" : "šéfGUN");
    // The key line differs between the shotgun body and the pistol body.
    EXPECT_EQ(p.narration(), shotgun ? "Našel jsi u něj klíček" : "Našel jsi u něj podivnej klíček");
    EXPECT_TRUE(p.g.owns("klíč"));
    p.click(shotgun ? "šéfSHOTGUN" : "šéfGUN");
    EXPECT_EQ(p.narration(), "Už u sebe nic nemá");
    // Once the key is no longer owned, the next click on the body hands out another one.
    p.g["klíč"].hide();  // used on the hatch
    p.click(shotgun ? "šéfSHOTGUN" : "šéfGUN");
    EXPECT_TRUE(p.g.owns("klíč"));
  }
}

// --- The secret room -------------------------------------------------------

TEST(SecretRoom, ThreeVillainsInAnyOrderThenTheButton) {
  // Four items are shown up front; each villain accepts only one of them.
  At p("tajnámístnost");
  for (const char* item : {"BrokovniceI", "whiskeyI", "zápalkyI", "pistoleI"}) p.g[item].show();

  // Wrong items do nothing; the pistol is not enough for Vendrik.
  p.g.narrate("-");
  p.drop("whiskeyI", "Vendrik");
  p.drop("whiskeyI", "Ferlok");
  p.drop("zápalkyI", "Tarnek");
  p.drop("zápalkyI", "Vendrik");
  p.drop("BrokovniceI", "Tarnek");
  p.drop("BrokovniceI", "Ferlok");
  EXPECT_EQ(p.narration(), "-");
  p.drop("pistoleI", "Vendrik");
  EXPECT_EQ(p.narration(), "To na něj nestačí!");
  // The pistol on Vendrik only narrates: no villain is counted and no shot sound plays.
  EXPECT_EQ(p.g.s[world::Var::villainsDone], 0);
  EXPECT_TRUE(p.sounds.empty());

  p.drop("zápalkyI", "Ferlok");
  EXPECT_EQ(p.narration(), "Ah, zapálil jsi mu doutníčka, teď už je spokojenej");
  EXPECT_FALSE(p.g.owns("zápalkyI"));
  p.click("ferlokI");
  EXPECT_EQ(p.narration(), "Se zapálenym havanem vypadá šťastně");

  // Out to the pub and back keeps everything.
  p.click("Image19");
  EXPECT_EQ(p.scene(), "HospodaIN");
  EXPECT_EQ(p.narration(), "Vrátil ses zpátky do lokálu");
  // Switching back by hand skips the pub's own way in, so only the room's saved state is under
  // test.
  p.g["HospodaIN"].hide();
  p.g["tajnámístnost"].show();

  p.drop("whiskeyI", "Tarnek");
  EXPECT_EQ(p.narration(), "To bylo to pravý!");
  EXPECT_FALSE(p.g.owns("whiskeyI"));
  p.click("PoklopSPECIAL");
  EXPECT_EQ(p.narration(), "Podivný poklop - cosi podivného skrývá");
  EXPECT_FALSE(p.g["Tlačítko"].visible());

  // Resetting shotsHeard shows that, unlike in the bedroom, the shotgun here leaves the variable
  // untouched, even with the tick after the drop.
  p.g.s[world::Var::shotsHeard] = 0;
  p.drop("BrokovniceI", "Vendrik");  // the drop ticks once afterwards
  EXPECT_EQ(p.narration(), "Pěkně si toho parchanta vodrovnal! To mu patří!");
  EXPECT_EQ(p.sounds, std::vector<std::string>{"Shoot.wav"});
  EXPECT_TRUE(p.g.owns("BrokovniceI"));
  EXPECT_EQ(p.g.s[world::Var::shotsHeard], 0);
  // With all three villains served, villainsDone reaches 3. Each villain control is then swapped
  // for its "I" counterpart, and the button takes the place of the hatch.
  EXPECT_EQ(p.g.s[world::Var::villainsDone], 3);
  for (const char* done : {"Vendrik", "Tarnek", "Ferlok"}) EXPECT_FALSE(p.g[done].visible()) << done;
  for (const char* done : {"vendrikI", "tarnekI", "ferlokI"}) EXPECT_TRUE(p.g[done].visible()) << done;
  EXPECT_FALSE(p.g["PoklopSPECIAL"].visible());
  EXPECT_TRUE(p.g["Tlačítko"].visible());

  // The bottle is shown so the check after the button can prove that the ending hides inventory
  // items too.
  p.g["lahev"].show();
  p.click("Tlačítko");
  // The button ends the game in the "výbuch" scene and hides the inventory.
  EXPECT_EQ(p.scene(), "výbuch");
  EXPECT_FALSE(p.inventoryShown());
  EXPECT_FALSE(p.g["lahev"].visible());
  EXPECT_EQ(p.narration(),
            "Vyhodil jsi do povětří Washington, Amerika zaútočila na Rusko a do sporu se přidaly i ostatní státy. "
            "Strhla se 3. světová -atomová- válka. Jen málo lidí přežilo - v krytech. Celý svět zamořený... "
            "(pokračování ve hře Fallout). KLIKNI NA OBRÁZEK");
}

}  // namespace
