/*
 * Answers the shell's questions about a game's content: which pictures lie ahead of a scene, an
 * ending or a variable by its name, and the intro clicks that reach the game window. Each lookup
 * is a linear scan comparing string contents.
 */
#include "shell/scene.h"

#include <algorithm>

namespace shell {

std::vector<const char*> Scene::next() const {
  std::vector<const char*> out;
  // A scene reached by several exits is listed once, at its first exit; empty rows, whose `to` is
  // null, are skipped.
  for (const Exit& e : exits)
    if (e.to && std::none_of(out.begin(), out.end(), [&](const char* n) { return std::string_view(n) == e.to; }))
      out.push_back(e.to);
  return out;
}

std::vector<std::string> Content::picturesAhead(std::string_view picture) const {
  std::vector<std::string> out;
  for (const Scene& s : scenes) {
    // Every scene with this picture adds what lies ahead of it, so a picture may appear more than
    // once.
    if (picture != s.picture) continue;
    for (const char* name : s.next())
      if (const Scene* next = scene(name)) out.emplace_back(next->picture);
  }
  return out;
}

const Ending* Content::ending(std::string_view id) const {
  for (const Ending& e : endings)
    if (id == e.id) return &e;
  return nullptr;
}

int Content::variable(std::string_view name) const {
  for (size_t i = 0; i < variables.size(); ++i)
    if (name == variables[i].name) return static_cast<int>(i);
  return -1;
}

std::vector<const char*> Content::throughIntro(bool bonus) const {
  std::vector<const char*> out(roles.introButtons.begin(), roles.introButtons.end());
  // With buttons A, B, C this gives A, B, bonus, C; with no buttons it gives just the bonus.
  if (bonus && roles.introBonus) out.insert(out.end() - (out.empty() ? 0 : 1), roles.introBonus);
  return out;
}

}  // namespace shell
