// The pace of the game's input, the same on every front end. A front end's
// loop does, a frame at a time: hand the native events at hand to the Pump
// as plat::Event (handle, then endBatch), let it keep time (timeout), and
// present a frame when the Pump says so (needsRedraw, drawn); then it may
// sleep until the next event, at most wait() milliseconds, or return to a
// loop that is not its own (the browser's). Nothing here blocks. The Pump
// owns the rest: the double click, the tooltip's delay, the timers' idle
// tick and the tick after input, cancelling a drag, what losing the
// keyboard undoes, the key bindings, and while a message box is open
// (Ui::box) the player's hand on it: input goes to the box, not to the
// windows under it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/ui.h"

namespace plat {

// Milliseconds on a front end's clock (any start; only differences count).
using Ms = std::int64_t;

enum class Button : std::uint8_t { None, Left, Middle, Right };

// One input, as a front end saw it.
struct Event {
  enum class Type : std::uint8_t {
    None,
    PointerMove,
    PointerDown,
    PointerUp,
    Wheel,
    KeyDown,
    KeyUp,
    FocusLost,    // the game's windows lost the keyboard
    FocusGained,
    Resize,       // a window changed its size: everything is drawn again
    Leave,        // the pointer left the game's windows
    Quit,         // the window system asks the program to end
    TouchDown,    // a finger on the screen (`finger` tells them apart; the
    TouchMove,    // first one down plays, the others are ignored)
    TouchUp,
    TouchCancel,  // the system took the touch over: nothing is clicked or dropped
    BoxAnswered,  // the front end's box was answered its own way (its window
                  // closed: the first button; a box of the system's): `boxButton`
    Fullscreen,   // the window went fullscreen (x = 1) or back (x = 0) by the
                  // platform's own means (the browser's Escape)
  };
  Type type = Type::None;
  Ms t = 0;              // when it happened
  Form* form = nullptr;  // the window of a pointer event (none: over none)
  int x = 0, y = 0;      // the form's pixels
  Button button = Button::None;
  int dx = 0, dy = 0;    // wheel steps
  Key key = Key::None;
  unsigned mods = kNoMod;
  int finger = 0;
  int lift = 0;          // touch: how far above the finger a dragged item goes (form pixels)
  // A pointer or touch event on the message box open (the front end lays
  // it out): the box's button under it, -1 for none. Pointer events off the
  // box while one is open reach nothing.
  bool box = false;
  int boxButton = -1;
};

class Pump {
 public:
  using Clock = std::function<Ms()>;

  // Every second press in quick succession is a double click, as on the
  // desktop the game was made for: presses this close in time and in pixels
  // count up, and a third press is a click again.
  static constexpr Ms kDoubleClickMs = 500;
  static constexpr int kDoubleClickRadius = 32;
  // Touch: a finger lands less exactly than a mouse, so two taps count as a
  // double tap a little further apart; a finger that moves no further than
  // kTouchSlop still taps. Held still for kTooltipDelayMs it shows the
  // tooltip (above the finger) instead of clicking, and sliding on then
  // reads the tooltips under it; a finger that moves before that presses
  // where it landed and drags from there.
  static constexpr int kDoubleTapRadius = 48;
  static constexpr int kTouchSlop = 12;

  // `clock` tells the time now.
  explicit Pump(Ui& ui, Clock clock);
  Pump(const Pump&) = delete;
  Pump& operator=(const Pump&) = delete;

  // Asked to switch fullscreen on or off (F11, Alt+Return).
  std::function<void()> onFullscreen;
  // Told, as an event of the game's, that the window went fullscreen or
  // back by the platform's own means (Event::Fullscreen).
  std::function<void(bool fullscreen)> onFullscreenChanged;
  // Told when the boxes open are all answered: the front end then tells
  // where the pointer is now, as a move (the cursor and the tooltip follow a
  // pointer that did not move).
  std::function<void()> afterBoxes;

  // How long the front end may wait for the next event, in milliseconds (at
  // least 1): until the next idle tick or the tooltip, whichever is sooner.
  int wait() const;
  // The wait ran out with no event: the tooltip shows when its time came,
  // and the timers tick when theirs did.
  void timeout();
  // One event; a run of them ends with endBatch. While a box is open the
  // pointer, the fingers and the keys go to the box (a key down on a box:
  // Return, Space, Escape, Tab and the arrows; Event::box for the pointer);
  // keys held are let go when the last box closes, as when the keyboard is
  // lost, and a fullscreen switch asked for or told meanwhile is done then.
  // A quit answers the boxes with their first buttons, then ends.
  void handle(const Event& ev);
  // After the events at hand: a click or a key makes the timers tick at once
  // (the game answers input without waiting for its next tick).
  void endBatch();

  // The tooltip shows: the pointer rested long enough, and nothing is dragged.
  bool tooltip() const { return tooltipReady_ && !ui_.drag().item; }
  // How far above the pointer the tooltip goes: 0 below it, as for a mouse;
  // for a finger, the lift, so that the finger does not hide it.
  int tooltipLift() const { return touch_.down ? touch_.lift : 0; }
  // The cursor the pointer should show now (the arrow over a box).
  Cursor cursor() const;
  // The pointer is over one of the game's windows.
  bool pointerIn() const { return pointerIn_; }
  // Whether what the windows show changed since the frame presented last
  // (drawn() tells the Pump that a frame was presented); redrawAll() makes
  // the next check true (a window shown, exposed or resized).
  bool needsRedraw() const;
  void drawn();
  void redrawAll() { forced_ = true; }

 private:
  void gameEvent(const Event& ev);
  void boxEvent(const Event& ev);
  void sync();
  void boxClosed();
  void quit();
  void pointerDown(const Event& ev);
  int countPress(Ms t, Form* form, int x, int y, int radius);
  void touchDown(const Event& ev);
  void touchMove(const Event& ev);
  void touchUp(const Event& ev);
  void touchPress();
  int lifted(int y) const;
  void touchEnded();
  void focusLost();

  Ui& ui_;
  Clock clock_;
  Ms lastTick_;
  std::optional<Ms> lastMotion_;  // the pointer last moved; none while it is away
  bool tooltipReady_ = false;
  bool pointerIn_ = false;
  bool input_ = false;
  // The presses counted towards a double click.
  struct Press {
    Ms t = 0;
    Form* form = nullptr;
    int x = 0, y = 0;
    int clicks = 0;
  } lastPress_;
  // The finger that plays: where it landed, whether its press was given
  // (it moved: a press or a drag under way), whether it was held for the
  // tooltip (it reads tooltips, it clicks nothing).
  struct Touch {
    bool down = false;
    int finger = 0;
    Ms t = 0;
    Form* form = nullptr;
    int x = 0, y = 0;
    int lift = 0;
    bool pressed = false;
    bool reading = false;
  } touch_;
  std::set<Key> held_;
  // While a box is open: whether one is, a fullscreen switch asked for, the
  // last fullscreen state told.
  bool boxOpen_ = false;
  bool toggleAfterBox_ = false;
  std::optional<bool> fullscreenAfterBox_;
  std::uint64_t drawnRevision_ = 0;
  bool tooltipDrawn_ = false;
  bool forced_ = true;
};

}  // namespace plat
