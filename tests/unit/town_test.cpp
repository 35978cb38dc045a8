// The street and the pub with things that come from elsewhere in the game (the
// guns, the key, the bomb, the shop's goods), put straight into the inventory,
// and the exact money boundary of the pub's drinks.
#include <string>

#include "play.h"
#include "world/state.h"

namespace {

constexpr const char* kUntouched = "(nic se nestalo)";
constexpr const char* kGuns = "Rozhodl ses, že zbytečně nebudeš plýtvat střelivem";
constexpr const char* kLyric = "Keys don't open broken hearts, baby...";

// A window pixel on the strip of the live waiter above the stabbed one.
constexpr int kStripX = 300, kStripY = 84;

struct Offer {
  const char* item;
  const char* tramp;   // narration after the drop on the tramp, or kUntouched
  const char* waiter;  // the same for the waiter
};

const Offer kOffers[] = {
    {"pistoleI", kGuns, kGuns},
    {"PistoleII", kGuns, kGuns},
    {"BrokovniceI", kGuns, kGuns},
    {"klíč", kLyric, kLyric},
    {"baterka", kUntouched, "To nechci"},
    {"KufrI", kUntouched, "Ten kufr je hnusnej"},
    {"Kámen", kUntouched, kUntouched},
    {"kleštěI", kUntouched, kUntouched},
    {"whiskeyI", kUntouched, "Běž do píči a nech mě na pokoji!"},
};

void toBar(test::Play& p) {
  p.click("Image1");
  p.click("hospodaGO");
  p.click("Image4");
  ASSERT_TRUE(p.g["HospodaIN"].visible());
}

void dropAt(test::Play& p, std::string_view item, int x, int y) {
  auto [x1, y1] = p.at(item);
  p.ui.drag(p.g.window, x1, y1, x, y);
  p.ui.tick();
}

TEST(Town, ItemsFromElsewhereOfferedToTrampAndWaiter) {
  for (const Offer& o : kOffers) {
    SCOPED_TRACE(o.item);
    test::Play p;
    p.g[o.item].show();

    p.g.narrate(kUntouched);
    p.drop(o.item, "tulák");
    EXPECT_EQ(p.narration(), o.tramp);

    toBar(p);
    p.g.narrate(kUntouched);
    p.drop(o.item, "číšník");
    EXPECT_EQ(p.narration(), o.waiter);

    // Offering is all: the item stays, and neither of them changes.
    EXPECT_TRUE(p.g.owns(o.item));
    EXPECT_TRUE(p.g["tulák"].visible());
    EXPECT_EQ(p.g.s[world::Var::trampFed], 0);
    EXPECT_EQ(p.g.s[world::Var::waiterAlive], 1);
    EXPECT_FALSE(p.g["doROOM"].visible());
    EXPECT_EQ(p.g.s.cash, "700");
    EXPECT_TRUE(p.sounds.empty());
  }
}

TEST(Town, BombHandedToWaiterOpensSecretDoor) {
  test::Play p;
  toBar(p);
  EXPECT_FALSE(p.g["doROOM"].visible());
  p.g["atomovkaI"].show();
  p.drop("atomovkaI", "číšník");
  EXPECT_EQ(p.narration(),
            "Helemese! Díky! Připravím ji k odpálení, chlapci jsou v zadní místnosti, běž za nima/ukazuje na dveře "
            "za ním");
  EXPECT_FALSE(p.g.owns("atomovkaI"));
  ASSERT_TRUE(p.g["doROOM"].visible());

  p.click("doROOM");
  EXPECT_TRUE(p.g["tajnámístnost"].visible());
  EXPECT_FALSE(p.g["HospodaIN"].visible());
  EXPECT_EQ(p.narration(),
            "Vešel jsi do místnosti. K tvému úžasu se v ní skrývají největší padouchové světa! Ferlok Ravevev, "
            "Tarnek Kruvel a Vendrik Morgalt. Všichni jsou však ve špatné náladě, musíš je nějak rozveselit a pak "
            "už můžete odpálit jadernou hlavici!");

  // The door stays open, also for a visitor who comes back out.
  p.click("Image19");
  ASSERT_TRUE(p.g["HospodaIN"].visible());
  EXPECT_TRUE(p.g["doROOM"].visible());
  p.click("Image5");
  EXPECT_TRUE(p.g["hospoda"].visible());
  EXPECT_EQ(p.narration(), "Vyšel jsi před hospodu");
  p.click("Image4");
  EXPECT_TRUE(p.g["doROOM"].visible());
}

// The dead waiter's strip still takes the bomb; the secret room is then the
// one way on that does not end in arrest, and coming back from it does not
// save the player from the police.
TEST(Town, BombThroughTheDeadWaitersStripThenArrest) {
  test::Play p;
  p.click("láhev");
  toBar(p);
  p.drop("lahev", "číšník");
  ASSERT_EQ(p.g.s[world::Var::waiterAlive], 0);
  ASSERT_TRUE(p.g["číšníkubodán"].visible());

  p.g["atomovkaI"].show();
  dropAt(p, "atomovkaI", kStripX, kStripY);
  EXPECT_FALSE(p.g.owns("atomovkaI"));
  ASSERT_TRUE(p.g["doROOM"].visible());

  p.click("doROOM");
  p.click("Image19");
  ASSERT_TRUE(p.g["HospodaIN"].visible());
  p.click("Image5");
  EXPECT_TRUE(p.g["policie"].visible());
  EXPECT_FALSE(p.g["hospoda"].visible());
  EXPECT_FALSE(p.g["HospodaIN"].visible());
  EXPECT_FALSE(p.g["inventář"].visible());
  EXPECT_FALSE(p.g["lahev"].visible());
  EXPECT_EQ(p.narration(),
            "Tak tohle se ti moc nevydařilo - lidi přivolali policie a ta tě zatkla. Vypadá to, že už se svýmu "
            "šéfovi nepomstíš. Tohle je tvůj konec!");
}

// Only money below zero ends the game; exactly nothing left is fine.
TEST(Town, DrinkBoughtWithTheLastMoney) {
  struct Case {
    const char* cash;
    const char* after;
    bool ends;
  };
  for (const Case& c : {Case{"12", "0", false}, Case{"11", "-1", true}}) {
    SCOPED_TRACE(c.cash);
    test::Play p;
    toBar(p);
    p.g.s.cash = c.cash;
    p.click("pivo");
    EXPECT_TRUE(p.g.owns("PivoI"));
    EXPECT_EQ(p.g.s.cash, c.after);
    EXPECT_EQ(p.g["money"].caption(), c.after);
    EXPECT_EQ(p.ui.ended(), c.ends);
    EXPECT_EQ(p.boxes.size(), c.ends ? 1u : 0u);
  }
}

}  // namespace
