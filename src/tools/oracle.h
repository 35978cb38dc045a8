// What the game should do, as tables the fuzzer checks every handler
// against: the ways between the scenes the game decides and the endings,
// every change of the money, where each item comes from and what uses it up,
// the timer's steps and the intro's order of screens with its bonus. They
// restate the game's design, not its handlers: a handler that disagrees with
// them is a fault. (The plain ways out of a scene, one click one scene, are
// the scenes' own rows, Scene::exits, which a unit test holds to the
// handlers.)
#pragma once

#include <cstdint>

#include "shell/game.h"
#include "world/state.h"
#include "world/world.h"

namespace oracle {

// Tests of the state before an event that choose between ways and outcomes.
enum class If : std::uint8_t {
  Always,
  WaiterAlive,   // waiterAlive = 1
  WaiterDead,    // waiterAlive = 0
  SellerCaught,  // the shop's seller lies dead (ProdavačDEATH shown) and shopCamera = 1
  ShotsHeard,    // shotsHeard = 2
  Filmed,        // houseFilmed = 2
  Prints,        // doorPrints = 2
  Rich,          // more than 5000000 Kč
  TorchWorks,    // torchWorks = 1
};

// A way between scenes the game decides, or that ends it: a click on
// `through` (or `item` dropped on it) while the scene `from` is shown ("*":
// any, or none) leads to `to`: a scene, "none" after a death, or "end" when
// the program stops. Of the rows for one control, the first whose test holds
// is the way; when none holds, the event changes no scene. A click on a
// control with no row here takes the scene's own way out (Scene::exits) if
// it has one; no other event changes the scene. `ending` names the ending
// the way is (Game::over). The scenes are the rows of world::content(): a
// unit test holds these ways to the rows' exits.
struct Way {
  const char* from;
  const char* through;
  const char* item;
  If when;
  const char* to;
  const char* ending;
};

constexpr Way kWays[] = {
    {"HospodaIN", "Image5", nullptr, If::WaiterAlive, "hospoda", nullptr},
    {"HospodaIN", "Image5", nullptr, If::WaiterDead, "policie", "arrest-pub"},
    {"tajnámístnost", "Tlačítko", nullptr, If::Always, "výbuch", "nuclear-war"},
    {"obchodIN", "Image6", nullptr, If::SellerCaught, "policie", "arrest-shop"},
    {"obchodIN", "Image6", nullptr, If::Always, "Obchod", nullptr},
    {"ulička", "typ", "lahev", If::Always, "none", "death-alley"},
    // The seller shoots at the bottle, the guns and the stone; in this game
    // the silenced pistol is a gun like the plain one.
    {"Armyshop", "Image11", "lahev", If::Always, "none", "death-armyshop"},
    {"Armyshop", "Image11", "pistoleI", If::Always, "none", "death-armyshop"},
    {"Armyshop", "Image11", "PistoleII", If::Always, "none", "death-armyshop"},
    {"Armyshop", "Image11", "BrokovniceI", If::Always, "none", "death-armyshop"},
    {"Armyshop", "Image11", "Kámen", If::Always, "none", "death-armyshop"},
    {"vchod", "Image15", nullptr, If::Always, "policie", "arrest-doorbell"},
    // Leaving the yard judges the visit: the shots first, then the camera,
    // then the fingerprints, and only then the money.
    {"vchod", "pryč", nullptr, If::ShotsHeard, "policie", "arrest-shots"},
    {"vchod", "pryč", nullptr, If::Filmed, "policie", "arrest-camera"},
    {"vchod", "pryč", nullptr, If::Prints, "policie", "arrest-prints"},
    {"vchod", "pryč", nullptr, If::Rich, "pláž", "beach"},
    {"vchod", "pryč", nullptr, If::Always, "dům", nullptr},
    {"policie", "policie", nullptr, If::Always, "end", nullptr},
    {"konec", "konec", nullptr, If::Always, "end", nullptr},
    {"*", "Label1", nullptr, If::Always, "end", nullptr},
};

// How money changes hands at a control.
enum class Deal : std::uint8_t {
  Drink,   // the pub: handed over always, paid while the waiter lives
  Good,    // the shop: taken for nothing from a dead seller, else sold when the money covers it
  Weapon,  // the army shop: sold to a holder of the licence `pas` when the money covers it
  Found,   // money found on someone: the first time only
};

// Every change of the money besides the start: a click on `control` (or
// `item` dropped on it) changes it by `amount` as its deal says, and hands
// over `gives` with a purchase. `source` names money that is found once.
// Nothing else changes the money.
struct Price {
  const char* control;
  const char* item;
  double amount;
  Deal deal;
  const char* gives;
  const char* source;
};

constexpr Price kPrices[] = {
    {"pivo", nullptr, -12, Deal::Drink, "PivoI", nullptr},
    {"absinth", nullptr, -360, Deal::Drink, "absinthI", nullptr},
    {"whiskey", nullptr, -500, Deal::Drink, "whiskeyI", nullptr},
    {"kleště", nullptr, -500, Deal::Good, "kleštěI", nullptr},
    {"rukavice", nullptr, -5000, Deal::Good, "rukaviceI", nullptr},
    {"kufr", nullptr, -13000, Deal::Good, "KufrI", nullptr},
    {"pistole", nullptr, -6000, Deal::Weapon, "pistoleI", nullptr},
    {"Brokovnice", nullptr, -12000, Deal::Weapon, "BrokovniceI", nullptr},
    {"atomovka", nullptr, -500000, Deal::Weapon, "atomovkaI", nullptr},
    {"tulákubodán", nullptr, 20, Deal::Found, nullptr, "the stabbed tramp's coins"},
    {"prodavač", "lahev", 13000, Deal::Found, nullptr, "the dead seller's money"},
    {"ProdavačLOOK", "lahev", 13000, Deal::Found, nullptr, "the dead seller's money"},
    {"PenízeI", "KufrI", 5000000, Deal::Found, nullptr, "the boss's money"},
};

constexpr double kStartMoney = 700;
constexpr double kBonusMoney = 5000000;
// Leaving the villa with more than this, unseen and unheard, is the escape.
constexpr double kRichAbove = 5000000;

// Where the items come from besides the purchases above: a click on
// `control`, or `dropped` dropped on it, shows `item` (unless it was had
// before; the key comes again whenever none is owned).
struct Gain {
  const char* item;
  const char* control;
  const char* dropped;
};

constexpr Gain kGains[] = {
    {"lahev", "láhev", nullptr},         {"klíč", "šéfGUN", nullptr},       {"klíč", "šéfSHOTGUN", nullptr},
    {"PistoleII", "pistoleI", "tlumič"}, {"tlumič", "tulák", "absinthI"},   {"pas", "TypMRTVEJ", nullptr},
    {"baterka", "TypMRTVEJ", nullptr},   {"Kámen", "kamen", nullptr},       {"zápalkyI", "zápalky", nullptr},
    {"baterky", "batérky", nullptr},
};
constexpr const char* kReturningItem = "klíč";

// What uses an item up: `dropped` dropped on `control` while the test holds
// hides `item`. An item is lost in no other way, but the broken bottle with
// the whole inventory at a game over; an item without a row here is kept.
struct Loss {
  const char* item;
  const char* control;
  const char* dropped;
  If when;
};

constexpr Loss kLosses[] = {
    {"klíč", "Poklop", "klíč", If::Always},
    {"atomovkaI", "číšník", "atomovkaI", If::Always},
    {"tlumič", "pistoleI", "tlumič", If::Always},
    {"pistoleI", "pistoleI", "tlumič", If::Always},
    {"baterka", "tma", "baterka", If::TorchWorks},
    {"Kámen", "výloha", "Kámen", If::Always},
    {"zápalkyI", "Ferlok", "zápalkyI", If::Always},
    {"whiskeyI", "Tarnek", "whiskeyI", If::Always},
    {"PivoI", "tulák", "PivoI", If::Always},
    {"absinthI", "tulák", "absinthI", If::Always},
    {"baterky", "baterka", "baterky", If::Always},
};

// Who shows and hides the rest of the game window: a click on `by` (a tick,
// for the timer), or `item` dropped on it, may show (or hide) `control`.
// Besides these rows:
// - the scenes change only by the ways, the items only by kGains, kPrices and
//   kLosses (and the bottle with the inventory at a game over), and the
//   inventory goes only with an ending of kWays;
// - a handler that shows one of a group of Content::shownApart (a person dead,
//   an item carried) may hide the others of that group in the same run: the
//   one replaces the other (the tramp stabbed, the bottle picked up).
// No other handler shows or hides anything.
enum class Sight : std::uint8_t { Shows, Hides };

struct Seen {
  const char* control;
  Sight sight;
  const char* by;
  const char* item;  // dropped on `by`; null for a click or a tick
};

constexpr Seen kSeen[] = {
    // The street: the stabbed tramp, and the cover over the army shop that
    // the tramp's beer lifts.
    {"tulákubodán", Sight::Shows, "tulák", "lahev"},
    {"skrývač", Sight::Hides, "tulák", "PivoI"},
    // The pub: the stabbed waiter, and the secret door the bomb opens.
    {"číšníkubodán", Sight::Shows, "číšník", "lahev"},
    {"doROOM", Sight::Shows, "číšník", "atomovkaI"},
    // The alley: the stranger knocked down, the paintings the key uncovers.
    {"TypMRTVEJ", Sight::Shows, "typ", "Kámen"},
    {"surmaj", Sight::Shows, "Image7", "klíč"},
    {"vesmír", Sight::Shows, "Image7", "klíč"},
    {"icp", Sight::Shows, "Image7", "klíč"},
    // The shop window broken, the seller staring at it or killed in either
    // pose, and his camera gone with him.
    {"sklo1", Sight::Shows, "výloha", "Kámen"},
    {"sklo2", Sight::Shows, "výloha", "Kámen"},
    {"ProdavačLOOK", Sight::Shows, "výloha", "Kámen"},
    {"ProdavačDEATH", Sight::Shows, "prodavač", "lahev"},
    {"ProdavačDEATH", Sight::Shows, "ProdavačLOOK", "lahev"},
    {"ProdavačLOOK", Sight::Hides, "ProdavačLOOK", "lahev"},
    {"kameros", Sight::Hides, "prodavač", "lahev"},
    {"kameros", Sight::Hides, "ProdavačLOOK", "lahev"},
    // The villa: the dark over the wall, the door, the camera in the hall,
    // the carpet, the hatch and the money in it.
    {"tma", Sight::Hides, "tma", "baterka"},
    {"Dveře", Sight::Hides, "Dveře", nullptr},
    {"skrytoš", Sight::Hides, "skrytoš", "kleštěI"},
    {"Koberec", Sight::Hides, "Koberec", nullptr},
    {"Poklop", Sight::Shows, "Koberec", nullptr},
    {"PenízeI", Sight::Shows, "Poklop", "klíč"},
    {"PenízeI", Sight::Hides, "PenízeI", "KufrI"},
    // The bedroom: each sleeper shot with either gun.
    {"šéfGUN", Sight::Shows, "šéf", "pistoleI"},
    {"šéfGUN", Sight::Shows, "šéf", "PistoleII"},
    {"šéfSHOTGUN", Sight::Shows, "šéf", "BrokovniceI"},
    {"ženaGUN", Sight::Shows, "Žena", "pistoleI"},
    {"ženaGUN", Sight::Shows, "Žena", "PistoleII"},
    {"ženaSHOTGUN", Sight::Shows, "Žena", "BrokovniceI"},
    // The secret room: each villain cheered up, and the button the timer
    // uncovers.
    {"vendrikI", Sight::Shows, "Vendrik", "BrokovniceI"},
    {"tarnekI", Sight::Shows, "Tarnek", "whiskeyI"},
    {"ferlokI", Sight::Shows, "Ferlok", "zápalkyI"},
    {"Tlačítko", Sight::Shows, "Timer1", nullptr},
};

// The timer: once all three villains are done it swaps the hatch of the
// secret room for the button, wherever the player is; with the money below
// zero it says so in a box and ends the program. It changes nothing else.
constexpr int kVillains = 3;
constexpr const char* kButton = "Tlačítko";
constexpr const char* kHatch = "PoklopSPECIAL";

// The game window's load step: the counters' starting values.
constexpr struct {
  const char* name;
  world::Var var;
  int value;
} kStartValues[] = {
    {"trampCoins", world::Var::trampCoins, 1},   {"waiterAlive", world::Var::waiterAlive, 1},
    {"shopCamera", world::Var::shopCamera, 1},   {"torchWorks", world::Var::torchWorks, 0},
    {"doorPrints", world::Var::doorPrints, 0},   {"houseFilmed", world::Var::houseFilmed, 0},
    {"shotsHeard", world::Var::shotsHeard, 0},   {"villainsDone", world::Var::villainsDone, 0},
    {"trampFed", world::Var::trampFed, 0},
};
constexpr const char* kFirstScene = "ulice";
constexpr const char* kDisclaimer = "UPOZORNĚNÍ: Hraním této hry na sebe berete veškerou zodpovědnost";

// The intro's screens in their order: the credit line and the title on the
// black panel, four slides, then the hand-over to the game window.
enum Stage { Credit, Title, Slide1, Slide2, Slide3, Slide4, HandedOver };
constexpr const char* kStageNames[] = {"the credit", "the title", "slide 1", "slide 2",
                                       "slide 3",    "slide 4",   "the game window"};
constexpr const char* kCreditCaption = "Kvardo uwádí hru";
constexpr const char* kTitleCaption = "Pomstalka";

// Each slide: its picture, how its narration begins, the caption of `dál`
// on it, and whether the intro can be skipped from it.
struct Slide {
  const char* picture;
  const char* narration;
  const char* next;
  bool skippable;
};

constexpr Slide kSlides[] = {
    {"Picture1", "Tak tohle je továrna", "Dál", true},
    {"Picture2", "A tohle je tvůj bejvalej šéf.", "Dál", true},
    {"Picture3", "Zde, v tom luxusním sídle", "Dál", true},
    {"Picture4", "A tohle seš ty, troska.", "Pokračuj", false},
};

// A click on `control` on screen `from` moves the intro on to `to`; no other
// click moves it at all.
struct IntroStep {
  const char* control;
  Stage from, to;
};

constexpr IntroStep kIntroSteps[] = {
    {"začátek", Credit, Title},   {"začátek", Title, Slide1},      {"popis", Credit, Title},
    {"popis", Title, Slide1},     {"dál", Slide1, Slide2},         {"dál", Slide2, Slide3},
    {"dál", Slide3, Slide4},      {"dál", Slide4, HandedOver},     {"přeskočit", Slide1, HandedOver},
    {"přeskočit", Slide2, HandedOver}, {"přeskočit", Slide3, HandedOver},
};
constexpr const char* kHandOverNarration = ">chvilku strpění<";

// The secret spots of the first slide: what each says, and whether it sets
// the bonus. Nothing else touches the bonus, which the game window's load
// adds to the starting money.
struct Spot {
  const char* control;
  const char* narration;
  bool bonus;
};

constexpr Spot kSpots[] = {{"okno", ">BONUS MONEY<", true}, {"Image1", ">FUCK OFF<", false}};

}  // namespace oracle
