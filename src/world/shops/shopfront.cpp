// The shop front: the hub of the shop area (the shop, the alley behind it,
// the map) and the shop window that the stone smashes. The hole draws the
// seller inside away from his post, which is what lets the camera be cut.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "world/world.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first. The hole lies inside the shop window and above it: once it
// is shown it takes clicks and drops there and does nothing with them.
constexpr shell::Row kShopFront[] = {
    {"sklo1", Kind::Panel, 4560, 360, 1635, 1230, false, N_("Díra"), Cursor::Arrow, "sklo.jpg"},
    {"odejít", Kind::Image, 0, 6480, 8655, 615, true, N_("Odejít pryč"), Cursor::Walk, ""},
    {"dovnitř", Kind::Image, 0, 0, 1335, 4815, true, N_("Vejít do obchodu"), Cursor::Walk, ""},
    {"Douličky", Kind::Image, 7920, 0, 1935, 4335, true, N_("Vejdi do malé uličky"), Cursor::Walk, ""},
    {"výloha", Kind::Image, 2040, 0, 4335, 4455, true, N_("Prohlédni Výlohu"), Cursor::Look, ""},
};

}  // namespace

void setUpShopFront(shell::Game& g) {
  plat::Control& shopFront = g["Obchod"];
  shell::build(shopFront, kShopFront);

  plat::Control& map = g["mapa"];
  plat::Control& shop = g["obchodIN"];
  plat::Control& alley = g["ulička"];
  plat::Control& toMap = g["odejít"];
  plat::Control& toShop = g["dovnitř"];
  plat::Control& toAlley = g["Douličky"];
  plat::Control& shopWindow = g["výloha"];
  plat::Control& hole = g["sklo1"];
  plat::Control& stone = g["Kámen"];
  // The shop inside, which is set up after its front: the hole seen from
  // inside and the seller in his two living poses.
  plat::Control* const& holeInside = g.later("sklo2");
  plat::Control* const& sellerStaring = g.later("ProdavačLOOK");
  plat::Control* const& seller = g.later("prodavač");

  toMap.onClick = [&g, &map, &shopFront] {
    map.show();
    shopFront.hide();
    g.narrate("Vyber si kam chceš jít");
  };

  toShop.onClick = [&g, &shop, &shopFront] {
    shop.show();
    shopFront.hide();
    g.narrate("Vešel jsi do obchodu, v regálech toho moc nemaj. Všimnul sis, že tě sleduje kamera");
  };

  toAlley.onClick = [&g, &alley, &shopFront] {
    alley.show();
    shopFront.hide();
    g.narrate("Přišel jsi do posprejované slepé uličky. Stojí v ní nějakej týpek.");
  };

  // Whether the window is broken is the hole's visibility alone.
  shopWindow.onClick = [&g, &hole] {
    if (!hole.visible())
      g.narrate(
          "Úplně obyčejná výloha, je v ní cedule na který stojí: Otevřeno 24 hodin denně. To znamená, že maj "
          "otevřeno i teď.");
    else
      g.narrate("Rozbitá výloha zřejmě prodavače dost nasrala, zaujatě si jí prohlíží");
  };

  // The glass sounds on every throw of the stone; only the first one breaks
  // anything (and it uses the stone up, so there is no second in play).
  // Showing the hole comes last: it is what the steps before it depend on.
  shopWindow.onDrop = [&g, &stone, &hole, &holeInside, &sellerStaring, &seller](plat::Control& item) {
    if (&item != &stone) return;
    g.ui.playSound("sklo.wav");
    if (!hole.visible()) {
      g.narrate("Udělal jsi do výlohy menší díru");
      holeInside->show();
      sellerStaring->show();
      seller->hide();
      stone.hide();
      hole.show();
    }
  };
}

}  // namespace world
