// The game on the desktop: the desktop host (the SDL front end, the display
// and its start-up boxes, the lock on the saved games, settings.ini, the
// trace file for measurements) and the program's run from its command line
// to its exit code. shell::App runs the game on the host.
#include "app/desktop/program.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/file_storage.h"
#include "app/desktop/files.h"
#include "app/desktop/options.h"
#include "app/desktop/settings.h"
#include "app/desktop/system.h"
#include "platform/datadir.h"
#include "platform/i18n.h"
#include "platform/sdl/assets.h"
#include "platform/sdl/frontend.h"
#include "platform/sdl/scaling.h"
#include "platform/sdl/sound.h"
#include "platform/sdl/x11.h"
#include "shell/app.h"
#include "shell/host.h"
#include "shell/language.h"
#include "world/world.h"

namespace {

// Whether the fonts of a box draw its text (the text's and the caption's).
bool boxFontsDraw(plat::sdl::Assets& assets) {
  for (bool bold : {false, true}) {
    TTF_Font* font = assets.font(plat::Font{9.75, bold});
    SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, "Příliš žluťoučký kůň", {0, 0, 0, 255}) : nullptr;
    bool drawn = s && s->w > 0 && s->h > 0;
    if (s) SDL_FreeSurface(s);
    if (!drawn) return false;
  }
  return true;
}

// An error that stops the game before it plays, for a game started from the
// desktop's menu (the caller has said it on the terminal): where there is a
// display, in the game's own box, which takes the keyboard without a window
// manager, answers Return and ends with the program on SIGTERM (SDL makes
// that a quit event, which answers the box); in SDL's where no font draws
// the game's. `assets` when the game has them already. The box is the
// front end's over a Ui with no window, run by the same frames as the game
// (the program shows it when the game did not start, after the game's loop
// or instead of it).
void errorBox(const std::string& text, plat::sdl::Assets* assets = nullptr) {
  if (!desktop::displayGiven()) return;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_Init(SDL_INIT_VIDEO) != 0) return;
  std::unique_ptr<plat::sdl::Assets> own;
  if (!assets) assets = (own = std::make_unique<plat::sdl::Assets>(plat::dataDir())).get();
  if (!boxFontsDraw(*assets)) return desktop::systemErrorBox(text);
  plat::Ui ui;
  ui.messageBox(text, [&ui] { ui.end(); });
  plat::sdl::Frontend box(ui, *assets, plat::sdl::Screen{});
  while (!box.frame()) box.wait();
}

// Opens the display. Without one SDL would fall back to drawing off screen,
// where the game would run unseen for ever. A display that is there but turns
// the game away for a moment (a busy X server) gets a few more tries.
bool openDisplay() {
  auto onScreen = [] {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
  };
  const bool displaySet = desktop::displayGiven();
  for (int attempt = 0;; ++attempt) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && onScreen()) return true;
    SDL_Quit();
    if (!displaySet || attempt == 9) {
      std::fprintf(stderr, "Pomstalka: %s\n", desktop::noDisplay().c_str());
      return false;
    }
    SDL_Delay(200);
  }
}

// The screen the player asked for: this run's options over the settings. A
// scale given on the command line that does not fit the screen's usable area
// (task bars left free) gives way to the largest that does, said on the
// terminal; a remembered one that no longer fits, to the one that does.
plat::sdl::Screen screenFor(const desktop::Options& o, const desktop::Settings& s) {
  plat::sdl::Screen screen{s.scale, s.fullscreen};
  if (o.fullscreen) screen.fullscreen = *o.fullscreen;
  SDL_Rect area;
  bool known = SDL_GetDisplayUsableBounds(0, &area) == 0;
  if (o.scale) {
    screen.scale = *o.scale;
    if (double fits = known ? plat::sdl::scaleThatFits(*o.scale, 800, 600, area.w, area.h) : *o.scale;
        fits != *o.scale) {
      std::fprintf(stderr, "Pomstalka: scale %g does not fit the screen (%dx%d usable); using %g\n", *o.scale, area.w,
                   area.h, fits);
      screen.scale = fits;
    }
  } else if (known && screen.scale > 0 && (800 * screen.scale > area.w || 600 * screen.scale > area.h)) {
    screen.scale = 0;
  }
  return screen;
}

class DesktopHost : public shell::Host {
 public:
  DesktopHost(const desktop::Options& options, std::filesystem::path data)
      : options_(options), data_(std::move(data)), settings_(desktop::Settings::load()) {}
  ~DesktopHost() override {
    close();
    if (ttf_) TTF_Quit();
  }

