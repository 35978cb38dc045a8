// Retained-mode controls of the game's windows: forms, picture panels, images,
// labels, a locked text box, a line and a timer. Positions and sizes are in
// twips (15 twips make one pixel) relative to the container.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

class Ui;

constexpr int kTwipsPerPixel = 15;

// Twips to the nearest pixel; used for every edge of a rectangle.
constexpr int twipsToPx(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

enum class Kind { Form, Panel, Image, Label, TextBox, Line, Timer };

enum class Cursor { Arrow, Walk, Look, Take, Talk, Point };

enum class Align { Left, Center, Right };

enum class Border { None, Sunken };

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
inline constexpr Color buttonFace{212, 208, 200};
inline constexpr Color red{255, 0, 0};
}  // namespace colors

struct Font {
  double points = 9.75;
  bool bold = true;
  // The pixel size on a 96-dpi screen, which every front end draws at.
  int pixels() const { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }
};

struct PxRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  PxRect intersect(const PxRect& o) const;
  bool empty() const { return w <= 0 || h <= 0; }
};

class Control {
 public:
  Control(Ui& ui, std::string name, Kind kind, Control* parent);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string name;
  const Kind kind;

  Control* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
  Control& add(std::string name, Kind kind);

  // Geometry, in twips relative to the parent.
  int x = 0, y = 0, w = 0, h = 0;
  // A line runs from (x, y) to (x2, y2).
  int x2 = 0, y2 = 0;
  void place(int tx, int ty, int tw, int th) { x = tx, y = ty, w = tw, h = th; }
  // Edges rounded to pixels, relative to the parent / to the form.
  PxRect pxLocal() const;
  PxRect pxInForm() const;

  bool visible() const { return visible_; }
  void setVisible(bool v);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  // Visible together with every container up to the form.
  bool shown() const;

  const std::string& tooltip() const { return tooltip_; }
  void setTooltip(std::string t);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);

  // Look.
  Cursor cursor = Cursor::Arrow;
  std::string picture;  // file name of the picture, empty for none
  Font font;
  Color fore = colors::black;
  Color back = colors::buttonFace;
  bool opaque = false;  // labels: fill the rectangle with `back`
  Align align = Align::Left;
  bool wrap = false;
  Border border = Border::None;
  bool draggable = false;

  // Events. An empty handler means the control does not handle that event.
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void(Control& dropped)> onDrop;
  std::function<void()> onLoad;  // forms
  std::function<void()> onTick;  // timers

  // Timer interval in milliseconds; 0 stops the timer.
  int interval = 0;

  // Forms: loaded once, the first time they are shown.
  bool loaded = false;

  // Panels and text boxes lie above images, labels and lines.
  bool heavy() const { return kind == Kind::Panel || kind == Kind::TextBox || kind == Kind::Form; }
  // Controls that can be under the pointer at all.
  bool hittable() const { return kind != Kind::Line && kind != Kind::Timer; }

  // Width in pixels of the border inside which children are placed.
  int inset() const { return border == Border::Sunken ? 2 : 0; }

  // Children in stacking order, topmost first.
  std::vector<Control*> stacked() const;

  Ui& ui() const { return ui_; }

 private:
  Ui& ui_;
  Control* parent_;
  std::vector<std::unique_ptr<Control>> children_;
  bool visible_ = true;
  std::string tooltip_;
  std::string caption_;
};

// A form keeps a name index of every control on it.
class Form : public Control {
 public:
  Form(Ui& ui, std::string name);
  Control& operator[](std::string_view name) const;
  Control* find(std::string_view name) const;
  void index(Control& c);
  const std::vector<Control*>& all() const { return all_; }

 private:
  std::unordered_map<std::string, Control*> byName_;
  std::vector<Control*> all_;
};

}  // namespace plat
