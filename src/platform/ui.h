// The services the game asks of the window system: event dispatch with hit
// testing, automatic drag and drop, tooltips and cursors, modal message boxes,
// the timer, sounds by file name and the end of the program. Backends (the
// SDL front end, the headless script runner) feed input in and read state out.
// Nothing here waits: a message box is state of the Ui that a later event
// answers, so that every front end runs one loop of its own, a frame at a
// time.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/keys.h"

namespace plat {

// Thrown to stop the program at once: no further step of the running handler
// and no further event runs.
struct ProgramEnded {};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts the sound without waiting; a new sound replaces the one playing.
  // A missing or broken file is skipped silently.
  virtual void play(const std::string& file) = 0;
  // Reads a text aloud (the narration read aloud, an aid the player turns
  // on), cutting off the one being read; sounds play over it. None by default.
  virtual void speak(const std::string& text) { (void)text; }
  // Whether a text asked to be read could not be (no engine, no voice for
  // the language): the game then says so over the window.
  virtual bool cannotSpeak() const { return false; }
};

class Canvas;
class Form;

// Something drawn over a form that takes all its input while it is open (the
// game's menu): the game under it gets no clicks, no drags, no keys and no
// ticks until it closes. Its handlers run as events, like the game's.
class Layer {
 public:
  virtual ~Layer() = default;
  virtual Form& form() const = 0;
  virtual void paint(Canvas& c) = 0;
  virtual void mouseMove(int px, int py) = 0;
  virtual void mouseDown(int px, int py) = 0;
  virtual void mouseUp(int px, int py) = 0;
  virtual void key(Key k) = 0;
  // Where the item of that name lies now (for scripts); none when it is not
  // shown.
  virtual std::optional<std::pair<int, int>> pointOf(const std::string& name) const = 0;
};

// The pace every front end keeps, in milliseconds: the timers tick this
// often while nothing happens, and a tooltip shows once the pointer has
// rested this long.
inline constexpr int kIdleTickMs = 100;
inline constexpr int kTooltipDelayMs = 500;

struct DragState {
  Control* item = nullptr;
  int grabX = 0, grabY = 0;  // pointer offset inside the item, pixels
};

// The player's hand on an open box, the same on every front end: a button
// pressed with the pointer answers the box when it is let go on that button
// again; Return or Space press the focused button, Escape the first; Tab,
// Shift+Tab and the arrows move the focus.
struct BoxInput {
  int buttons = 1;
  int focus = 0;      // the button Return presses
  int pressed = -1;   // the button held down (-1: none)
  bool over = false;  // the pointer is still on it
  int answer = -1;    // the button that answered the box (-1: not yet)
  // The left button pressed, moved or let go with the pointer on button
  // `at` (-1: none, or off the box). Each is true when the box looks
  // different now.
  bool down(int at);
  bool move(int at);
  bool up(int at);
  // A key pressed on the box.
  bool key(Key k, bool shift = false);
  // The button drawn pressed (-1: none).
  int shownPressed() const { return over ? pressed : -1; }
};

// A message box open over the windows: caption "Pomstalka", the text and a
// button for each label (one "OK" mostly), as the front end draws it.
struct Box {
  std::string text;
  std::vector<std::string> buttons;
  BoxInput input;              // the player's hand on it: the focus, a button held
  std::uint64_t serial = 0;    // every box opened has a number of its own, growing
};

class Ui {
 public:
  Ui();
  ~Ui();

  Form& addForm(std::string name);
  const std::vector<std::unique_ptr<Form>>& forms() const { return forms_; }

  // Showing a form the first time runs its load step first. A box the load
  // step opens is answered before the form shows (the game window's
  // disclaimer shows over the intro); `then` runs once the form shows.
  void show(Form& f, std::function<void()> then = {});
  void hide(Form& f) { f.hide(); }

  // --- input from the backend (pixel coordinates relative to the form) ---
  void mouseMove(Form& f, int px, int py);
  // clicks is 2 for the second press of a double click, which is delivered
  // as a double click only.
  void mouseDown(Form& f, int px, int py, int clicks = 1);
  // inside is false when the button was released outside the window.
  void mouseUp(Form& f, int px, int py, bool inside = true);
  // A person's gestures, made of the presses and releases above: a click, a
  // double click, a press-move-release drag. A release off the window counts
  // as one outside it.
  void click(Form& f, int px, int py);
  void doubleClick(Form& f, int px, int py);
  void drag(Form& f, int x1, int y1, int x2, int y2);
  // Drops the drag in progress (Escape, the right button): nothing is
  // dropped, and the release that follows does nothing.
  void cancelDrag();
  // A key pressed over a window, with the modifiers held (keys.h). Escape
  // cancels a drag; while no box is open, an open layer gets the key and
  // otherwise keyHook gets the action bound to it (Action::None for a key
  // bound to nothing). True when something took it.
  bool keyDown(Key key, unsigned mods = kNoMod);
  // The key let go again (for keys held down, such as Space for the
  // hotspots); its action goes to keyUpHook.
  void keyUp(Key key);
  // The same by the keys' names, as scripts write them ("Escape", "F5",
  // "Space", "A", ...); a name of no key does nothing.
  bool keyDown(const std::string& name) { return keyDown(keyNamed(name)); }
  void keyUp(const std::string& name) { keyUp(keyNamed(name)); }
  // The player's view of every control that reacts, while a key is held
  // (drawn over the window; nothing of the game changes).
  bool hotspots() const { return hotspots_; }
  void showHotspots(bool on);
  // A short line over the window shown, saying what an aid's key just did
  // ("Zvuk: 70 %"), already in the language shown; it goes by itself after
  // kNoticeTicks ticks (about two seconds), a new one replacing it.
  static constexpr int kNoticeTicks = 20;
  void notice(std::string text);
  const std::string& notice() const { return notice_; }
  // One tick of every running timer; skipped while a handler or a box is open.
  // The notice's time runs on every tick, the menu's too, but not while a
  // box is open.
  void tick();

