// pomstalka in a web page: the web host, with the browser front end. Saved
// games live in the browser's localStorage, sounds play through Web Audio
// and the browser's speech, the catalogues are fetched beside it, one tab
// plays at a time; where the desktop program ends, the page shows a black
// screen until a click starts the game again. shell::App runs the game on
// it, a step each time the page calls pom_step(): on its input, when the
// time the game asked for has passed, and when something the game waits for
// has arrived (pictures, a catalogue, the lock). Nothing waits in here.
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/i18n.h"
#include "platform/web/canvas.h"
#include "platform/web/frontend.h"
#include "shell/app.h"
#include "world/world.h"
#include "shell/host.h"
#include "shell/language.h"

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
EM_JS(int, pom_is_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(int, pom_sharp_pixels, (), { return Pom.sharpPixels() ? 1 : 0; });
EM_JS(void, pom_set_sharp_pixels, (int on), { Pom.setSharpPixels(on); });
EM_JS(void, pom_sound, (const char* file), { Pom.sound(UTF8ToString(file)); });
EM_JS(void, pom_speak, (const char* text, const char* lang), { Pom.speak(UTF8ToString(text), UTF8ToString(lang)); });
EM_JS(void, pom_volume, (int percent, int muted), { Pom.volume(percent, muted); });
// The language the page asks for, of the codes given ("cs en"), malloc'd.
EM_JS(char*, pom_language, (const char* codes), {
  const lang = Pom.language(UTF8ToString(codes).split(' '));
  const size = lengthBytesUTF8(lang) + 1;
  const p = _malloc(size);
  stringToUTF8(lang, p, size);
  return p;
});
EM_JS(void, pom_frame_shown, (const char* form), { Pom.frameShown(UTF8ToString(form)); });
EM_JS(void, pom_narration, (const char* text), { Pom.narration(UTF8ToString(text)); });
EM_JS(void, pom_language_shown, (const char* code), { Pom.languageShown(UTF8ToString(code)); });

// Whether the build's list of the game's files (files.json) has this one.
EM_JS(int, pom_listed, (const char* file), { return Pom.listed(UTF8ToString(file)) ? 1 : 0; });
// Asks for the game's lock for this tab: pom_locked() says once it holds it,
// at once, or after the page said (`text`, a button `takeOver`) that the
// game is open in another tab and the player took it over here. `elsewhere`
// is what the page says in a tab whose game was taken over by another.
EM_JS(void, pom_hold_lock, (const char* text, const char* takeOver, const char* elsewhere), {
  Pom.holdLock(UTF8ToString(text), UTF8ToString(takeOver), UTF8ToString(elsewhere));
});
EM_JS(int, pom_locked, (), { return Pom.locked() ? 1 : 0; });
// The page calls the game for a step (pom_step) as soon as it can.
EM_JS(void, pom_wake, (), { Pom.wake(); });
// From now on the page calls pom_step() for each step of the game.
EM_JS(void, pom_begin, (), { Pom.begin(() => Module['_pom_step']()); });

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
  // The page's reason when it cannot write: "full" when the browser's room
  // for the page's data is used up, "elsewhere" when another tab plays the
  // game now, else the browser's own words.
  std::string write(const std::string& name, const std::string& content) override {
    std::string err = taken(pom_storage_write(name.c_str(), content.c_str())).value_or("");
    if (err == "full") return plat::tr(N_("v prohlížeči už není místo"));
    if (err == "elsewhere") return plat::tr(N_("hraje se v jiné záložce"));
    return err;
  }
  void remove(const std::string& name) override { pom_storage_remove(name.c_str()); }
};

class WebSound : public plat::SoundPlayer {
 public:
  void play(const std::string& file) override { pom_sound(file.c_str()); }
  void speak(const std::string& text) override { pom_speak(text.c_str(), voice.c_str()); }
  std::string voice = shell::languages()[0].voice;  // the App sets the language shown
};

class WebHost : public shell::Host {
 public:
  // The choices are kept for as long as the page stays open.
  shell::Choices choices() override { return chosen_; }
  void remember(const shell::Choices& c) override { chosen_ = c; }
  std::string preferredLanguage() override {
    return taken(pom_language(shell::languageCodes(" ").c_str())).value_or("");
  }
  // Those whose catalogue the build put beside the page, by its list of
  // files: none is fetched before it is shown.
  std::vector<std::string> languages() override {
    std::vector<std::string> codes;
    for (const shell::Language& l : shell::languages())
      if (!l.catalogue || pom_listed(("assets/" + std::string(l.catalogue)).c_str())) codes.push_back(l.code);
    return codes;
  }
  // Fetched from beside the page (the data folder is assets/) the first
  // time it is shown; the game asks again until it has arrived.
  std::optional<std::string> catalogue(const shell::Language& lang) override {
    auto at = catalogues_.find(lang.code);
    return at == catalogues_.end() ? std::nullopt : at->second;
  }
  bool catalogueReady(const shell::Language& lang) override {
    if (catalogues_.count(lang.code)) return true;
    if (fetching_.insert(lang.code).second) {
      // The host lives as long as the page: the answer always finds it.
      auto* code = new std::string(lang.code);
      emscripten_async_wget_data(("assets/" + std::string(lang.catalogue)).c_str(), code,
                                 [](void* arg, void* bytes, int size) {
                                   std::unique_ptr<std::string> code(static_cast<std::string*>(arg));
                                   host().arrived(*code, std::string(static_cast<const char*>(bytes),
                                                                     static_cast<size_t>(size)));
                                 },
                                 [](void* arg) {
                                   std::unique_ptr<std::string> code(static_cast<std::string*>(arg));
                                   host().arrived(*code, std::nullopt);
                                 });
    }
    return false;
  }

