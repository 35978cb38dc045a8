// Every state the game can reach saves and loads back, the loader refuses
// states the game can never be in, and saves of other versions of the
// content load as far as this version knows them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "play.h"
#include "shell/money.h"
#include "shell/save.h"
#include "world/state.h"
#include "world/world.h"

namespace {

// The saved text read into a fresh game: empty when accepted, else why not.
std::string refusal(const std::string& text) {
  plat::Ui ui;
  shell::Game fresh(ui, world::content());
  std::string why;
  if (!shell::readSave(fresh, text, why)) return why.empty() ? "refused" : why;
  return "";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Money is held within what a saved game keeps: a game rich or indebted
// beyond any play (a saved game edited so) that gains or pays still saves
// a game its loader takes.
TEST(State, MoneyStaysWithinWhatASavedGameKeeps) {
  struct Case {
    const char* cash;
    double change;
    const char* after;
  } cases[] = {
      {"999999999999999", 20, "999999999999999"},
      {"999999999999990", 20, "999999999999999"},
      {"-999999999999999", -500, "-999999999999999"},
      {"700", 13000, "13700"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    test::Play p;
    p.g.s.cash = c.cash;
    EXPECT_EQ(refusal(shell::saveText(p.g)), "");
    p.g.addMoney(c.change);
    EXPECT_EQ(p.g.s.cash, c.after);
    EXPECT_EQ(refusal(shell::saveText(p.g)), "");
  }
  // Beyond the limit a saved game is refused.
  test::Play p;
  std::string text = shell::saveText(p.g);
  EXPECT_NE(refusal(replaced(text, "var cash 700", "var cash 1000000000000000")), "");
  EXPECT_NE(refusal(replaced(text, "var cash 700", "var cash -1000000000000000")), "");
}

// Which controls go together: a location with the inventory, an ending
// screen without it, the broken bottle only over the inventory, and a game
// over with the ending it is.
TEST(State, TheLoaderRefusesStatesTheGameCannotBeIn) {
  test::Play p;
  p.click("láhev");
  const std::string street = shell::saveText(p.g);
  ASSERT_EQ(refusal(street), "");
  // The arrest: the inventory and the bottle gone, the police car shown.
  const std::string arrest =
      replaced(replaced(replaced(replaced(street, "visible Form2 inventář 1", "visible Form2 inventář 0"),
                                 "visible Form2 ulice 1", "visible Form2 ulice 0"),
                        "visible Form2 policie 0", "visible Form2 policie 1"),
               "visible Form2 lahev 1", "visible Form2 lahev 0");
  const std::string withEnding = "box out-of-money 0\nending arrest-pub\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"a location without the inventory",
       replaced(replaced(street, "visible Form2 inventář 1", "visible Form2 inventář 0"), "visible Form2 lahev 1",
                "visible Form2 lahev 0")},
      {"the bottle without the inventory", replaced(replaced(replaced(replaced(street, "visible Form2 inventář 1",
                                                                                "visible Form2 inventář 0"),
                                                                       "visible Form2 ulice 1", "visible Form2 ulice 0"),
                                                              "visible Form2 policie 0", "visible Form2 policie 1"),
                                                     "visible Form2 lahev 1", "visible Form2 lahev 1")},
      {"the tramp alive and stabbed", replaced(street, "visible Form2 tulákubodán 0", "visible Form2 tulákubodán 1")},
      {"the bottle on the street and carried", replaced(street, "visible Form2 láhev 0", "visible Form2 láhev 1")},
      {"an ending screen with the inventory",
       replaced(replaced(street, "visible Form2 ulice 1", "visible Form2 ulice 0"), "visible Form2 pláž 0",
                "visible Form2 pláž 1")},
      {"a game over without its ending", arrest},
      {"an ending in the middle of the game", replaced(street, "box out-of-money 0\n", withEnding)},
      {"the ending that only the money tells",
       replaced(arrest, "box out-of-money 0\n", "box out-of-money 0\nending out-of-money\n")},
  };
  for (const Case& c : cases) EXPECT_NE(refusal(c.text), "") << c.what;
  // What the game does reach: the seller killed at his post and then seen
  // staring at the window smashed after his death; the boss shot with the
  // shotgun, then with the pistol on the lowest row of him left uncovered.
  for (auto [a, b] : {std::pair{"ProdavačDEATH", "ProdavačLOOK"}, std::pair{"šéfSHOTGUN", "šéfGUN"}}) {
    test::Play q;
    q.g["prodavač"].hide();
    q.g[a].show();
    q.g[b].show();
    EXPECT_EQ(refusal(shell::saveText(q.g)), "") << a << " and " << b;
  }
  // The arrest with the ending it is.
  EXPECT_EQ(refusal(replaced(arrest, "box out-of-money 0\n", withEnding)), "");
}

// A line of only spaces in a saved game is a blank line (it crashed the
// loader, and so every start with such an autosave).
TEST(State, ALineOfSpacesIsBlank) {
  test::Play p;
  std::string text = replaced(shell::saveText(p.g), "var cash 700\n", "var cash 700\n   \n \n");
  EXPECT_EQ(refusal(text), "");
}

}  // namespace

