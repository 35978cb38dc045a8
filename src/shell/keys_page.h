// The page of keys a player reads in the game: the HELP box's "Klávesy" and
// the menu's page list what each key does, built from the one table of
// bindings (platform/keys.h), so a key bound anew shows there by itself.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct KeyLine {
  std::string keys;  // "F5, Esc", "Alt+Enter", in the language shown
  std::string what;  // what they do, in the language shown
};

// Every action bound to a key, in the order of the actions, with the keys
// of the menu last.
std::vector<KeyLine> keyLines();
// The same as one text, a line each ("F5, Esc – nabídka hry ..."), for a box.
std::string keysText();

}  // namespace shell
