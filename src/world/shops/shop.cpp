// Inside the shop: three goods on the shelves, a surly seller with 13000 Kč
// on him, and a camera that gets the player arrested if it is still working
// when he walks out past the seller's body. The camera can only be cut while
// the seller stares at the broken shop window.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "shell/setup.h"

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

enum class Deal { Take, Buy, Refuse };

// Click on a good. The deal is decided once, before any step runs: paying
// must not turn a purchase into a refusal halfway through.
void buyOrTake(shell::Game& g, const Good& good) {
  const Deal deal = g["ProdavačDEATH"].visible() ? Deal::Take
                    : g.money() >= good.price    ? Deal::Buy
                                                 : Deal::Refuse;
  if (deal == Deal::Take) g[good.sprite].hide();
  if (deal == Deal::Take) g[good.item].show();
  if (deal == Deal::Take) g.narrate(good.taken);
  if (deal == Deal::Buy) g[good.sprite].hide();
  if (deal == Deal::Buy) g[good.item].show();
  if (deal == Deal::Buy) g.narrate(good.bought);
  if (deal == Deal::Buy) g.addMoney(-good.price);
  if (deal == Deal::Refuse) g.narrate(good.refused);
}

// The bottle dropped on the seller in either living pose.
void killSeller(shell::Game& g, plat::Control& item, const char* pose) {
  if (g.is(item, "lahev")) g[pose].hide();
  if (g.is(item, "lahev")) g["ProdavačDEATH"].show();
  if (g.is(item, "lahev")) g.ui.playSound("bum.wav");
  if (g.is(item, "lahev")) g.narrate("Zabil jsi ho a našel jsi u něj 13.000Kč");
  if (g.is(item, "lahev")) g.addMoney(13000);
  if (g.is(item, "lahev")) g["kameros"].hide();
  for (const Good& good : kGoods)
    if (g.is(item, "lahev")) g[good.sprite].setTooltip(good.deadTooltip);
}

}  // namespace

void setUpShop(shell::Game& g) {
  shell::build(g["obchodIN"], kShop);

  for (const Good& good : kGoods) g[good.sprite].onClick = [&g, &good] { buyOrTake(g, good); };

  g["prodavač"].onClick = [&g] { g.narrate("PRODAVAČ: Nezkoušej mě nasrat! Něco si kup nebo vypadni!"); };
  g["ProdavačLOOK"].onClick = [&g] { g.narrate("Je pořádně vytočenej, ani si nevšimnul, že si přišel"); };
  g["ProdavačDEATH"].onClick = [&g] { g.narrate("Jen tam tak leží..mrtev"); };

  for (const char* pose : {"prodavač", "ProdavačLOOK"})
    g[pose].onDrop = [&g, pose](plat::Control& item) { killSeller(g, item, pose); };

  g["kameros"].onClick = [&g] {
    if (g.s.shopCamera == 1) g.narrate("Kamera je plně funkčí a natáčí každy tvůj pohyb");
    if (g.s.shopCamera == 0) g.narrate("Vypadá to, že kamera je po tvém zákroku mimo provoz");
  };

  // Only the pliers act, and only while the seller is away from his post.
  g["kameros"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "kleštěI") && g["prodavač"].visible())
      g.narrate("PRODAVAČ: Vypadni vod tý kamery! / Chtělo by ho to nějak odlákat");
    if (g.is(item, "kleštěI") && !g["prodavač"].visible()) g.s.shopCamera = 0;
    if (g.is(item, "kleštěI") && !g["prodavač"].visible()) g.narrate("Vyřadil jsi kameru z provozu");
  };

  // Walking out past the body while the camera still works ends in arrest.
  g["Image6"].onClick = [&g] {
    const bool caught = g["ProdavačDEATH"].visible() && g.s.shopCamera == 1;
    if (!caught) g["Obchod"].show();
    if (!caught) g["obchodIN"].hide();
    if (!caught) g.narrate("Vyšel jsi před obchod");
    if (caught) g.hideInventory();
    if (caught) g["policie"].show();
    if (caught) g.narrate("Bohužel kamera nahrála tvůj brutální čin a byl jsi dopaden");
    if (caught) g["obchodIN"].hide();
  };
}

}  // namespace world
