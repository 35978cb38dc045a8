/*
 * Controls form a tree, each owning its children, placed in twips and converted to pixels. A Form
 * is a root: every control added anywhere below it is indexed by name, and a name may appear only
 * once per form. Any change that alters the picture calls the Ui's touch().
 */
#include "platform/control.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui.h"

namespace plat {

PxRect PxRect::intersect(const PxRect& o) const {
  int x1 = std::max(x, o.x), y1 = std::max(y, o.y);
  int x2 = std::min(x + w, o.x + o.w), y2 = std::min(y + h, o.y + o.h);
  // {0,0,10,10} and {5,5,10,10} give {5,5,5,5}. Rectangles that do not overlap give a width or
  // height of 0.
  return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

Control::Control(Ui& ui, std::string n, Kind k, Control* parent)
    : name(std::move(n)), kind(k), ui_(ui), parent_(parent) {}

Control& Control::add(std::string n, Kind k) {
  children_.push_back(std::make_unique<Control>(ui_, std::move(n), k, this));
  Control& c = *children_.back();
  // Only a tree rooted in a Form indexes the new control. A name already on that form throws.
  Control* top = this;
  while (top->parent_) top = top->parent_;
  if (top->kind == Kind::Form) static_cast<Form*>(top)->index(c);
  ui_.touch();
  return c;
}

PxRect Control::pxLocal() const {
  int l = twipsToPx(x), t = twipsToPx(y);
  // The edges are converted rather than the size, so controls sharing an edge in twips also share
  // it in pixels.
  return {l, t, twipsToPx(x + w) - l, twipsToPx(y + h) - t};
}

PxRect Control::pxInForm() const {
  if (kind == Kind::Form) return {0, 0, twipsToPx(w), twipsToPx(h)};
  PxRect r = pxLocal();
  // Each ancestor's offset and inset are added, up to but not including the Form.
  for (const Control* p = parent_; p && p->kind != Kind::Form; p = p->parent_) {
    PxRect pr = p->pxLocal();
    r.x += pr.x + p->inset();
    r.y += pr.y + p->inset();
  }
  return r;
}

void Control::setVisible(bool v) {
  if (visible_ != v) {
    visible_ = v;
    ui_.touch();
  }
}

bool Control::shown() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void Control::setTooltip(std::string t) {
  tooltip_ = std::move(t);
  ui_.touch();
}

void Control::setCaption(std::string c) {
  if (caption_ != c) {
    caption_ = std::move(c);
    ui_.touch();
  }
}

std::vector<Control*> Control::stacked() const {
  std::vector<Control*> out;
  out.reserve(children_.size());
  // Heavy children come first, then the rest, each group in the order added.
  for (auto& c : children_)
    if (c->heavy()) out.push_back(c.get());
  for (auto& c : children_)
    if (!c->heavy()) out.push_back(c.get());
  return out;
}

Form::Form(Ui& ui, std::string n) : Control(ui, std::move(n), Kind::Form, nullptr) {
  setVisible(false);
  // New forms start hidden, 12000×9000 twips.
  w = 12000;
  h = 9000;
}

Control* Form::find(std::string_view n) const {
  auto it = byName_.find(std::string(n));
  return it == byName_.end() ? nullptr : it->second;
}

Control& Form::operator[](std::string_view n) const {
  if (Control* c = find(n)) return *c;
  throw std::out_of_range("no control named '" + std::string(n) + "' on " + name);
}

void Form::index(Control& c) {
  if (!byName_.emplace(c.name, &c).second)
    throw std::logic_error("two controls named '" + c.name + "' on " + name);
  all_.push_back(&c);
}

}  // namespace plat
