// The version steps of saved games (Content::saveSteps, shell/save.h): each
// turns the lines of a saved game of one version into those of the next,
// knowing only what that old version wrote. A step's tables are frozen as
// that version had them; the content may change after them, the steps do not.
#include <string>

#include "shell/save.h"
#include "world/world.h"

namespace world {

namespace {

// Version 1 (1.1.0) told an ending by the ending screen left visible ("none"
// after a death) and how the final narration began.
struct Told {
  const char* screen;
  const char* narration;
  const char* ending;
};

constexpr const char* kScreens1[] = {"policie", "výbuch", "pláž", "konec"};

constexpr Told kTold1[] = {
    {"pláž", "Podařilo se ti uprchnout i stim balíkem", "beach"},
    {"policie", "Sousedé zřejmě slyšeli výstřeli", "arrest-shots"},
    {"policie", "Zřejmě tě v domě natočila nějaká skrytá kamera", "arrest-camera"},
    {"policie", "Bohužel jsi na místě činu zachoval své otisky", "arrest-prints"},
    {"policie", "Tak tohle byla největší píčovina", "arrest-doorbell"},
    {"policie", "Tak tohle se ti moc nevydařilo", "arrest-pub"},
    {"policie", "Bohužel kamera nahrála tvůj brutální čin", "arrest-shop"},
    {"výbuch", "Vyhodil jsi do povětří Washington", "nuclear-war"},
    {"none", "Lahví si ho jenom poranil", "death-alley"},
    {"none", "Vycítil tvojí agresivitu", "death-armyshop"},
    // The credits, which the beach and the war lead to, say which they follow.
    {"konec", "A tohle je konec. Za to", "beach"},
    {"konec", "A tohle je už opravdu konec", "nuclear-war"},
};

}  // namespace

// A game over of version 1 (the inventory taken away) gets its ending; out
// of money is told by the money, in every version.
void endingFromNarration(shell::SaveLines& lines) {
  if (lines.value({"window"}) != "game" || lines.value({"visible", "Form2", "inventář"}) != "0") return;
  std::string screen = "none";
  for (const char* s : kScreens1)
    if (lines.value({"visible", "Form2", s}) == "1") screen = s;
  const std::string narration = lines.value({"caption", "Form2", "text"}).value_or("");
  for (const Told& t : kTold1)
    if (screen == t.screen && narration.starts_with(t.narration)) return lines.add({"ending", t.ending});
}

}  // namespace world
