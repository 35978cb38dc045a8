// The keys the game knows, their names (the names walkthrough scripts use:
// "Escape", "F5", "Return", "Space", "Up", "Plus", "M", ...) and the one
// table that binds keys to what the game does with them. Front ends turn
// their own key codes into these; nothing above them compares key names.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace plat {

enum class Key : std::uint8_t {
  None,
  Escape, Return, Space, Tab, Up, Down, Left, Right, Plus, Minus,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

// Modifier keys held with a key, as bits.
enum Mod : unsigned { kNoMod = 0, kShift = 1, kAlt = 2, kCtrl = 4 };

// The name of a key ("" for None) and the key of a name (None when the name
// is none of them). Names are case sensitive, as scripts write them.
std::string_view keyName(Key k);
Key keyNamed(std::string_view name);
// The key of a letter, 'a' to 'z' or 'A' to 'Z' (None for anything else),
// and of a function key F1 to F12 by its number.
Key letterKey(char c);
Key functionKey(int n);

// What a key does in the game, whatever window has it.
enum class Action : std::uint8_t {
  None,
  Menu,        // F5, Escape: the game menu
  Hotspots,    // Space, Tab: what reacts, while held
  Mute,        // M
  Louder,      // Plus
  Quieter,     // Minus
  Speech,      // S: reading aloud on or off
  Fullscreen,  // F11, Alt+Return
};

// The action bound to a key held with the modifiers `mods`: a binding that
// names modifiers needs them held, one that names none takes the key with
// any. None when the key is bound to nothing.
Action actionOf(Key k, unsigned mods = kNoMod);

// The table itself, for the page that lists the keys: a key held with the
// modifiers does the action.
struct Binding {
  Key key;
  unsigned mods;  // needed held; the bindings with modifiers come first
  Action action;
};
std::span<const Binding> bindings();

}  // namespace plat
