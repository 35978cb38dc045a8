/*
 * Plays the game without a window, sending every input through the Ui as the front end does. Each
 * click or drop goes to the point where the named control is topmost on the current window,
 * followed by one tick. Message boxes are answered with their first button and their texts kept.
 */
#include "tools/headless.h"

#include "shell/save.h"
#include "world/world.h"

namespace tools {

Headless::Headless() : Headless(world::content()) {}

Headless::Headless(const shell::Content& content) : g(ui, content) {
  ui.sound = this;
  // Returning 0 picks the box's first button; the text is recorded before answering.
  ui.answerAtOnce = [this](const plat::Box& box) {
    boxes.push_back(box.text);
    return 0;
  };
}

void Headless::start() {
  ui.dispatch([&] { g.start(); });
}

std::vector<const char*> Headless::introButtons(bool bonus) { return world::content().throughIntro(bonus); }

bool Headless::clickIntro(const char* name) {
  auto p = ui.pointOf(g.intro, g.intro[name]);
  if (!p) return false;
  ui.click(g.intro, p->first, p->second);
  ui.tick();
  return true;
}

void Headless::skipIntro(bool bonus) {
  // Uses the game's own content, so a game built from other content skips its own intro.
  for (const char* name : g.content.throughIntro(bonus))
    if (!clickIntro(name)) throw Unreachable(std::string("intro: cannot reach ") + name);
}

std::optional<std::pair<int, int>> Headless::pointOf(const plat::Control& c) const {
  return ui.pointOf(form(), c);
}

std::pair<int, int> Headless::at(std::string_view name) const {
  const plat::Control* c = form().find(name);
  if (!c) throw Unreachable("no control named " + std::string(name) + " on " + form().name);
  auto p = pointOf(*c);
  if (!p) throw Unreachable(std::string(name) + " cannot be reached");
  return *p;
}

void Headless::click(std::string_view name) {
  auto [x, y] = at(name);
  clickAt(x, y);
}

void Headless::clickAt(int x, int y) {
  ui.click(form(), x, y);
  ui.tick();
}

void Headless::drop(std::string_view item, std::string_view target) {
  // Both points are resolved before the drag, so an unreachable target throws before any input is
  // sent.
  auto [x1, y1] = at(item);
  auto [x2, y2] = at(target);
  ui.drag(form(), x1, y1, x2, y2);
  ui.tick();
}

std::string Headless::state() const { return shell::saveText(g); }

}  // namespace tools
