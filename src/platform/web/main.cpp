// pomstalka in a web page: the game with the browser front end. Saved games
// live in the browser's localStorage, sounds play through Web Audio; where the
// desktop program ends, the page shows a black screen until a click starts
// the game again.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <string>

#include "platform/i18n.h"
#include "platform/web/frontend.h"
#include "shell/game.h"
#include "shell/session.h"
#include "shell/storage.h"
#include "world/world.h"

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
EM_JS(void, pom_speak, (const char* text, const char* lang), { Pom.speak(UTF8ToString(text), UTF8ToString(lang)); });
EM_JS(void, pom_volume, (int percent, int muted), { Pom.volume(percent, muted); });
EM_JS(int, pom_language_is_english, (), { return Pom.language() === 'en' ? 1 : 0; });
// The English catalogue's bytes, copied into a malloc'd buffer; its size in
// *size (0: none).
EM_JS(void*, pom_catalogue, (int* size), {
  const c = Pom.catalogue;
  HEAP32[size >> 2] = c ? c.length : 0;
  if (!c) return 0;
  const p = _malloc(c.length);
  HEAPU8.set(c, p);
  return p;
});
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
  void speak(const std::string& text) override { pom_speak(text.c_str(), english ? "en" : "cs"); }
  bool english = false;
};

// The English catalogue the page fetched, or none.
std::shared_ptr<const plat::Catalogue> englishCatalogue() {
  int size = 0;
  void* bytes = pom_catalogue(&size);
  if (!bytes) return nullptr;
  auto c = std::make_shared<plat::Catalogue>();
  bool ok = c->parse(std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(size)));
  std::free(bytes);
  return ok && c->size() ? c : nullptr;
}

}  // namespace

int main() {
  LocalStorage storage;
  shell::DirectWriter autosave(storage);
  WebSound sound;
  // The language the page asks for; the menu switches it.
  std::shared_ptr<const plat::Catalogue> english = englishCatalogue();
  sound.english = english && pom_language_is_english();
  plat::useCatalogue(sound.english ? english : nullptr);
  // The aids, kept for as long as the page stays open.
  int volume = 100;
  bool muted = false, speaking = false;
  // One run of the game after another: each as the desktop program runs,
  // the offer to continue an autosave included.
  for (;;) {
    plat::Ui ui;
    shell::Game game(ui, world::content());
    ui.sound = &sound;
    plat::web::Frontend frontend(ui);
    // For measurements: the page notes each frame with the window it shows.
    frontend.onPresented = [&game] { pom_frame_shown(game.current().visible() ? game.current().name.c_str() : ""); };
    shell::Session session(game, storage, &autosave);
    session.toggleFullscreen = [] { plat::web::Frontend::toggleFullscreen(); };
    if (english)
      session.switchLanguage = [&sound, english] {
        sound.english = !sound.english;
        plat::useCatalogue(sound.english ? english : nullptr);
      };
    session.setSound(volume, muted);
    session.setSpeech(speaking);
    session.onSound = [&volume, &muted](int v, bool m) {
      volume = v, muted = m;
      pom_volume(v, m ? 1 : 0);
    };
    session.onSpeech = [&speaking](bool on) { speaking = on; };
    ui.dispatch([&] { session.start(true); });
    frontend.run();
    plat::web::endScreen();
  }
}
