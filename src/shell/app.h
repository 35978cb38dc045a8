// The game on a platform: everything a main would otherwise wire by hand,
// in one order for every port. The language shown, the platform's start,
// then for each run of the game its session (the offer to continue, the
// autosave, the menu) with the player's aids as last chosen, the menu's
// fullscreen item and choice of language, and every change of a choice
// remembered. See host.h for what the platform gives.
#pragma once

#include "shell/host.h"
#include "shell/scene.h"
#include "shell/session.h"

namespace shell {

class App {
 public:
  // `content`: the game to play (the world's scenes and set-ups).
  App(Host& host, const Content& content) : host_(host), content_(content) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs the game until the program ends: its exit code.
  int run();
  static int run(Host& host, const Content& content) { return App(host, content).run(); }

  // The session of the run going on (while Host::run() runs), else null.
  Session* session() { return session_; }

 private:
  void showLanguage();
  void wire(Session& session);
  void chooseLanguage(const std::string& code);

  Host& host_;
  const Content& content_;
  Choices chosen_;
  Session* session_ = nullptr;
};

}  // namespace shell
