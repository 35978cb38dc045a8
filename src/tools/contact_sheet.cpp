// pomstalka-contact DIR: renders every scene of both windows, once as at the
// start of the game and once with every sprite and hotspot of it shown and
// outlined, plus the inventory with all items, as PNG files for a contact sheet.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/datadir.h"
#include "platform/sdl/render.h"
#include "shell/game.h"
#include "world/world.h"

namespace {

void save(plat::Form& f, plat::sdl::Assets& a, bool outlines, const std::filesystem::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  plat::Overlay o;
  o.outlines = outlines;
  plat::sdl::render(s, f, a, o);
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

void setAll(plat::Control& c, bool visible) {
  for (auto& k : c.children()) {
    k->setVisible(visible);
    setAll(*k, visible);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pomstalka-contact DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  TTF_Init();
  plat::sdl::Assets assets(plat::dataDir());
  int n = 0;
  auto shoot = [&](plat::Form& f, plat::Control& scene) {
    char name[32];
    std::snprintf(name, sizeof name, "%02d", n++);
    save(f, assets, false, dir / (std::string(name) + "-" + scene.name + ".png"));
    // Every child shown; covers (labels) hidden so that what they cover shows.
    for (auto& k : scene.children()) k->setVisible(k->kind != plat::Kind::Label || k->name == "Label3");
    save(f, assets, true, dir / (std::string(name) + "-" + scene.name + "-all.png"));
  };
  {
    plat::Ui ui;
    shell::Game g(ui, world::content());
    ui.show(g.intro);
    g.intro["začátek"].hide();
    for (const char* slide : {"Picture1", "Picture2", "Picture3", "Picture4"}) {
      for (const char* s : {"Picture1", "Picture2", "Picture3", "Picture4"}) g.intro[s].setVisible(s == slide);
      shoot(g.intro, g.intro[slide]);
    }
  }
  {
    plat::Ui ui;
    shell::Game g(ui, world::content());
    g.window.loaded = true;  // drawn as it stands, without its load step
    g.window.show();
    g.s.cash = "700";
    g["money"].setCaption("700");
    auto scenes = g.scenes();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
      for (plat::Control* s : scenes) s->setVisible(s == *it);
      g.narrate((*it)->name);
      shoot(g.window, **it);
    }
    setAll(g["inventář"], true);
    g["lahev"].show();
    g.narrate("inventář");
    save(g.window, assets, false, dir / "99-inventar.png");
  }
  std::printf("%d scenes written to %s\n", n, dir.c_str());
  TTF_Quit();
  return 0;
}
