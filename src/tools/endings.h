// The game's endings as the tools tell them apart: by the ending screen left
// visible ("none" after a death) and how the final narration begins. Running
// out of money shows no screen: the timer's box, then the end. Every screen
// named here is an ending screen of world::content() (a unit test checks).
#pragma once

#include <iterator>
#include <string>

namespace tools {

struct Ending {
  const char* id;
  const char* scene;
  const char* narration;
};

constexpr Ending kEndings[] = {
    {"beach", "pláž", "Podařilo se ti uprchnout i stim balíkem"},
    {"arrest-shots", "policie", "Sousedé zřejmě slyšeli výstřeli"},
    {"arrest-camera", "policie", "Zřejmě tě v domě natočila nějaká skrytá kamera"},
    {"arrest-prints", "policie", "Bohužel jsi na místě činu zachoval své otisky"},
    {"arrest-doorbell", "policie", "Tak tohle byla největší píčovina"},
    {"arrest-pub", "policie", "Tak tohle se ti moc nevydařilo"},
    {"arrest-shop", "policie", "Bohužel kamera nahrála tvůj brutální čin"},
    {"nuclear-war", "výbuch", "Vyhodil jsi do povětří Washington"},
    {"death-alley", "none", "Lahví si ho jenom poranil"},
    {"death-armyshop", "none", "Vycítil tvojí agresivitu"},
    {"out-of-money", "", ""},  // no screen: the timer's box, then the end
};
constexpr const char* kOutOfMoneyBox = "Bohužel si utratil veškerý peníze, bez peněz ni nedokážeš. Končís";

// The ending a game over shows, by its scene and narration; null for none of them.
inline const Ending* endingShown(const std::string& scene, const std::string& narration) {
  for (size_t i = 0; i + 1 < std::size(kEndings); ++i)
    if (scene == kEndings[i].scene && narration.rfind(kEndings[i].narration, 0) == 0) return &kEndings[i];
  return nullptr;
}

}  // namespace tools