namespace {

// The save's text with each line of `from` replaced by the line of `to` at
// the same place (an empty one: the line goes).
std::string swapLines(std::string text, const std::vector<std::pair<std::string, std::string>>& lines) {
  for (const auto& [from, to] : lines) text = replaced(text, from + "\n", to.empty() ? "" : to + "\n");
  return text;
}

}  // namespace

// A save written before a control, a scene or a variable was added has no
// line of it: each takes its state as the game builds it (a variable its
// start value once the game window is open). A save that names what this
// version does not know comes from a newer one and is refused as such.
TEST(State, WhatASaveDoesNotSayIsAsBuiltWhatItSaysUnknownIsNewer) {
  // A game under way: the tramp stabbed and robbed, the bottle carried.
  test::Play p;
  p.click("láhev");
  p.drop("lahev", "tulák");
  p.click("tulákubodán");
  ASSERT_EQ(p.g.s[world::Var::trampCoins], 0);
  const std::string game = shell::saveText(p.g);
  tools::Headless intro;
  intro.start();
  const std::string start = shell::saveText(intro.g);
  // Each case: the lines an older save lacks, and what a fresh game reads
  // them as (the line as saving that game writes it).
  std::vector<std::pair<std::string, std::string>> scene;
  for (const plat::Control* c : p.g.window.all())
    for (const plat::Control* up = c->parent(); up; up = up->parent())
      if (up->name == "Armyshop") scene.push_back({"visible Form2 " + c->name + (c->visible() ? " 1" : " 0"), ""});
  scene.push_back({"visible Form2 Armyshop 0", ""});
  struct Case {
    const char* what;
    const std::string& text;
    std::vector<std::pair<std::string, std::string>> lacks, reads;
  } cases[] = {
      {"a control shown since it was built", game, {{"visible Form2 tulákubodán 1", ""}},
       {{"visible Form2 tulákubodán 1", "visible Form2 tulákubodán 0"}}},
      {"a scene and its controls", game, scene, {}},
      {"variables in the game window", game, {{"var trampCoins 0", ""}, {"var trampFed 0", ""}},
       {{"var trampCoins 0", "var trampCoins 1"}}},
      {"a variable in the intro", start, {{"var trampCoins 0", ""}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tools::Headless fresh;
    std::string why;
    std::optional<shell::Saved> saved = shell::readSave(fresh.g, swapLines(c.text, c.lacks), why);
    ASSERT_TRUE(saved) << why;
    shell::applySave(fresh.g, *saved);
    EXPECT_EQ(shell::saveText(fresh.g), swapLines(c.text, c.reads));
  }

  const std::string end = "end\n";
  for (const char* line : {"visible Form2 pekárna 1", "visible Form3 pec 1", "var breadEaten 1", "weather sunny",
                           "ending eaten-by-a-grue", "caption Form2 pekař \"Dobrý den\""}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(refusal(replaced(game, end, std::string(line) + "\n" + end)).rfind("je z novější verze hry, tahle nezná ", 0),
              0u);
  }
  EXPECT_EQ(refusal(replaced(game, "pomstalka-save " + std::to_string(shell::saveVersion(p.g.content)),
                             "pomstalka-save 99")),
            "je z novější verze hry (verze 99)");
}
