#include "shell/app.h"

#include <algorithm>
#include <cstdio>

#include "shell/endscreen.h"
#include "shell/menu.h"

namespace shell {

// One run of the game: its windows' Ui and the game in them, the session
// and the end screen. Gone with it, however it goes: the host's hold on the
// session (fullscreenChanged) and the Ui's on the host's sound.
struct App::Run {
  Run(Host& host, const Content& content) : host(host), game(ui, content) {}
  ~Run() {
    host.fullscreenChanged = nullptr;
    endScreen.reset();
    session.reset();
    ui.sound = nullptr;
  }
  Host& host;
  plat::Ui ui;
  Game game;
  std::unique_ptr<Session> session;
  std::unique_ptr<EndScreen> endScreen;
};

App::App(Host& host, const Content& content) : host_(host), content_(content) {}

App::~App() = default;

Session* App::session() { return run_ ? run_->session.get() : nullptr; }

std::optional<int> App::step() {
  switch (stage_) {
    case Stage::Begin: {
      chosen_ = host_.choices();
      shown_ = chosen_.language.empty() ? host_.preferredLanguage() : chosen_.language;
      stage_ = Stage::Language;
      [[fallthrough]];
    }
    case Stage::Language: {
      // The language the player chose before, else the platform's guess,
      // once its catalogue is there.
      const Language* lang = findLanguage(shown_);
      if (lang && lang->catalogue && !host_.catalogueReady(*lang)) return std::nullopt;
      showLanguage();
      if (std::optional<int> rc = host_.start()) return end(*rc);
      stage_ = Stage::Ready;
      [[fallthrough]];
    }
    case Stage::Ready:
      // One run of the game after another, for a platform that plays again
      // after its end screen.
      if (!host_.ready()) return std::nullopt;
      if (!open()) return end(1);
      stage_ = Stage::Running;
      [[fallthrough]];
    case Stage::Running:
      return frame();
    case Stage::Ended:
      break;
  }
  return rc_;
}

std::optional<int> App::end(int rc) {
  stage_ = Stage::Ended;
  rc_ = rc;
  return rc_;
}

// Czech when the platform has no catalogue for the language to show.
void App::showLanguage() {
  const Language* lang = findLanguage(shown_);
  if (!lang || !useLanguage(*lang, lang->catalogue ? host_.catalogue(*lang) : std::nullopt))
    std::fprintf(stderr, "Pomstalka: no catalogue for \"%s\"; the game is in Czech\n", shown_.c_str());
}

// A run's front end and session; the session's start (the offer to
// continue, or the intro) is its first event.
bool App::open() {
  run_ = std::make_unique<Run>(host_, content_);
  if (!host_.open(run_->game)) {
    run_.reset();
    return false;
  }
  plat::Ui& ui = run_->ui;
  ui.sound = &host_.sound();
  run_->session = std::make_unique<Session>(run_->game, host_.storage(), &host_.autosave());
  wire(*run_->session);
  run_->endScreen = std::make_unique<EndScreen>(*run_->session);
  ui.dispatch([this] { run_->session->start(host_.offerContinue()); });
  return true;
}

// A frame of the run. A game that came to its end by itself (not by the
// player's Konec or the window closed) leaves its last picture on the
// screen, and the end screen over it: the frames go on until the player
// chooses the program's end there, or quits otherwise. A game loaded or
// begun anew from it plays on in the same window.
std::optional<int> App::frame() {
  if (!pending_.empty() && takeLanguage()) {
    // The menu's choice, its catalogue come meanwhile: shown as an event.
    run_->ui.dispatch([this] {
      if (Session* s = session()) s->menu().refresh();
    });
    run_->ui.touch();
  }
  std::optional<int> rc = host_.frame();
  if (!rc) return std::nullopt;
  Game& game = run_->game;
  if (game.finished) {
    game.finished = false;
    run_->ui.resume();
    run_->ui.dispatch([this] { run_->endScreen->open(); });
    return std::nullopt;
  }
  // The run's end: the session first (the autosave written out), then the
  // platform's end screen and its front end, then the game.
  host_.fullscreenChanged = nullptr;
  run_->endScreen.reset();
  run_->session.reset();
  run_->ui.sound = nullptr;
  host_.autosave().flush();
  const bool again = host_.finish(*rc);
  run_.reset();
  if (!again) return end(*rc);
  stage_ = Stage::Ready;
  return std::nullopt;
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
// desktop's --lang: at once, or in a later frame when the platform still
// fetches its catalogue (the menu then shows it anew).
void App::chooseLanguage(const std::string& code) {
  pending_ = code;
  takeLanguage();
}

// The language chosen, when its catalogue is there: true when taken now.
bool App::takeLanguage() {
  const Language* next = findLanguage(pending_);
  if (next && next->catalogue && !host_.catalogueReady(*next)) return false;
  pending_.clear();
  if (!next || !useLanguage(*next, next->catalogue ? host_.catalogue(*next) : std::nullopt)) return false;
  host_.setVoice(*next);
  chosen_.language = next->code;
  host_.remember(chosen_);
  return true;
}

}  // namespace shell
