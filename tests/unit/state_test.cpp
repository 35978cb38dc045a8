// Every state the game can reach saves and loads back, and the loader refuses
// states the game can never be in.
#include <gtest/gtest.h>

#include <string>

#include "play.h"
#include "shell/money.h"
#include "shell/save.h"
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
