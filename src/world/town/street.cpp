// The street, where the game starts: the broken bottle to pick up, the tags on
// the wall, and the tramp who begs for a beer, pays for the absinth with his
// silencer, and can be stabbed and searched once for his last 20 Kč.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "world/state.h"
#include "world/world.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first. `Image2` covers the top right corner of `tulák`, and the
// stabbed tramp, once shown, lies over `Image2` where the two meet.
constexpr shell::Row kStreet[] = {
    {"láhev", Kind::Panel, 1080, 5880, 840, 600, true, N_("Sebrat lahev"), Cursor::Take, "lahev_sprite.jpg"},
    {"Image1", Kind::Image, 0, 480, 1335, 5055, true, N_("Odejít"), Cursor::Walk, ""},
    {"tulákubodán", Kind::Image, 3000, 2160, 4950, 4785, false, N_("Prohledat tuláka"), Cursor::Look,
     "tulak_ubodan.jpg"},
    {"Image2", Kind::Image, 6000, 480, 3735, 1935, true, N_("Prohlídnout tagy"), Cursor::Look, ""},
    {"tulák", Kind::Image, 3000, 2280, 4935, 4695, true, N_("Promluvit s tulákem"), Cursor::Talk, ""},
};

// What comes to mind when the tramp is offered the key.
constexpr const char* kKeyLyric = N_("Keys don't open broken hearts, baby...");

}  // namespace

void setUpStreet(shell::Game& g) {
  plat::Control& street = g["ulice"];
  shell::build(street, kStreet);

  plat::Control& map = g["mapa"];
  plat::Control& toMap = g["Image1"];
  plat::Control& tags = g["Image2"];
  plat::Control& bottleOnGround = g["láhev"];
  plat::Control& tramp = g["tulák"];
  plat::Control& stabbedTramp = g["tulákubodán"];
  plat::Control& bottle = g["lahev"];
  plat::Control& beer = g["PivoI"];
  plat::Control& absinth = g["absinthI"];
  plat::Control& silencer = g["tlumič"];
  plat::Control& pistol = g["pistoleI"];
  plat::Control& silencedPistol = g["PistoleII"];
  plat::Control& shotgun = g["BrokovniceI"];
  plat::Control& key = g["klíč"];

  toMap.onClick = [&g, &street, &map] {
    g.narrate("Vyber si kam chceš jít");
    street.hide();
    map.show();
  };

  tags.onClick = [&g] { g.narrate("www.tagy-na-zdi.example.cz"); };

  bottleOnGround.onClick = [&g, &bottle, &bottleOnGround] {
    bottle.show();
    bottleOnGround.hide();
    g.narrate("Sebral si rozbitou lahev");
  };

  tramp.onClick = [&g] {
    g.narrate(
        "TULÁK: Eh...chrocht...nazdar...nemáte nějaký drobný pane? Já už sem na ulici pěknejch pár let! Ani byste "
        "nevěřil jakou mám žízeň...uch... už mě to tu pěkně sere. Prosimvás, skočte mi pro lahváče!");
    if (g.s[Var::trampFed] == 1) g.narrate("TULÁK: Díky kámo, máš to u mě!");
  };

  // The beer uncovers the army shop on the map, whose cover the map adds.
  plat::Control* const& armyShopCover = g.later("skrývač");
  tramp.onDrop = [&g, &tramp, &stabbedTramp, &bottle, &beer, &absinth, &silencer, &pistol, &silencedPistol, &shotgun,
                  &key, &armyShopCover](plat::Control& item) {
    if (&item == &bottle) {
      g.narrate("Ubodal jsi tuláka");
      tramp.hide();
      stabbedTramp.show();
      g.ui.playSound("bum.wav");
    } else if (&item == &beer) {
      g.narrate(
          "TULÁK: Jé, díky moc! Nemám co bych ti za to dal, ale alespoň ti povím kde je v tomhle měste nově "
          "otevřenej obchod se zbraněma! (řekl ti kudy se tam dostaneš)");
      beer.hide();
      armyShopCover->hide();
      g.s[Var::trampFed] = 1;
    } else if (&item == &absinth) {
      g.narrate("TULÁK: Páni, ty seš ale štědrej! Víš co, vem si tenhle tlumič, já už ho nebudu potřebovat.");
      silencer.show();
      absinth.hide();
    } else if (&item == &pistol || &item == &silencedPistol || &item == &shotgun) {
      g.narrate("Rozhodl ses, že zbytečně nebudeš plýtvat střelivem");
    } else if (&item == &key) {
      g.narrate(kKeyLyric);
    }
  };

  // He has his 20 Kč on him until the first search.
  stabbedTramp.onClick = [&g] {
    if (g.s[Var::trampCoins] == 0) {
      g.narrate("Už u sebe nic nemá");
    } else if (g.s[Var::trampCoins] == 1) {
      g.narrate(
          "Před sebou vidíš tuláka, kterého jsi před chvílí ubodal. Nic u sebe neměl, až na 20Kč, které sis vzal");
      g.addMoney(20);
      g.s[Var::trampCoins] = 0;
    }
  };
}

}  // namespace world
