#include "shell/game.h"

#include "shell/money.h"
#include "shell/setup.h"

namespace shell {

Game::Game(plat::Ui& u) : ui(u), intro(u.addForm("Form1")), window(u.addForm("Form2")) {
  setUpIntro(*this);
  setUpWindow(*this);
  setUpInventory(*this);
  setUpEndings(*this);
  world::setUpStreet(*this);
  world::setUpMap(*this);
  world::setUpAlley(*this);
  world::setUpPub(*this);
  world::setUpShopFront(*this);
  world::setUpShop(*this);
  world::setUpArmyShop(*this);
  world::setUpVillaOutside(*this);
  world::setUpVillaInside(*this);
  world::setUpBedroom(*this);
  world::setUpSecretRoom(*this);
  for (auto& [name, control] : later_) control = &window[name];
  for (plat::Form* f : {&intro, &window})
    for (const plat::Control* c : f->all()) built_[c] = {c->caption(), c->tooltip(), c->visible()};
}

const Game::Built& Game::built(const plat::Control& c) const { return built_.at(&c); }

void Game::reset() {
  for (plat::Form* f : {&intro, &window}) {
    for (plat::Control* c : f->all()) {
      const Built& b = built_.at(c);
      c->setCaption(b.caption);
      c->setTooltip(b.tooltip);
      c->setVisible(b.visible);
      if (c->kind == plat::Kind::Timer) c->interval = 0;
    }
    f->loaded = false;
    f->hide();
  }
  bonusMoney = 0;
  s = State{};
  outOfMoneyDone = false;
}

bool Game::over() const {
  return window.loaded && (!window["inventář"].visible() || money() < 0);
}

void Game::start() { ui.show(intro); }

void Game::addMoney(double amount) { shell::addMoney(s.cash, amount); }

double Game::money() const { return moneyValue(s.cash); }

void Game::hideInventory() {
  window["inventář"].hide();
  window["lahev"].hide();
}

std::optional<std::string> Game::var(std::string_view n) const {
  if (n == "cash") return s.cash;
  if (n == "bonusMoney") return std::to_string(bonusMoney);
  for (const IntVar& v : kIntVars)
    if (n == v.name) return std::to_string(s.*(v.member));
  return std::nullopt;
}

plat::Form& Game::current() const {
  if (window.visible()) return window;
  if (intro.visible()) return intro;
  return window.loaded ? window : intro;
}

}  // namespace shell
