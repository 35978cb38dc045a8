/*
 * Maps keys to and from their script names, and keys to actions. The name table is indexed by each
 * Key's numeric value, so the lookups depend on it following the enum's order. actionOf scans the
 * binding table in order and returns the first match.
 */
#include "platform/keys.h"

#include <array>

namespace plat {

namespace {

// Index i names Key i. Entry 0 is None's empty name, which keyNamed skips.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Z) + 1> kNames = {
    "",       "Escape", "Return", "Space", "Tab", "Up",  "Down", "Left", "Right", "Plus", "Minus", "F1",
    "F2",     "F3",     "F4",     "F5",    "F6",  "F7",  "F8",   "F9",   "F10",   "F11",  "F12",   "A",
    "B",      "C",      "D",      "E",     "F",   "G",   "H",    "I",    "J",     "K",    "L",     "M",
    "N",      "O",      "P",      "Q",     "R",   "S",   "T",    "U",    "V",     "W",    "X",     "Y",
    "Z",
};

// actionOf takes the first match. A binding without modifiers matches whatever is held, so Shift+M
// still mutes.
constexpr Binding kBindings[] = {
    {Key::Return, kAlt, Action::Fullscreen},
    {Key::F11, kNoMod, Action::Fullscreen},
    {Key::F5, kNoMod, Action::Menu},
    {Key::Escape, kNoMod, Action::Menu},
    {Key::Space, kNoMod, Action::Hotspots},
    {Key::Tab, kNoMod, Action::Hotspots},
    {Key::M, kNoMod, Action::Mute},
    {Key::Plus, kNoMod, Action::Louder},
    {Key::Minus, kNoMod, Action::Quieter},
    {Key::S, kNoMod, Action::Speech},
};

}  // namespace

std::span<const Binding> bindings() { return kBindings; }

std::string_view keyName(Key k) {
  size_t i = static_cast<size_t>(k);
  // A value outside the table yields an empty name.
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

Key keyNamed(std::string_view name) {
  if (name.empty()) return Key::None;
  for (size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

Key letterKey(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c < 'A' || c > 'Z') return Key::None;
  // This relies on A to Z being contiguous in Key. For example, 'c' becomes Key::A + 2, which is
  // Key::C.
  return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
}

Key functionKey(int n) {
  if (n < 1 || n > 12) return Key::None;
  // For example, 5 becomes Key::F1 + 4, which is Key::F5.
  return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
}

Action actionOf(Key k, unsigned mods) {
  for (const Binding& b : kBindings)
    if (b.key == k && (mods & b.mods) == b.mods) return b.action;
  return Action::None;
}

}  // namespace plat
