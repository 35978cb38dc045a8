// A game played through its real input path, for unit tests: the intro is
// skipped (optionally with the bonus), boxes are answered at once and
// remembered, and clicks and drops go to the point where the named control is
// the topmost visible one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/game.h"
#include "world/world.h"

namespace test {

class Play : public plat::SoundPlayer {
 public:
  explicit Play(bool bonus = false) {
    ui.sound = this;
    ui.modalHook = [this](const std::string& text) { boxes.push_back(text); };
    ui.dispatch([&] { g.start(); });
    clickIntro("začátek");
    clickIntro("začátek");
    if (bonus) clickIntro("okno");
    clickIntro("přeskočit");
    boxes.clear();
    ui.tick();
  }

  void play(const std::string& file) override { sounds.push_back(file); }

  std::pair<int, int> at(std::string_view name) {
    auto p = ui.pointOf(g.window, g[name]);
    if (!p) ADD_FAILURE() << name << " cannot be reached";
    return p.value_or(std::make_pair(-1, -1));
  }
  void click(std::string_view name) {
    auto [x, y] = at(name);
    clickAt(x, y);
  }
  void clickAt(int x, int y) {
    ui.click(g.window, x, y);
    ui.tick();
  }
  void drop(std::string_view item, std::string_view target) {
    auto [x1, y1] = at(item);
    auto [x2, y2] = at(target);
    ui.drag(g.window, x1, y1, x2, y2);
    ui.tick();
  }
  std::string narration() const { return g["text"].caption(); }

  plat::Ui ui;
  shell::Game g{ui, world::content()};
  std::vector<std::string> boxes;
  std::vector<std::string> sounds;

 private:
  void clickIntro(std::string_view name) {
    auto p = ui.pointOf(g.intro, g.intro[name]);
    ASSERT_TRUE(p) << name;
    ui.click(g.intro, p->first, p->second);
  }
};

}  // namespace test