  // --- what the backend shows ---
  Control* hitTest(Form& f, int px, int py) const;
  Cursor cursorAt(Form& f, int px, int py) const;
  // A point of the window where `c` is the topmost visible control, the one
  // nearest its centre; none when it is covered or hidden everywhere.
  std::optional<std::pair<int, int>> pointOf(Form& f, const Control& c) const;
  // Where a click reaches each control: for every control that hitTest
  // finds somewhere on the window, the pixels where it does, as disjoint
  // rectangles (the form's own bare pixels included, the form listed last).
  // A control covered or hidden everywhere is not listed.
  struct Reach {
    Control* control;
    std::vector<PxRect> area;
  };
  std::vector<Reach> reachable(Form& f) const;
  std::string tooltipAt(Form& f, int px, int py) const;
  const DragState& drag() const { return drag_; }
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }
  Form* pointerForm() const { return pointerForm_; }
  bool ended() const { return ended_; }
  bool busy() const { return busy_ > 0; }
  // Grows on every change that alters what a window shows.
  std::uint64_t revision() const { return revision_; }
  void touch() { ++revision_; }

  // The layer open over a form, if any.
  Layer* layer() const { return layer_; }
  void openLayer(Layer& l);
  void closeLayer();

  // --- message boxes ---
  // A box over the windows with a button for each label: it opens and
  // returns at once. While it is open the windows under it take no input
  // and their timers do not tick; it is answered by a later event (answer(),
  // or the player's hand through boxDown() and the others), which closes it
  // and runs `then` with the index of the button pressed (the first when
  // the box was closed otherwise), as an event of its own: afterEvent runs
  // after it once no box is open. What a handler does after a box it does
  // in `then`. A box opened while another is open shows over it and is
  // answered first.
  void ask(std::string text, std::vector<std::string> buttons, std::function<void(int answer)> then = {});
  // A box with one button, "OK".
  void messageBox(std::string text, std::function<void()> then = {});
  // The box open on top, the one to answer; null when none is open. (The
  // pointer holds until the next box opens or closes.)
  const Box* box() const { return boxes_.empty() ? nullptr : &boxes_.back().box; }
  // How many boxes are open.
  size_t boxesOpen() const { return boxes_.size(); }
  // Answers the box on top with its button `index` (the first for an index
  // it has not); nothing when no box is open.
  void answer(int index);
  // The player's hand on the box on top (BoxInput): the left button
  // pressed, moved or let go with the pointer on button `at` (-1: none, or
  // off the box), a key pressed. Each answers the box when the hand did, and
  // is true when the box looks different now (or was answered).
  bool boxDown(int at);
  bool boxMove(int at);
  bool boxUp(int at);
  bool boxKey(Key k, unsigned mods = kNoMod);
  // Runs `fn` once the boxes opened since `open` of them were open
  // (boxesOpen() taken before) are all answered, and those their answers
  // opened; at once when none was opened. It runs in the event of the last
  // answer, after its `then`.
  void afterBoxes(size_t open, std::function<void()> fn);

  // --- services for handlers ---
  [[noreturn]] void end();
  // Runs events again after the end (the application's end screen over the
  // last picture of a game that ended).
  void resume() {
    ended_ = false;
    touch();
  }
  void playSound(const std::string& file);

  // Keys that the game itself uses (its menu and aids), set by the game.
  std::function<bool(Action action)> keyHook;
  std::function<void(Action action)> keyUpHook;
  // Told the text of every box as it opens (to read it aloud).
  std::function<void(const std::string& text)> onBox;
  // Where set, answers every box the moment it opens with the index it
  // returns, instead of leaving it open (the tools' headless games): its
  // `then` runs before ask() returns, inside the event that opened it.
  std::function<int(const Box& box)> answerAtOnce;
  // Runs after every event (a handler run to its end, with no box open).
  std::function<void()> afterEvent;
  // Told of a handler that failed (an exception the last guard of dispatch
  // caught; the game goes on); none: said on the terminal.
  std::function<void(const std::exception& e)> onHandlerFailed;
  SoundPlayer* sound = nullptr;

  // Runs a handler as one event: the end inside it is handled here, and
  // afterEvent runs after it unless a box it opened is still open.
  void dispatch(const std::function<void()>& handler);

 private:
  // A box open, with what runs when it is answered: its `then`, and what
  // waits for it (afterBoxes).
  struct Open {
    Box box;
    std::function<void(int)> then;
    std::vector<std::function<void()>> after;
  };
  bool hand(const std::function<bool(BoxInput&)>& on);
  void runAfter(size_t open, std::vector<std::function<void()>> waiting);

  std::vector<std::unique_ptr<Form>> forms_;
  DragState drag_;
  Control* pressed_ = nullptr;
  Form* pointerForm_ = nullptr;
  int pointerX_ = -1, pointerY_ = -1;
  std::vector<Open> boxes_;  // the one on top last
  std::uint64_t boxSerial_ = 0;
  Layer* layer_ = nullptr;
  bool hotspots_ = false;
  std::string notice_;
  int noticeTicks_ = 0;  // ticks left before the notice goes
  bool ended_ = false;
  int busy_ = 0;
  std::uint64_t revision_ = 1;
};

}  // namespace plat
