// What a game is built from: the scenes of the game window, one row each,
// and every unit's set-up in the order the game is built. The shell reads
// the rows and never names a scene itself; the world fills them in.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class Game;
struct HintData;

// Adds a unit's controls and handlers to the game.
using SetUp = void (*)(Game&);

enum class Role : std::uint8_t {
  Location,  // shown with the inventory
  Ending,    // an ending screen, shown only once the inventory is taken away
};

// Room enough for the scene with the most ways out; the names after the last
// are null.
using NextScenes = std::array<const char*, 5>;

struct Scene {
  const char* name;     // its panel on the game window
  const char* picture;  // the panel's picture
  const char* place;    // what the player calls it (in the save slots): Czech, marked N_()
  Role role;
  SetUp setUp;       // the unit that adds its controls and handlers
  NextScenes next;   // the scenes one click or drop here can lead to
};

// One of the game's endings: how the game tells it apart once it is over
// (the ending screen left visible and how the final narration begins), what
// the player calls it and the picture the page of endings found shows.
struct Ending {
  const char* id;         // for the tools and the record of endings found ("beach", ...)
  const char* scene;      // the ending screen left visible; "none" after a death, "" out of money
  const char* narration;  // how the final narration begins ("" out of money)
  const char* name;       // what the player calls it: Czech, marked N_()
  const char* picture;    // the picture shown for it
};

struct Content {
  // Every scene, topmost first: the game window adds their panels in this
  // order, which is the order they are drawn and hit-tested in.
  std::span<const Scene> scenes;
  // Every unit's set-up, in the order the game is built. The order controls
  // are added is behaviour (hit testing, drawing), and a unit may use what
  // one set up before it added.
  std::span<const SetUp> setUps;
  // Every ending, the way out of money last (it shows no screen of its own).
  std::span<const Ending> endings;
  // What the menu's hints play through (shell/hints.h); none: no hints.
  const HintData* hints = nullptr;

  // The row of a scene by its name; null for none.
  const Scene* scene(std::string_view name) const {
    for (const Scene& s : scenes)
      if (name == s.name) return &s;
    return nullptr;
  }
  // The pictures worth decoding while the scene with this picture shows:
  // those of the scenes it leads to (none for a picture of no scene).
  std::vector<std::string> picturesAhead(std::string_view picture) const;
  // The ending by its id; null for none.
  const Ending* ending(std::string_view id) const;
  // The ending a game over shows, by the ending screen left visible ("none"
  // for none) and the final narration; null for none of them. Out of money
  // is told by the money, not by a screen: see Game::ending.
  const Ending* endingShown(std::string_view scene, std::string_view narration) const;
};

}  // namespace shell
