// pomstalka: the game. Starts with the intro window; see --help.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datadir.h"
#include "platform/sdl/assets.h"
#include "platform/sdl/frontend.h"
#include "platform/sdl/scaling.h"
#include "platform/sdl/sound.h"
#include "platform/sdl/x11.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/options.h"
#include "shell/files.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "shell/storage.h"

namespace {

// Opens the display. Without one SDL would fall back to drawing off screen,
// where the game would run unseen for ever. A display that is there but turns
// the game away for a moment (a busy X server) gets a few more tries.
bool openDisplay() {
  auto onScreen = [] {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
  };
  const char* display = std::getenv("DISPLAY");
  const bool displaySet = (display && *display) || std::getenv("WAYLAND_DISPLAY");
  for (int attempt = 0;; ++attempt) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && onScreen()) return true;
    SDL_Quit();
    if (!displaySet || attempt == 9) {
      std::string where = display && *display ? std::string(" (DISPLAY=") + display + " does not answer)" : "";
      std::fprintf(stderr, "Pomstalka: no X display: set DISPLAY or run on a desktop%s\n", where.c_str());
      return false;
    }
    SDL_Delay(200);
  }
}

// The trace file for measurements: appended to, and only a regular file or
// a new one. Opened without waiting, so that a FIFO nobody reads (or a
// device) cannot hold up the start; then it is not used, with a word why.
std::FILE* openTrace(const char* path) {
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  struct stat st {};
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    fd = -1;
    errno = EINVAL;
  }
  std::FILE* f = fd >= 0 ? fdopen(fd, "a") : nullptr;
  if (!f) {
    if (fd >= 0) close(fd);
    std::fprintf(stderr, "Pomstalka: no trace: %s is not a regular file that can be written\n", path);
  }
  return f;
}

