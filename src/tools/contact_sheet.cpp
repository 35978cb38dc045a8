// pomstalka-contact DIR: renders every scene of both windows, once as at the
// start of the game and once with every sprite and hotspot of it shown and
// outlined, plus the inventory with all items, as PNG files for a contact sheet.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/datadir.h"
#include "platform/sdl/render.h"
#include "tools/args.h"
#include "tools/headless.h"

namespace {

// A file not written completely (a full disk, a folder that cannot be
// written): the sheet is then not made.
struct NotWritten : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void save(plat::Form& f, plat::sdl::Assets& a, bool outlines, const std::filesystem::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  plat::Overlay o;
  o.outlines = outlines;
  plat::sdl::render(s, f, a, o);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  SDL_RWops* rw = out ? SDL_RWFromFP(out, SDL_FALSE) : nullptr;
  bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
  if (rw) SDL_RWclose(rw);  // not the file: its last bytes go out below
  if (out) ok = std::fflush(out) == 0 && !std::ferror(out) && std::fclose(out) == 0 && ok;
  SDL_FreeSurface(s);
  if (ok) return;
  std::error_code ec;
  if (out) std::filesystem::remove(file, ec);
  throw NotWritten("cannot write " + file.string() + " completely");
}

void setAll(plat::Control& c, bool visible) {
  for (auto& k : c.children()) {
    k->setVisible(visible);
    setAll(*k, visible);
  }
}

// Every scene of both windows, and the inventory, into DIR; the count of
// scenes.
int shootAll(const std::filesystem::path& dir) {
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
    tools::Headless h;
    shell::Game& g = h.g;
    h.ui.show(g.intro);
    g.intro["začátek"].hide();
    for (const char* slide : {"Picture1", "Picture2", "Picture3", "Picture4"}) {
      for (const char* s : {"Picture1", "Picture2", "Picture3", "Picture4"}) g.intro[s].setVisible(s == slide);
      shoot(g.intro, g.intro[slide]);
    }
  }
  {
    tools::Headless h;
    shell::Game& g = h.g;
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
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  tools::writesFailPastTheSizeLimit();
  if (argc != 2) {
    std::fprintf(stderr, "usage: pomstalka-contact DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "pomstalka-contact: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
    return 2;
  }
  TTF_Init();
  int n = 0;
  try {
    n = shootAll(dir);
  } catch (const NotWritten& e) {
    std::fprintf(stderr, "pomstalka-contact: %s\n", e.what());
    TTF_Quit();
    return 1;
  }
  std::printf("%d scenes written to %s\n", n, dir.c_str());
  TTF_Quit();
  return tools::outputWritten("pomstalka-contact") ? 0 : 1;
}
