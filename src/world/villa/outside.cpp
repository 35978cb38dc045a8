// The villa from outside: the wall `dům`, whose dark top only a working torch
// lights, and the yard `vchod` with the door, the doorbell and the way out.
// Leaving the yard through `pryč` is where the visit is judged: arrest,
// escape to the beach, or back in front of the wall.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "shell/setup.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first. The dark label `tma` covers exactly the climbing strip
// `Image14` until the torch has lit it.
constexpr shell::Row kWall[] = {
    {"tma", Kind::Label, 0, 240, 9855, 855, true, N_("Tma"), Cursor::Look, ""},
    {"Image14", Kind::Image, 0, 240, 9855, 855, true, N_("Přelézt zeď"), Cursor::Walk, ""},
    {"Image13", Kind::Image, 0, 6600, 9855, 495, true, N_("Odejít"), Cursor::Walk, ""},
    {"Image12", Kind::Image, 4440, 4800, 1095, 735, true, N_("tag"), Cursor::Look, ""},
};

// Topmost first. The door sprite is a panel and lies over the doorway `vejít`.
constexpr shell::Row kYard[] = {
    {"Dveře", Kind::Panel, 2585, 590, 3825, 6105, true, N_("Zamčené Dveře"), Cursor::Take, "dvere.gif"},
    {"pryč", Kind::Image, 0, 6720, 9855, 495, true, N_("Jít pryč"), Cursor::Walk, ""},
    {"Image15", Kind::Image, 6960, 2280, 615, 255, true, N_("Zazvoň na zvonek"), Cursor::Take, ""},
    {"vejít", Kind::Image, 2640, 600, 3735, 6015, true, "", Cursor::Walk, ""},
};

}  // namespace

void setUpVillaOutside(shell::Game& g) {
  shell::build(g["dům"], kWall);
  shell::build(g["vchod"], kYard);

  // A black bar with a black caption: it reads as plain darkness.
  plat::Control& dark = g["tma"];
  dark.opaque = true;
  dark.back = plat::colors::black;
  dark.fore = plat::colors::black;
  dark.setCaption("Label3");

  // The wall.
  g["Image13"].onClick = [&g] {
    g["dům"].hide();
    g["mapa"].show();
    g.narrate("Vyber si kam chceš jít");
  };
  g["Image12"].onClick = [&g] { g.narrate("sprejer.hnusak@example.cz"); };
  dark.onClick = [&g] {
    g.narrate("Za zdí vidíš...respektive nic nevidíš. Potřebuješ světlo, nevíš co je za zdí. Mohl by si třeba na "
              "něco spadnout...");
  };
  dark.onDrop = [&g](plat::Control& item) {
    if (g.is(item, "zápalkyI")) g.narrate("Zápalky jsou trapný.. moc si s nima neposvítíš");
    if (g.is(item, "baterka") && g.s.torchWorks == 1) g["tma"].hide();
    if (g.is(item, "baterka") && g.s.torchWorks == 1) g.narrate("Teď už tam můžeš vniknout bez problémů");
    if (g.is(item, "baterka") && g.s.torchWorks == 1) g["baterka"].hide();
  };
  g["Image14"].onClick = [&g] {
    g["vchod"].show();
    g["dům"].hide();
    g.narrate("Přelezl si zeď, stojíš před zamčenými dvěřmi");
  };

  // The yard.
  g["Dveře"].onClick = [&g] {
    g["Dveře"].hide();
    if (!g.owns("rukaviceI")) g.s.doorPrints = 2;
    if (g.owns("rukaviceI")) g.s.doorPrints = 1;
    g.narrate("No, tak nejsou tak zamčený jak vypadali... můžeš vejít");
  };
  g["vejít"].onClick = [&g] {
    g["vchod"].hide();
    g["Uvnitř"].show();
    g.narrate("Vešel jsi dovnitř domu, je to tam docela luxus a nóbl. Všude jsou samý kytky, obrazy a zrcadla");
  };
  g["Image15"].onClick = [&g] {
    g["vchod"].hide();
    g["policie"].show();
    g.hideInventory();
    g.narrate("Tak tohle byla největší píčovina jakou jsi mohl udělat. Zatkli tě za neoprávněné vniknutí na "
              "pozemek. Seš fakt kretén");
  };

  // Leaving the yard judges the whole visit; each later arrest reason
  // overrides what the steps before it showed, so the shots decide first,
  // then the camera, then the fingerprints, and only then the money.
  g["pryč"].onClick = [&g] {
    g["vchod"].hide();
    g["dům"].show();
    g.narrate("Jsi zase před zdí");
    if (g.money() > 5000000) g["dům"].hide();
    if (g.money() > 5000000) g["pláž"].show();
    if (g.money() > 5000000) g.hideInventory();
    if (g.money() > 5000000)
      g.narrate("Podařilo se ti uprchnout i stim balíkem co jsi ukradl. Policie na nic nepřišla, mysleli si že to "
                "byla hromadná sebevražda. Ty ses odstěhoval do ciziny a pořídil si luxusní sídlo. Teď si žiješ "
                "jako král. (KLIKNI NA OBRÁZEK)");
    if (g.s.doorPrints == 2) g["dům"].hide();
    if (g.s.doorPrints == 2) g["pláž"].hide();
    if (g.s.doorPrints == 2) g["policie"].show();
    if (g.s.doorPrints == 2) g.narrate("Bohužel jsi na místě činu zachoval své otisky");
    if (g.s.doorPrints == 2) g.hideInventory();
    if (g.s.houseFilmed == 2) g["dům"].hide();
    if (g.s.houseFilmed == 2) g["policie"].show();
    if (g.s.houseFilmed == 2) g["pláž"].hide();
    if (g.s.houseFilmed == 2) g.narrate("Zřejmě tě v domě natočila nějaká skrytá kamera. Byl jsi dopaden");
    if (g.s.houseFilmed == 2) g.hideInventory();
    if (g.s.shotsHeard == 2) g.narrate("Sousedé zřejmě slyšeli výstřeli a zavolali policie. Byl jsi usvědčen.");
    if (g.s.shotsHeard == 2) g["policie"].show();
    if (g.s.shotsHeard == 2) g["dům"].hide();
    if (g.s.shotsHeard == 2) g["pláž"].hide();
    if (g.s.shotsHeard == 2) g.hideInventory();
  };
}

}  // namespace world
