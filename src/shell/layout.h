// Layout tables: every location lists its controls as rows, topmost first,
// and one builder turns the rows into controls on the scene.
#pragma once

#include <span>

#include "platform/control.h"

namespace shell {

using plat::Cursor;
using plat::Kind;

struct Row {
  const char* name;
  Kind kind;  // Panel (panel sprite), Image (hotspot or image sprite), Label
  int x, y, w, h;  // twips relative to the scene
  bool visible;
  const char* tooltip;  // "" for none
  Cursor cursor;
  const char* picture;  // "" for none
};

// Adds the rows to `parent` in the order given (topmost first).
void build(plat::Control& parent, std::span<const Row> rows);

}  // namespace shell
