// What the game needs from the platform it runs on: the place to start for
// a port. A port implements this one class and hands it to shell::App
// (app.h), which runs the game on it a step at a time; the port's main, or
// the loop the platform has (the browser's), calls App::step() again and
// again (app/desktop/, app/web/).
//
// Besides the Host, a port brings a front end for the game's plat::Ui
// (platform/ui.h): it draws the windows and the message box open over them
// through a plat::Canvas (platform/paint.h does the drawing itself), turns
// the platform's pointer and keys into plat::Event for a plat::Pump
// (platform/pump.h), which keeps the time, ticks the timers and hands the
// box the player's input, and plays sounds through a plat::SoundPlayer. The
// game has no clock of its own: all its time comes from the front end's
// frames. Nothing the game asks of the host may wait for the player: a box
// is state of the Ui, answered in a later frame.
//
// What the App asks of the host, in the order it asks it, each from one of
// its steps (none of them may wait):
//   choices(), preferredLanguage(), languages()
//                      the language shown, before anything is shown;
//   catalogueReady(), catalogue()
//                      its catalogue, asked again each step until ready;
//   start()            the platform's start-up (the desktop's lock and display);
//   then for each run of the game:
//   ready()            asked each step until the platform can show the game;
//   open(game)         the front end for the game's windows;
//   storage(), autosave(), sound(), setVolume(), setVoice()
//                      the saved games and the aids as last chosen;
//   frame()            one frame of the front end, each step, until the
//                      program ends (after the game's own end the frames
//                      go on with the end screen over the last picture);
//   finish(rc)         the end screen: play again, or the program ends.
// Between two steps a platform whose main is the loop may sleep in wait().
// While the game runs the player's choices come back through remember(),
// and the menu's fullscreen item through toggleFullscreen(); the port tells
// of its window going fullscreen or back through fullscreenChanged.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/storage.h"

namespace shell {

// What the player chose, kept by the platform from run to run (the
// desktop's settings.ini; the page's memory while it stays open). Fullscreen
// the platform keeps itself, with its window (the desktop's front end says
// when it changes).
struct Choices {
  int volume = 100;      // per cent
  bool muted = false;
  bool speak = false;    // the narration and the boxes read aloud
  std::string language;  // a code of languages(); empty: the platform's guess

  friend bool operator==(const Choices&, const Choices&) = default;
};

class Host {
 public:
  virtual ~Host() = default;

  // --- The player's choices and the languages --------------------------

  // What the player chose last (the desktop's command line over what it
  // remembers).
  virtual Choices choices() = 0;
  // Keeps the choices, one of them just changed, for the next run.
  virtual void remember(const Choices& chosen) = 0;
  // The language to show when the player has not chosen one: the locale's,
  // the browser's.
  virtual std::string preferredLanguage() = 0;
  // The codes of the languages this platform can show: Czech, and those
  // whose catalogue it has. The menu's switch goes through them.
  virtual std::vector<std::string> languages() = 0;
  // The bytes of a language's catalogue (lang.catalogue, a .mo file), or
  // none.
  virtual std::optional<std::string> catalogue(const Language& lang) = 0;
  // Whether catalogue() can answer now; a platform that fetches the
  // catalogue (the browser) starts to here and says false until it has it.
  // Asked again each step until true.
  virtual bool catalogueReady(const Language& lang) {
    (void)lang;
    return true;
  }

  // --- Starting and running ---------------------------------------------

  // The platform's own start-up, once the language is known (its boxes are
  // in it): none to go on, or the exit code the program ends with (it has
  // said why).
  virtual std::optional<int> start() { return std::nullopt; }
  // Whether the start offers to continue the autosave (the desktop's --new
  // starts anew).
  virtual bool offerContinue() { return true; }
  // Whether the platform can show the game now, asked each step before each
  // run of the game until true: the browser waits for this tab to hold the
  // game's lock, and after a game for a click on its end screen.
  virtual bool ready() { return true; }
  // Makes the front end for the game's windows (game.ui), all there now;
  // false when it cannot show them (it has said why): the program ends,
  // exit code 1.
  virtual bool open(Game& game) = 0;
  // One frame of the front end: the input at hand, the timers, the windows
  // drawn where something changed; it returns at once. None while the
  // program goes on; once it ended (the X, the menu's Konec, the window
  // closed by others, the game's own end) the exit code. After the game's
  // own end (Game::finished) the frames go on with the same windows while
  // the end screen shows.
  virtual std::optional<int> frame() = 0;
  // Where the platform's main is the loop: sleeps until input comes, at
  // most until the next frame is due (the pump's wait). A platform whose
  // loop is its own (the browser's) asks the front end how long instead.
  virtual void wait() {}
  // After the game ended with `rc`: the platform's end screen. True plays
  // the game again (the browser, after a click: ready() waits for it);
  // false ends the program (the desktop). The front end of the run is
  // closed either way.
  virtual bool finish(int rc) = 0;

  // --- What the game uses while it runs (after open) ----------------------

  // Where the saved games are kept: the autosave and the menu's slots.
  virtual Storage& storage() = 0;
  // How the autosave, written after every event that changes the game,
  // reaches the storage: at once, or on a thread of its own.
  virtual Writer& autosave() = 0;
  // The sounds and the voice reading aloud.
  virtual plat::SoundPlayer& sound() = 0;
  virtual void setVolume(int percent, bool muted) = 0;
  virtual void setVoice(const Language& lang) = 0;
  // Full screen on and off, for the menu's item (F11 is the front end's).
  virtual void toggleFullscreen() = 0;
  // Whether the window fills the screen now (none can: false).
  virtual bool fullscreen() { return false; }
  // Whether the game is scaled by whole pixels only ("sharp pixels") where
  // the platform lets the player choose that (the browser, which otherwise
  // scales smoothly to fill the page); none where there is no such choice.
  virtual std::optional<bool> sharpPixels() { return std::nullopt; }
  virtual void setSharpPixels(bool on) { (void)on; }
  // Set by the App while the game runs (and cleared when the run ends,
  // however it ends): the port calls it whenever its window went
  // fullscreen or back (F11, the menu's item), and the game says so over
  // the window and names the menu's item after the other.
  std::function<void(bool fullscreen)> fullscreenChanged;
};

}  // namespace shell
