// Painting the windows, independent of any window system: what a form, its
// overlays (tooltip, drag outline, control outlines) and the game's message
// box look like, as calls on a Canvas that each front end implements (SDL
// surfaces on the desktop, the browser's canvas on the web). Every drawing
// decision lives here, so that both front ends draw the same picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace plat {

// A surface to paint on, in pixels. Drawing is clipped to the clip rectangle.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Later drawing stays inside `r` (and the surface).
  virtual void clip(const PxRect& r) = 0;
  virtual void fill(const PxRect& r, Color c) = 0;
  // A picture of the data folder at its own size, its top left corner at x,y.
  virtual void picture(const std::string& file, int x, int y) = 0;
  // One line of text, its top left corner at x,y; on `back` when given
  // (antialiased against that colour), else over what is there.
  virtual void text(const std::string& line, const Font& f, int x, int y, Color c,
                    std::optional<Color> back = std::nullopt) = 0;
  // A small picture of something painted at another size (a saved game's
  // scene in the menu): the painting between begin and end goes to a
  // surface of w x h pixels, of which `from` ends up scaled down into
  // `into` on this canvas. Front ends keep the result by `key`: when begin
  // returns false it is known already and nothing need be painted before
  // end.
  virtual bool beginSmall(const std::string& key, int w, int h) = 0;
  virtual void endSmall(const std::string& key, const PxRect& from, const PxRect& into) = 0;
  // Metrics of a font: a line's width and height, and the distance from one
  // line to the next. hasFont is false when the font could not be opened:
  // then no text is drawn.
  virtual bool hasFont(const Font& f) = 0;
  virtual int textWidth(const Font& f, const std::string& line) = 0;
  virtual int textHeight(const Font& f) = 0;
  virtual int lineSkip(const Font& f) = 0;
};

// What is shown over the controls right now.
struct Overlay {
  std::string tooltip;  // empty: no tooltip
  int pointerX = 0, pointerY = 0;
  int tooltipLift = 0;  // 0: the tooltip below the pointer; else its bottom this far above (a finger)
  bool dragging = false;
  PxRect drag;  // outline of the dragged item, form pixels
  bool outlines = false;  // frame and name every shown control (developer's view)
  bool hotspots = false;  // the player's view of everything that reacts (Space)
  Layer* layer = nullptr;  // the layer open over the form (the menu)
  std::string notice;      // the line an aid's key shows for a while (Ui::notice)
};

// The overlay of form `f`; the tooltip only once the pointer has rested
// (tooltipReady) and while no drag or box is under way.
Overlay overlayFor(const Ui& ui, Form& f, bool tooltipReady);

// The whole form with its controls and the overlay.
void paint(Canvas& c, Form& f, const Overlay& o);

// The player's view of what reacts (Overlay::hotspots), laid out: every
// shown control of the scene and of the inventory that a click or a drop
// reaches somewhere (Ui::reachable) and that does something with it, framed
// only where it does; and its name, each label inside the window and
// overlapping no other, near the top left of the control's area.
struct Hotspot {
  Control* control = nullptr;
  std::vector<PxRect> area;  // disjoint; where a click at the point reaches it
  std::string text;          // translated
  PxRect label;              // empty when no font opens
};
std::vector<Hotspot> layoutHotspots(Canvas& c, Form& f);

// Painting helpers, shared by the message box.
void frame(Canvas& c, const PxRect& r, Color topLeft, Color bottomRight);
void sunken(Canvas& c, const PxRect& r);
// Splits text into lines that fit `width` pixels, breaking at spaces (and
// inside a word only when the word alone is too wide).
std::vector<std::string> wrapText(Canvas& c, const Font& f, const std::string& text, int width);
// Draws wrapped text from the top of `r`, each line aligned within it.
void drawText(Canvas& c, const Font& f, const std::string& text, const PxRect& r, Color color, Align align,
              int padX = 0, int padY = 0);

// The game's message box: caption "Pomstalka", the game's icon, the text
// wrapped, its buttons (one "OK" mostly) in a row centred at the bottom. The
// text and the labels are drawn translated (platform/i18n.h).
struct BoxLayout {
  int w = 0, h = 0;
  PxRect text, caption;
  std::vector<std::string> labels;
  std::vector<PxRect> buttons;
  // The button a point lies on, or -1.
  int buttonAt(int x, int y) const;
};
BoxLayout layoutBox(Canvas& c, const std::string& text, const std::vector<std::string>& buttons = {"OK"});
// `focus`: the button Return presses (drawn with the default frame);
// `pressed`: the button held down under the pointer, or -1.
void paintBox(Canvas& c, const BoxLayout& l, const std::string& text, int focus = 0, int pressed = -1);
// One button in the game's style: raised, or pressed; a black frame around
// the default one.
void paintButton(Canvas& c, const PxRect& b, const std::string& label, bool isDefault, bool pressed);

// The window's application icon, also drawn in the box.
inline constexpr const char* kIconFile = "icon.png";

}  // namespace plat
