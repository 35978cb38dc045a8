// The villa from outside: the wall `dům`, whose dark top only a working torch
// lights, and the yard `vchod` with the door, the doorbell and the way out.
// Leaving the yard through `pryč` is where the visit is judged: arrest,
// escape to the beach, or back in front of the wall.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "world/state.h"
#include "world/world.h"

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
  plat::Control& wall = g["dům"];
  plat::Control& yard = g["vchod"];
  shell::build(wall, kWall);
  shell::build(yard, kYard);

  plat::Control& map = g["mapa"];
  plat::Control& hall = g["Uvnitř"];
  plat::Control& police = g["policie"];
  plat::Control& beach = g["pláž"];
  // The wall.
  plat::Control& climbWall = g["Image14"];
  plat::Control& toMap = g["Image13"];
  plat::Control& tag = g["Image12"];
  // The yard.
  plat::Control& door = g["Dveře"];
  plat::Control& leaveYard = g["pryč"];
  plat::Control& doorbell = g["Image15"];
  plat::Control& doorway = g["vejít"];
  // The items.
  plat::Control& matches = g["zápalkyI"];
  plat::Control& torch = g["baterka"];
  plat::Control& gloves = g["rukaviceI"];

  // A black bar with a black caption: it reads as plain darkness.
  plat::Control& dark = g["tma"];
  dark.opaque = true;
  dark.back = plat::colors::black;
  dark.fore = plat::colors::black;
  dark.setCaption("Label3");

  // The wall.
  toMap.onClick = [&g, &wall, &map] {
    wall.hide();
    map.show();
    g.narrate("Vyber si kam chceš jít");
  };
  tag.onClick = [&g] { g.narrate("sprejer.hnusak@example.cz"); };
  dark.onClick = [&g] {
    g.narrate("Za zdí vidíš...respektive nic nevidíš. Potřebuješ světlo, nevíš co je za zdí. Mohl by si třeba na "
              "něco spadnout...");
  };
  dark.onDrop = [&g, &dark, &matches, &torch](plat::Control& item) {
    if (&item == &matches) {
      g.narrate("Zápalky jsou trapný.. moc si s nima neposvítíš");
    } else if (&item == &torch && g.s[Var::torchWorks] == 1) {
      dark.hide();
      g.narrate("Teď už tam můžeš vniknout bez problémů");
      torch.hide();
    }
  };
  climbWall.onClick = [&g, &yard, &wall] {
    yard.show();
    wall.hide();
    g.narrate("Přelezl si zeď, stojíš před zamčenými dvěřmi");
  };

  // The yard. The gloves leave no prints while they are owned (visible).
  door.onClick = [&g, &door, &gloves] {
    door.hide();
    if (!gloves.visible())
      g.s[Var::doorPrints] = 2;
    else
      g.s[Var::doorPrints] = 1;
    g.narrate("No, tak nejsou tak zamčený jak vypadali... můžeš vejít");
  };
  doorway.onClick = [&g, &yard, &hall] {
    yard.hide();
    hall.show();
    g.narrate("Vešel jsi dovnitř domu, je to tam docela luxus a nóbl. Všude jsou samý kytky, obrazy a zrcadla");
  };
  doorbell.onClick = [&g, &yard, &police] {
    yard.hide();
    police.show();
    g.over("arrest-doorbell");
    g.narrate("Tak tohle byla největší píčovina jakou jsi mohl udělat. Zatkli tě za neoprávněné vniknutí na "
              "pozemek. Seš fakt kretén");
  };

  // Leaving the yard judges the whole visit; each later arrest reason
  // overrides what the steps before it showed, so the shots decide first,
  // then the camera, then the fingerprints, and only then the money. No step
  // changes what the verdicts test.
  leaveYard.onClick = [&g, &yard, &wall, &beach, &police] {
    yard.hide();
    wall.show();
    g.narrate("Jsi zase před zdí");
    if (g.money() > 5000000) {
      wall.hide();
      beach.show();
      g.over("beach");
      g.narrate("Podařilo se ti uprchnout i stim balíkem co jsi ukradl. Policie na nic nepřišla, mysleli si že to "
                "byla hromadná sebevražda. Ty ses odstěhoval do ciziny a pořídil si luxusní sídlo. Teď si žiješ "
                "jako král. (KLIKNI NA OBRÁZEK)");
    }
    if (g.s[Var::doorPrints] == 2) {
      wall.hide();
      beach.hide();
      police.show();
      g.narrate("Bohužel jsi na místě činu zachoval své otisky");
      g.over("arrest-prints");
    }
    if (g.s[Var::houseFilmed] == 2) {
      wall.hide();
      police.show();
      beach.hide();
      g.narrate("Zřejmě tě v domě natočila nějaká skrytá kamera. Byl jsi dopaden");
      g.over("arrest-camera");
    }
    if (g.s[Var::shotsHeard] == 2) {
      g.narrate("Sousedé zřejmě slyšeli výstřeli a zavolali policie. Byl jsi usvědčen.");
      police.show();
      wall.hide();
      beach.hide();
      g.over("arrest-shots");
    }
  };
}

}  // namespace world
