// The army shop: three weapons sold only to a player with a gun licence, a
// stone on the floor for free, a chainsaw that is not for sale, and an armed
// seller who shoots first when a weapon is pulled on him.
#include <algorithm>
#include <vector>

#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "world/world.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first; nothing here overlaps.
constexpr shell::Row kArmyShop[] = {
    {"kamen", Kind::Panel, 480, 4180, 615, 375, true, N_("Sebrat kámen"), Cursor::Take, "kamen_sprite.gif"},
    {"atomovka", Kind::Panel, 7340, 3600, 2100, 885, true, N_("Chlapeček - 500.000KČ"), Cursor::Take,
     "atomovka_sprite.gif"},
    {N_("Brokovnice"), Kind::Panel, 780, 360, 1710, 1725, true, N_("Kup brokovnici - 12.000Kč"), Cursor::Take,
     "brokovnice_sprite.gif"},
    {"pistole", Kind::Panel, 10, 360, 765, 1230, true, N_("Kup pistoli - 6.000 KČ"), Cursor::Take,
     "pistole_sprite.gif"},
    {"Image11", Kind::Image, 2520, 720, 3975, 3855, true, N_("Pokecat s prodavačem"), Cursor::Talk, ""},
    {"Image10", Kind::Image, 1080, 6240, 4215, 855, true, N_("Odejít"), Cursor::Walk, ""},
    {"Image9", Kind::Image, 6600, 480, 2055, 1935, true, N_("Motorová Pila"), Cursor::Look, ""},
};

// What a refused buyer lacks. A refusal tests both, in the weapon's own
// order; the later text replaces the earlier one.
enum class Lack { Money, Licence };

struct Weapon {
  const char* sprite;
  const char* item;
  double price;
  const char* bought;
  Lack refusals[2];
};

constexpr Weapon kWeapons[] = {
    {"pistole", "pistoleI", 6000, N_("Koupil sis bouchačku"), {Lack::Money, Lack::Licence}},
    {N_("Brokovnice"), "BrokovniceI", 12000, N_("Koupil sis brokovnici"), {Lack::Money, Lack::Licence}},
    {"atomovka", "atomovkaI", 500000, N_("Koupil sis chlapečka! HAHA, to bude masakr"), {Lack::Licence, Lack::Money}},
};

// The seller draws on anyone who pulls one of these on him. The silenced
// pistol is a pistol all the same: he does not wait to see what is screwed on.
constexpr const char* kThreats[] = {"lahev", "pistoleI", "BrokovniceI", "Kámen", "PistoleII"};

}  // namespace

void setUpArmyShop(shell::Game& g) {
  plat::Control& armyShop = g["Armyshop"];
  shell::build(armyShop, kArmyShop);

  plat::Control& map = g["mapa"];
  plat::Control& seller = g["Image11"];
  plat::Control& toMap = g["Image10"];
  plat::Control& chainsaw = g["Image9"];
  plat::Control& stoneOnFloor = g["kamen"];
  plat::Control& stone = g["Kámen"];
  plat::Control& licence = g["pas"];
  plat::Control& key = g["klíč"];
  std::vector<const plat::Control*> threats;
  for (const char* threat : kThreats) threats.push_back(&g[threat]);

  // Click on a weapon. Whether it is sold is decided once, before paying (an
  // item is owned while it is visible).
  for (const Weapon& w : kWeapons) {
    plat::Control& sprite = g[w.sprite];
    plat::Control& weapon = g[w.item];
    sprite.onClick = [&g, &w, &sprite, &weapon, &licence] {
      const bool sold = licence.visible() && g.money() >= w.price;
      if (sold) {
        sprite.hide();
        weapon.show();
        g.narrate(w.bought);
        g.addMoney(-w.price);
      } else {
        for (Lack lack : w.refusals) {
          if (lack == Lack::Money && g.money() < w.price) g.narrate("Nemáš prachy");
          if (lack == Lack::Licence && !licence.visible()) g.narrate("Nemáš zbrojní pas");
        }
      }
    };
  }

  seller.onClick = [&g] {
    g.narrate(
        "PRODAVAČ: Nazdar, já jsem bejvalej voják a teď mi patří krám, mám tu všechno. Dokonce i jadernou hlavici, "
        "ale s tou bacha... a na mě si dej taky bacha!");
  };

  // Shot dead: no ending screen, only the narration and the close label stay.
  seller.onDrop = [&g, &armyShop, &key, threats](plat::Control& item) {
    if (std::find(threats.begin(), threats.end(), &item) != threats.end()) {
      g.narrate(
          "Vycítil tvojí agresivitu a než si stihnul cokoliv udělat, vytáhnul z podpultu čtyřiačtyřicítku a udělal "
          "ti do hlavy další otvor");
      armyShop.hide();
      g.over("death-armyshop");
    } else if (&item == &key) {
      g.narrate("Baby, your little key won't fit my lock");
    }
  };

  chainsaw.onClick = [&g] { g.narrate("Tohle zlatíčko stojí 15.000Kč, bohužel je na něm cedulka -RESERVÉ-"); };

  stoneOnFloor.onClick = [&g, &stoneOnFloor, &stone] {
    stoneOnFloor.hide();
    stone.show();
    g.narrate("Sebral si kámen, může se hodit");
  };

  stoneOnFloor.onDrop = [&g, &key](plat::Control& item) {
    if (&item == &key)
      g.narrate(
          "Klíč na kámen! To je teda masakr! Ty musíš ještě větší mamrd než vypadáš! Jsi ten největší čurák, jakýho "
          "jsem kdy viděl! Klíč na kámen.. to je gól! Seš fakt dement, píčo!");
  };

  toMap.onClick = [&g, &armyShop, &map] {
    armyShop.hide();
    map.show();
    g.narrate("Vyber si kam chceš jít, amígo!");
  };
}

}  // namespace world
