// The secret room `tajnámístnost` behind the pub: three villains in a bad
// mood, each cheered up by one item (Vendrik by the shotgun, Tarnek by the
// whiskey, Ferlok by the matches). Once all three are done the timer swaps
// the hatch `PoklopSPECIAL` for the button `Tlačítko`, which ends the world.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "world/state.h"
#include "world/world.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first. The sprites are panels and lie over the hotspots; the hatch
// sprite covers the upper part of the button.
constexpr shell::Row kSecretRoom[] = {
    {"vendrikI", Kind::Panel, 6360, 1560, 1905, 1395, false, N_("Mrkni na Morgalta"), Cursor::Look,
     "vendrik_mrtvy.jpg"},
    {"tarnekI", Kind::Panel, 4080, 1680, 1005, 1500, false, N_("Mrkni na Kruvela"), Cursor::Look, "tarnek_vesely.jpg"},
    {"PoklopSPECIAL", Kind::Panel, 8640, 3840, 1170, 735, true, N_("Koukni na poklop"), Cursor::Look,
     "poklop_special.gif"},
    {"ferlokI", Kind::Panel, 840, 720, 1395, 1695, false, N_("Mrkni na Dolmara"), Cursor::Look, "ferlok_doutnik.jpg"},
    {"Tlačítko", Kind::Image, 8640, 4080, 1215, 735, false, N_("Zmáčkni čudlík"), Cursor::Take, ""},
    {"Vendrik", Kind::Image, 6720, 1440, 1095, 4695, true, N_("Čumni na vendrika"), Cursor::Look, ""},
    {"Tarnek", Kind::Image, 3960, 1680, 1215, 3855, true, N_("Prohlídni Tarneka"), Cursor::Look, ""},
    {"Ferlok", Kind::Image, 840, 720, 1455, 4695, true, N_("Prohlídni Ferloka"), Cursor::Look, ""},
    {"vobraZ", Kind::Image, 2520, 240, 1335, 1575, true, N_("Prohlídni listinu"), Cursor::Look, ""},
    {"Image19", Kind::Image, 0, 6480, 9855, 615, true, N_("Odejít zpět do hospody"), Cursor::Walk, ""},
};

constexpr const char* kGreetings =
    N_("RESPECT TO: Kája Plechovka, DrBonzo, Mates z garáže, crew Kyselý Zelí, Pepan Šroubek a všem, co to "
       "dohráli až sem!");

}  // namespace

void setUpSecretRoom(shell::Game& g) {
  plat::Control& secretRoom = g["tajnámístnost"];
  shell::build(secretRoom, kSecretRoom);

  plat::Control& bar = g["HospodaIN"];
  plat::Control& explosion = g["výbuch"];
  plat::Control& vendrik = g["Vendrik"];
  plat::Control& vendrikDone = g["vendrikI"];
  plat::Control& tarnek = g["Tarnek"];
  plat::Control& tarnekDone = g["tarnekI"];
  plat::Control& ferlok = g["Ferlok"];
  plat::Control& ferlokDone = g["ferlokI"];
  plat::Control& hatch = g["PoklopSPECIAL"];
  plat::Control& button = g["Tlačítko"];
  plat::Control& greetings = g["vobraZ"];
  plat::Control& toBar = g["Image19"];
  plat::Control& shotgun = g["BrokovniceI"];
  plat::Control& pistol = g["pistoleI"];
  plat::Control& silencedPistol = g["PistoleII"];
  plat::Control& whiskey = g["whiskeyI"];
  plat::Control& matches = g["zápalkyI"];

  vendrik.onClick = [&g] {
    g.narrate("Chtěl jsem sem dát největšího padoucha co kdy žil, ale neuměl jsem Santu nakreslit, tak jsem sem "
              "dal alespoň Vendrika Morgalta, to byl taky docela grázl");
  };
  vendrikDone.onClick = [&g] { g.narrate("To mu patří parchantovi!"); };
  tarnek.onClick = [&g] { g.narrate("Tarnek Kruvel. Vypadá dost nasraně"); };
  tarnekDone.onClick = [&g] { g.narrate("Jen si loknul tá whiskey a už je vysmátej!"); };
  ferlok.onClick = [&g] { g.narrate(" Tak tohle je Ferlok Ravevev! Komoušskej kápo. Vypadá docela smutně"); };
  ferlokDone.onClick = [&g] { g.narrate("Se zapálenym havanem vypadá šťastně"); };
  hatch.onClick = [&g] { g.narrate("Podivný poklop - cosi podivného skrývá"); };
  greetings.onClick = [&g] { g.ui.messageBox(kGreetings); };
  toBar.onClick = [&g, &bar, &secretRoom] {
    bar.show();
    secretRoom.hide();
    g.narrate("Vrátil ses zpátky do lokálu");
  };

  // Each villain is done once: his hotspot goes, his sprite comes.
  vendrik.onDrop = [&g, &vendrik, &vendrikDone, &shotgun, &pistol, &silencedPistol](plat::Control& item) {
    if (&item == &shotgun) {
      g.s[Var::villainsDone] += 1;
      g.ui.playSound("Shoot.wav");
      vendrikDone.show();
      g.narrate("Pěkně si toho parchanta vodrovnal! To mu patří!");
      vendrik.hide();
    } else if (&item == &pistol || &item == &silencedPistol) {
      g.narrate("To na něj nestačí!");
    }
  };
  tarnek.onDrop = [&g, &tarnek, &tarnekDone, &whiskey](plat::Control& item) {
    if (&item == &whiskey) {
      g.s[Var::villainsDone] += 1;
      tarnekDone.show();
      g.narrate("To bylo to pravý!");
      tarnek.hide();
      whiskey.hide();
    }
  };
  ferlok.onDrop = [&g, &ferlok, &ferlokDone, &matches](plat::Control& item) {
    if (&item == &matches) {
      g.s[Var::villainsDone] += 1;
      ferlokDone.show();
      g.narrate("Ah, zapálil jsi mu doutníčka, teď už je spokojenej");
      ferlok.hide();
      matches.hide();
    }
  };

  // The button the timer uncovers: the end of the world.
  button.onClick = [&g, &explosion, &secretRoom] {
    explosion.show();
    secretRoom.hide();
    g.narrate("Vyhodil jsi do povětří Washington, Amerika zaútočila na Rusko a do sporu se přidaly i ostatní státy. "
              "Strhla se 3. světová -atomová- válka. Jen málo lidí přežilo - v krytech. Celý svět zamořený... "
              "(pokračování ve hře Fallout). KLIKNI NA OBRÁZEK");
    g.over("nuclear-war");
  };
}

}  // namespace world
