// The scenes of the game, one row each with its ways out, the endings, the
// state's variables, the order the game is built in, and what the shell
// needs to know of the rest. A new scene is a row here (and its unit's set-up
// declared and listed in kSetUps) and its picture in assets/pictures.tsv;
// unit tests hold the rows to the handlers.
#include "world/world.h"

#include "platform/i18n.h"
#include "world/rules.h"
#include "world/state.h"

namespace world {

// Each unit's set-up, in a file of its own: it adds the unit's controls and
// handlers to the game.
void setUpIntro(shell::Game& g);
void setUpWindow(shell::Game& g);
void setUpInventory(shell::Game& g);
void setUpEndings(shell::Game& g);
void setUpStreet(shell::Game& g);
void setUpMap(shell::Game& g);
void setUpAlley(shell::Game& g);
void setUpPub(shell::Game& g);
void setUpShopFront(shell::Game& g);
void setUpShop(shell::Game& g);
void setUpArmyShop(shell::Game& g);
void setUpVillaOutside(shell::Game& g);
void setUpVillaInside(shell::Game& g);
void setUpBedroom(shell::Game& g);
void setUpSecretRoom(shell::Game& g);

namespace {

using shell::Role;

// Topmost first; all lie on the same rectangle of the game window. Each
// row: the scene's panel, its picture, the place name of the save slots,
// where a hint says something can be done there, its role, and its ways out
// as {control, scene}.
constexpr shell::Scene kScenes[] = {
    {"Obchod", "obchod.jpg", N_("Před obchodem"), N_("před obchodem"), Role::Location,
     {{{"odejít", "mapa"}, {"dovnitř", "obchodIN"}, {"Douličky", "ulička"}}}},
    {"HospodaIN", "hospoda_in.jpg", N_("V hospodě"), N_("v hospodě"), Role::Location,
     {{{"Image5", "hospoda"}, {"Image5", "policie"}, {"doROOM", "tajnámístnost"}}}},
    {"hospoda", "hospoda.jpg", N_("Před hospodou"), N_("před hospodou"), Role::Location,
     {{{"Image3", "mapa"}, {"Image4", "HospodaIN"}}}},
    {"ulice", "ulice.jpg", N_("Ulice"), N_("na ulici"), Role::Location, {{{"Image1", "mapa"}}}},
    {"policie", "policie.jpg", N_("Zatčení"), nullptr, Role::Ending, {}},
    {"mapa", "mapa.jpg", N_("Mapa města"), N_("na mapě města"), Role::Location,
     {{{"uliceGO", "ulice"},
       {"hospodaGO", "hospoda"},
       {"obchodGO", "Obchod"},
       {"armyshopGO", "Armyshop"},
       {"důmGO", "dům"}}}},
    {"výbuch", "vybuch.jpg", N_("Atomová válka"), nullptr, Role::Ending, {{{"výbuch", "konec"}}}},
    {"tajnámístnost", "tajna_mistnost.jpg", N_("Tajná místnost"), N_("v tajné místnosti"), Role::Location,
     {{{"Image19", "HospodaIN"}, {"Tlačítko", "výbuch"}}}},
    {"pláž", "plaz.jpg", N_("Pláž"), nullptr, Role::Ending, {{{"pláž", "konec"}}}},
    {"konec", "konec.bmp", N_("Závěrečné titulky"), nullptr, Role::Ending, {}},
    {"vchod", "vchod.jpg", N_("Vchod do vily"), N_("u vchodu do vily"), Role::Location,
     {{{"vejít", "Uvnitř"}, {"Image15", "policie"}, {"pryč", "policie"}, {"pryč", "pláž"}, {"pryč", "dům"}}}},
    {"Ložnice", "loznice.jpg", N_("Ložnice"), N_("v ložnici"), Role::Location, {{{"Image18", "Uvnitř"}}}},
    {"Poklopec", "poklopec.jpg", N_("Místnost s poklopem"), N_("v místnosti s poklopem"), Role::Location,
     {{{"Image16", "Uvnitř"}}}},
    {"Uvnitř", "uvnitr.jpg", N_("Hala vily"), N_("v hale vily"), Role::Location,
     {{{"leave", "vchod"}, {"doložnice", "Ložnice"}, {"kpoklopu", "Poklopec"}}}},
    {"dům", "dum.jpg", N_("Zeď vily"), N_("u zdi vily"), Role::Location, {{{"Image13", "mapa"}, {"Image14", "vchod"}}}},
    {"Armyshop", "armyshop.jpg", N_("Army shop"), N_("v army shopu"), Role::Location, {{{"Image10", "mapa"}}}},
    {"ulička", "ulicka.jpg", N_("Ulička"), N_("v uličce"), Role::Location, {{{"Image8", "Obchod"}}}},
    {"obchodIN", "obchod_in.jpg", N_("V obchodě"), N_("v obchodě"), Role::Location,
     {{{"Image6", "policie"}, {"Image6", "Obchod"}}}},
};

// The ways the game ends, by the ids their handlers give (Game::over); out
// of money, told by the money, last.
constexpr shell::Ending kEndings[] = {
    {"beach", N_("Útěk s balíkem"), "plaz.jpg"},
    {"arrest-shots", N_("Sousedé slyšeli výstřely"), "policie.jpg"},
    {"arrest-camera", N_("Skrytá kamera ve vile"), "policie.jpg"},
    {"arrest-prints", N_("Otisky na místě činu"), "policie.jpg"},
    {"arrest-doorbell", N_("Zvonek u vily"), "policie.jpg"},
    {"arrest-pub", N_("Zatčení v hospodě"), "policie.jpg"},
    {"arrest-shop", N_("Kamera v obchodě"), "policie.jpg"},
    {"nuclear-war", N_("Atomová válka"), "vybuch.jpg"},
    {"death-alley", N_("Smrt v uličce"), "ulicka.jpg"},
    {"death-armyshop", N_("Smrt v army shopu"), "armyshop.jpg"},
    {"out-of-money", N_("Bez peněz"), "ulice.jpg", true},
};

// The intro and the game window first (the window adds the scenes' panels),
// then the items, the ending screens and the locations. A unit names at its
// set-up what the units before it added; a control that a later one adds it
// takes through Game::later.
constexpr shell::SetUp kSetUps[] = {
    setUpIntro,       setUpWindow,       setUpInventory,    setUpEndings, setUpStreet,
    setUpMap,         setUpAlley,        setUpPub,          setUpShopFront, setUpShop,
    setUpArmyShop,    setUpVillaOutside, setUpVillaInside,  setUpBedroom, setUpSecretRoom,
};

// The intro's buttons through it: the credit, the title, then the skip to
// the game window.
constexpr const char* kIntroButtons[] = {"začátek", "začátek", "přeskočit"};

constexpr shell::SaveStep kSaveSteps[] = {endingFromNarration};

constexpr shell::Content kContent{
    .scenes = kScenes,
    .setUps = kSetUps,
    .endings = kEndings,
    .variables = kVariables,
    .shownApart = kShownApart,
    .roles = {.narration = "text",
              .inventory = "inventář",
              .carried = "lahev",
              .timer = "Timer1",
              .introButtons = kIntroButtons,
              // The factory's window on the first slide.
              .introBonus = "okno"},
    .checkSave = introSaved,
    .saveSteps = kSaveSteps,
    .hints = &kHintData,
};

}  // namespace

const shell::Content& content() { return kContent; }

}  // namespace world
