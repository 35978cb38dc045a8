// Inside the shop: three goods on the shelves, a surly seller with 13000 Kč
// on him, and a camera that gets the player arrested if it is still working
// when he walks out past the seller's body. The camera can only be cut while
// the seller stares at the broken shop window.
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

// Topmost first. The hole `sklo2` covers the upper left corner of the seller
// and takes the clicks there; the two living poses share one place.
constexpr shell::Row kShop[] = {
    {"ProdavačDEATH", Kind::Panel, 1740, 5200, 2070, 1170, false, "", Cursor::Look, "prodavac_mrtvy.jpg"},
    {"sklo2", Kind::Panel, 3360, 120, 1635, 1230, false, "", Cursor::Arrow, "sklo.jpg"},
    {"ProdavačLOOK", Kind::Panel, 4080, 480, 2700, 2280, false, N_("Mrkni na něj"), Cursor::Look, "prodavac_look.jpg"},
    {"kufr", Kind::Panel, 600, 3805, 1245, 1185, true, N_("Kup kufřík 13.000 KČ"), Cursor::Take, "kufr_sprite.gif"},
    {"rukavice", Kind::Panel, 1490, 1840, 795, 735, true, N_("Kup speciální rukavice 5.000 KČ"), Cursor::Take,
     "rukavice_sprite.gif"},
    {"kleště", Kind::Panel, 840, 2080, 645, 870, true, N_("kup kleště 500KČ"), Cursor::Take, "kleste_sprite.gif"},
    {"prodavač", Kind::Panel, 4080, 470, 2700, 2280, true, N_("Promluv s prodavačem"), Cursor::Talk, "prodavac.jpg"},
    {"Image6", Kind::Image, 8760, 240, 1095, 4935, true, "", Cursor::Walk, ""},
    {"kameros", Kind::Image, 7800, 0, 855, 735, true, N_("Čumni na kaméru"), Cursor::Look, ""},
};

// The goods: bought while the seller lives, taken for nothing once he is dead.
struct Good {
  const char* sprite;
  const char* item;
  double price;
  const char* deadTooltip;
  const char* refused;
  const char* bought;
  const char* taken;
};

constexpr Good kGoods[] = {
    {"kleště", "kleštěI", 500, N_("Seber kleště"), N_("Na kleštičky nemáš prachy, vole!"),
     N_("Koupil sis pěkné štípačky"), N_("Vzal sis kleště")},
    {"rukavice", "rukaviceI", 5000, N_("Seber rukavice"), N_("Nemáš tolik peněz"), N_("Koupil sis speciální rukavice"),
     N_("Vzal sis speciální rukavice (o otisky je postaráno, heh)")},
    {"kufr", "KufrI", 13000, N_("Seber kufr"), N_("Na ten kufr nemáš peníze"), N_("Koupil sis super kufřík"),
     N_("Vzal sis skvělej kufřík")},
};

// A good on its shelf: its sprite and the item it becomes.
struct Shelf {
  const Good* good;
  plat::Control* sprite;
  plat::Control* item;
};

}  // namespace

void setUpShop(shell::Game& g) {
  plat::Control& shop = g["obchodIN"];
  shell::build(shop, kShop);

  plat::Control& shopFront = g["Obchod"];
  plat::Control& police = g["policie"];
  plat::Control& seller = g["prodavač"];
  plat::Control& sellerStaring = g["ProdavačLOOK"];
  plat::Control& deadSeller = g["ProdavačDEATH"];
  plat::Control& camera = g["kameros"];
  plat::Control& toShopFront = g["Image6"];
  plat::Control& bottle = g["lahev"];
  plat::Control& pliers = g["kleštěI"];
  std::vector<Shelf> shelves;
  for (const Good& good : kGoods) shelves.push_back({&good, &g[good.sprite], &g[good.item]});

  // Click on a good: taken once the seller is dead, else bought or refused.
  // The deal is decided once, before any step runs: paying must not turn a
  // purchase into a refusal halfway through.
  for (const Shelf& shelf : shelves) {
    shelf.sprite->onClick = [&g, shelf, &deadSeller] {
      const Good& good = *shelf.good;
      if (deadSeller.visible()) {
        shelf.sprite->hide();
        shelf.item->show();
        g.narrate(good.taken);
      } else if (g.money() >= good.price) {
        shelf.sprite->hide();
        shelf.item->show();
        g.narrate(good.bought);
        g.addMoney(-good.price);
      } else {
        g.narrate(good.refused);
      }
    };
  }

  seller.onClick = [&g] { g.narrate("PRODAVAČ: Nezkoušej mě nasrat! Něco si kup nebo vypadni!"); };
  sellerStaring.onClick = [&g] { g.narrate("Je pořádně vytočenej, ani si nevšimnul, že si přišel"); };
  deadSeller.onClick = [&g] { g.narrate("Jen tam tak leží..mrtev"); };

  // The bottle dropped on the seller in either living pose.
  for (plat::Control* pose : {&seller, &sellerStaring}) {
    pose->onDrop = [&g, pose, &deadSeller, &camera, &bottle, shelves](plat::Control& item) {
      if (&item != &bottle) return;
      pose->hide();
      deadSeller.show();
      g.ui.playSound("bum.wav");
      g.narrate("Zabil jsi ho a našel jsi u něj 13.000Kč");
      g.addMoney(13000);
      camera.hide();
      for (const Shelf& shelf : shelves) shelf.sprite->setTooltip(shelf.good->deadTooltip);
    };
  }

  camera.onClick = [&g] {
    if (g.s[Var::shopCamera] == 1)
      g.narrate("Kamera je plně funkčí a natáčí každy tvůj pohyb");
    else if (g.s[Var::shopCamera] == 0)
      g.narrate("Vypadá to, že kamera je po tvém zákroku mimo provoz");
  };

  // Only the pliers act, and only while the seller is away from his post.
  camera.onDrop = [&g, &pliers, &seller](plat::Control& item) {
    if (&item != &pliers) return;
    if (seller.visible()) {
      g.narrate("PRODAVAČ: Vypadni vod tý kamery! / Chtělo by ho to nějak odlákat");
    } else {
      g.s[Var::shopCamera] = 0;
      g.narrate("Vyřadil jsi kameru z provozu");
    }
  };

  // Walking out past the body while the camera still works ends in arrest.
  toShopFront.onClick = [&g, &shop, &shopFront, &police, &deadSeller] {
    const bool caught = deadSeller.visible() && g.s[Var::shopCamera] == 1;
    if (!caught) {
      shopFront.show();
      shop.hide();
      g.narrate("Vyšel jsi před obchod");
    } else {
      g.over("arrest-shop");
      police.show();
      g.narrate("Bohužel kamera nahrála tvůj brutální čin a byl jsi dopaden");
      shop.hide();
    }
  };
}

}  // namespace world
