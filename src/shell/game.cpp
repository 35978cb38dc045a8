#include "shell/game.h"

#include "shell/money.h"

namespace shell {

Game::Game(plat::Ui& u, const Content& from)
    : ui(u), content(from), intro(u.addForm("Form1")), window(u.addForm("Form2")) {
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
      if (c->kind == plat::Kind::Timer) c->interval = 0;
    }
    f->loaded = false;
    f->hide();
  }
  bonusMoney = 0;
  s = State{};
  outOfMoneyDone = false;
  finished = false;
}

bool Game::over() const {
  return window.loaded && (!window["inventář"].visible() || money() < 0);
}

const Ending* Game::ending() const {
  if (!over()) return nullptr;
  if (money() < 0)
    for (const Ending& e : content.endings)
      if (!*e.scene) return &e;
  std::string scene = "none";
  for (const plat::Control* sc : scenes())
    if (sc->visible() && endingScreen(*sc)) scene = sc->name;
  return content.endingShown(scene, window["text"].caption());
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
