// The pub "U Dvou Hlav": its front with the batteries on the pavement, and the
// bar room with the drinks, the matches and the rude waiter. The waiter sells
// the drinks (never asking whether the player can pay), turns down everything
// he is offered except the bomb, which opens the secret door behind him, and
// can be stabbed: the drinks are free then, but the way out leads to arrest.
#include <vector>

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
constexpr shell::Row kFront[] = {
    {"Image4", Kind::Image, 3240, 2640, 2535, 4095, true, N_("Vejít do hospody"), Cursor::Walk, ""},
    {"Image3", Kind::Image, 6720, 5880, 3135, 1215, true, N_("Odejít"), Cursor::Walk, ""},
    {"Okno", Kind::Image, 6960, 2640, 2655, 2055, true, N_("Podívat se oknem dovnitř"), Cursor::Look, ""},
    {"nápis", Kind::Image, 1320, 360, 7095, 1095, true, N_("Prohlídni ceduli"), Cursor::Look, ""},
    {"batérky", Kind::Image, 600, 6720, 435, 240, true, N_("Sebrat baterky"), Cursor::Take, "baterky_sprite.gif"},
};

// Topmost first. The stabbed waiter lies over `číšník` but leaves a strip of
// it uncovered along the top, where the live waiter still answers.
constexpr shell::Row kBar[] = {
    {"číšníkubodán", Kind::Panel, 2470, 960, 4020, 3390, false, N_("Prohlídnout číšu"), Cursor::Look,
     "cisnik_ubodan.jpg"},
    {"absinth", Kind::Panel, 8040, 2280, 615, 1350, true, N_("Absinth - 360Kč"), Cursor::Take, "absinth_sprite.gif"},
    {"whiskey", Kind::Panel, 7080, 2640, 810, 960, true, N_("Whiskey - 500Kč"), Cursor::Take, "whiskey_sprite.gif"},
    {"pivo", Kind::Panel, 6600, 2160, 405, 1455, true, N_("Pivo - 12Kč"), Cursor::Take, "pivo_sprite.gif"},
    {"zápalky", Kind::Panel, 960, 4560, 615, 375, true, N_("Seber zápalky"), Cursor::Take, "zapalky_sprite.gif"},
    {"doROOM", Kind::Image, 360, 600, 1815, 3615, false, N_("Jít do tajných dveří"), Cursor::Walk, ""},
    {"Image5", Kind::Image, 0, 6600, 9855, 495, true, N_("Odejít z hospody"), Cursor::Walk, ""},
    {"číšník", Kind::Image, 2520, 840, 3975, 3495, true, N_("Promluv s číšou"), Cursor::Talk, ""},
};

// A drink on the counter: bought while the waiter lives, taken once he is dead.
struct Drink {
  const char* sprite;
  const char* item;
  double price;
  const char* bought;
  const char* taken;
};

constexpr Drink kDrinks[] = {
    {"pivo", "PivoI", 12, N_("Za 12Kč sis koupil jedno pifko"), N_("Vzal sis pivo")},
    {"whiskey", "whiskeyI", 500, N_("Za 500 Kč sis koupil lahvinku Whiskey"), N_("Vzal sis Whiskey")},
    {"absinth", "absinthI", 360, N_("Za 360Kč sis koupil láhev absinthu"), N_("Vzal sis absinth")},
};

// What comes to mind when the waiter is offered the key.
constexpr const char* kKeyLyric = N_("Keys don't open broken hearts, baby...");

// What the waiter says to an item that does nothing else with him.
struct Reply {
  const plat::Control* item;
  const char* text;
};

}  // namespace

