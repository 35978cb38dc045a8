// The town map: five ways out, and the black cover over the army shop that
// stays until the tramp has had his beer.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "shell/setup.h"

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
  shell::build(g["mapa"], kMap);

  // An opaque black label with no caption: it takes every click over the
  // army shop and does nothing with it.
  plat::Control& cover = g["skrývač"];
  cover.opaque = true;
  cover.back = plat::colors::black;

  g["důmGO"].onClick = [&g] {
    g["dům"].show();
    g["mapa"].hide();
    g.narrate("Stojíš před zdí, která obíhá celý komplex šéfova domu");
  };
  g["armyshopGO"].onClick = [&g] {
    g["Armyshop"].show();
    g["mapa"].hide();
    g.narrate(
        "Vešel jsi do obchodu se zbraněmi, všude po stěnách visí zbraně a na pultu vidíš dokonce jadernou hlavici");
  };
  g["obchodGO"].onClick = [&g] {
    g["Obchod"].show();
    g["mapa"].hide();
    g.narrate("Přišel jsi před obchod, můžeš také zajít do uličky za obchodem");
  };
  g["hospodaGO"].onClick = [&g] {
    g["mapa"].hide();
    g["hospoda"].show();
    g.narrate("Stojíš před hospodou u dvou hlav");
  };
  g["uliceGO"].onClick = [&g] {
    g.narrate("Přišel jsi na ulici");
    g["ulice"].show();
    g["mapa"].hide();
  };
}

}  // namespace world