  // Two tabs of the game would overwrite each other's autosave: one plays,
  // the other says so in the page and waits until the player takes the game
  // over there (the first then saves no more and says so).
  std::optional<int> start() override {
    pom_hold_lock(plat::tr(N_("Pomstalka je už otevřená v jiné záložce. Hraj tam, nebo ji převezmi sem: "
                              "tamta pak přestane ukládat.")).c_str(),
                  plat::tr(N_("Hrát tady")).c_str(),
                  plat::tr(N_("Pomstalka se teď hraje v jiné záložce, tady se nic neukládá. Chceš-li hrát tady, "
                              "převezmi ji zpět: hra pokračuje tam, kde ji tamta uložila.")).c_str());
    return std::nullopt;
  }
  // The game shows once this tab holds the lock, and again after the end
  // screen's click.
  bool ready() override {
    if (endScreen_) {
      if (!endScreen_->clicked()) return false;
      endScreen_.reset();
    }
    return pom_locked() != 0;
  }

  bool open(shell::Game& game) override {
    // The content outlives every run of the game; the game does not.
    plat::web::fetchAhead(
        [&content = game.content](const std::string& picture) { return content.picturesAhead(picture); });
    frontend_ = std::make_unique<plat::web::Frontend>(game.ui);
    // For measurements: the page notes each frame with the window it shows.
    frontend_->onPresented = [this, &game] {
      pom_frame_shown(game.current().visible() ? game.current().name.c_str() : "");
      announce(game);
    };
    frontend_->onFullscreen = [this](bool on) {
      if (fullscreenChanged) fullscreenChanged(on);
    };
    return true;
  }
  std::optional<int> frame() override { return frontend_->frame(); }
  // The page's end screen; a click plays again (ready()).
  bool finish(int) override {
    frontend_.reset();
    endScreen_ = std::make_unique<plat::web::EndScreen>();
    return true;
  }
  // How long until the game needs a step when no input comes (-1: not
  // until the page has input or what the game waits for).
  int due() const { return frontend_ ? frontend_->wait() : -1; }

  // A catalogue fetched, or none where it could not be.
  void arrived(const std::string& code, std::optional<std::string> bytes) {
    catalogues_[code] = std::move(bytes);
    pom_wake();
  }
  static WebHost& host();

  shell::Storage& storage() override { return storage_; }
  shell::Writer& autosave() override { return writer_; }
  plat::SoundPlayer& sound() override { return sound_; }
  void setVolume(int percent, bool muted) override { pom_volume(percent, muted ? 1 : 0); }
  void setVoice(const shell::Language& lang) override {
    sound_.voice = lang.voice;
    pom_language_shown(lang.code);
    announced_.clear();
  }
  void toggleFullscreen() override { plat::web::Frontend::toggleFullscreen(); }
  bool fullscreen() override { return pom_is_fullscreen() != 0; }
  std::optional<bool> sharpPixels() override { return pom_sharp_pixels() != 0; }
  void setSharpPixels(bool on) override { pom_set_sharp_pixels(on ? 1 : 0); }

 private:
  // The narration the player sees, in the language shown, goes to the page
  // for screen readers when it changes (not one under the intro's title).
  void announce(shell::Game& game) {
    plat::Form& f = game.current();
    std::string now;
    if (f.visible()) {
      plat::Control& text = f[game.content.roles.narration];
      plat::PxRect r = text.pxInForm();
      if (game.ui.hitTest(f, r.x + r.w / 2, r.y + r.h / 2) == &text) now = plat::tr(text.caption());
    }
    if (now == announced_) return;
    announced_ = now;
    pom_narration(now.c_str());
  }

  shell::Choices chosen_;
  std::string announced_;
  std::map<std::string, std::optional<std::string>> catalogues_;  // by language, once arrived
  std::set<std::string> fetching_;
  LocalStorage storage_;
  shell::DirectWriter writer_{storage_};
  WebSound sound_;
  std::unique_ptr<plat::web::Frontend> frontend_;
  std::unique_ptr<plat::web::EndScreen> endScreen_;
};

// The host and the game live as long as the page.
WebHost& WebHost::host() {
  static WebHost* host = new WebHost;
  return *host;
}

shell::App& app() {
  static shell::App* app = new shell::App(WebHost::host(), world::content());
  return *app;
}

}  // namespace

// A step of the game: the milliseconds until it needs the next one when
// nothing comes meanwhile, -1 for none (the page calls again on its input
// and when what the game waits for arrives).
extern "C" EMSCRIPTEN_KEEPALIVE int pom_step() {
  if (app().step()) return -1;
  return WebHost::host().due();
}

int main() {
  app();
  pom_begin();
  return 0;
}
