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

}  // namespace shell
