/*
 * Turns the backend's raw input into the game's events: a press, move and release are hit-tested
 * against a form's controls (topmost child first, panels recursing into their inside) and become a
 * click, double click or drop, each run through dispatch. dispatch counts nesting in busy_,
 * catches the end of the program and failed handlers, and runs afterEvent only after the outermost
 * handler with no box open. Message boxes are a stack of Open entries: ask pushes one, input on
 * the top box goes through hand to answer, which pops it and runs its `then` and whatever
 * afterBoxes queued on it. While a box is open, a handler runs or the program has ended, clicks,
 * keys and timer ticks are dropped.
 */
#include "platform/ui.h"

#include <cstdio>
#include <exception>
#include <iterator>
#include <utility>

namespace plat {

namespace {

// Topmost visible control under a point given relative to `c`'s own
// rectangle; `c` itself when none of its children is there.
Control* hitIn(Control& c, int px, int py) {
  // The first child in stacked() order that contains the point wins, so that order is taken as top
  // to bottom.
  for (Control* child : c.stacked()) {
    if (!child->visible() || !child->hittable()) continue;
    PxRect r = child->pxLocal();
    if (!r.contains(px, py)) continue;
    if (child->kind == Kind::Panel) {
      // A point on a panel's border returns the panel itself. With r = {10, 10, 100, 50}, inset 2
      // and the point (11, 30): cx = -1, cy = 18, outside the inner {0, 0, 96, 46}, so the panel.
      // With no inset every point goes on to its children.
      int in = child->inset();
      int cx = px - r.x - in, cy = py - r.y - in;
      if (in && !PxRect{0, 0, r.w - 2 * in, r.h - 2 * in}.contains(cx, cy)) return child;
      return hitIn(*child, cx, cy);
    }
    return child;
  }
  return &c;
}

// The same rule over areas, for every control at once: `free` (form
// pixels, disjoint rectangles) is where a point reaches `c`'s children,
// whose rectangles start at ox, oy. Each child takes what of `free` its
// rectangle holds, a panel handing the inside of its border on to its own
// children; what no child takes is returned (`c`'s own pixels).
using Area = std::vector<PxRect>;

Area within(const Area& a, const PxRect& r) {
  Area out;
  for (const PxRect& p : a)
    if (PxRect i = p.intersect(r); !i.empty()) out.push_back(i);
  return out;
}

// Subtracts r from every rectangle of `a` and keeps the rest disjoint: full-width strips above and
// below the overlap, then the strips left and right of it within its height. With p = {0, 0, 10,
// 10} and r = {3, 3, 4, 4}: {0, 0, 10, 3}, {0, 7, 10, 3}, {0, 3, 3, 4} and {7, 3, 3, 4}.
void cut(Area& a, const PxRect& r) {
  Area out;
  for (const PxRect& p : a) {
    PxRect i = p.intersect(r);
    if (i.empty()) {
      out.push_back(p);
      continue;
    }
    if (i.y > p.y) out.push_back({p.x, p.y, p.w, i.y - p.y});
    if (i.y + i.h < p.y + p.h) out.push_back({p.x, i.y + i.h, p.w, p.y + p.h - i.y - i.h});
    if (i.x > p.x) out.push_back({p.x, i.y, i.x - p.x, i.h});
    if (i.x + i.w < p.x + p.w) out.push_back({i.x + i.w, i.y, p.x + p.w - i.x - i.w, i.h});
  }
  a = std::move(out);
}

Area reachIn(Control& c, Area free, int ox, int oy, std::vector<Ui::Reach>& out) {
  for (Control* child : c.stacked()) {
    if (free.empty()) break;
    if (!child->visible() || !child->hittable()) continue;
    PxRect r = child->pxLocal();
    r.x += ox;
    r.y += oy;
    Area own = within(free, r);
    if (own.empty()) continue;
    // Taken out of `free` at once, so no child lower in the stack can claim these pixels.
    cut(free, r);
    if (child->kind == Kind::Panel) {
      int in = child->inset();
      PxRect inner{r.x + in, r.y + in, r.w - 2 * in, r.h - 2 * in};
      Area inside = within(own, inner);
      // `own` keeps only the border here; whatever the panel's children leave of the inside comes
      // back to it just after.
      cut(own, inner);
      Area left = reachIn(*child, std::move(inside), inner.x, inner.y, out);
      own.insert(own.end(), left.begin(), left.end());
    }
    if (!own.empty()) out.push_back({child, std::move(own)});
  }
  return free;
}

// Counts nested dispatches in busy_; the destructor lowers it again even when an exception leaves
// the handler.
struct Busy {
  int& n;
  explicit Busy(int& counter) : n(counter) { ++n; }
  ~Busy() { --n; }
};

}  // namespace

Ui::Ui() = default;
Ui::~Ui() = default;

Form& Ui::addForm(std::string name) {
  forms_.push_back(std::make_unique<Form>(*this, std::move(name)));
  return *forms_.back();
}

void Ui::show(Form& f, std::function<void()> then) {
  const size_t open = boxes_.size();
  if (!f.loaded) {
    // Marked loaded before onLoad runs, so a show() from inside the load step does not run it
    // twice.
    f.loaded = true;
    if (f.onLoad) f.onLoad();
  }
  // `open` was counted before onLoad, so any box the load step opened holds the showing back until
  // it is answered.
  afterBoxes(open, [&f, then = std::move(then)] {
    f.show();
    if (then) then();
  });
}

void Ui::dispatch(const std::function<void()>& handler) {
  if (ended_ || !handler) return;
  {
    Busy b(busy_);
    try {
      handler();
    } catch (const ProgramEnded&) {
      // The end clears the drag and the press, so the release that follows drops nothing and
      // clicks nothing.
      ended_ = true;
      drag_ = {};
      pressed_ = nullptr;
      touch();
    } catch (const std::exception& e) {
      // The last guard: a handler that fails is reported and its event ends
      // there, as if it had returned; the game goes on.
      if (onHandlerFailed)
        onHandlerFailed(e);
      else
        std::fprintf(stderr, "Pomstalka: %s\n", e.what());
    }
  }
  // Only the outermost dispatch may run afterEvent (busy_ back to 0), and not while a box it
  // opened is still waiting.
  if (busy_ == 0 && boxes_.empty() && afterEvent) afterEvent();
}

void Ui::openLayer(Layer& l) {
  // A press made before the layer opened must not turn into a click or a drop under it.
  drag_ = {};
  pressed_ = nullptr;
  layer_ = &l;
  touch();
}

void Ui::closeLayer() {
  layer_ = nullptr;
  touch();
}

Control* Ui::hitTest(Form& f, int px, int py) const {
  if (!f.visible()) return nullptr;
  if (!f.pxInForm().contains(px, py)) return nullptr;
  return hitIn(f, px, py);
}

std::vector<Ui::Reach> Ui::reachable(Form& f) const {
  std::vector<Reach> out;
  if (!f.visible() || f.pxInForm().empty()) return out;
  // The form's rectangle is the starting free area at origin 0, 0; whatever no control takes is
  // the form's own and goes last.
  Area bare = reachIn(f, {f.pxInForm()}, 0, 0, out);
  if (!bare.empty()) out.push_back({&f, std::move(bare)});
  return out;
}

std::optional<std::pair<int, int>> Ui::pointOf(Form& f, const Control& c) const {
  PxRect r = c.pxInForm().intersect(f.pxInForm());
  int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  // The centre is tried first; only when something covers it is every pixel of the visible part
  // tested, which costs one hitTest per pixel.
  if (hitTest(f, cx, cy) == &c) return std::make_pair(cx, cy);
  long best = -1;
  std::pair<int, int> at;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (hitTest(f, x, y) == &c) {
        // Squared distance in long, so large forms do not overflow int. On a tie the first pixel
        // in row order stays.
        long d = long(x - cx) * (x - cx) + long(y - cy) * (y - cy);
        if (best < 0 || d < best) best = d, at = {x, y};
      }
  if (best < 0) return std::nullopt;
  return at;
}

Cursor Ui::cursorAt(Form& f, int px, int py) const {
  if (layer_ && &layer_->form() == &f) return Cursor::Arrow;
  if (Control* c = hitTest(f, px, py)) return c->cursor;
  return Cursor::Arrow;
}

std::string Ui::tooltipAt(Form& f, int px, int py) const {
  if (layer_ && &layer_->form() == &f) return {};
  if (Control* c = hitTest(f, px, py)) return c->tooltip();
  return {};
}

void Ui::mouseMove(Form& f, int px, int py) {
  if (pointerForm_ != &f || pointerX_ != px || pointerY_ != py) {
    pointerForm_ = &f;
    pointerX_ = px;
    pointerY_ = py;
    // Only a drag changes the picture on a plain move: the dragged item follows the pointer.
    if (drag_.item) touch();
    if (layer_ && &layer_->form() == &f && boxes_.empty() && !busy()) layer_->mouseMove(px, py);
  }
}

void Ui::mouseDown(Form& f, int px, int py, int clicks) {
  // The pointer position is recorded even when the press itself is then ignored.
  mouseMove(f, px, py);
  if (ended_ || !boxes_.empty() || busy()) return;
  if (layer_) {
    if (&layer_->form() == &f) dispatch([&] { layer_->mouseDown(px, py); });
    return;
  }
  drag_ = {};
  pressed_ = nullptr;
  Control* c = hitTest(f, px, py);
  if (!c) return;
  // The second press of a double click is a double click and nothing else:
  // no click (the first press was one already, and it may have changed the
  // scene under the pointer) and no drag.
  if (clicks >= 2) {
    dispatch(c->onDblClick);
    return;
  }
  if (c->draggable) {
    PxRect r = c->pxInForm();
    // The grab offset keeps the item where it was taken: a control at x = 40 pressed at x = 55
    // gets grabX = 15.
    drag_ = {c, px - r.x, py - r.y};
    touch();
    return;
  }
  pressed_ = c;
}

void Ui::mouseUp(Form& f, int px, int py, bool inside) {
  if (inside) mouseMove(f, px, py);
  Control* dragged = drag_.item;
  Control* pressed = pressed_;
  // Drag and press are taken and cleared before any check, so a release that is ignored still ends
  // them.
  if (dragged) touch();
  drag_ = {};
  pressed_ = nullptr;
  if (ended_ || !boxes_.empty() || busy()) return;
  if (layer_) {
    if (&layer_->form() == &f) dispatch([&] { layer_->mouseUp(px, py); });
    return;
  }
  if (!inside) return;
  Control* target = hitTest(f, px, py);
  if (!target) return;
  if (dragged) {
    if (target->onDrop) dispatch([&] { target->onDrop(*dragged); });
    return;
  }
  // A click needs the release on the same control the press hit; moving off it in between cancels
  // the click.
  if (pressed && pressed == target && target->onClick) dispatch(target->onClick);
}

void Ui::click(Form& f, int px, int py) {
  mouseDown(f, px, py, 1);
  mouseUp(f, px, py, f.pxInForm().contains(px, py));
}

void Ui::doubleClick(Form& f, int px, int py) {
  click(f, px, py);
  mouseDown(f, px, py, 2);
  mouseUp(f, px, py, f.pxInForm().contains(px, py));
}

void Ui::drag(Form& f, int x1, int y1, int x2, int y2) {
  mouseDown(f, x1, y1, 1);
  mouseMove(f, x2, y2);
  mouseUp(f, x2, y2, f.pxInForm().contains(x2, y2));
}

void Ui::cancelDrag() {
  if (drag_.item) touch();
  drag_ = {};
  pressed_ = nullptr;
}

bool Ui::keyDown(Key key, unsigned mods) {
  if (key == Key::None || ended_ || busy() || !boxes_.empty()) return false;
  // Escape ends a drag before a layer or keyHook can see it.
  if (key == Key::Escape && drag_.item) {
    cancelDrag();
    return true;
  }
  if (layer_) {
    dispatch([&] { layer_->key(key); });
    return true;
  }
  bool took = false;
  // `took` stays false when keyHook throws and dispatch catches the failure.
  if (keyHook) dispatch([&] { took = keyHook(actionOf(key, mods)); });
  return took;
}

void Ui::keyUp(Key key) {
  // A release runs the hook directly, outside dispatch, even while busy or a box is open: no
  // afterEvent follows it.
  if (key != Key::None && keyUpHook && !ended_) keyUpHook(actionOf(key));
}

void Ui::showHotspots(bool on) {
  if (hotspots_ != on) {
    hotspots_ = on;
    touch();
  }
}

void Ui::notice(std::string text) {
  notice_ = std::move(text);
  noticeTicks_ = notice_.empty() ? 0 : kNoticeTicks;
  touch();
}

void Ui::tick() {
  // The countdown runs under a layer too, but not while busy or a box is open; the decrement
  // happens only when those checks pass.
  if (noticeTicks_ > 0 && !busy() && boxes_.empty() && --noticeTicks_ == 0) {
    notice_.clear();
    touch();
  }
  if (ended_ || !boxes_.empty() || busy() || layer_) return;
  for (auto& f : forms_) {
    if (!f->loaded) continue;
    for (Control* c : f->all())
      if (c->kind == Kind::Timer && c->interval > 0 && c->onTick) {
        dispatch(c->onTick);
        if (ended_) return;
      }
  }
}

void Ui::messageBox(std::string text, std::function<void()> then) {
  ask(std::move(text), {"OK"}, [then = std::move(then)](int) {
    if (then) then();
  });
}

void Ui::ask(std::string text, std::vector<std::string> buttons, std::function<void(int answer)> then) {
  if (buttons.empty()) buttons = {"OK"};
  Open open;
  open.box.text = std::move(text);
  open.box.buttons = std::move(buttons);
  open.box.input.buttons = static_cast<int>(open.box.buttons.size());
  // Serials start at 1 and grow by one with each box.
  open.box.serial = ++boxSerial_;
  open.then = std::move(then);
  boxes_.push_back(std::move(open));
  touch();
  if (onBox) onBox(boxes_.back().box.text);
  // Checked again because onBox may already have answered the box.
  if (answerAtOnce && !boxes_.empty()) answer(answerAtOnce(boxes_.back().box));
}

void Ui::answer(int index) {
  if (boxes_.empty()) return;
  // Popped before its `then` runs, so `then` can open a new box; `open` is the count left after
  // the pop.
  Open done = std::move(boxes_.back());
  boxes_.pop_back();
  touch();
  if (index < 0 || index >= static_cast<int>(done.box.buttons.size())) index = 0;
  const size_t open = boxes_.size();
  dispatch([&] {
    if (done.then) done.then(index);
    runAfter(open, std::move(done.after));
  });
}

void Ui::afterBoxes(size_t open, std::function<void()> fn) {
  if (!fn) return;
  if (boxes_.size() > open)
    boxes_[open].after.push_back(std::move(fn));
  else
    fn();
}

// What waited for a box, in order; what comes after one that opened a box
// again waits for that one.
void Ui::runAfter(size_t open, std::vector<std::function<void()>> waiting) {
  for (size_t i = 0; i < waiting.size(); ++i) {
    // Checked before each function because the one before may have opened a box. Then this and all
    // later ones move, in order, onto that box.
    if (boxes_.size() > open) {
      auto& later = boxes_[open].after;
      later.insert(later.end(), std::make_move_iterator(waiting.begin() + static_cast<std::ptrdiff_t>(i)),
                   std::make_move_iterator(waiting.end()));
      return;
    }
    waiting[i]();
  }
}

bool Ui::hand(const std::function<bool(BoxInput&)>& on) {
  if (boxes_.empty()) return false;
  BoxInput& in = boxes_.back().box.input;
  const bool changed = on(in);
  if (changed) touch();
  // A negative answer leaves the box open; otherwise it is closed and counts as changed.
  if (in.answer < 0) return changed;
  answer(in.answer);
  return true;
}

bool Ui::boxDown(int at) {
  return hand([at](BoxInput& in) { return in.down(at); });
}
bool Ui::boxMove(int at) {
  return hand([at](BoxInput& in) { return in.move(at); });
}
bool Ui::boxUp(int at) {
  return hand([at](BoxInput& in) { return in.up(at); });
}
bool Ui::boxKey(Key k, unsigned mods) {
  return hand([k, mods](BoxInput& in) { return in.key(k, (mods & kShift) != 0); });
}

bool BoxInput::down(int at) {
  if (at < 0) return false;
  pressed = at;
  over = true;
  return true;
}

bool BoxInput::move(int at) {
  // Nothing changes unless the pointer crosses onto or off the held button.
  if (pressed < 0 || (at == pressed) == over) return false;
  over = !over;
  return true;
}

bool BoxInput::up(int at) {
  if (pressed < 0) return false;
  if (at == pressed) answer = pressed;
  pressed = -1;
  over = false;
  return true;
}

bool BoxInput::key(Key k, bool shift) {
  // These keys set only the answer and return false; hand still closes the box because the answer
  // is set.
  if (k == Key::Return || k == Key::Space) answer = focus;
  if (k == Key::Escape) answer = 0;
  bool back = k == Key::Left || k == Key::Up || (k == Key::Tab && shift);
  bool on = k == Key::Right || k == Key::Down || (k == Key::Tab && !shift);
  if (!(back || on) || buttons < 2) return false;
  // The focus wraps: with 3 buttons, going back from 0 gives (0 + 2) % 3 = 2.
  focus = (focus + (on ? 1 : buttons - 1)) % buttons;
  return true;
}

void Ui::end() {
  // Set before the throw, so events stay blocked even where no dispatch catches it.
  ended_ = true;
  throw ProgramEnded{};
}

void Ui::playSound(const std::string& file) {
  if (sound) sound->play(file);
}

}  // namespace plat
