// The game on a platform: everything a main would otherwise wire by hand,
// in one order for every port. The language shown, the platform's start,
// then for each run of the game its session (the offer to continue, the
// autosave, the menu) with the player's aids as last chosen, the menu's
// fullscreen item and choice of language, and every change of a choice
// remembered. It runs a step at a time and never waits: the port's loop
// calls step() until it returns the exit code (a desktop main: step(), then
// Host::wait(); the browser: on the page's input and timers). See host.h
// for what the platform gives.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/host.h"
#include "shell/scene.h"
#include "shell/session.h"

namespace shell {

class App {
 public:
  // `content`: the game to play (the world's scenes and set-ups).
  App(Host& host, const Content& content);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // One step of the program, returning at once: before the first run of
  // the game the language and the platform's start-up (each waiting, step
  // after step, for what the platform says is not ready yet), then one
  // frame of the run (Host::frame); after the game's own end, the end
  // screen over its last picture; then the platform's end screen and maybe
  // another run. None while the program goes on; its exit code once it has
  // ended (every later step returns it again).
  std::optional<int> step();

  // The session of the run going on, else null.
  Session* session();

 private:
  struct Run;
  enum class Stage { Begin, Language, Ready, Running, Ended };

  void showLanguage();
  bool open();
  std::optional<int> frame();
  std::optional<int> end(int rc);
  void wire(Session& session);
  void chooseLanguage(const std::string& code);
  bool takeLanguage();

  Host& host_;
  const Content& content_;
  Stage stage_ = Stage::Begin;
  std::optional<int> rc_;
  Choices chosen_;
  std::string shown_;   // the code of the language to show at the start
  std::string pending_; // a language chosen in the menu whose catalogue is on its way
  std::unique_ptr<Run> run_;
};

}  // namespace shell
