// pomstalka: the game. Starts with the intro window; every start is a new game.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datadir.h"
#include "platform/sdl/assets.h"
#include "platform/sdl/frontend.h"
#include "shell/game.h"

int main(int, char**) {
  plat::sdl::ignoreLateWakeUps();
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Without a display SDL falls back to drawing off screen, where the game
  // would run unseen for ever. A display that is there but turns the game
  // away for a moment (a busy X server) gets a few more tries.
  auto onScreen = [] {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
  };
  const bool displaySet = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  for (int attempt = 0;; ++attempt) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && onScreen()) break;
    std::string why = SDL_GetError();
    SDL_Quit();
    if (!displaySet || attempt == 9) {
      std::fprintf(stderr, "Pomstalka: no display to open a window on%s%s\n", why.empty() ? "" : ": ", why.c_str());
      return 1;
    }
    SDL_Delay(200);
  }
  TTF_Init();
  plat::Ui ui;
  shell::Game game(ui);
  std::filesystem::path data = plat::dataDir();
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
      assets.verifyInBackground(all);
      plat::sdl::Frontend frontend(ui, assets);
      // For measurements (bench/run.sh): POMSTALKA_TRACE=FILE appends
      // "frame FORM MS" for every window shown in each presented frame, MS
      // being wall-clock milliseconds since 1970.
      std::FILE* trace = nullptr;
      if (const char* path = std::getenv("POMSTALKA_TRACE"); path && *path) trace = std::fopen(path, "a");
      if (trace)
        frontend.onPresented = [&ui, trace] {
          auto now = std::chrono::system_clock::now().time_since_epoch();
          double ms = std::chrono::duration<double, std::milli>(now).count();
          for (auto& f : ui.forms())
            if (f->visible()) std::fprintf(trace, "frame %s %.3f\n", f->name.c_str(), ms);
          std::fflush(trace);
        };
      ui.dispatch([&] { game.start(); });
      rc = frontend.run();
      ui.sound = nullptr;
      if (trace) std::fclose(trace);
    }
  }
  TTF_Quit();
  SDL_Quit();
  return rc;
}