// The screen the player asked for: this run's options over the settings. A
// remembered scale that no longer fits the screen gives way to the one that
// does; one given on the command line is taken as it is.
plat::sdl::Screen screenFor(const shell::Options& o, const shell::Settings& s) {
  plat::sdl::Screen screen{s.scale, s.fullscreen};
  if (o.fullscreen) screen.fullscreen = *o.fullscreen;
  if (o.scale) {
    screen.scale = *o.scale;
  } else if (SDL_Rect area; screen.scale > 0 && SDL_GetDisplayUsableBounds(0, &area) == 0 &&
                            (800 * screen.scale > area.w || 600 * screen.scale > area.h)) {
    screen.scale = 0;
  }
  return screen;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  shell::Options options = shell::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!error.empty()) {
    std::fprintf(stderr, "pomstalka: %s\n%s", error.c_str(), shell::usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(shell::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("pomstalka %s\n", POMSTALKA_VERSION);
    return 0;
  }

  // Pictures, sounds and the rest come from the data folder: without it there
  // is nothing to show. A box too where there is a display, for a game started
  // from the desktop's menu.
  if (std::string problem = plat::dataDirProblem(); !problem.empty()) {
    std::fprintf(stderr, "Pomstalka: %s\n", problem.c_str());
    const char* display = std::getenv("DISPLAY");
    if ((display && *display) || std::getenv("WAYLAND_DISPLAY"))
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pomstalka", ("Pomstalka: " + problem).c_str(), nullptr);
    return 1;
  }

  shell::Settings settings = shell::Settings::load();
  plat::sdl::x11::installErrorHandler();
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (!openDisplay()) return 1;
  plat::sdl::Screen screen = screenFor(options, settings);
  // What this run's options chose is remembered for the next.
  if (options.scale || options.fullscreen || options.lang || options.speak) {
    shell::Settings chosen = settings;
    if (options.scale) chosen.scale = *options.scale;
    if (options.fullscreen) chosen.fullscreen = *options.fullscreen;
    if (options.lang) chosen.language = *options.lang;
    if (options.speak) chosen.speak = *options.speak;
    if (!(chosen == settings)) {
      if (std::string err = chosen.save(); !err.empty()) std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
      settings = chosen;
    }
  }

  TTF_Init();
  plat::Ui ui;
  shell::Game game(ui);
  std::filesystem::path data = plat::dataDir();
  // The language: this run's --lang, else the one chosen before, else the
  // locale's; Czech when there is no catalogue for it.
  std::string language = !settings.language.empty() ? settings.language : shell::languageFromEnvironment();
  if (!shell::useLanguage(language, data))
    std::fprintf(stderr, "Pomstalka: no catalogue for \"%s\" in %s; the game is in Czech\n", language.c_str(),
                 data.c_str());
  int rc = 1;
  {
    plat::sdl::Assets assets(data);
    std::vector<const plat::Control*> all;
    for (auto& f : ui.forms())
      for (const plat::Control* c : f->all()) all.push_back(c);
    if (std::string err = assets.check(all); !err.empty()) {
      std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pomstalka", err.c_str(), nullptr);
    } else {
      plat::sdl::SdlSound sound((data / "sounds").string());
      ui.sound = &sound;
      plat::sdl::Frontend frontend(ui, assets, screen);
      // Every picture decoded once, and every sound converted, on threads of
      // their own once the intro shows.
      frontend.afterFirstFrame = [&] {
        assets.verifyInBackground(all);
        sound.prepare();
      };
      frontend.onFullscreen = [&settings](bool on) {
        settings.fullscreen = on;
        if (std::string failed = settings.save(); !failed.empty())
          std::fprintf(stderr, "Pomstalka: %s\n", failed.c_str());
      };
      // For measurements (bench/run.sh): POMSTALKA_TRACE=FILE appends
      // "frame FORM MS" for every window shown in each presented frame, MS
      // being wall-clock milliseconds since 1970.
      std::FILE* trace = nullptr;
      if (const char* path = std::getenv("POMSTALKA_TRACE"); path && *path) trace = openTrace(path);
      if (trace)
        frontend.onPresented = [&ui, trace] {
          auto now = std::chrono::system_clock::now().time_since_epoch();
          double ms = std::chrono::duration<double, std::milli>(now).count();
          for (auto& f : ui.forms())
            if (f->visible()) std::fprintf(trace, "frame %s %.3f\n", f->name.c_str(), ms);
          std::fflush(trace);
        };
      // Saved games: the autosave after every event, written on a thread of
      // its own, and the menu's slots.
      shell::FileStorage storage(shell::dataHome());
      shell::BackgroundWriter autosave(storage);
      shell::Session session(game, storage, &autosave);
      session.toggleFullscreen = [&frontend] { frontend.toggleFullscreen(); };
      auto remember = [&settings] {
        if (std::string failed = settings.save(); !failed.empty())
          std::fprintf(stderr, "Pomstalka: %s\n", failed.c_str());
      };
      // The switch in the menu, remembered like --lang.
      session.switchLanguage = [&settings, &data, &sound, remember] {
        std::string other = shell::currentLanguage() == "cs" ? "en" : "cs";
        if (!shell::useLanguage(other, data)) return;
        sound.setVoice(other);
        settings.language = other;
        remember();
      };
      // The aids: the volume, muting and reading aloud, as last chosen.
      sound.setVoice(shell::currentLanguage());
      sound.setVolume(settings.volume, settings.muted);
      session.setSound(settings.volume, settings.muted);
      session.setSpeech(settings.speak);
      session.onSound = [&settings, &sound, remember](int volume, bool muted) {
        sound.setVolume(volume, muted);
        settings.volume = volume;
        settings.muted = muted;
        remember();
      };
      session.onSpeech = [&settings, remember](bool on) {
        settings.speak = on;
        remember();
      };
      ui.dispatch([&] { session.start(!options.newGame); });
      rc = frontend.run();
      ui.sound = nullptr;
      autosave.flush();
      if (trace) std::fclose(trace);
      if (frontend.windowGone()) {
        std::fflush(nullptr);
        std::_Exit(rc);
      }
    }
  }
  TTF_Quit();
  SDL_Quit();
  return rc;
}
