// The saved-game reader on any bytes, against one game built once: it
// either refuses them with a reason or accepts them; what it accepts, put
// into the game and saved again, reads back as the same game, and saving
// that gives the same text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.h"
#include "shell/game.h"
#include "shell/save.h"
#include "world/world.h"

namespace {

// The caption or tooltip a control has once `saved` is put into the game.
const std::string& text(const shell::Game& g, const plat::Control* c,
                        const std::unordered_map<const plat::Control*, std::string>& saved, bool caption) {
  auto it = saved.find(c);
  if (it != saved.end()) return it->second;
  return caption ? g.built(*c).caption : g.built(*c).tooltip;
}

void sameGame(const shell::Game& g, const shell::Saved& a, const shell::Saved& b) {
  using fuzz::require;
  require(a.gameWindow == b.gameWindow, "the window shown");
  require(a.s.cash == b.s.cash, "the money: " + a.s.cash + " then " + b.s.cash);
  for (size_t i = 0; i < g.content.variables.size(); ++i)
    require(a.s.vars[i] == b.s.vars[i], g.content.variables[i].name);
  require(a.s.ending == b.s.ending, "the ending: " + a.s.ending + " then " + b.s.ending);
  require(a.bonusMoney == b.bonusMoney, "bonusMoney");
  require(a.outOfMoneyDone == b.outOfMoneyDone, "the out-of-money box");
  require(a.visible == b.visible, "the visibility of the controls");
  for (const plat::Form* f : {&g.intro, &g.window})
    for (const plat::Control* c : f->all()) {
      require(text(g, c, a.captions, true) == text(g, c, b.captions, true), "the caption of " + c->name);
      require(text(g, c, a.tooltips, false) == text(g, c, b.tooltips, false), "the tooltip of " + c->name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static plat::Ui ui;
  static shell::Game game(ui, world::content());
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto saved = shell::readSave(game, text, why);
  if (!saved) {
    fuzz::require(!why.empty(), "a save refused without a reason");
    return 0;
  }
  fuzz::require(why.empty(), "a save accepted with a reason: " + why);
  shell::applySave(game, *saved);
  const std::string again = shell::saveText(game);
  auto back = shell::readSave(game, again, why);
  if (!back) fuzz::broken("the game's own save refused (" + why + "):\n" + again);
  sameGame(game, *saved, *back);
  shell::applySave(game, *back);
  fuzz::require(shell::saveText(game) == again, "a save read back saves differently");
  return 0;
}
