/*
 * Adds one child control per row to the parent in table order, then copies geometry, visibility,
 * tooltip, cursor and picture.
 */
#include "shell/layout.h"

namespace shell {

void build(plat::Control& parent, std::span<const Row> rows) {
  for (const Row& r : rows) {
    plat::Control& c = parent.add(r.name, r.kind);
    c.place(r.x, r.y, r.w, r.h);
    c.setVisible(r.visible);
    c.setTooltip(r.tooltip);
    c.cursor = r.cursor;
    c.picture = r.picture;
  }
}

}  // namespace shell
