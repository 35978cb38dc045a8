// One run of the game with what outlives it: the offer to continue at the
// start, the autosave after every event, the game menu with its six save
// slots, and a new game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/endings.h"
#include "shell/game.h"
#include "shell/storage.h"

namespace shell {

class Menu;

class Session {
 public:
  // The names in the storage (storage.h keeps them all).
  static constexpr int kSlots = shell::kSlots;
  static constexpr const char* kAutosave = shell::kAutosave;

  // `storage` keeps the saved games; `writer`, if given, carries the autosave
  // to it (none: no autosave, as for the script runner).
  Session(Game& g, Storage& storage, Writer* writer);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The start of the program: when an autosave exists and `offerContinue`,
  // a box offers to go on with it ("Pokračovat") or to start anew ("Nová
  // hra"); then, once it is answered, the saved game, or the intro. With a writer, reading and
  // putting in the autosave are marked in the storage (autosave.loading)
  // while they last: a start that finds the mark there knows that the one
  // before died loading it, so it does not load it again but puts it aside
  // (autosave.crashed), says so in a box and starts anew.
  void start(bool offerContinue);
  // A new game: everything as the program starts it, the intro first. The
  // autosave stays until the new game changes something.
  void newGame();
  // Puts a saved game's text into the running game; when it cannot be read a
  // box opens saying why ("Uloženou hru nelze nahrát: ...") and the game goes
  // on as it was.
  // None stands for a save that is gone or unreadable.
  bool load(const std::optional<std::string>& text);
  // Saves the running game into slot n (1 to 6); empty, or what went wrong.
  std::string saveSlot(int n);
  // The text in slot n, if any.
  std::optional<std::string> slot(int n);
  static std::string slotName(int n) { return shell::slotName(n); }

  // The ids of the endings the player has reached in any game (the record
  // in the storage, endings.h): read at the start, and an ending is added
  // the moment a game is over with it (with those another copy of the game
  // added meanwhile). A record that cannot be read is told of in a box at
  // the start.
  const std::set<std::string>& endingsFound() const { return endings_.ids(); }
  // The ending the game running reached (it stays when the screen moves on
  // to the credits); null before one, and again after a new game or a load.
  const Ending* lastEnding() const { return lastEnding_; }

  Game& game() { return g_; }
  Menu& menu() { return *menu_; }
  // Switches fullscreen where the front end can (the app sets this).
  std::function<void()> toggleFullscreen;
  // Whether the game is scaled by whole pixels only, and the choice of it,
  // where the front end offers it (the app sets these; the menu's item).
  std::function<bool()> sharpPixels;
  std::function<void(bool on)> setSharpPixels;
  // Whether the window fills the screen now, as the front end last said (the
  // menu's item then offers "Okno"). `announce`: a change the player just
  // made (F11, the menu's item), said in a notice over the game.
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on, bool announce = true);
  // The languages the menu lists (codes of the languages' table; set where
  // there is more than one to show) and how one is chosen.
  std::vector<std::string> languages;
  std::function<void(const std::string& code)> chooseLanguage;

  // The player's aids, which change nothing of the game itself: the sound's
  // volume (0 to 100 per cent, in steps of 10) and whether it is muted (M,
  // Plus, Minus), and the narration and the boxes read aloud (S). The front
  // end is told of every change (and keeps it in the settings). Changed by
  // their keys, a notice over the game says how they now stand.
  int volume() const { return volume_; }
  bool muted() const { return muted_; }
  bool speaking() const { return speech_; }
  void setSound(int volume, bool muted);
  void changeVolume(int delta);
  void toggleMute();
  void setSpeech(bool on);
  std::function<void(int volume, bool muted)> onSound;
  std::function<void(bool on)> onSpeech;

 private:
  // The start after what was told first: the offer to continue, or the intro.
  void resume(bool offerContinue);
  bool loadingDiedBefore();
  void afterEvent();
  void recordEnding();
  void unchanged();
  bool key(plat::Action a);
  void keyUp(plat::Action a);
  void readAloud();

  Game& g_;
  Storage& storage_;
  Writer* writer_;
  std::uint64_t checked_ = 0;  // the revision the autosave last looked at
  std::string written_;        // the state it last wrote
  bool removed_ = false;
  int volume_ = 100;
  bool muted_ = false;
  bool speech_ = false;
  bool toldCannotSpeak_ = false;
  bool fullscreen_ = false;
  std::string spoken_;  // the narration read aloud last
  EndingsRecord endings_;
  bool toldEndingsUnwritten_ = false;
  const Ending* lastEnding_ = nullptr;
  std::unique_ptr<Menu> menu_;
};

}  // namespace shell
