// The town map: five ways out, and the black cover over the army shop that
// stays until the tramp has had his beer.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "world/world.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first.
constexpr shell::Row kMap[] = {
    {"důmGO", Kind::Image, 480, 480, 2415, 855, true, N_("Jdi do šéfova domu"), Cursor::Walk, ""},
    {"skrývač", Kind::Label, 5640, 360, 3615, 1695, true, "", Cursor::Arrow, ""},
    {"armyshopGO", Kind::Image, 5880, 600, 3015, 975, true, N_("Jdi do obchodu se zbraněma"), Cursor::Walk, ""},
    {"obchodGO", Kind::Image, 4080, 2520, 2055, 1215, true, N_("Jdi do obchodu"), Cursor::Walk, ""},
    {"hospodaGO", Kind::Image, 1560, 4080, 1935, 855, true, N_("Jdi do hospody"), Cursor::Walk, ""},
    {"uliceGO", Kind::Image, 5880, 5400, 1935, 855, true, N_("Jdi na ulici"), Cursor::Walk, ""},
};

}  // namespace

void setUpMap(shell::Game& g) {
  plat::Control& map = g["mapa"];
  shell::build(map, kMap);

  plat::Control& toVilla = g["důmGO"];
  plat::Control& toArmyShop = g["armyshopGO"];
  plat::Control& toShop = g["obchodGO"];
  plat::Control& toPub = g["hospodaGO"];
  plat::Control& toStreet = g["uliceGO"];
  plat::Control& villaWall = g["dům"];
  plat::Control& armyShop = g["Armyshop"];
  plat::Control& shopFront = g["Obchod"];
  plat::Control& pubFront = g["hospoda"];
  plat::Control& street = g["ulice"];

  // An opaque black label with no caption: it takes every click over the
  // army shop and does nothing with it.
  plat::Control& cover = g["skrývač"];
  cover.opaque = true;
  cover.back = plat::colors::black;

  toVilla.onClick = [&g, &villaWall, &map] {
    villaWall.show();
    map.hide();
    g.narrate("Stojíš před zdí, která obíhá celý komplex šéfova domu");
  };
  toArmyShop.onClick = [&g, &armyShop, &map] {
    armyShop.show();
    map.hide();
    g.narrate(
        "Vešel jsi do obchodu se zbraněmi, všude po stěnách visí zbraně a na pultu vidíš dokonce jadernou hlavici");
  };
  toShop.onClick = [&g, &shopFront, &map] {
    shopFront.show();
    map.hide();
    g.narrate("Přišel jsi před obchod, můžeš také zajít do uličky za obchodem");
  };
  toPub.onClick = [&g, &map, &pubFront] {
    map.hide();
    pubFront.show();
    g.narrate("Stojíš před hospodou u dvou hlav");
  };
  toStreet.onClick = [&g, &street, &map] {
    g.narrate("Přišel jsi na ulici");
    street.show();
    map.hide();
  };
}

}  // namespace world
