// Game state, the timer, item rules and the endings, told by their ids.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "play.h"
#include "shell/endscreen.h"
#include "shell/hints.h"
#include "shell/money.h"
#include "shell/session.h"
#include "world/state.h"
#include "world/world.h"

using test::Play;

TEST(Money, StaysAPlainWholeNumber) {
  struct Case {
    const char* start;
    double add;
    const char* result;
  } cases[] = {
      {"700", 5000000, "5000700"}, {"700", -872, "-172"}, {"5000700", 5000000, "10000700"},
      {"500", -500, "0"},          {"0", 13000, "13000"}, {"10000700", -500000, "9500700"},
  };
  for (const Case& c : cases) {
    std::string cash = c.start;
    shell::addMoney(cash, c.add);
    EXPECT_EQ(cash, c.result) << c.start << " + " << c.add;
  }
}

TEST(Timer, ZeroMoneyGoesOnNegativeEndsOnceAfterTheBox) {
  Play p;
  EXPECT_EQ(p.g["money"].caption(), "700");
  p.g.s.cash = "0";
  p.ui.tick();
  EXPECT_FALSE(p.ui.ended());
  EXPECT_TRUE(p.boxes.empty());

  p.g.s.cash = "-172";
  p.ui.answerAtOnce = nullptr;
  p.ui.tick();
  ASSERT_TRUE(p.ui.box());
  EXPECT_EQ(p.ui.box()->text, "Bohužel si utratil veškerý peníze, bez peněz ni nedokážeš. Končís");
  EXPECT_EQ(p.g["money"].caption(), "-172");  // the box shows over the new amount
  EXPECT_FALSE(p.ui.ended());                 // the game ends once it is answered
  const std::uint64_t open = p.ui.box()->serial;
  p.ui.tick();  // no tick while the box is open
  EXPECT_EQ(p.ui.boxesOpen(), 1u);
  EXPECT_EQ(p.ui.box()->serial, open);
  p.ui.answer(0);
  EXPECT_TRUE(p.ui.ended());
  EXPECT_TRUE(p.g.outOfMoneyDone);
  p.ui.tick();
  EXPECT_FALSE(p.ui.box());
}

TEST(Items, AllHiddenAtStart) {
  Play p;
  for (plat::Control* c : p.g["inventář"].stacked()) EXPECT_FALSE(c->visible()) << c->name;
  EXPECT_FALSE(p.g["lahev"].visible());
}

TEST(Items, BatteriesIntoTheTorch) {
  Play p;
  for (auto name : {"baterka", "baterky", "PivoI"}) p.g[name].show();
  p.drop("PivoI", "baterka");  // any other item: nothing, not even the narration
  EXPECT_EQ(p.narration(), "Stojíš na ulici, na zemí se válí nějakej zkurvenej tulák");
  p.drop("baterka", "baterka");  // on itself
  EXPECT_EQ(p.g.s[world::Var::torchWorks], 0);
  p.drop("baterky", "baterka");
  EXPECT_EQ(p.narration(), "Narval si baterky do baterky a hle! Funguje!");
  EXPECT_FALSE(p.g["baterky"].visible());
  EXPECT_EQ(p.g["baterka"].tooltip(), "Funkční Baterka");
  EXPECT_EQ(p.g.s[world::Var::torchWorks], 1);
}

TEST(Items, SilencerFitsThePistolNotTheShotgun) {
  Play p;
  for (auto name : {"tlumič", "BrokovniceI", "pistoleI", "Kámen"}) p.g[name].show();
  p.drop("Kámen", "pistoleI");
  p.drop("Kámen", "BrokovniceI");
  EXPECT_EQ(p.narration(), "Stojíš na ulici, na zemí se válí nějakej zkurvenej tulák");
  p.drop("tlumič", "BrokovniceI");
  EXPECT_EQ(p.narration(), "Tlumič tam nepasuje a mimochodem, už si někdy viděl tlumič na brokovnici?");
  EXPECT_TRUE(p.g["tlumič"].visible());
  p.drop("tlumič", "pistoleI");
  EXPECT_EQ(p.narration(), "Tlumič na pistoli parádně pasoval");
  EXPECT_FALSE(p.g["tlumič"].visible());
  EXPECT_FALSE(p.g["pistoleI"].visible());
  EXPECT_TRUE(p.g["PistoleII"].visible());
}

TEST(Items, LicenceAndGlovesAreClickedNotDragged) {
  Play p;
  for (auto name : {"pas", "rukaviceI", "baterka", "lahev"}) p.g[name].show();
  p.drop("pas", "baterka");
  p.drop("rukaviceI", "baterka");
  EXPECT_FALSE(p.ui.drag().item);
  p.click("baterka");  // a draggable item gets no click
  EXPECT_EQ(p.narration(), "Stojíš na ulici, na zemí se válí nějakej zkurvenej tulák");
  p.click("pas");
  EXPECT_EQ(p.narration(), "Se zbrojním pasem nepotřebuješ manipulovat, stačí ho mít u sebe.");
  p.click("rukaviceI");
  EXPECT_EQ(p.narration(), "To že máš rukavice v inventáři znamená, že je máš nasazené");
  auto [x, y] = p.at("lahev");
  p.ui.doubleClick(p.g.window, x, y);
  EXPECT_EQ(p.narration(), "Obyčejná láhev od piva, akorát rozbitá. Dala by se využít jako zbraň");
}

