#include "shell/scene.h"

namespace shell {

std::vector<std::string> Content::picturesAhead(std::string_view picture) const {
  std::vector<std::string> out;
  for (const Scene& s : scenes) {
    if (picture != s.picture) continue;
    for (const char* name : s.next)
      if (const Scene* next = name ? scene(name) : nullptr) out.emplace_back(next->picture);
  }
  return out;
}

const Ending* Content::ending(std::string_view id) const {
  for (const Ending& e : endings)
    if (id == e.id) return &e;
  return nullptr;
}

const Ending* Content::endingShown(std::string_view scene, std::string_view narration) const {
  for (const Ending& e : endings)
    if (*e.scene && scene == e.scene && narration.starts_with(e.narration)) return &e;
  return nullptr;
}

}  // namespace shell
