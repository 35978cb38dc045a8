// pomstalka: the game. Starts with the intro window; see --help.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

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

#include "platform/datadir.h"
#include "platform/i18n.h"
#include "platform/sdl/assets.h"
#include "platform/sdl/frontend.h"
#include "platform/sdl/msgbox.h"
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

bool displayGiven() {
  const char* display = std::getenv("DISPLAY");
  return (display && *display) || std::getenv("WAYLAND_DISPLAY");
}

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

// SDL's own message box, for when no font draws the game's. On X11 SDL
// shows it from a forked child and waits for that, deaf to SIGTERM (SDL's
// handler only queues a quit event nobody reads): here SIGTERM ends the
// program as it does by default, and the child showing the box ends with it.
pid_t boxParent = 0;
void sdlErrorBox(const std::string& text) {
  boxParent = getpid();
  pthread_atfork(nullptr, nullptr, [] {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != boxParent) _exit(1);  // the parent was gone already
  });
  std::signal(SIGTERM, SIG_DFL);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pomstalka", text.c_str(), nullptr);
}

// An error that stops the game before it plays, for a game started from the
// desktop's menu (the caller has said it on the terminal): where there is a
// display, in the game's own box, which takes the keyboard without a window
// manager, answers Return and ends with the program on SIGTERM (SDL makes
// that a quit event, which ends the box); in SDL's where no font draws the
// game's. `assets` when the game has them already.
void errorBox(const std::string& text, plat::sdl::Assets* assets = nullptr) {
  if (!displayGiven()) return;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_Init(SDL_INIT_VIDEO) != 0) return;
  std::unique_ptr<plat::sdl::Assets> own;
  if (!assets) assets = (own = std::make_unique<plat::sdl::Assets>(plat::dataDir())).get();
  if (!boxFontsDraw(*assets)) return sdlErrorBox(text);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // a box destroyed by another program
  SDL_Rect area;
  double scale = SDL_GetDisplayUsableBounds(0, &area) == 0 ? plat::sdl::fitScale(800, 600, area.w, area.h) : 1;
  plat::sdl::BoxOutcome out = plat::sdl::showMessageBox(
      *assets, nullptr, text, {"OK"}, scale, [] {}, [](const SDL_Event&) { return false; });
  if (!out.shown) sdlErrorBox(text);
}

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
  if (options.help || options.version) {
    if (options.help)
      std::fputs(shell::usage().c_str(), stdout);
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

  shell::Settings settings = shell::Settings::load();
  std::filesystem::path data = plat::dataDir();
  // The language: this run's --lang, else the one chosen before, else the
  // locale's; Czech when there is no catalogue for it.
  std::string language =
      options.lang ? *options.lang : !settings.language.empty() ? settings.language : shell::languageFromEnvironment();
  if (!shell::useLanguage(language, data))
    std::fprintf(stderr, "Pomstalka: no catalogue for \"%s\" in %s; the game is in Czech\n", language.c_str(),
                 data.c_str());

  // One copy of the game at a time keeps the saved games: a second one says
  // so and ends before it touches anything of them (the autosave, the
  // leftovers of writes, the settings). Exit code 1.
  std::string lockProblem;
  const shell::FolderLock lock = shell::lockFolder(shell::dataHome(), lockProblem);
  switch (lock) {
    case shell::FolderLock::Taken:
      break;
    case shell::FolderLock::Held: {
      std::string text = plat::tr(shell::kAlreadyRunning);
      std::fprintf(stderr, "Pomstalka: %s\n", text.c_str());
      errorBox(text);
      SDL_Quit();
      return 1;
    }
    case shell::FolderLock::Failed:
      std::fprintf(stderr, "Pomstalka: %s; another copy of the game started now could overwrite the saved games\n",
                   lockProblem.c_str());
      break;
  }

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
  int rc = 1;
  {
    plat::sdl::Assets assets(data);
    std::vector<const plat::Control*> all;
    for (auto& f : ui.forms())
      for (const plat::Control* c : f->all()) all.push_back(c);
    if (std::string err = assets.check(all); !err.empty()) {
      std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
      errorBox(err, &assets);
    } else {
      plat::sdl::SdlSound sound((data / "sounds").string());
      ui.sound = &sound;
      plat::sdl::Frontend frontend(ui, assets, screen);
      // Every picture checked by decoding it once, and every sound converted,
      // on threads of their own once the intro shows.
      frontend.afterFirstFrame = [&] {
        assets.verifyInBackground(all);
        sound.prepare();
      };
      // Decoding ahead: while a scene of the game window is shown, the
      // pictures of the scenes it leads to (by tools/oracle.h's ways) are
      // decoded on the pictures' thread, so a first visit finds its picture
      // ready.
      {
        struct Scene {
          const char* picture;
          std::vector<const char*> next;  // the pictures of the scenes it leads to
        };
        static const Scene kAhead[] = {
            {"ulice.jpg", {"mapa.jpg"}},
            {"mapa.jpg", {"ulice.jpg", "hospoda.jpg", "obchod.jpg", "armyshop.jpg", "dum.jpg"}},
            {"hospoda.jpg", {"mapa.jpg", "hospoda_in.jpg"}},
            {"hospoda_in.jpg", {"hospoda.jpg", "tajna_mistnost.jpg", "policie.jpg"}},
            {"tajna_mistnost.jpg", {"hospoda_in.jpg", "vybuch.jpg"}},
            {"obchod.jpg", {"mapa.jpg", "obchod_in.jpg", "ulicka.jpg"}},
            {"obchod_in.jpg", {"obchod.jpg", "policie.jpg"}},
            {"ulicka.jpg", {"obchod.jpg"}},
            {"armyshop.jpg", {"mapa.jpg"}},
            {"dum.jpg", {"mapa.jpg", "vchod.jpg"}},
            {"vchod.jpg", {"uvnitr.jpg", "dum.jpg", "policie.jpg", "plaz.jpg"}},
            {"uvnitr.jpg", {"vchod.jpg", "loznice.jpg", "poklopec.jpg"}},
            {"poklopec.jpg", {"uvnitr.jpg"}},
            {"loznice.jpg", {"uvnitr.jpg"}},
            {"vybuch.jpg", {"konec.bmp"}},
            {"plaz.jpg", {"konec.bmp"}},
        };
        assets.ahead = [](const std::string& picture) {
          for (const Scene& s : kAhead)
            if (picture == s.picture) return std::vector<std::string>(s.next.begin(), s.next.end());
          return std::vector<std::string>();
        };
      }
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
      // Only with the lock held are the leftovers of writes not another's.
      if (lock == shell::FolderLock::Taken) storage.removeLeftovers();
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
