// The services the game asks of the window system: event dispatch with hit
// testing, automatic drag and drop, tooltips and cursors, modal message boxes,
// the timer, sounds by file name and the end of the program. Backends (the
// SDL front end, the headless script runner) feed input in and read state out.
#pragma once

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

class Ui {
 public:
  Ui();
  ~Ui();

  Form& addForm(std::string name);
  const std::vector<std::unique_ptr<Form>>& forms() const { return forms_; }

  // Showing a form the first time runs its load step first.
  void show(Form& f);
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
  // The notice's time runs on every tick, the menu's too.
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
  const std::optional<std::string>& box() const { return box_; }
  bool ended() const { return ended_; }
  bool busy() const { return busy_ > 0; }
  // Grows on every change that alters what a window shows.
  std::uint64_t revision() const { return revision_; }
  void touch() { ++revision_; }

  // The layer open over a form, if any.
  Layer* layer() const { return layer_; }
  void openLayer(Layer& l);
  void closeLayer();

  // --- services for handlers ---
  // Modal box with caption "Pomstalka" and one "OK" button; returns when answered.
  void messageBox(const std::string& text);
  // A box like it with a button for each choice; returns the index of the
  // one pressed (the first when the box is closed otherwise).
  int ask(const std::string& text, const std::vector<std::string>& buttons);
  const std::vector<std::string>& boxButtons() const { return boxButtons_; }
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
  // The backend decides how a box is answered; the hook blocks until it is.
  std::function<void(const std::string& text)> modalHook;
  // The same for a box with several buttons: returns the index pressed.
  std::function<int(const std::string& text, const std::vector<std::string>& buttons)> askHook;
  // Runs after every event (a handler run to its end, with no box open).
  std::function<void()> afterEvent;
  // Told of a handler that failed (an exception the last guard of dispatch
  // caught; the game goes on); none: said on the terminal.
  std::function<void(const std::exception& e)> onHandlerFailed;
  SoundPlayer* sound = nullptr;

  // Runs a handler as one event: a box or the end inside it are handled here.
  void dispatch(const std::function<void()>& handler);

 private:
  std::vector<std::unique_ptr<Form>> forms_;
  DragState drag_;
  Control* pressed_ = nullptr;
  Form* pointerForm_ = nullptr;
  int pointerX_ = -1, pointerY_ = -1;
  std::optional<std::string> box_;
  std::vector<std::string> boxButtons_;
  Layer* layer_ = nullptr;
  bool hotspots_ = false;
  std::string notice_;
  int noticeTicks_ = 0;  // ticks left before the notice goes
  bool ended_ = false;
  int busy_ = 0;
  std::uint64_t revision_ = 1;
};

}  // namespace plat
