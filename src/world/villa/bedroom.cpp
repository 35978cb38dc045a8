// The bedroom `Ložnice`: the boss and the player's former girlfriend asleep.
// A gun dropped on either kills them; every shot records its loudness in
// `shotsHeard` (the last one counts at the gate), and the boss's body yields
// the key to the hatch.
#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/layout.h"
#include "shell/setup.h"

namespace world {

using shell::Cursor;
using shell::Kind;

namespace {

// Topmost first. The bodies are panels and lie over the hotspots of the
// sleepers, which are never hidden: a body, once shown, takes their clicks
// and drops.
constexpr shell::Row kBedroom[] = {
    {"ženaSHOTGUN", Kind::Panel, 5640, 690, 2865, 2385, false, N_("Puzzle"), Cursor::Look, "zena_shotgun.gif"},
    {"šéfSHOTGUN", Kind::Panel, 2040, 750, 2865, 2610, false, N_("Šéfova rozstřelená hlava"), Cursor::Look,
     "sef_shotgun.gif"},
    {"ženaGUN", Kind::Panel, 5640, 960, 3120, 2205, false, N_("Mrtvola tvý bejvalý holky"), Cursor::Look,
     "zena_gun.gif"},
    {"šéfGUN", Kind::Panel, 1440, 800, 3585, 3645, false, N_("Mrtvola tvýho šéfa"), Cursor::Look, "sef_gun.gif"},
    {"Image18", Kind::Image, 0, 6240, 9855, 855, true, N_("Odejít"), Cursor::Walk, ""},
    {"Žena", Kind::Image, 5880, 1080, 2415, 1935, true, "", Cursor::Look, ""},
    {"šéf", Kind::Image, 2280, 1080, 2295, 2295, true, N_("Prohlídnout šéfa"), Cursor::Look, ""},
    {"Image17", Kind::Image, 240, 1440, 495, 855, true, N_("Brejle"), Cursor::Look, ""},
};

constexpr const char* kDeadGirl = N_("Je mrtvá, co bys chtěl víc!");

}  // namespace

void setUpBedroom(shell::Game& g) {
  shell::build(g["Ložnice"], kBedroom);

  g["Image17"].onClick = [&g] { g.narrate("Šéfovi brejličky"); };
  g["Image18"].onClick = [&g] {
    g["Ložnice"].hide();
    g["Uvnitř"].show();
    g.narrate("Vrátil ses");
  };
  g["šéf"].onClick = [&g] { g.narrate("Spokojeně zařezává."); };
  g["Žena"].onClick = [&g] {
    g.narrate("Tohle je tvoje bejvalka. Kurva. Má na uších sluchátka, protože šéf hrozně chrápe. Bylo by dobré "
              "nejdřív zabít jeho. Ona nic neuslyší");
  };

  // Each shot: the body, the narration, its loudness, its sound.
  g["šéf"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "lahev")) g.narrate("To ne, to bys ho vzbudil");
    if (g.is(item, "pistoleI")) g["šéfGUN"].show();
    if (g.is(item, "pistoleI")) g.narrate("Napálil si ro přímo do voka. Byla to docela rána");
    if (g.is(item, "pistoleI")) g.s.shotsHeard = 2;
    if (g.is(item, "pistoleI")) g.ui.playSound("Shoot.wav");
    if (g.is(item, "PistoleII")) g["šéfGUN"].show();
    if (g.is(item, "PistoleII")) g.narrate("Pěkne si ho střelil přímo do oka. Ten tlumič tlumí slušně!");
    if (g.is(item, "PistoleII")) g.s.shotsHeard = 1;
    if (g.is(item, "PistoleII")) g.ui.playSound("ShootTl.wav");
    if (g.is(item, "BrokovniceI")) g["šéfSHOTGUN"].show();
    if (g.is(item, "BrokovniceI")) g.narrate("Prásk! Hlava se mu rozprskla po polštáři! To byla ale rána");
    if (g.is(item, "BrokovniceI")) g.s.shotsHeard = 2;
    if (g.is(item, "BrokovniceI")) g.ui.playSound("Shoot.wav");
  };
  g["Žena"].onDrop = [&g](plat::Control& item) {
    if (g.is(item, "lahev")) g.narrate("To ne, to bys jí vzbudil");
    if (g.is(item, "pistoleI")) g["ženaGUN"].show();
    if (g.is(item, "pistoleI")) g.narrate("Střelils jí přímo mezi voči. Docela šlupa!");
    if (g.is(item, "pistoleI")) g.s.shotsHeard = 2;
    if (g.is(item, "pistoleI")) g.ui.playSound("Shoot.wav");
    if (g.is(item, "PistoleII")) g["ženaGUN"].show();
    if (g.is(item, "PistoleII")) g.narrate("Trefil ses přímo mezi voči! Tlumič tlumí");
    if (g.is(item, "PistoleII")) g.s.shotsHeard = 1;
    if (g.is(item, "PistoleII")) g.ui.playSound("ShootTl.wav");
    if (g.is(item, "BrokovniceI")) g["ženaSHOTGUN"].show();
    if (g.is(item, "BrokovniceI")) g.narrate("To byla ďaha! Hlava jí rupla jak meloun");
    if (g.is(item, "BrokovniceI")) g.s.shotsHeard = 2;
    if (g.is(item, "BrokovniceI")) g.ui.playSound("Shoot.wav");
  };

  // Searching the boss: a key whenever the player holds none.
  g["šéfGUN"].onClick = [&g] {
    if (g.owns("klíč")) g.narrate("Už u sebe nic nemá");
    if (!g.owns("klíč")) g.narrate("Našel jsi u něj podivnej klíček");
    if (!g.owns("klíč")) g["klíč"].show();
  };
  g["šéfSHOTGUN"].onClick = [&g] {
    if (g.owns("klíč")) g.narrate("Už u sebe nic nemá");
    if (!g.owns("klíč")) g.narrate("Našel jsi u něj klíček");
    if (!g.owns("klíč")) g["klíč"].show();
  };
  g["ženaGUN"].onClick = [&g] { g.narrate(kDeadGirl); };
  // The shotgun body shows the look cursor like the pistol one, so it gives
  // the same answer rather than swallowing the click.
  g["ženaSHOTGUN"].onClick = [&g] { g.narrate(kDeadGirl); };
}

}  // namespace world