  // This run's options over the settings.
  shell::Choices choices() override {
    return {settings_.volume, settings_.muted, options_.speak.value_or(settings_.speak),
            options_.lang.value_or(settings_.language)};
  }
  void remember(const shell::Choices& c) override {
    settings_.volume = c.volume;
    settings_.muted = c.muted;
    settings_.speak = c.speak;
    settings_.language = c.language;
    settingsFile_.save(settings_);  // off this thread, once a burst of changes settles
  }
  std::string preferredLanguage() override { return shell::languageFromEnvironment(); }
  std::vector<std::string> languages() override {
    std::vector<std::string> codes;
    std::error_code ec;
    for (const shell::Language& l : shell::languages())
      if (!l.catalogue || std::filesystem::is_regular_file(data_ / l.catalogue, ec)) codes.push_back(l.code);
    return codes;
  }
  std::optional<std::string> catalogue(const shell::Language& lang) override {
    return desktop::readSmallFile(data_ / lang.catalogue, 4 << 20);
  }

  std::optional<int> start() override {
    // One copy of the game at a time keeps the saved games: a second one
    // says so and ends before it touches anything of them (the autosave,
    // the leftovers of writes, the settings). Exit code 1. So does every
    // copy when the lock's name is not a file that can be locked.
    std::string lockProblem;
    lock_ = desktop::lockFolder(desktop::dataHome(), lockProblem);
    switch (lock_) {
      case desktop::FolderLock::Taken:
        break;
      case desktop::FolderLock::Held: {
        error_ = plat::tr(desktop::kAlreadyRunning);
        std::fprintf(stderr, "Pomstalka: %s\n", error_.c_str());
        return 1;
      }
      case desktop::FolderLock::NotAFile: {
        // No copy could lock it, so every copy would play: none does.
        std::string text = plat::trf(desktop::kCannotLock, plat::utf8(desktop::dataHome() / "lock").c_str());
        std::fprintf(stderr, "Pomstalka: %s\nPomstalka: %s\n", lockProblem.c_str(), text.c_str());
        errorBox(text);
        return 1;
      }
      case desktop::FolderLock::Failed:
        std::fprintf(stderr, "Pomstalka: %s; another copy of the game started now could overwrite the saved games\n",
                     lockProblem.c_str());
        break;
    }

    if (!openDisplay()) return 1;
    screen_ = screenFor(options_, settings_);
    // What this run's options chose is remembered for the next.
    if (options_.scale || options_.fullscreen || options_.lang || options_.speak) {
      desktop::Settings chosen = settings_;
      if (options_.scale) chosen.scale = *options_.scale;
      if (options_.fullscreen) chosen.fullscreen = *options_.fullscreen;
      if (options_.lang) chosen.language = *options_.lang;
      if (options_.speak) chosen.speak = *options_.speak;
      if (!(chosen == settings_)) {
        // At once: no window draws yet, and a run may be short.
        if (std::string err = chosen.save(); !err.empty()) std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
        settings_ = chosen;
      }
    }
    TTF_Init();
    ttf_ = true;
    return std::nullopt;
  }
  bool offerContinue() override { return !options_.newGame; }

  bool open(shell::Game& game) override {
    assets_ = std::make_unique<plat::sdl::Assets>(data_);
    // This game's controls alone (the pictures' check on its thread reads
    // them while the game lives).
    all_.clear();
    for (auto& f : game.ui.forms())
      for (const plat::Control* c : f->all()) all_.push_back(c);
    if (std::string err = assets_->check(all_); !err.empty()) {
      std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
      error_ = err;
      return false;
    }
    sound_ = std::make_unique<plat::sdl::SdlSound>((data_ / "sounds").string());
    frontend_ = std::make_unique<plat::sdl::Frontend>(game.ui, *assets_, screen_);
    // Every picture checked by decoding it once, and every sound converted,
    // on threads of their own once the intro shows.
    frontend_->afterFirstFrame = [this] {
      assets_->verifyInBackground(all_);
      sound_->prepare();
    };
    // While a scene shows, the pictures of the scenes it leads to are
    // decoded on the pictures' thread, so that a first visit finds its
    // picture ready.
    assets_->ahead = [&content = game.content](const std::string& picture) { return content.picturesAhead(picture); };
    frontend_->onFullscreen = [this](bool on) {
      screen_.fullscreen = on;
      if (fullscreenChanged) fullscreenChanged(on);
      settings_.fullscreen = on;
      settingsFile_.save(settings_);
    };
    // For measurements (bench/run.sh): POMSTALKA_TRACE=FILE appends
    // "frame FORM MS" for every window shown in each presented frame, MS
    // being wall-clock milliseconds since 1970.
    if (const char* path = std::getenv("POMSTALKA_TRACE"); path && *path) trace_ = desktop::openTrace(path);
    if (trace_)
      frontend_->onPresented = [&ui = game.ui, trace = trace_] {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        double ms = std::chrono::duration<double, std::milli>(now).count();
        for (auto& f : ui.forms())
          if (f->visible()) std::fprintf(trace, "frame %s %.3f\n", f->name.c_str(), ms);
        std::fflush(trace);
      };
    // Saved games: the autosave after every event, written on a thread of
    // its own, and the menu's slots.
    storage_ = std::make_unique<desktop::FileStorage>(desktop::dataHome());
    // Only with the lock held are the leftovers of writes not another's.
    if (lock_ == desktop::FolderLock::Taken) storage_->removeLeftovers();
    writer_ = std::make_unique<desktop::BackgroundWriter>(*storage_);
    return true;
  }
  std::optional<int> frame() override { return frontend_->frame(); }
  void wait() override {
    if (frontend_) frontend_->wait();
  }
  // The desktop program ends with the game: at once when the window system
  // took the window away.
  bool finish(int rc) override {
    if (trace_) std::fclose(trace_);
    trace_ = nullptr;
    if (frontend_->windowGone()) {
      settingsFile_.flush();
      std::fflush(nullptr);
      std::_Exit(rc);
    }
    close();
    return false;
  }