TEST(Endings, ChainToTheCreditsAndTheEnd) {
  struct Case {
    const char* screen;
    const char* ending;
    const char* narration;
  } cases[] = {
      {"pláž", "beach", "A tohle je konec. Za to že jsi dohrál tuhle hru ti něco prozradím"},
      {"výbuch", "nuclear-war", "A tohle je už opravdu konec. Už žádný jiný triky :-)."},
  };
  for (const Case& c : cases) {
    Play p;
    p.g["ulice"].hide();
    p.g[c.screen].show();
    p.g.over(c.ending);
    p.click(c.screen);
    EXPECT_EQ(p.narration().rfind(c.narration, 0), 0u) << c.screen;
    EXPECT_FALSE(p.g[c.screen].visible());
    EXPECT_TRUE(p.g["konec"].visible());
    // The credits go on telling the ending they follow.
    ASSERT_TRUE(p.g.ending());
    EXPECT_EQ(std::string(p.g.ending()->id), c.ending);
    p.click("Label3");  // the word written above the closing line swallows its click
    EXPECT_FALSE(p.ui.ended());
    p.click("help");
    EXPECT_EQ(p.boxes.size(), 1u);
    p.click("konec");
    EXPECT_TRUE(p.ui.ended()) << c.screen;
  }
}

TEST(Endings, PoliceEndsAtOnceAndNothingIsDraggableAfterAGameOver) {
  Play p;
  p.g["lahev"].show();
  p.g["ulice"].hide();
  p.g["policie"].show();
  p.g.over("arrest-pub");
  auto [x, y] = std::make_pair(16 + 680 - 16 + 10, 144 + 10);  // where the bottle lay
  p.ui.mouseDown(p.g.window, x, y);
  EXPECT_FALSE(p.ui.drag().item);
  p.ui.mouseUp(p.g.window, x, y);
  p.click("help");
  EXPECT_EQ(p.boxes.size(), 1u);
  p.click("policie");
  EXPECT_TRUE(p.ui.ended());
}

namespace {

// A writer of the game mending its lines: every handler of the game window
// that says something says it with a word more in front.
void mendEveryLine(shell::Game& g) {
  for (plat::Control* c : g.window.all()) {
    auto mended = [&g](auto handler) {
      return [&g, handler](auto&&... args) {
        const std::string before = g.window["text"].caption();
        handler(args...);
        const std::string now = g.window["text"].caption();
        if (now != before) g.narrate("Hm, " + now);
      };
    };
    if (c->onClick) c->onClick = mended(c->onClick);
    if (c->onDrop) c->onDrop = [h = mended(c->onDrop)](plat::Control& item) { h(item); };
  }
}

struct NoFiles : shell::Storage {
  std::optional<std::string> read(const std::string&) override { return std::nullopt; }
  std::string write(const std::string&, const std::string&) override { return ""; }
  void remove(const std::string&) override {}
};

}  // namespace

// An ending is the one its handler gives, not what the game says then: in a
// copy of the game whose every line is mended, each ending's walkthrough
// still ends with it, the session records it, and the end screen names it.
TEST(Endings, AMendedLineLosesNoEnding) {
  std::vector<shell::SetUp> units(world::content().setUps.begin(), world::content().setUps.end());
  units.push_back(mendEveryLine);
  shell::Content mended = world::content();
  mended.setUps = units;
  for (const shell::Walkthrough& w : world::content().hints->walkthroughs) {
    SCOPED_TRACE(w.ending);
    tools::Headless h(mended);
    NoFiles files;
    shell::Session session(h.g, files, nullptr);
    h.start();
    h.skipIntro(w.bonus);
    for (const shell::Move& m : w.moves) {
      if (m.kind == shell::Move::Drop) {
        h.drop(m.control, m.target);
      } else if (m.kind == shell::Move::DoubleClick) {
        auto [x, y] = h.at(m.control);
        h.ui.doubleClick(h.form(), x, y);
        h.ui.tick();
      } else {
        h.click(m.control);
      }
    }
    ASSERT_TRUE(h.g.ending());
    EXPECT_EQ(std::string(h.g.ending()->id), w.ending);
    EXPECT_EQ(session.endingsFound(), std::set<std::string>{w.ending});
    shell::EndScreen end(session);
    EXPECT_EQ(end.headline(), "Konec: " + std::string(h.g.ending()->name));
    if (!h.g.ending()->byMoney) {
      EXPECT_EQ(h.narration().rfind("Hm, ", 0), 0u) << h.narration();
    }
  }
}