void setUpPub(shell::Game& g) {
  plat::Control& front = g["hospoda"];
  plat::Control& bar = g["HospodaIN"];
  shell::build(front, kFront);
  shell::build(bar, kBar);

  plat::Control& map = g["mapa"];
  plat::Control& secretRoom = g["tajnámístnost"];
  plat::Control& police = g["policie"];
  // The front.
  plat::Control& toBar = g["Image4"];
  plat::Control& toMap = g["Image3"];
  plat::Control& pubWindow = g["Okno"];
  plat::Control& sign = g["nápis"];
  plat::Control& batteriesOnPavement = g["batérky"];
  // The bar room.
  plat::Control& beerOnBar = g["pivo"];
  plat::Control& whiskeyOnBar = g["whiskey"];
  plat::Control& absinthOnBar = g["absinth"];
  plat::Control& matchesOnBar = g["zápalky"];
  plat::Control& waiter = g["číšník"];
  plat::Control& stabbedWaiter = g["číšníkubodán"];
  plat::Control& toSecretRoom = g["doROOM"];
  plat::Control& leaveBar = g["Image5"];
  // The items.
  plat::Control& bottle = g["lahev"];
  plat::Control& batteries = g["baterky"];
  plat::Control& matches = g["zápalkyI"];
  plat::Control& bomb = g["atomovkaI"];

  // The front.
  toBar.onClick = [&g, &front, &bar] {
    g.narrate(
        "Vstoupil jsi do hospody, je to cejtit chcánkama a kouřem. Za pultem stojí obtloustlý, funící číšník - "
        "vypadá pěkně nasraně.");
    front.hide();
    bar.show();
  };
  toMap.onClick = [&g, &front, &map] {
    front.hide();
    map.show();
    g.narrate("Vyber si kam chceš jít");
  };
  pubWindow.onClick = [&g] {
    g.narrate(
        "Oknem vidíš zakouřenou místnost v níž banda násosků popíjí zvětralý pivo a u toho mastí mariáš");
  };
  sign.onClick = [&g] {
    g.narrate("Na ceduli čteš: U Dvou Hlav. Připadá ti to jako úplně nejzkurvenější název pro hospodu");
  };
  batteriesOnPavement.onClick = [&g, &batteriesOnPavement, &batteries] {
    batteriesOnPavement.hide();
    batteries.show();
    g.narrate("Sebral jsi baterky");
  };

  // The counter. The price is never checked against the money: running into
  // debt is left to the timer, which ends the game.
  for (const Drink& d : kDrinks) {
    plat::Control& sprite = g[d.sprite];
    plat::Control& drink = g[d.item];
    sprite.onClick = [&g, &d, &sprite, &drink] {
      sprite.hide();
      drink.show();
      if (g.s[Var::waiterAlive] == 1) {
        g.narrate(d.bought);
        g.addMoney(-d.price);
      } else if (g.s[Var::waiterAlive] == 0) {
        g.narrate(d.taken);
      }
    };
  }
  matchesOnBar.onClick = [&g, &matchesOnBar, &matches] {
    g.narrate("Sebral jsi krabičku zápalek, vypadá že je úplně plná");
    matchesOnBar.hide();
    matches.show();
  };

  // The waiter.
  waiter.onClick = [&g] {
    g.narrate("ČÍŠNÍK: Co tady chceš? Buď si něco kup nebo vypadni! Na takový jako seš tu nejsem zvědavej!");
  };
  stabbedWaiter.onClick = [&g] {
    g.narrate("Tak tohle je ubodanej číšník - odvedl jsi pěkně krutou práci");
  };
  const std::vector<Reply> replies = {
      {&batteries, N_("Di s těma baterkama do prdele!")},
      {&g["baterka"], N_("To nechci")},
      {&g["pistoleI"], N_("Rozhodl ses, že zbytečně nebudeš plýtvat střelivem")},
      {&g["PistoleII"], N_("Rozhodl ses, že zbytečně nebudeš plýtvat střelivem")},
      {&g["BrokovniceI"], N_("Rozhodl ses, že zbytečně nebudeš plýtvat střelivem")},
      {&matches, N_("Ty zápalky si klidně nech")},
      {&g["PivoI"], N_("No, to je pivo co sis koupil. Tak si ho vypij a vypadni!")},
      {&g["whiskeyI"], N_("Běž do píči a nech mě na pokoji!")},
      {&g["absinthI"], N_("Já ten absinth nechci! Koupil sis ho tak vypadni!")},
      {&g["KufrI"], N_("Ten kufr je hnusnej")},
      {&g["tlumič"], N_("Strč si ten tlumič do prdele a už mě neser")},
      {&g["klíč"], kKeyLyric},
  };
  waiter.onDrop = [&g, &stabbedWaiter, &beerOnBar, &whiskeyOnBar, &absinthOnBar, &toSecretRoom, &bottle, &bomb,
                   replies](plat::Control& item) {
    if (&item == &bottle) {
      stabbedWaiter.show();
      g.s[Var::waiterAlive] = 0;
      g.ui.playSound("bum.wav");
      g.narrate("Sice si parádně odrovnal toho grázla, ale v naplněným lokále to asi nebyl moc dobrej nápad");
      beerOnBar.setTooltip("Sebrat pivo");
      whiskeyOnBar.setTooltip("Sebrat whiskey");
      absinthOnBar.setTooltip("Sebrat absinth");
    } else if (&item == &bomb) {
      g.narrate(
          "Helemese! Díky! Připravím ji k odpálení, chlapci jsou v zadní místnosti, běž za nima/ukazuje na dveře "
          "za ním");
      toSecretRoom.show();
      bomb.hide();
    } else {
      for (const Reply& r : replies)
        if (&item == r.item) g.narrate(r.text);
    }
  };

  // The ways on from the bar room.
  toSecretRoom.onClick = [&g, &secretRoom, &bar] {
    secretRoom.show();
    bar.hide();
    g.narrate(
        "Vešel jsi do místnosti. K tvému úžasu se v ní skrývají největší padouchové světa! Ferlok Ravevev, Tarnek "
        "Kruvel a Vendrik Morgalt. Všichni jsou však ve špatné náladě, musíš je nějak rozveselit a pak už můžete "
        "odpálit jadernou hlavici!");
  };
  // Leaving after the stabbing: the full bar room has called the police.
  leaveBar.onClick = [&g, &bar, &front, &police] {
    bar.hide();
    if (g.s[Var::waiterAlive] == 1) {
      front.show();
      g.narrate("Vyšel jsi před hospodu");
    } else if (g.s[Var::waiterAlive] == 0) {
      police.show();
      g.over("arrest-pub");
      g.narrate(
          "Tak tohle se ti moc nevydařilo - lidi přivolali policie a ta tě zatkla. Vypadá to, že už se svýmu "
          "šéfovi nepomstíš. Tohle je tvůj konec!");
    }
  };
}

}  // namespace world
