#include "platform/paint.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "platform/i18n.h"

namespace plat {

void frame(Canvas& c, const PxRect& r, Color topLeft, Color bottomRight) {
  c.fill({r.x, r.y, r.w, 1}, topLeft);
  c.fill({r.x, r.y, 1, r.h}, topLeft);
  c.fill({r.x, r.y + r.h - 1, r.w, 1}, bottomRight);
  c.fill({r.x + r.w - 1, r.y, 1, r.h}, bottomRight);
}

void sunken(Canvas& c, const PxRect& r) {
  frame(c, r, {128, 128, 128}, {255, 255, 255});
  frame(c, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, {64, 64, 64}, colors::buttonFace);
}

std::vector<std::string> wrapText(Canvas& c, const Font& f, const std::string& text, int width) {
  std::vector<std::string> lines;
  // A line break starts a new line; each line between breaks wraps alone.
  if (size_t nl = text.find('\n'); nl != std::string::npos) {
    lines = wrapText(c, f, text.substr(0, nl), width);
    for (std::string& l : wrapText(c, f, text.substr(nl + 1), width)) lines.push_back(std::move(l));
    return lines;
  }
  auto fits = [&](const std::string& s) { return c.textWidth(f, s) <= width; };
  std::string line;
  size_t i = 0;
  while (i <= text.size()) {
    size_t sp = text.find(' ', i);
    if (sp == std::string::npos) sp = text.size();
    std::string word = text.substr(i, sp - i);
    std::string tryLine = line.empty() ? word : line + " " + word;
    if (fits(tryLine) || (line.empty() && word.empty())) {
      line = tryLine;
    } else if (!line.empty() && fits(word)) {
      lines.push_back(line);
      line = word;
    } else {
      // Break the word itself, at UTF-8 character boundaries.
      std::string rest = line.empty() ? word : line + " " + word;
      line.clear();
      std::string cur;
      for (size_t k = 0; k < rest.size();) {
        size_t len = 1;
        while (k + len < rest.size() && (static_cast<unsigned char>(rest[k + len]) & 0xC0) == 0x80) ++len;
        std::string next = cur + rest.substr(k, len);
        if (!fits(next) && !cur.empty()) {
          lines.push_back(cur);
          cur = rest.substr(k, len);
        } else {
          cur = next;
        }
        k += len;
      }
      line = cur;
    }
    i = sp + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void drawText(Canvas& c, const Font& f, const std::string& text, const PxRect& r, Color color, Align align, int padX,
              int padY) {
  if (!c.hasFont(f) || text.empty()) return;
  int y = r.y + padY;
  int width = std::max(1, r.w - 2 * padX);
  for (const std::string& line : wrapText(c, f, text, width)) {
    if (!line.empty()) {
      int x = r.x + padX;
      if (align != Align::Left) {
        int w = c.textWidth(f, line);
        x = align == Align::Center ? r.x + (r.w - w) / 2 : r.x + r.w - padX - w;
      }
      c.text(line, f, x, y, color);
    }
    y += c.lineSkip(f);
  }
}

namespace {

const Font kSmall{8, false};  // tooltips and the outlines' names

void drawControl(Canvas& cv, Control& c, int ox, int oy, const PxRect& clip);

// A panel paints the whole of its rectangle, so whatever lies wholly under a
// visible panel is not drawn at all (nor its picture decoded): the title
// screen of the intro covers the first slide, a scene covers the window.
bool hiddenUnderPanel(const std::vector<Control*>& kids, size_t index) {
  PxRect r = kids[index]->pxLocal();
  for (size_t i = 0; i < index; ++i) {
    const Control& above = *kids[i];
    if (!above.visible() || above.kind != Kind::Panel) continue;
    PxRect p = above.pxLocal();
    if (r.x >= p.x && r.y >= p.y && r.x + r.w <= p.x + p.w && r.y + r.h <= p.y + p.h) return true;
  }
  return false;
}

void drawChildren(Canvas& cv, Control& c, int ox, int oy, const PxRect& clip) {
  auto kids = c.stacked();
  for (size_t i = kids.size(); i-- > 0;)
    if (kids[i]->visible() && !hiddenUnderPanel(kids, i)) drawControl(cv, *kids[i], ox, oy, clip);
}

void drawControl(Canvas& cv, Control& c, int ox, int oy, const PxRect& clip) {
  if (c.kind == Kind::Line) {
    cv.clip(clip);
    int x1 = twipsToPx(c.x) + ox, y1 = twipsToPx(c.y) + oy;
    int x2 = twipsToPx(c.x2) + ox, y2 = twipsToPx(c.y2) + oy;
    cv.fill({std::min(x1, x2), std::min(y1, y2), std::max(1, std::abs(x2 - x1)), std::max(1, std::abs(y2 - y1))},
            c.fore);
    return;
  }
  PxRect r = c.pxLocal();
  r.x += ox;
  r.y += oy;
  PxRect cl = r.intersect(clip);
  if (cl.empty()) return;
  cv.clip(cl);
  switch (c.kind) {
    case Kind::Panel: {
      cv.fill(r, c.back);
      int in = c.inset();
      if (!c.picture.empty()) cv.picture(c.picture, r.x + in, r.y + in);
      if (c.border == Border::Sunken) sunken(cv, r);
      PxRect inner = PxRect{r.x + in, r.y + in, r.w - 2 * in, r.h - 2 * in}.intersect(cl);
      if (!inner.empty()) drawChildren(cv, c, r.x + in, r.y + in, inner);
      break;
    }
    case Kind::Image:
      if (!c.picture.empty()) cv.picture(c.picture, r.x, r.y);
      break;
    case Kind::Label:
      if (c.opaque) cv.fill(r, c.back);
      drawText(cv, c.font, tr(c.caption()), r, c.fore, c.align);
      break;
    case Kind::TextBox:
      cv.fill(r, c.back);
      sunken(cv, r);
      drawText(cv, c.font, tr(c.caption()), r, c.fore, c.align, 3, 2);
      break;
    default:
      break;
  }
}

void outlineAll(Canvas& cv, Control& c) {
  for (Control* k : c.stacked()) {
    if (!k->visible() || !k->hittable()) continue;
    if (k->kind == Kind::Panel) outlineAll(cv, *k);
    PxRect r = k->pxInForm();
    cv.clip({0, 0, cv.width(), cv.height()});
    Color col = k->kind == Kind::Panel ? Color{0, 160, 255} : Color{255, 0, 255};
    frame(cv, r, col, col);
    if (cv.hasFont(kSmall)) cv.text(k->name, kSmall, r.x + 1, r.y + 1, colors::white, col);
  }
}

// The player's view of what reacts: every shown control of the scene and of
// the inventory with a click, double-click or drop handler (not the window's
// own labels, HELP and the X), framed where a click reaches it in the colour
// of what a click does and named by its tooltip, or by that kind where it has
// none.
struct Reaction {
  Color color;
  const char* name;
};
Reaction kindOf(Cursor c) {
  switch (c) {
    case Cursor::Walk: return {{40, 210, 40}, N_("Cesta")};
    case Cursor::Look: return {{40, 170, 255}, N_("Prohlédnout")};
    case Cursor::Take: return {{255, 150, 0}, N_("Vzít")};
    case Cursor::Talk: return {{235, 60, 210}, N_("Mluvit")};
    case Cursor::Point: return {{250, 230, 40}, N_("Dál")};
    case Cursor::Arrow: break;
  }
  return {{190, 190, 255}, N_("Předmět")};
}

bool reacts(const Control& k) {
  if (k.kind == Kind::Form) return false;
  bool chrome = k.parent()->kind == Kind::Form && (k.kind == Kind::Label || k.kind == Kind::TextBox);
  return !chrome && (k.onClick || k.onDblClick || k.onDrop);
}

// The edges of an area of disjoint rectangles that border no other of its
// rectangles, as rows or columns one pixel thick lying just inside it.
// `across` picks the edge: 0 top, 1 bottom, 2 left, 3 right.
void edges(const std::vector<PxRect>& area, const std::function<void(const PxRect&, int across)>& put) {
  for (const PxRect& a : area)
    for (int side = 0; side < 4; ++side) {
      bool row = side < 2;
      int from = row ? a.x : a.y, to = row ? a.x + a.w : a.y + a.h;
      // The stretches of the edge along which a neighbour of the area lies.
      std::vector<std::pair<int, int>> shared;
      for (const PxRect& b : area) {
        bool touches = side == 0   ? b.y + b.h == a.y
                       : side == 1 ? b.y == a.y + a.h
                       : side == 2 ? b.x + b.w == a.x
                                   : b.x == a.x + a.w;
        if (!touches) continue;
        int s = std::max(from, row ? b.x : b.y), e = std::min(to, row ? b.x + b.w : b.y + b.h);
        if (s < e) shared.push_back({s, e});
      }
      std::sort(shared.begin(), shared.end());
      int at = from;
      auto emit = [&](int s, int e) {
        if (s >= e) return;
        if (side == 0) put({s, a.y, e - s, 1}, side);
        if (side == 1) put({s, a.y + a.h - 1, e - s, 1}, side);
        if (side == 2) put({a.x, s, 1, e - s}, side);
        if (side == 3) put({a.x + a.w - 1, s, 1, e - s}, side);
      };
      for (auto [s, e] : shared) {
        emit(at, s);
        at = std::max(at, e);
      }
      emit(at, to);
    }
}

// Where a label of w x h goes: the point nearest (ax, ay) inside a canvas
// of cw x ch at which it keeps a pixel's gap from every label placed,
// trying rows a label's height apart above and below.
PxRect placeLabel(int ax, int ay, int w, int h, int cw, int ch, const std::vector<PxRect>& placed) {
  int maxX = std::max(0, cw - w), maxY = std::max(0, ch - h);
  ax = std::clamp(ax, 0, maxX);
  ay = std::clamp(ay, 0, maxY);
  PxRect best{ax, ay, w, h};
  long bestCost = -1;
  int step = h + 1;
  for (int k = 0; k <= 2 * (ch / step + 1); ++k) {
    int dy = (k + 1) / 2 * step * (k % 2 ? 1 : -1);
    if (bestCost >= 0 && 2L * std::abs(dy) >= bestCost) break;
    int y = ay + dy;
    if (y < 0 || y > maxY) continue;
    // The x a label of this row may not take: too near a placed one.
    std::vector<std::pair<int, int>> blocked;
    for (const PxRect& l : placed)
      if (y < l.y + l.h + 1 && y + h + 1 > l.y) blocked.push_back({l.x - w, l.x + l.w + 1});
    auto free = [&](int x) {
      for (auto [s, e] : blocked)
        if (x > s && x < e) return false;
      return true;
    };
    std::vector<int> tries{ax};
    for (auto [s, e] : blocked) tries.insert(tries.end(), {s, e});
    for (int x : tries) {
      if (x < 0 || x > maxX || !free(x)) continue;
      long cost = std::abs(x - ax) + 2L * std::abs(dy);
      if (bestCost < 0 || cost < bestCost) bestCost = cost, best = {x, y, w, h};
    }
  }
  return best;
}

}  // namespace

std::vector<Hotspot> layoutHotspots(Canvas& cv, Form& f) {
  std::vector<Hotspot> spots;
  for (Ui::Reach& r : f.ui().reachable(f))
    if (reacts(*r.control)) {
      Hotspot h;
      h.control = r.control;
      h.area = std::move(r.area);
      const std::string& tip = r.control->tooltip();
      h.text = tip.empty() ? tr(kindOf(r.control->cursor).name) : tr(tip);
      spots.push_back(std::move(h));
    }
  if (!cv.hasFont(kSmall)) return spots;
  // The smallest areas first: the large ones have room for their labels
  // wherever the small ones leave it.
  auto size = [](const Hotspot& h) {
    long n = 0;
    for (const PxRect& r : h.area) n += long(r.w) * r.h;
    return n;
  };
  std::vector<Hotspot*> order;
  for (Hotspot& h : spots) order.push_back(&h);
  std::stable_sort(order.begin(), order.end(), [&](Hotspot* a, Hotspot* b) { return size(*a) < size(*b); });
  std::vector<PxRect> placed;
  int th = cv.textHeight(kSmall) + 2;
  for (Hotspot* h : order) {
    // The top left of the area's top rectangle (the leftmost of those on top).
    PxRect top = h->area.front();
    for (const PxRect& r : h->area)
      if (r.y < top.y || (r.y == top.y && r.x < top.x)) top = r;
    h->label = placeLabel(top.x + 2, top.y + 2, cv.textWidth(kSmall, h->text) + 6, th, cv.width(), cv.height(), placed);
    placed.push_back(h->label);
  }
  return spots;
}

namespace {

void hotspots(Canvas& cv, Form& f) {
  std::vector<Hotspot> spots = layoutHotspots(cv, f);
  cv.clip({0, 0, cv.width(), cv.height()});
  // A black line just outside each area, then two pixels of its colour just
  // inside it: areas that touch show both colours side by side.
  for (const Hotspot& h : spots)
    edges(h.area, [&](const PxRect& e, int side) {
      PxRect out = e;
      if (side < 2) {
        out.y += side == 0 ? -1 : 1;
        out.x -= 1, out.w += 2;
      } else {
        out.x += side == 2 ? -1 : 1;
        out.y -= 1, out.h += 2;
      }
      cv.fill(out, colors::black);
    });
  for (const Hotspot& h : spots) {
    Color col = kindOf(h.control->cursor).color;
    edges(h.area, [&](const PxRect& e, int side) {
      PxRect in = e;
      if (side < 2) {
        in.h = 2;
        if (side == 1) in.y -= 1;
      } else {
        in.w = 2;
        if (side == 3) in.x -= 1;
      }
      cv.fill(in, col);
    });
  }
  if (!cv.hasFont(kSmall)) return;
  for (const Hotspot& h : spots) {
    Color col = kindOf(h.control->cursor).color;
    cv.fill(h.label, col);
    frame(cv, h.label, colors::black, colors::black);
    cv.text(h.text, kSmall, h.label.x + 3, h.label.y + 1, colors::black);
  }
}

// A dotted outline of the dragged item's rectangle, visible on any background.
void dragOutline(Canvas& cv, const PxRect& r) {
  for (int i = 0; i < std::max(r.w, r.h); ++i) {
    Color c = (i / 2) % 2 ? colors::white : colors::black;
    if (i < r.w) {
      cv.fill({r.x + i, r.y, 1, 2}, c);
      cv.fill({r.x + i, r.y + r.h - 2, 1, 2}, c);
    }
    if (i < r.h) {
      cv.fill({r.x, r.y + i, 2, 1}, c);
      cv.fill({r.x + r.w - 2, r.y + i, 2, 1}, c);
    }
  }
}

// A pale yellow box below the pointer (or `lift` pixels above it, over a
// finger), moved inside the window at its edges.
void tooltip(Canvas& cv, const std::string& text, int px, int py, int lift) {
  if (!cv.hasFont(kSmall)) return;
  int tw = cv.textWidth(kSmall, text), th = cv.textHeight(kSmall);
  PxRect box{px, py + 21, tw + 8, th + 4};
  box.x = std::clamp(box.x, 0, std::max(0, cv.width() - box.w));
  if (lift > 0) {
    box.x = std::clamp(px - box.w / 2, 0, std::max(0, cv.width() - box.w));
    box.y = std::max(0, py - lift - box.h);
  } else if (box.y + box.h > cv.height()) {
    box.y = py - box.h - 4;
  }
  cv.fill(box, {255, 255, 225});
  frame(cv, box, colors::black, colors::black);
  drawText(cv, kSmall, text, {box.x, box.y, box.w + 100, box.h}, colors::black, Align::Left, 4, 2);
}

// The notice: one line, white on a dark bar at the top of the window's
// middle, over everything else (the menu too).
void noticeLine(Canvas& cv, const std::string& text) {
  static const Font kNoticeFont{9.75, true};
  if (!cv.hasFont(kNoticeFont)) return;
  int w = cv.textWidth(kNoticeFont, text) + 24, h = cv.textHeight(kNoticeFont) + 10;
  PxRect bar{(cv.width() - w) / 2, 40, w, h};
  cv.clip({0, 0, cv.width(), cv.height()});
  cv.fill(bar, {32, 32, 48});
  frame(cv, bar, {160, 160, 176}, {160, 160, 176});
  cv.text(text, kNoticeFont, bar.x + 12, bar.y + 5, colors::white, Color{32, 32, 48});
}

}  // namespace

Overlay overlayFor(const Ui& ui, Form& f, bool tooltipReady) {
  Overlay o;
  o.pointerX = ui.pointerX();
  o.pointerY = ui.pointerY();
  if (ui.drag().item && ui.pointerForm() == &f) {
    PxRect r = ui.drag().item->pxInForm();
    o.dragging = true;
    o.drag = {ui.pointerX() - ui.drag().grabX, ui.pointerY() - ui.drag().grabY, r.w, r.h};
  } else if (tooltipReady && ui.pointerForm() == &f && !ui.box()) {
    o.tooltip = tr(ui.tooltipAt(f, ui.pointerX(), ui.pointerY()));
  }
  if (ui.layer() && &ui.layer()->form() == &f) o.layer = ui.layer();
  o.hotspots = ui.hotspots() && !o.layer && !ui.box();
  o.notice = ui.notice();
  return o;
}

void paint(Canvas& cv, Form& f, const Overlay& o) {
  const PxRect all{0, 0, cv.width(), cv.height()};
  cv.clip(all);
  cv.fill(all, colors::buttonFace);
  drawChildren(cv, f, 0, 0, all);
  cv.clip(all);
  if (o.outlines) outlineAll(cv, f);
  if (o.hotspots) hotspots(cv, f);
  if (o.dragging) dragOutline(cv, o.drag);
  if (!o.tooltip.empty()) tooltip(cv, o.tooltip, o.pointerX, o.pointerY, o.tooltipLift);
  if (o.layer) {
    cv.clip(all);
    o.layer->paint(cv);
  }
  if (!o.notice.empty()) noticeLine(cv, o.notice);
}

// --- the message box ---

namespace {

constexpr int kCaptionH = 20;
constexpr int kMargin = 14;
constexpr int kIcon = 32;
constexpr int kButtonW = 80, kButtonH = 24, kButtonGap = 8;
constexpr int kMaxTextW = 440;

const Font kTextFont{9.75, false};
const Font kCaptionFont{9.75, true};

}  // namespace

int BoxLayout::buttonAt(int x, int y) const {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].contains(x, y)) return static_cast<int>(i);
  return -1;
}

BoxLayout layoutBox(Canvas& c, const std::string& message, const std::vector<std::string>& labels) {
  BoxLayout l;
  l.labels = labels;
  const std::string& text = tr(message);
  int textW = 0, textH = 0;
  if (c.hasFont(kTextFont)) {
    auto lines = wrapText(c, kTextFont, text, kMaxTextW);
    for (const std::string& line : lines) textW = std::max(textW, c.textWidth(kTextFont, line));
    textH = int(lines.size()) * c.lineSkip(kTextFont);
  }
  textH = std::max(textH, kIcon);
  std::vector<int> widths;
  int row = 0;
  for (const std::string& b : l.labels) {
    int w = std::max(kButtonW, (c.hasFont(kTextFont) ? c.textWidth(kTextFont, tr(b)) : 0) + 24);
    widths.push_back(w);
    row += w + (row ? kButtonGap : 0);
  }
  l.w = std::max(kMargin * 3 + kIcon + textW, std::max(2 * kMargin + kButtonW + 100, 2 * kMargin + row));
  int top = kCaptionH + 4 + kMargin;
  l.h = top + textH + kMargin + kButtonH + kMargin;
  l.caption = {3, 3, l.w - 6, kCaptionH - 2};
  l.text = {kMargin * 2 + kIcon, top, textW + 2, textH};
  int x = (l.w - row) / 2;
  for (int w : widths) {
    l.buttons.push_back({x, l.h - kMargin - kButtonH, w, kButtonH});
    x += w + kButtonGap;
  }
  return l;
}

void paintButton(Canvas& s, const PxRect& b, const std::string& label, bool isDefault, bool pressed) {
  s.fill(b, colors::buttonFace);
  PxRect in = b;
  if (isDefault) {
    frame(s, b, colors::black, colors::black);
    in = {b.x + 1, b.y + 1, b.w - 2, b.h - 2};
  }
  if (pressed) {
    frame(s, in, {128, 128, 128}, {128, 128, 128});
  } else {
    frame(s, in, colors::white, {64, 64, 64});
    frame(s, {in.x + 1, in.y + 1, in.w - 2, in.h - 2}, colors::buttonFace, {128, 128, 128});
  }
  int th = s.hasFont(kTextFont) ? s.textHeight(kTextFont) : 0;
  int off = pressed ? 1 : 0;
  drawText(s, kTextFont, tr(label), {b.x + off, b.y + (b.h - th) / 2 + off, b.w, th}, colors::black, Align::Center);
}

void paintBox(Canvas& s, const BoxLayout& l, const std::string& text, int focus, int pressed) {
  s.clip({0, 0, s.width(), s.height()});
  s.fill({0, 0, l.w, l.h}, colors::buttonFace);
  // Raised outer frame.
  frame(s, {0, 0, l.w, l.h}, colors::buttonFace, {64, 64, 64});
  frame(s, {1, 1, l.w - 2, l.h - 2}, colors::white, {128, 128, 128});
  // Caption bar: navy fading to light blue, the title in white.
  const PxRect& c = l.caption;
  for (int x = 0; x < c.w; ++x) {
    double t = double(x) / std::max(1, c.w - 1);
    Color col{std::uint8_t(0 + t * 16), std::uint8_t(0 + t * 132), std::uint8_t(128 + t * 80)};
    s.fill({c.x + x, c.y, 1, c.h}, col);
  }
  drawText(s, kCaptionFont, "Pomstalka", c, colors::white, Align::Left, 4, 2);
  s.picture(kIconFile, kMargin, kCaptionH + 4 + kMargin);
  drawText(s, kTextFont, tr(text), l.text, colors::black, Align::Left);
  for (size_t i = 0; i < l.buttons.size(); ++i)
    paintButton(s, l.buttons[i], l.labels[i], static_cast<int>(i) == focus, static_cast<int>(i) == pressed);
}

}  // namespace plat
