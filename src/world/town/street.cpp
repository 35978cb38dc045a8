// The street, where the game starts: the broken bottle to pick up, the tags on
// the wall, and the tramp who begs for a beer, pays for the absinth with his
// silencer, and can be stabbed and searched once for his last 20 Kč.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "shell/setup.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first. `Image2` covers the top right corner of `tulák`, and the
// stabbed tramp, once shown, lies over `Image2` where the two meet.
constexpr shell::Row kStreet[] = {
    {"láhev", Kind::Panel, 1080, 5880, 840, 600, true, N_("Sebrat lahev"), Cursor::Take, "lahev_sprite.jpg"},
    {"Image1", Kind::Image, 0, 480, 1335, 5055, true, N_("Odejít"), Cursor::Walk, ""},
    {"tulákubodán", Kind::Image, 3000, 2160, 4950, 4785, false, N_("Prohledat tuláka"), Cursor::Look,
     "tulak_ubodan.jpg"},
    {"Image2", Kind::Image, 6000, 480, 3735, 1935, true, N_("Prohlídnout tagy"), Cursor::Look, ""},
    {"tulák", Kind::Image, 3000, 2280, 4935, 4695, true, N_("Promluvit s tulákem"), Cursor::Talk, ""},
};

// What comes to mind when the tramp is offered the key.
constexpr const char* kKeyLyric = N_("Keys don't open broken hearts, baby...");

}  // namespace

void setUpStreet(shell::Game& g) {
  shell::build(g["ulice"], kStreet);

  g["Image1"].onClick = [&g] {
    g.narrate("Vyber si kam chceš jít");
    g["ulice"].hide();
    g["mapa"].show();
  };

  g["Image2"].onClick = [&g] { g.narrate("www.tagy-na-zdi.example.cz"); };

  g["láhev"].onClick = [&g] {
    g["lahev"].show();
    g["láhev"].hide();
    g.narrate("Sebral si rozbitou lahev");
  };

  g["tulák"].onClick = [&g] {
    g.narrate(
        "TULÁK: Eh...chrocht...nazdar...nemáte nějaký drobný pane? Já už sem na ulici pěknejch pár let! Ani byste "
        "nevěřil jakou mám žízeň...uch... už mě to tu pěkně sere. Prosimvás, skočte mi pro lahváče!");
    if (g.s.trampFed == 1) g.narrate("TULÁK: Díky kámo, máš to u mě!");
  };

  g["tulák"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "lahev")) g.narrate("Ubodal jsi tuláka");
    if (g.is(item, "lahev")) g["tulák"].hide();
    if (g.is(item, "lahev")) g["tulákubodán"].show();
    if (g.is(item, "lahev")) g.ui.playSound("bum.wav");

    if (g.is(item, "PivoI"))
      g.narrate(
          "TULÁK: Jé, díky moc! Nemám co bych ti za to dal, ale alespoň ti povím kde je v tomhle měste nově "
          "otevřenej obchod se zbraněma! (řekl ti kudy se tam dostaneš)");
    if (g.is(item, "PivoI")) g["PivoI"].hide();
    if (g.is(item, "PivoI")) g["skrývač"].hide();
    if (g.is(item, "PivoI")) g.s.trampFed = 1;

    if (g.is(item, "absinthI"))
      g.narrate("TULÁK: Páni, ty seš ale štědrej! Víš co, vem si tenhle tlumič, já už ho nebudu potřebovat.");
    if (g.is(item, "absinthI")) g["tlumič"].show();
    if (g.is(item, "absinthI")) g["absinthI"].hide();

    if (g.is(item, "pistoleI") || g.is(item, "PistoleII") || g.is(item, "BrokovniceI"))
      g.narrate("Rozhodl ses, že zbytečně nebudeš plýtvat střelivem");

    if (g.is(item, "klíč")) g.narrate(kKeyLyric);
  };

  g["tulákubodán"].onClick = [&g] {
    if (g.s.trampCoins == 0) g.narrate("Už u sebe nic nemá");
    if (g.s.trampCoins == 1)
      g.narrate(
          "Před sebou vidíš tuláka, kterého jsi před chvílí ubodal. Nic u sebe neměl, až na 20Kč, které sis vzal");
    if (g.s.trampCoins == 1) g.addMoney(20);
    if (g.s.trampCoins == 1) g.s.trampCoins = 0;
  };
}

}  // namespace world
