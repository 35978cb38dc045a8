/*
 * Builds the game from its content and returns it to that built state on demand. The constructor
 * runs each set-up, resolves every later() name to a window control, then snapshots each control's
 * caption, tooltip and visibility into built_, which reset() and built() read back. A game is over
 * through an ending id set by over(id) or through money below zero, and ending() ranks the money
 * first.
 */
#include "shell/game.h"

#include <stdexcept>

#include "shell/money.h"

namespace shell {

Game::Game(plat::Ui& u, const Content& from)
    : ui(u), content(from), intro(u.addForm("Form1")), window(u.addForm("Form2")) {
  // Sized before the set-ups run, so any of them can already use the state's variables.
  s.vars.assign(content.variables.size(), 0);
  for (SetUp setUp : content.setUps) setUp(*this);
  for (auto& [name, control] : later_) control = &window[name];
  for (plat::Form* f : {&intro, &window})
    for (const plat::Control* c : f->all()) built_[c] = {c->caption(), c->tooltip(), c->visible()};
}

std::vector<plat::Control*> Game::scenes() const {
  std::vector<plat::Control*> out;
  for (const Scene& row : content.scenes) out.push_back(&window[row.name]);
  return out;
}

const Scene* Game::sceneRow(const plat::Control& scene) const {
  for (const Scene& row : content.scenes)
    if (&window[row.name] == &scene) return &row;
  return nullptr;
}

bool Game::endingScreen(const plat::Control& scene) const {
  const Scene* row = sceneRow(scene);
  return row && row->role == Role::Ending;
}

const Game::Built& Game::built(const plat::Control& c) const { return built_.at(&c); }

void Game::reset() {
  for (plat::Form* f : {&intro, &window}) {
    for (plat::Control* c : f->all()) {
      const Built& b = built_.at(c);
      c->setCaption(b.caption);
      c->setTooltip(b.tooltip);
      c->setVisible(b.visible);
      // Timers are stopped by a zero interval as well, though built_ records no interval.
      if (c->kind == plat::Kind::Timer) c->interval = 0;
    }
    f->loaded = false;
    f->hide();
  }
  bonusMoney = 0;
  // State is replaced whole, then its variables sized again, since a default State has none.
  s = State{};
  s.vars.assign(content.variables.size(), 0);
  outOfMoneyDone = false;
  finished = false;
}

// Until the game window has loaded, nothing counts as over.
bool Game::over() const { return window.loaded && (!s.ending.empty() || money() < 0); }

const Ending* Game::ending() const {
  if (!over()) return nullptr;
  // Money below zero outranks an ending id: with both set, the first byMoney ending is returned.
  if (money() < 0)
    for (const Ending& e : content.endings)
      if (e.byMoney) return &e;
  return content.ending(s.ending);
}

void Game::start() { ui.show(intro); }

void Game::addMoney(double amount) { shell::addMoney(s.cash, amount); }

double Game::money() const { return moneyValue(s.cash); }

void Game::over(std::string_view id) {
  const Ending* e = content.ending(id);
  // A byMoney ending is reached only through the money, so naming one here throws just as an
  // unknown id does.
  if (!e || e->byMoney) throw std::invalid_argument("no ending named '" + std::string(id) + "'");
  s.ending = e->id;
  window[content.roles.inventory].hide();
  window[content.roles.carried].hide();
}

std::optional<std::string> Game::var(std::string_view n) const {
  if (n == "cash") return s.cash;
  if (n == "bonusMoney") return std::to_string(bonusMoney);
  if (int i = content.variable(n); i >= 0) return std::to_string(s.vars[static_cast<size_t>(i)]);
  return std::nullopt;
}

plat::PxRect Game::sceneArea() const {
  return content.scenes.empty() ? plat::PxRect{} : window[content.scenes.front().name].pxInForm();
}

plat::Form& Game::current() const {
  if (window.visible()) return window;
  if (intro.visible()) return intro;
  // With neither window shown, the game window wins once it has loaded.
  return window.loaded ? window : intro;
}

}  // namespace shell