  shell::Storage& storage() override { return *storage_; }
  shell::Writer& autosave() override { return *writer_; }
  plat::SoundPlayer& sound() override { return *sound_; }
  void setVolume(int percent, bool muted) override { sound_->setVolume(percent, muted); }
  void setVoice(const shell::Language& lang) override { sound_->setVoice(lang.voice); }
  void toggleFullscreen() override { frontend_->toggleFullscreen(); }
  bool fullscreen() override { return screen_.fullscreen; }

  // The error that kept the game from starting (the lock held by another
  // copy, a broken picture), in its box, once the game's loop is over.
  void showError() {
    if (!error_.empty()) errorBox(error_, assets_.get());
  }

 private:
  // What open made, in the reverse order.
  void close() {
    writer_.reset();
    storage_.reset();
    frontend_.reset();
    sound_.reset();
    assets_.reset();
  }

  const desktop::Options options_;
  const std::filesystem::path data_;
  std::string error_;
  desktop::Settings settings_;
  desktop::SettingsFile settingsFile_;  // written when it goes, after everything else
  desktop::FolderLock lock_ = desktop::FolderLock::Failed;
  plat::sdl::Screen screen_;
  bool ttf_ = false;
  std::unique_ptr<plat::sdl::Assets> assets_;
  std::vector<const plat::Control*> all_;
  std::unique_ptr<plat::sdl::SdlSound> sound_;
  std::unique_ptr<plat::sdl::Frontend> frontend_;
  std::FILE* trace_ = nullptr;
  std::unique_ptr<desktop::FileStorage> storage_;
  std::unique_ptr<desktop::BackgroundWriter> writer_;
};

}  // namespace

int desktop::run(int argc, char** argv) {
#ifdef SIGXFSZ
  // A write past the file size limit (ulimit -f) fails as on a full disk
  // and is told like one, instead of killing the game at its first autosave.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::string error;
  desktop::Options options = desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!error.empty()) {
    std::fprintf(stderr, "pomstalka: %s\n%s", error.c_str(), desktop::usage().c_str());
    return 2;
  }
  if (options.help || options.version) {
    if (options.help)
      std::fputs(desktop::usage().c_str(), stdout);
    else
      std::printf("pomstalka %s\n", POMSTALKA_VERSION);
    // A full disk or a closed pipe is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "pomstalka: cannot write the output: %s\n", std::strerror(errno));
      return 1;
    }
    return 0;
  }

  plat::sdl::x11::installErrorHandler();
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Windows drawn in memory, as the front end has them (see there), also a
  // box shown before it: else SDL would make the box's window anew for
  // OpenGL when it is first drawn, and lose what makes it a dialog.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  // Pictures, sounds and the rest come from the data folder: without it there
  // is nothing to show. A box too where there is a display, for a game started
  // from the desktop's menu.
  if (std::string problem = plat::dataDirProblem(); !problem.empty()) {
    std::fprintf(stderr, "Pomstalka: %s\n", problem.c_str());
    errorBox("Pomstalka: " + problem);
    SDL_Quit();
    return 1;
  }

  std::optional<int> rc;
  {
    DesktopHost host(options, plat::dataDir());
    shell::App app(host, world::content());
    // The desktop's loop: a step of the game, then sleep until the next
    // input or the next tick.
    while (!(rc = app.step())) host.wait();
    host.showError();
  }
  SDL_Quit();
  return *rc;
}
