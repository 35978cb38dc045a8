// Inside the villa: the hall `Uvnitř`, whose camera in a potted plant films
// the way to the bedroom until the pliers cut it, and the room `Poklopec`
// behind the wall, where the carpet hides the hatch with the boss's money.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "world/state.h"
#include "world/world.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first.
constexpr shell::Row kHall[] = {
    {"doložnice", Kind::Image, 4560, 0, 1575, 975, true, N_("Jdi do ložníce"), Cursor::Walk, ""},
    {"kpoklopu", Kind::Image, 7680, 2160, 735, 3255, true, N_("Jít za zeď"), Cursor::Walk, ""},
    {"leave", Kind::Image, 0, 6600, 9855, 495, true, N_("Odejít ven"), Cursor::Walk, ""},
    {"skrytoš", Kind::Image, 3240, 840, 375, 495, true, N_("Skrytá Kamera"), Cursor::Look, ""},
};

// Topmost first. The carpet covers the closed hatch; the closed hatch and the
// open one full of money share one place and are never shown together.
constexpr shell::Row kHatchRoom[] = {
    {"Koberec", Kind::Panel, 2280, 1320, 4815, 3180, true, N_("Podivný koberec"), Cursor::Take, "koberec.gif"},
    {"Poklop", Kind::Panel, 3050, 1320, 2820, 3075, true, N_("Zamčený poklop"), Cursor::Look, "poklop.gif"},
    {"PenízeI", Kind::Panel, 3050, 1320, 2820, 3090, false, N_("!!! PRACHY !!!"), Cursor::Take, "penize.gif"},
    {"Image16", Kind::Image, -120, 5880, 9975, 1215, true, N_("Vrátit se"), Cursor::Walk, ""},
};

}  // namespace

void setUpVillaInside(shell::Game& g) {
  plat::Control& hall = g["Uvnitř"];
  plat::Control& hatchRoom = g["Poklopec"];
  shell::build(hall, kHall);
  shell::build(hatchRoom, kHatchRoom);

  plat::Control& bedroom = g["Ložnice"];
  plat::Control& yard = g["vchod"];
  // The hall.
  plat::Control& toBedroom = g["doložnice"];
  plat::Control& toHatchRoom = g["kpoklopu"];
  plat::Control& toYard = g["leave"];
  plat::Control& hiddenCamera = g["skrytoš"];
  // The hatch room.
  plat::Control& toHall = g["Image16"];
  plat::Control& carpet = g["Koberec"];
  plat::Control& hatch = g["Poklop"];
  plat::Control& money = g["PenízeI"];
  // The items.
  plat::Control& pliers = g["kleštěI"];
  plat::Control& key = g["klíč"];
  plat::Control& suitcase = g["KufrI"];

  // The hall.
  toBedroom.onClick = [&g, &bedroom, &hall, &hiddenCamera] {
    bedroom.show();
    hall.hide();
    g.narrate("Vstoupil jsi k šéfikovi do ložnice...");
    if (hiddenCamera.visible()) g.s[Var::houseFilmed] = 2;
  };
  toHatchRoom.onClick = [&g, &hatchRoom, &hall] {
    g.narrate("Stojíš u takovýho podivnýho koberce");
    hatchRoom.show();
    hall.hide();
  };
  toYard.onClick = [&g, &hall, &yard] {
    hall.hide();
    yard.show();
    g.narrate("Vyšel jsi před dům");
  };
  hiddenCamera.onClick = [&g] {
    g.narrate("Všimnul sis kamery skryté v kytce. Je to štěstí, protože jinak by si měl asi smůlu");
  };
  hiddenCamera.onDrop = [&g, &hiddenCamera, &pliers](plat::Control& item) {
    if (&item == &pliers) {
      g.narrate("Zneškodnil si skrytou kameru");
      hiddenCamera.hide();
    }
  };

  // The hatch room.
  toHall.onClick = [&g, &hatchRoom, &hall] {
    g.narrate("Vrátil ses zpět");
    hatchRoom.hide();
    hall.show();
  };
  carpet.onClick = [&g, &carpet, &hatch] {
    carpet.hide();
    hatch.show();
    g.narrate("Odsunul jsi koberec. Pod ním se skrývá zamčený, dřevěný poklop");
  };
  hatch.onClick = [&g] { g.narrate("Zamčeno"); };
  hatch.onDrop = [&g, &hatch, &key, &money](plat::Control& item) {
    if (&item == &key) {
      hatch.hide();
      key.hide();
      money.show();
      g.narrate("Odemknul jsi poklop, uvnitř je obrovské množství peněz");
    }
  };
  money.onClick = [&g] { g.narrate("Je to sice docela trapný, ale takovej balík jen tak nepobereš"); };
  money.onDrop = [&g, &money, &suitcase](plat::Control& item) {
    if (&item == &suitcase) {
      g.narrate("Naskládal jsi peníze do kufru, bylo tam neuvěřitelných 5.000.000 KČ !");
      g.addMoney(5000000);
      money.hide();
      suitcase.setTooltip("Naplněný kufr");
    }
  };
}

}  // namespace world
