// pomstalka in a web page: the game with the browser front end. Saved games
// live in the browser's localStorage, sounds play through Web Audio; where the
// desktop program ends, the page shows a black screen until a click starts
// the game again.
#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/web/frontend.h"
#include "shell/game.h"
#include "shell/session.h"
#include "shell/storage.h"

EM_JS(char*, pom_storage_read, (const char* name), {
  const text = Pom.storageRead(UTF8ToString(name));
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});
EM_JS(char*, pom_storage_write, (const char* name, const char* text), {
  const err = Pom.storageWrite(UTF8ToString(name), UTF8ToString(text));
  if (!err) return 0;
  const size = lengthBytesUTF8(err) + 1;
  const p = _malloc(size);
  stringToUTF8(err, p, size);
  return p;
});
EM_JS(void, pom_storage_remove, (const char* name), { Pom.storageRemove(UTF8ToString(name)); });
EM_JS(void, pom_sound, (const char* file), { Pom.sound(UTF8ToString(file)); });
EM_JS(void, pom_frame_shown, (const char* form), { Pom.frameShown(UTF8ToString(form)); });

namespace {

// A string the page handed over (malloc'd), taken over and freed.
std::optional<std::string> taken(char* p) {
  if (!p) return std::nullopt;
  std::string s(p);
  std::free(p);
  return s;
}

// Saved games by name ("autosave", "saves/1.sav") in localStorage.
class LocalStorage : public shell::Storage {
 public:
  std::optional<std::string> read(const std::string& name) override { return taken(pom_storage_read(name.c_str())); }
  std::string write(const std::string& name, const std::string& content) override {
    return taken(pom_storage_write(name.c_str(), content.c_str())).value_or("");
  }
  void remove(const std::string& name) override { pom_storage_remove(name.c_str()); }
};

class WebSound : public plat::SoundPlayer {
 public:
  void play(const std::string& file) override { pom_sound(file.c_str()); }
};

}  // namespace

int main() {
  LocalStorage storage;
  shell::DirectWriter autosave(storage);
  WebSound sound;
  // One run of the game after another: each as the desktop program runs,
  // the offer to continue an autosave included.
  for (;;) {
    plat::Ui ui;
    shell::Game game(ui);
    ui.sound = &sound;
    plat::web::Frontend frontend(ui);
    // For measurements: the page notes each frame with the window it shows.
    frontend.onPresented = [&game] { pom_frame_shown(game.current().visible() ? game.current().name.c_str() : ""); };
    shell::Session session(game, storage, &autosave);
    session.toggleFullscreen = [] { plat::web::Frontend::toggleFullscreen(); };
    ui.dispatch([&] { session.start(true); });
    frontend.run();
    plat::web::endScreen();
  }
}
