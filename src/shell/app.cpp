#include "shell/app.h"

#include <algorithm>
#include <cstdio>

#include "shell/endscreen.h"

namespace shell {

int App::run() {
  chosen_ = host_.choices();
  showLanguage();
  if (std::optional<int> rc = host_.start()) return *rc;
  // One run of the game after another, for a platform that plays again
  // after its end screen.
  for (;;) {
    plat::Ui ui;
    Game game(ui, content_);
    if (!host_.open(game)) return 1;
    int rc = 0;
    {
      ui.sound = &host_.sound();
      Session session(game, host_.storage(), &host_.autosave());
      wire(session);
      session_ = &session;
      EndScreen endScreen(session);
      ui.dispatch([&] { session.start(host_.offerContinue()); });
      rc = host_.run();
      // A game that came to its end by itself (not by the player's Konec or
      // the window closed) leaves its last picture on the screen, and the
      // end screen over it: the front end runs on until the player chooses
      // the program's end there, or quits otherwise. A game loaded or begun
      // anew from it plays on in the same window.
      while (game.finished) {
        game.finished = false;
        ui.resume();
        ui.dispatch([&] { endScreen.open(); });
        rc = host_.run();
      }
      host_.fullscreenChanged = nullptr;
      session_ = nullptr;
      ui.sound = nullptr;
      host_.autosave().flush();
    }
    if (!host_.finish(rc)) return rc;
  }
}

// The language the player chose before, else the platform's guess; Czech
// when the platform has no catalogue for it.
void App::showLanguage() {
  const std::string code = chosen_.language.empty() ? host_.preferredLanguage() : chosen_.language;
  const Language* lang = findLanguage(code);
  if (!lang || !useLanguage(*lang, lang->catalogue ? host_.catalogue(*lang) : std::nullopt))
    std::fprintf(stderr, "Pomstalka: no catalogue for \"%s\"; the game is in Czech\n", code.c_str());
}

void App::wire(Session& session) {
  session.toggleFullscreen = [this] { host_.toggleFullscreen(); };
  session.setFullscreen(host_.fullscreen(), false);
  if (host_.sharpPixels()) {
    session.sharpPixels = [this] { return host_.sharpPixels().value_or(false); };
    session.setSharpPixels = [this](bool on) { host_.setSharpPixels(on); };
  }
  host_.fullscreenChanged = [&session](bool on) { session.setFullscreen(on); };
  if (std::vector<std::string> codes = host_.languages(); codes.size() > 1) {
    session.languages = std::move(codes);
    session.chooseLanguage = [this](const std::string& code) { chooseLanguage(code); };
  }
  // The aids as last chosen, then each change of them kept.
  host_.setVoice(*findLanguage(currentLanguage()));
  host_.setVolume(chosen_.volume, chosen_.muted);
  session.setSound(chosen_.volume, chosen_.muted);
  session.setSpeech(chosen_.speak);
  session.onSound = [this](int volume, bool muted) {
    host_.setVolume(volume, muted);
    chosen_.volume = volume;
    chosen_.muted = muted;
    host_.remember(chosen_);
  };
  session.onSpeech = [this](bool on) {
    chosen_.speak = on;
    host_.remember(chosen_);
  };
}

// The menu's choice of one of the platform's languages, remembered like the
// desktop's --lang.
void App::chooseLanguage(const std::string& code) {
  const Language* next = findLanguage(code);
  if (!next || !useLanguage(*next, next->catalogue ? host_.catalogue(*next) : std::nullopt)) return;
  host_.setVoice(*next);
  chosen_.language = next->code;
  host_.remember(chosen_);
}

}  // namespace shell
