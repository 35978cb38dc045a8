// Inside the villa: the hall `Uvnitř`, whose camera in a potted plant films
// the way to the bedroom until the pliers cut it, and the room `Poklopec`
// behind the wall, where the carpet hides the hatch with the boss's money.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "shell/setup.h"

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
  shell::build(g["Uvnitř"], kHall);
  shell::build(g["Poklopec"], kHatchRoom);

  // The hall.
  g["doložnice"].onClick = [&g] {
    g["Ložnice"].show();
    g["Uvnitř"].hide();
    g.narrate("Vstoupil jsi k šéfikovi do ložnice...");
    if (g["skrytoš"].visible()) g.s.houseFilmed = 2;
  };
  g["kpoklopu"].onClick = [&g] {
    g.narrate("Stojíš u takovýho podivnýho koberce");
    g["Poklopec"].show();
    g["Uvnitř"].hide();
  };
  g["leave"].onClick = [&g] {
    g["Uvnitř"].hide();
    g["vchod"].show();
    g.narrate("Vyšel jsi před dům");
  };
  g["skrytoš"].onClick = [&g] {
    g.narrate("Všimnul sis kamery skryté v kytce. Je to štěstí, protože jinak by si měl asi smůlu");
  };
  g["skrytoš"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "kleštěI")) g.narrate("Zneškodnil si skrytou kameru");
    if (g.is(item, "kleštěI")) g["skrytoš"].hide();
  };

  // The hatch room.
  g["Image16"].onClick = [&g] {
    g.narrate("Vrátil ses zpět");
    g["Poklopec"].hide();
    g["Uvnitř"].show();
  };
  g["Koberec"].onClick = [&g] {
    g["Koberec"].hide();
    g["Poklop"].show();
    g.narrate("Odsunul jsi koberec. Pod ním se skrývá zamčený, dřevěný poklop");
  };
  g["Poklop"].onClick = [&g] { g.narrate("Zamčeno"); };
  g["Poklop"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "klíč")) g["Poklop"].hide();
    if (g.is(item, "klíč")) g["klíč"].hide();
    if (g.is(item, "klíč")) g["PenízeI"].show();
    if (g.is(item, "klíč")) g.narrate("Odemknul jsi poklop, uvnitř je obrovské množství peněz");
  };
  g["PenízeI"].onClick = [&g] { g.narrate("Je to sice docela trapný, ale takovej balík jen tak nepobereš"); };
  g["PenízeI"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "KufrI")) g.narrate("Naskládal jsi peníze do kufru, bylo tam neuvěřitelných 5.000.000 KČ !");
    if (g.is(item, "KufrI")) g.addMoney(5000000);
    if (g.is(item, "KufrI")) g["PenízeI"].hide();
    if (g.is(item, "KufrI")) g["KufrI"].setTooltip("Naplněný kufr");
  };
}

}  // namespace world
