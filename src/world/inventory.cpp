// The inventory: seventeen items placed in the panel `inventář` and the broken
// bottle `lahev` on the window over it. An item is owned while visible. Items
// are used by dragging them onto other controls; the three handlers here are
// the items that react to other items, plus the hints of the two items that
// work by being carried.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "world/state.h"
#include "world/world.h"

namespace world {

namespace {

// One row per panel item: the control's name, which later lookups use, its tooltip, its place and
// picture, and whether it can be dragged onto other controls.
struct ItemRow {
  const char* name;
  const char* tooltip;
  int x, y, w, h;  // twips in the panel's inner area
  const char* picture;
  bool draggable;
};

// Topmost first.
constexpr ItemRow kItems[] = {
    {"klíč", N_("Záhadný klíček"), 120, 4080, 405, 180, "item_klic.gif", true},
    {"atomovkaI", N_("ATOMOVKA"), 120, 5880, 795, 795, "item_atomovka.gif", true},
    {"PistoleII", N_("Pistole s tlumičem"), 720, 4200, 1005, 390, "item_pistole_tlumic.gif", true},
    {"tlumič", N_("Tlumič"), 360, 4440, 225, 780, "item_tlumic.gif", true},
    {"BrokovniceI", N_("Brokovnice"), 720, 5400, 1020, 1080, "item_brokovnice.gif", true},
    {"pistoleI", N_("Pistole"), 960, 4320, 750, 1035, "item_pistole.gif", true},
    {"pas", N_("Zbrojní pas"), 960, 120, 660, 420, "item_pas.gif", false},
    {"baterka", N_("Neufnkční Baterka"), 480, 600, 915, 375, "item_baterka.gif", true},
    {"KufrI", N_("Prázdnej kufřík"), 720, 3240, 1095, 870, "item_kufr.gif", true},
    {"rukaviceI", N_("Rukavice"), 840, 2400, 945, 735, "item_rukavice.gif", false},
    {"kleštěI", N_("Štípačky"), 120, 2280, 750, 885, "item_kleste.gif", true},
    {"Kámen", N_("Obyčejnej kámen"), 0, 3480, 615, 375, "item_kamen.gif", true},
    {"zápalkyI", N_("Zápalky"), 480, 1800, 720, 390, "item_zapalky.gif", true},
    {"whiskeyI", N_("Whiskey"), 600, 1080, 510, 570, "item_whiskey.gif", true},
    {"PivoI", N_("Pivo"), 120, 960, 285, 1005, "item_pivo.gif", true},
    {"absinthI", N_("Absinth"), 1320, 960, 345, 795, "item_absinth.gif", true},
    {"baterky", N_("Baterky"), 1200, 2040, 435, 240, "item_baterky.gif", true},
};

// Shared by the panel items and the bottle on the window. Each starts hidden, so the player
// carries nothing until some handler shows the item.
void makeItem(plat::Control& c, const char* tooltip, const char* picture, bool draggable) {
  c.setTooltip(tooltip);
  c.picture = picture;
  c.draggable = draggable;
  c.back = plat::colors::white;
  c.setVisible(false);
}

}  // namespace

void setUpInventory(shell::Game& g) {
  // The bottle is made on the window's own control, not added to the panel, and gets the same item
  // setup.
  makeItem(g["lahev"], N_("Rozbitá lahev"), "item_lahev.gif", true);
  plat::Control& panel = g["inventář"];
  for (const ItemRow& it : kItems) {
    // Each row becomes a new panel control named as in the table, so the lookups below by those
    // names find it.
    plat::Control& c = panel.add(it.name, plat::Kind::Panel);
    c.place(it.x, it.y, it.w, it.h);
    makeItem(c, it.tooltip, it.picture, it.draggable);
  }

  plat::Control& torch = g["baterka"];
  plat::Control& batteries = g["baterky"];
  plat::Control& shotgun = g["BrokovniceI"];
  plat::Control& pistol = g["pistoleI"];
  plat::Control& silencedPistol = g["PistoleII"];
  plat::Control& silencer = g["tlumič"];
  plat::Control& licence = g["pas"];
  plat::Control& gloves = g["rukaviceI"];
  plat::Control& bottle = g["lahev"];

  // Only the batteries react here. They are used up (hidden), the torch's tooltip changes and
  // torchWorks becomes 1. Any other item dropped on the torch does nothing.
  torch.onDrop = [&g, &torch, &batteries](plat::Control& item) {
    if (&item == &batteries) {
      g.narrate("Narval si baterky do baterky a hle! Funguje!");
      batteries.hide();
      torch.setTooltip("Funkční Baterka");
      g.s[Var::torchWorks] = 1;
    }
  };

  // Only narrates. The silencer stays carried and the shotgun is unchanged.
  shotgun.onDrop = [&g, &silencer](plat::Control& item) {
    if (&item == &silencer)
      g.narrate("Tlumič tam nepasuje a mimochodem, už si někdy viděl tlumič na brokovnici?");
  };

  // Screwing the silencer on swaps two carried items, the pistol and the silencer, for the single
  // silenced pistol. Other items are ignored.
  pistol.onDrop = [&g, &pistol, &silencedPistol, &silencer](plat::Control& item) {
    if (&item == &silencer) {
      silencer.hide();
      pistol.hide();
      silencedPistol.show();
      g.narrate("Tlumič na pistoli parádně pasoval");
    }
  };

  // The licence and the gloves are not draggable (their rows say false), so a click is their only
  // reaction, and it only narrates.
  licence.onClick = [&g] { g.narrate("Se zbrojním pasem nepotřebuješ manipulovat, stačí ho mít u sebe."); };
  gloves.onClick = [&g] { g.narrate("To že máš rukavice v inventáři znamená, že je máš nasazené"); };
  // The bottle is draggable like the others. The double click only describes it.
  bottle.onDblClick = [&g] {
    g.narrate("Obyčejná láhev od piva, akorát rozbitá. Dala by se využít jako zbraň");
  };
}

}  // namespace world
