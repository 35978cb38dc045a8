// The bedroom `Ložnice`: the boss and the player's former girlfriend asleep.
// A gun dropped on either kills them; every shot records its loudness in
// `shotsHeard` (the last one counts at the gate), and the boss's body yields
// the key to the hatch.
#include <cstdint>
#include <string_view>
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

// A sleeper, and what the bottle dropped on them gets.
struct Sleeper {
  const char* hotspot;
  const char* woken;
};

constexpr Sleeper kSleepers[] = {
    {"šéf", N_("To ne, to bys ho vzbudil")},
    {"Žena", N_("To ne, to bys jí vzbudil")},
};

// A gun dropped on a sleeper: the body it leaves, the narration, the shot's
// loudness (for `shotsHeard`) and its sound.
struct Shot {
  const char* sleeper;
  const char* gun;
  const char* body;
  const char* text;
  std::int16_t loudness;
  const char* sound;
};

constexpr Shot kShots[] = {
    {"šéf", "pistoleI", "šéfGUN", N_("Napálil si ro přímo do voka. Byla to docela rána"), 2, "Shoot.wav"},
    {"šéf", "PistoleII", "šéfGUN", N_("Pěkne si ho střelil přímo do oka. Ten tlumič tlumí slušně!"), 1,
     "ShootTl.wav"},
    {"šéf", "BrokovniceI", "šéfSHOTGUN", N_("Prásk! Hlava se mu rozprskla po polštáři! To byla ale rána"), 2,
     "Shoot.wav"},
    {"Žena", "pistoleI", "ženaGUN", N_("Střelils jí přímo mezi voči. Docela šlupa!"), 2, "Shoot.wav"},
    {"Žena", "PistoleII", "ženaGUN", N_("Trefil ses přímo mezi voči! Tlumič tlumí"), 1, "ShootTl.wav"},
    {"Žena", "BrokovniceI", "ženaSHOTGUN", N_("To byla ďaha! Hlava jí rupla jak meloun"), 2, "Shoot.wav"},
};

// The boss's bodies, and what searching one finds when the player holds no
// key.
struct Search {
  const char* body;
  const char* found;
};

constexpr Search kSearches[] = {
    {"šéfGUN", N_("Našel jsi u něj podivnej klíček")},
    {"šéfSHOTGUN", N_("Našel jsi u něj klíček")},
};

// A shot with its controls resolved.
struct Aim {
  const plat::Control* gun;
  plat::Control* body;
  const Shot* shot;
};

}  // namespace

void setUpBedroom(shell::Game& g) {
  plat::Control& bedroom = g["Ložnice"];
  shell::build(bedroom, kBedroom);

  plat::Control& hall = g["Uvnitř"];
  plat::Control& glasses = g["Image17"];
  plat::Control& toHall = g["Image18"];
  plat::Control& boss = g["šéf"];
  plat::Control& girl = g["Žena"];
  plat::Control& girlShot = g["ženaGUN"];
  plat::Control& girlShotgunned = g["ženaSHOTGUN"];
  plat::Control& bottle = g["lahev"];
  plat::Control& key = g["klíč"];

  glasses.onClick = [&g] { g.narrate("Šéfovi brejličky"); };
  toHall.onClick = [&g, &bedroom, &hall] {
    bedroom.hide();
    hall.show();
    g.narrate("Vrátil ses");
  };
  boss.onClick = [&g] { g.narrate("Spokojeně zařezává."); };
  girl.onClick = [&g] {
    g.narrate("Tohle je tvoje bejvalka. Kurva. Má na uších sluchátka, protože šéf hrozně chrápe. Bylo by dobré "
              "nejdřív zabít jeho. Ona nic neuslyší");
  };

  // Each shot: the body, the narration, its loudness, its sound.
  for (const Sleeper& sleeper : kSleepers) {
    std::vector<Aim> aims;
    for (const Shot& shot : kShots)
      if (std::string_view(shot.sleeper) == sleeper.hotspot) aims.push_back({&g[shot.gun], &g[shot.body], &shot});
    g[sleeper.hotspot].onDrop = [&g, &bottle, &sleeper, aims](plat::Control& item) {
      if (&item == &bottle) g.narrate(sleeper.woken);
      for (const Aim& aim : aims) {
        if (&item != aim.gun) continue;
        aim.body->show();
        g.narrate(aim.shot->text);
        g.s[Var::shotsHeard] = aim.shot->loudness;
        g.ui.playSound(aim.shot->sound);
      }
    };
  }

  // Searching the boss: a key whenever the player holds none (an item is
  // owned while it is visible).
  for (const Search& search : kSearches) {
    g[search.body].onClick = [&g, &key, &search] {
      if (key.visible()) {
        g.narrate("Už u sebe nic nemá");
      } else {
        g.narrate(search.found);
        key.show();
      }
    };
  }
  girlShot.onClick = [&g] { g.narrate(kDeadGirl); };
  // The shotgun body shows the look cursor like the pistol one, so it gives
  // the same answer rather than swallowing the click.
  girlShotgunned.onClick = [&g] { g.narrate(kDeadGirl); };
}

}  // namespace world
