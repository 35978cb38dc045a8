/*
 * Builds the key help from the bindings table. For each action in kActions it gathers every
 * binding of that action, formats each key with its modifiers and pairs the list with the action's
 * translated words. keysText joins those lines into one text.
 */
#include "shell/keys_page.h"

#include "platform/i18n.h"
#include "platform/keys.h"

namespace shell {

namespace {

using plat::Action;
using plat::Key;

// Pairs an action with its Czech description, which is marked for translation and translated only
// when a line is built.
struct Said {
  Action action;
  const char* what;
};

// What each action does, in the order the page lists them.
constexpr Said kActions[] = {
    {Action::Menu, N_("nabídka hry: uložit, nahrát, nová hra, konec")},
    {Action::Hotspots, N_("podržet: ukáže, na co se dá ve scéně kliknout")},
    {Action::Mute, N_("vypnout nebo zapnout zvuk")},
    {Action::Louder, N_("hlasitěji")},
    {Action::Quieter, N_("tišeji")},
    {Action::Speech, N_("předčítání textů nahlas")},
    {Action::Fullscreen, N_("celá obrazovka nebo okno")},
};

// A key as the keyboard's label says it.
std::string shown(Key k) {
  switch (k) {
    case Key::Escape: return "Esc";
    case Key::Return: return "Enter";
    case Key::Space: return plat::tr(N_("Mezerník"));
    case Key::Plus: return "+";
    case Key::Minus: return "-";
    default: return std::string(plat::keyName(k));
  }
}

// Modifiers are written in a fixed order, Ctrl, Alt, Shift, so a binding of Alt with Enter reads
// "Alt+Enter".
std::string withMods(const plat::Binding& b) {
  std::string out;
  if (b.mods & plat::kCtrl) out += "Ctrl+";
  if (b.mods & plat::kAlt) out += "Alt+";
  if (b.mods & plat::kShift) out += "Shift+";
  return out + shown(b.key);
}

}  // namespace

std::vector<KeyLine> keyLines() {
  std::vector<KeyLine> lines;
  for (const Said& said : kActions) {
    // The plain keys first, those held with others after them.
    std::string keys;
    // The first pass takes the bindings with no modifier and the second takes the rest, so a line
    // reads like "F5, Esc, Ctrl+S" whatever the table's order.
    for (bool plain : {true, false})
      for (const plat::Binding& b : plat::bindings())
        if (b.action == said.action && (b.mods == plat::kNoMod) == plain)
          keys += (keys.empty() ? "" : ", ") + withMods(b);
    // An action with no binding gets no line at all.
    if (!keys.empty()) lines.push_back({keys, plat::tr(said.what)});
  }
  // The menu's navigation keys are not taken from the bindings, so their line is added by hand and
  // always comes last.
  lines.push_back({plat::tr(N_("Šipky, Enter, Esc")), plat::tr(N_("v nabídce: vybrat, potvrdit, zpět"))});
  return lines;
}

std::string keysText() {
  std::string text;
  for (const KeyLine& l : keyLines()) text += (text.empty() ? "" : "\n") + l.keys + " – " + l.what;
  return text;
}

}  // namespace shell
