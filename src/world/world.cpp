// The scenes of the game, one row each, and the order the game is built in.
// A new scene is a row here (and its unit's set-up in kSetUps), its picture
// in assets/pictures.tsv, and its ways in the fuzzer's tables
// (tools/oracle.h), which a unit test holds to the rows' `next`.
#include "world/world.h"

#include "platform/i18n.h"

namespace world {

namespace {

using shell::Role;

// Topmost first; all lie on the same rectangle of the game window.
constexpr shell::Scene kScenes[] = {
    {"Obchod", "obchod.jpg", N_("Před obchodem"), Role::Location, setUpShopFront, {"mapa", "obchodIN", "ulička"}},
    {"HospodaIN", "hospoda_in.jpg", N_("V hospodě"), Role::Location, setUpPub, {"hospoda", "policie", "tajnámístnost"}},
    {"hospoda", "hospoda.jpg", N_("Před hospodou"), Role::Location, setUpPub, {"mapa", "HospodaIN"}},
    {"ulice", "ulice.jpg", N_("Ulice"), Role::Location, setUpStreet, {"mapa"}},
    {"policie", "policie.jpg", N_("Zatčení"), Role::Ending, setUpEndings, {}},
    {"mapa", "mapa.jpg", N_("Mapa města"), Role::Location, setUpMap, {"ulice", "hospoda", "Obchod", "Armyshop", "dům"}},
    {"výbuch", "vybuch.jpg", N_("Atomová válka"), Role::Ending, setUpEndings, {"konec"}},
    {"tajnámístnost", "tajna_mistnost.jpg", N_("Tajná místnost"), Role::Location, setUpSecretRoom,
     {"HospodaIN", "výbuch"}},
    {"pláž", "plaz.jpg", N_("Pláž"), Role::Ending, setUpEndings, {"konec"}},
    {"konec", "konec.bmp", N_("Závěrečné titulky"), Role::Ending, setUpEndings, {}},
    {"vchod", "vchod.jpg", N_("Vchod do vily"), Role::Location, setUpVillaOutside, {"Uvnitř", "policie", "pláž", "dům"}},
    {"Ložnice", "loznice.jpg", N_("Ložnice"), Role::Location, setUpBedroom, {"Uvnitř"}},
    {"Poklopec", "poklopec.jpg", N_("Místnost s poklopem"), Role::Location, setUpVillaInside, {"Uvnitř"}},
    {"Uvnitř", "uvnitr.jpg", N_("Hala vily"), Role::Location, setUpVillaInside, {"vchod", "Ložnice", "Poklopec"}},
    {"dům", "dum.jpg", N_("Zeď vily"), Role::Location, setUpVillaOutside, {"mapa", "vchod"}},
    {"Armyshop", "armyshop.jpg", N_("Army shop"), Role::Location, setUpArmyShop, {"mapa"}},
    {"ulička", "ulicka.jpg", N_("Ulička"), Role::Location, setUpAlley, {"Obchod"}},
    {"obchodIN", "obchod_in.jpg", N_("V obchodě"), Role::Location, setUpShop, {"policie", "Obchod"}},
};

// The ways the game ends, as the tools and the record of endings found tell
// them apart.
constexpr shell::Ending kEndings[] = {
    {"beach", "pláž", "Podařilo se ti uprchnout i stim balíkem", N_("Útěk s balíkem"), "plaz.jpg"},
    {"arrest-shots", "policie", "Sousedé zřejmě slyšeli výstřeli", N_("Sousedé slyšeli výstřely"), "policie.jpg"},
    {"arrest-camera", "policie", "Zřejmě tě v domě natočila nějaká skrytá kamera", N_("Skrytá kamera ve vile"),
     "policie.jpg"},
    {"arrest-prints", "policie", "Bohužel jsi na místě činu zachoval své otisky", N_("Otisky na místě činu"),
     "policie.jpg"},
    {"arrest-doorbell", "policie", "Tak tohle byla největší píčovina", N_("Zvonek u vily"), "policie.jpg"},
    {"arrest-pub", "policie", "Tak tohle se ti moc nevydařilo", N_("Zatčení v hospodě"), "policie.jpg"},
    {"arrest-shop", "policie", "Bohužel kamera nahrála tvůj brutální čin", N_("Kamera v obchodě"), "policie.jpg"},
    {"nuclear-war", "výbuch", "Vyhodil jsi do povětří Washington", N_("Atomová válka"), "vybuch.jpg"},
    {"death-alley", "none", "Lahví si ho jenom poranil", N_("Smrt v uličce"), "ulicka.jpg"},
    {"death-armyshop", "none", "Vycítil tvojí agresivitu", N_("Smrt v army shopu"), "armyshop.jpg"},
    {"out-of-money", "", "", N_("Bez peněz"), "ulice.jpg"},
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

constexpr shell::Content kContent{kScenes, kSetUps, kEndings, &kHintData};

}  // namespace

const shell::Content& content() { return kContent; }

}  // namespace world
