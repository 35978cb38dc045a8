// The pub "U Dvou Hlav": its front with the batteries on the pavement, and the
// bar room with the drinks, the matches and the rude waiter. The waiter sells
// the drinks (never asking whether the player can pay), turns down everything
// he is offered except the bomb, which opens the secret door behind him, and
// can be stabbed: the drinks are free then, but the way out leads to arrest.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "shell/setup.h"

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

}  // namespace

void setUpPub(shell::Game& g) {
  shell::build(g["hospoda"], kFront);
  shell::build(g["HospodaIN"], kBar);

  // The front.
  g["Image4"].onClick = [&g] {
    g.narrate(
        "Vstoupil jsi do hospody, je to cejtit chcánkama a kouřem. Za pultem stojí obtloustlý, funící číšník - "
        "vypadá pěkně nasraně.");
    g["hospoda"].hide();
    g["HospodaIN"].show();
  };
  g["Image3"].onClick = [&g] {
    g["hospoda"].hide();
    g["mapa"].show();
    g.narrate("Vyber si kam chceš jít");
  };
  g["Okno"].onClick = [&g] {
    g.narrate(
        "Oknem vidíš zakouřenou místnost v níž banda násosků popíjí zvětralý pivo a u toho mastí mariáš");
  };
  g["nápis"].onClick = [&g] {
    g.narrate("Na ceduli čteš: U Dvou Hlav. Připadá ti to jako úplně nejzkurvenější název pro hospodu");
  };
  g["batérky"].onClick = [&g] {
    g["batérky"].hide();
    g["baterky"].show();
    g.narrate("Sebral jsi baterky");
  };

  // The counter. The price is never checked against the money: running into
  // debt is left to the timer, which ends the game.
  for (const Drink& d : kDrinks) {
    g[d.sprite].onClick = [&g, &d] {
      g[d.sprite].hide();
      g[d.item].show();
      if (g.s.waiterAlive == 1) g.narrate(d.bought);
      if (g.s.waiterAlive == 1) g.addMoney(-d.price);
      if (g.s.waiterAlive == 0) g.narrate(d.taken);
    };
  }
  g["zápalky"].onClick = [&g] {
    g.narrate("Sebral jsi krabičku zápalek, vypadá že je úplně plná");
    g["zápalky"].hide();
    g["zápalkyI"].show();
  };

  // The waiter.
  g["číšník"].onClick = [&g] {
    g.narrate("ČÍŠNÍK: Co tady chceš? Buď si něco kup nebo vypadni! Na takový jako seš tu nejsem zvědavej!");
  };
  g["číšníkubodán"].onClick = [&g] {
    g.narrate("Tak tohle je ubodanej číšník - odvedl jsi pěkně krutou práci");
  };
  g["číšník"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "lahev")) g["číšníkubodán"].show();
    if (g.is(item, "lahev")) g.s.waiterAlive = 0;
    if (g.is(item, "lahev")) g.ui.playSound("bum.wav");
    if (g.is(item, "lahev"))
      g.narrate("Sice si parádně odrovnal toho grázla, ale v naplněným lokále to asi nebyl moc dobrej nápad");
    if (g.is(item, "lahev")) g["pivo"].setTooltip("Sebrat pivo");
    if (g.is(item, "lahev")) g["whiskey"].setTooltip("Sebrat whiskey");
    if (g.is(item, "lahev")) g["absinth"].setTooltip("Sebrat absinth");

    if (g.is(item, "baterky")) g.narrate("Di s těma baterkama do prdele!");
    if (g.is(item, "baterka")) g.narrate("To nechci");
    if (g.is(item, "pistoleI") || g.is(item, "PistoleII") || g.is(item, "BrokovniceI"))
      g.narrate("Rozhodl ses, že zbytečně nebudeš plýtvat střelivem");
    if (g.is(item, "zápalkyI")) g.narrate("Ty zápalky si klidně nech");
    if (g.is(item, "PivoI")) g.narrate("No, to je pivo co sis koupil. Tak si ho vypij a vypadni!");
    if (g.is(item, "whiskeyI")) g.narrate("Běž do píči a nech mě na pokoji!");
    if (g.is(item, "absinthI")) g.narrate("Já ten absinth nechci! Koupil sis ho tak vypadni!");

    if (g.is(item, "atomovkaI"))
      g.narrate(
          "Helemese! Díky! Připravím ji k odpálení, chlapci jsou v zadní místnosti, běž za nima/ukazuje na dveře "
          "za ním");
    if (g.is(item, "atomovkaI")) g["doROOM"].show();
    if (g.is(item, "atomovkaI")) g["atomovkaI"].hide();

    if (g.is(item, "KufrI")) g.narrate("Ten kufr je hnusnej");
    if (g.is(item, "tlumič")) g.narrate("Strč si ten tlumič do prdele a už mě neser");
    if (g.is(item, "klíč")) g.narrate(kKeyLyric);
  };

  // The ways on from the bar room.
  g["doROOM"].onClick = [&g] {
    g["tajnámístnost"].show();
    g["HospodaIN"].hide();
    g.narrate(
        "Vešel jsi do místnosti. K tvému úžasu se v ní skrývají největší padouchové světa! Ferlok Ravevev, Tarnek "
        "Kruvel a Vendrik Morgalt. Všichni jsou však ve špatné náladě, musíš je nějak rozveselit a pak už můžete "
        "odpálit jadernou hlavici!");
  };
  // Leaving after the stabbing: the full bar room has called the police.
  g["Image5"].onClick = [&g] {
    g["HospodaIN"].hide();
    if (g.s.waiterAlive == 1) g["hospoda"].show();
    if (g.s.waiterAlive == 1) g.narrate("Vyšel jsi před hospodu");
    if (g.s.waiterAlive == 0) g["policie"].show();
    if (g.s.waiterAlive == 0) g.hideInventory();
    if (g.s.waiterAlive == 0)
      g.narrate(
          "Tak tohle se ti moc nevydařilo - lidi přivolali policie a ta tě zatkla. Vypadá to, že už se svýmu "
          "šéfovi nepomstíš. Tohle je tvůj konec!");
  };
}

}  // namespace world
