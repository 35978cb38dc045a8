// The sprayed blind alley behind the shop: a strange fellow who carries the
// torch and the gun licence, beaten only by the stone, and a drawing on the
// wall that the key uncovers three more jokes behind.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "world/world.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first. The three paintings stay hidden until the key is dropped on
// the drawing.
constexpr shell::Row kAlley[] = {
    {"TypMRTVEJ", Kind::Panel, 1560, 5280, 5985, 1440, false, N_("Prohledat typa"), Cursor::Look, "typ_mrtvy.jpg"},
    {"typ", Kind::Panel, 3120, 1530, 2445, 5490, true, N_("Prohlídni týpka"), Cursor::Look, "typ.jpg"},
    {"icp", Kind::Image, 6240, 4200, 1095, 855, false, N_("Prohlídni ICP"), Cursor::Look, ""},
    {"vesmír", Kind::Image, 120, 3480, 735, 1455, false, N_("Rozlušti čáry"), Cursor::Look, ""},
    {"surmaj", Kind::Image, 8040, 1200, 1695, 1215, false, N_("Rozlušti tag"), Cursor::Look, ""},
    {"Image8", Kind::Image, 0, 5640, 1575, 1455, true, N_("Odejít"), Cursor::Walk, ""},
    {"Image7", Kind::Image, 6120, 1560, 1215, 1695, true, N_("Prohlídnout falický symbol"), Cursor::Look, ""},
};

}  // namespace

void setUpAlley(shell::Game& g) {
  plat::Control& alley = g["ulička"];
  shell::build(alley, kAlley);

  plat::Control& fellow = g["typ"];
  plat::Control& deadFellow = g["TypMRTVEJ"];
  plat::Control& drawing = g["Image7"];
  plat::Control& icp = g["icp"];
  plat::Control& lines = g["vesmír"];
  plat::Control& tag = g["surmaj"];
  plat::Control& toShopFront = g["Image8"];
  plat::Control& shopFront = g["Obchod"];
  plat::Control& bottle = g["lahev"];
  plat::Control& stone = g["Kámen"];
  plat::Control& key = g["klíč"];
  plat::Control& torch = g["baterka"];
  plat::Control& licence = g["pas"];

  fellow.onClick = [&g] { g.narrate("Vidíš divnýho týpka, úpěnlivě si prohlíží malby na zdech."); };

  // The bottle loses the fight and the game with it (no ending screen); the
  // stone knocks him down for good and stays in the inventory.
  fellow.onDrop = [&g, &alley, &fellow, &deadFellow, &bottle, &stone](plat::Control& item) {
    if (&item == &bottle) {
      g.narrate("Lahví si ho jenom poranil a když došlo na pěstní souboj, ukázalo se že je silnější než ty");
      alley.hide();
      g.over("death-alley");
    } else if (&item == &stone) {
      fellow.hide();
      deadFellow.show();
      g.narrate("Kamenem si ho udeřil pěkně do hlavy, už se asi nezvedne");
      g.ui.playSound("bum2.wav");
    }
  };

  // His pockets are full until the licence has been taken (an item is owned
  // while it is visible): the first search finds the torch and the licence,
  // every later one nothing. Showing the licence comes last.
  deadFellow.onClick = [&g, &torch, &licence] {
    if (licence.visible()) {
      g.narrate("Ten chudák už u sebe nic víc nemá!");
    } else {
      torch.show();
      g.narrate(
          "Prohledal jsi toho týpka a našel jsi u něj nefunkční baterku a zbrojní pas (je to docela podivnost když "
          "u sebe nemá zbraň)");
      licence.show();
    }
  };

  drawing.onClick = [&g] { g.narrate("Ještě nikdy jsi neviděl tak výstižnou karikaturu tvého obličeje"); };

  drawing.onDrop = [&g, &key, &tag, &lines, &icp](plat::Control& item) {
    if (&item == &key) {
      g.narrate("Tahle kunda je nakreslená, zkus vodemknout nějakou pravou...vole!");
      tag.show();
      lines.show();
      icp.show();
    }
  };

  icp.onClick = [&g] {
    g.narrate(
        "INSANE CLOWN POSSE - www.juggalo-klub.example.cz, viva la juggalos, 6th joker´s card, Shangri-La");
  };
  lines.onClick = [&g] {
    g.narrate(
        "Tyhle čáry sem napsali oni! Mimozemšťany! Sledujou nás, věděj vo nás, vláda o nich taky ví, ale neche nám "
        "nic říct! A co pyramidy? To postavili mimozemšťani! Maj dokonce orbitální stanice kolem naší matičky "
        "Země!!!");
  };
  tag.onClick = [&g] {
    g.narrate(
        "CHCÍPNI KURVO SURMAJSKÁ...... HA HA HA HA.... BIG GREETZ TO KLADNO CITY! TAGGED BY SPRAYMASTER KOFOLA. "
        "WRITE ME OR DIE: kofola.tag@example.cz");
  };

  toShopFront.onClick = [&g, &alley, &shopFront] {
    alley.hide();
    shopFront.show();
    g.narrate("Přišel jsi zpět před obchod");
  };
}

}  // namespace world
