// The army shop: three weapons sold only to a player with a gun licence, a
// stone on the floor for free, a chainsaw that is not for sale, and an armed
// seller who shoots first when a weapon is pulled on him.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "shell/setup.h"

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

// Click on a weapon. Whether it is sold is decided once, before paying.
void buy(shell::Game& g, const Weapon& w) {
  const bool sold = g.owns("pas") && g.money() >= w.price;
  if (sold) g[w.sprite].hide();
  if (sold) g[w.item].show();
  if (sold) g.narrate(w.bought);
  if (sold) g.addMoney(-w.price);
  for (Lack lack : w.refusals) {
    if (!sold && lack == Lack::Money && g.money() < w.price) g.narrate("Nemáš prachy");
    if (!sold && lack == Lack::Licence && !g.owns("pas")) g.narrate("Nemáš zbrojní pas");
  }
}

// The seller draws on anyone who pulls one of these on him. The silenced
// pistol is a pistol all the same: he does not wait to see what is screwed on.
constexpr const char* kThreats[] = {"lahev", "pistoleI", "BrokovniceI", "Kámen", "PistoleII"};

bool threatens(const shell::Game& g, const plat::Control& item) {
  for (const char* threat : kThreats)
    if (g.is(item, threat)) return true;
  return false;
}

}  // namespace

void setUpArmyShop(shell::Game& g) {
  shell::build(g["Armyshop"], kArmyShop);

  for (const Weapon& w : kWeapons) g[w.sprite].onClick = [&g, &w] { buy(g, w); };

  g["Image11"].onClick = [&g] {
    g.narrate(
        "PRODAVAČ: Nazdar, já jsem bejvalej voják a teď mi patří krám, mám tu všechno. Dokonce i jadernou hlavici, "
        "ale s tou bacha... a na mě si dej taky bacha!");
  };

  // Shot dead: no ending screen, only the narration and the close label stay.
  g["Image11"].onDrop = [&g](plat::Control& item) {
    if (threatens(g, item))
      g.narrate(
          "Vycítil tvojí agresivitu a než si stihnul cokoliv udělat, vytáhnul z podpultu čtyřiačtyřicítku a udělal "
          "ti do hlavy další otvor");
    if (threatens(g, item)) g["Armyshop"].hide();
    if (threatens(g, item)) g.hideInventory();
    if (g.is(item, "klíč")) g.narrate("Baby, your little key won't fit my lock");
  };

  g["Image9"].onClick = [&g] { g.narrate("Tohle zlatíčko stojí 15.000Kč, bohužel je na něm cedulka -RESERVÉ-"); };

  g["kamen"].onClick = [&g] {
    g["kamen"].hide();
    g["Kámen"].show();
    g.narrate("Sebral si kámen, může se hodit");
  };

  g["kamen"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "klíč"))
      g.narrate(
          "Klíč na kámen! To je teda masakr! Ty musíš ještě větší mamrd než vypadáš! Jsi ten největší čurák, jakýho "
          "jsem kdy viděl! Klíč na kámen.. to je gól! Seš fakt dement, píčo!");
  };

  g["Image10"].onClick = [&g] {
    g["Armyshop"].hide();
    g["mapa"].show();
    g.narrate("Vyber si kam chceš jít, amígo!");
  };
}

}  // namespace world
