// The shop front: the hub of the shop area (the shop, the alley behind it,
// the map) and the shop window that the stone smashes. The hole draws the
// seller inside away from his post, which is what lets the camera be cut.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "shell/setup.h"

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
  shell::build(g["Obchod"], kShopFront);

  g["odejít"].onClick = [&g] {
    g["mapa"].show();
    g["Obchod"].hide();
    g.narrate("Vyber si kam chceš jít");
  };

  g["dovnitř"].onClick = [&g] {
    g["obchodIN"].show();
    g["Obchod"].hide();
    g.narrate("Vešel jsi do obchodu, v regálech toho moc nemaj. Všimnul sis, že tě sleduje kamera");
  };

  g["Douličky"].onClick = [&g] {
    g["ulička"].show();
    g["Obchod"].hide();
    g.narrate("Přišel jsi do posprejované slepé uličky. Stojí v ní nějakej týpek.");
  };

  // Whether the window is broken is the hole's visibility alone.
  g["výloha"].onClick = [&g] {
    if (!g["sklo1"].visible())
      g.narrate(
          "Úplně obyčejná výloha, je v ní cedule na který stojí: Otevřeno 24 hodin denně. To znamená, že maj "
          "otevřeno i teď.");
    if (g["sklo1"].visible()) g.narrate("Rozbitá výloha zřejmě prodavače dost nasrala, zaujatě si jí prohlíží");
  };

  // The glass sounds on every throw of the stone; only the first one breaks
  // anything (and it uses the stone up, so there is no second in play).
  // Showing the hole comes last: it is what the steps before it test.
  g["výloha"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "Kámen")) g.ui.playSound("sklo.wav");
    if (g.is(item, "Kámen") && !g["sklo1"].visible()) g.narrate("Udělal jsi do výlohy menší díru");
    if (g.is(item, "Kámen") && !g["sklo1"].visible()) g["sklo2"].show();
    if (g.is(item, "Kámen") && !g["sklo1"].visible()) g["ProdavačLOOK"].show();
    if (g.is(item, "Kámen") && !g["sklo1"].visible()) g["prodavač"].hide();
    if (g.is(item, "Kámen") && !g["sklo1"].visible()) g["Kámen"].hide();
    if (g.is(item, "Kámen") && !g["sklo1"].visible()) g["sklo1"].show();
  };
}

}  // namespace world
