#include "shell/session.h"

#include <algorithm>
#include <cstdio>

#include "platform/i18n.h"
#include "shell/menu.h"
#include "shell/save.h"

namespace shell {

namespace {
const char* const kCannotLoad = N_("Uloženou hru nelze nahrát: %s");
const char* const kOffer = N_("Máš rozehranou hru. Chceš pokračovat tam, kde jsi přestal?");
const char* const kPutAside =
    N_("Hra minule spadla při nahrávání rozehrané hry, proto jsem ji odložil stranou (%s) a začíná nová hra.");
}  // namespace

Session::Session(Game& g, Storage& storage, Writer* writer)
    : g_(g),
      storage_(storage),
      writer_(writer),
      endings_(storage, g.content),
      menu_(std::make_unique<Menu>(*this)) {
  g_.ui.afterEvent = [this] { afterEvent(); };
  g_.ui.keyHook = [this](plat::Action a) { return key(a); };
  g_.ui.keyUpHook = [this](plat::Action a) { keyUp(a); };
  g_.ui.onBox = [this](const std::string& text) {
    if (speech_ && g_.ui.sound) g_.ui.sound->speak(plat::tr(text));
  };
}

Session::~Session() {
  g_.ui.afterEvent = nullptr;
  g_.ui.keyHook = nullptr;
  g_.ui.keyUpHook = nullptr;
  g_.ui.onBox = nullptr;
  if (g_.ui.layer() == menu_.get()) g_.ui.closeLayer();
}

void Session::start(bool offerContinue) {
  // A record of endings found that could not be read is told first; the
  // start goes on once the player has read it.
  if (!endings_.problem().empty())
    return g_.ui.messageBox(endings_.problem(), [this, offerContinue] { resume(offerContinue); });
  resume(offerContinue);
}

void Session::resume(bool offerContinue) {
  const bool usesMark = writer_ != nullptr;  // the script runner keeps off the autosave
  // The mark lies in the storage while reading or putting in the autosave
  // could bring the program down; not while the player answers the offer.
  auto mark = [this, usesMark] {
    if (!usesMark) return;
    if (std::string err = storage_.write(kAutosaveLoading, "pomstalka-loading 1\n"); !err.empty())
      std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
  };
  auto unmark = [this, usesMark] {
    if (usesMark) storage_.remove(kAutosaveLoading);
  };
  // The autosave of the game before stays until this one changes something.
  auto anew = [this] {
    g_.start();
    unchanged();
  };
  // A box saying that the start before died loading comes first.
  const size_t open = g_.ui.boxesOpen();
  if (usesMark && loadingDiedBefore()) return g_.ui.afterBoxes(open, anew);
  std::optional<std::string> text = offerContinue ? storage_.read(kAutosave) : std::nullopt;
  if (!text) return anew();
  std::string why;
  mark();
  std::optional<Saved> saved = readSave(g_, *text, why);
  unmark();
  if (!saved) return g_.ui.messageBox(plat::trf(kCannotLoad, why.c_str()), anew);
  g_.ui.ask(kOffer, {N_("Pokračovat"), N_("Nová hra")}, [this, saved = std::move(*saved), mark, unmark, anew](int answer) {
    if (answer != 0) return anew();
    mark();
    applySave(g_, saved);
    unchanged();
    unmark();
  });
}

// Whether the start before died while loading the autosave (its mark is
// still there): the autosave is then put aside for the player, replacing one
// put aside before, and a box says so. One that cannot be put aside goes, so
// that no start loads it again.
bool Session::loadingDiedBefore() {
  if (!storage_.read(kAutosaveLoading)) return false;
  if (storage_.read(kAutosave)) {
    if (std::string err = storage_.rename(kAutosave, kAutosaveCrashed); err.empty()) {
      g_.ui.messageBox(plat::trf(kPutAside, storage_.where(kAutosaveCrashed).c_str()));
    } else {
      std::fprintf(stderr, "Pomstalka: %s; the autosave that could not be loaded is removed\n", err.c_str());
      storage_.remove(kAutosave);
    }
  }
  storage_.remove(kAutosaveLoading);
  return true;
}

void Session::newGame() {
  if (g_.ui.layer()) g_.ui.closeLayer();
  g_.ui.cancelDrag();
  g_.reset();
  g_.start();
  lastEnding_ = nullptr;
  unchanged();
}

// The game as it now stands counts as written: the autosave waits for a
// change from it.
void Session::unchanged() {
  written_ = saveText(g_);
  checked_ = g_.ui.revision();
}

bool Session::load(const std::optional<std::string>& text) {
  std::string why = plat::tr(N_("soubor chybí nebo se nedá přečíst"));
  std::optional<Saved> saved = text ? readSave(g_, *text, why) : std::nullopt;
  if (!saved) {
    g_.ui.messageBox(plat::trf(kCannotLoad, why.c_str()));
    return false;
  }
  g_.ui.cancelDrag();
  applySave(g_, *saved);
  lastEnding_ = nullptr;
  return true;
}

std::optional<std::string> Session::slot(int n) { return storage_.read(slotName(n)); }

std::string Session::saveSlot(int n) { return storage_.write(slotName(n), saveText(g_, saveTime())); }

// After every event: the game as it now stands goes to the autosave when it
// changed; a game that is over is not kept to be continued, while closing the
// program keeps the last one.
void Session::afterEvent() {
  readAloud();
  // Reading aloud that the platform cannot do is said once, over the game.
  if (speech_ && !toldCannotSpeak_ && g_.ui.sound && g_.ui.sound->cannotSpeak()) {
    toldCannotSpeak_ = true;
    g_.ui.notice(plat::tr(N_("Předčítání tu není k dispozici")));
  }
  recordEnding();
  if (!writer_) return;
  if (g_.over()) {
    if (!removed_) writer_->remove(kAutosave);
    removed_ = true;
    written_.clear();
    return;
  }
  if (g_.ui.ended() || g_.ui.revision() == checked_) return;
  checked_ = g_.ui.revision();
  std::string now = saveText(g_);
  if (now == written_) return;
  written_ = std::move(now);
  removed_ = false;
  writer_->write(kAutosave, saveText(g_, saveTime()));
}

// An ending the game is now over with goes into the record, the first time
// it is reached: written whole at once (like a save), so that it outlives a
// crash a moment later. A write that fails is said over the game, once.
void Session::recordEnding() {
  const Ending* e = g_.ending();
  if (!e) return;
  lastEnding_ = e;
  std::string err;
  if (!endings_.add(e->id, err) || err.empty()) return;
  std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
  if (!toldEndingsUnwritten_) g_.ui.notice(plat::tr(N_("Nalezený konec se nepodařilo zapsat")));
  toldEndingsUnwritten_ = true;
}

// F5 and Escape open the menu over the game window, Space and Tab show what
// reacts there while they are held; M, Plus and Minus set the sound, S the
// reading aloud, in either window (the bindings are in platform/keys.cpp).
bool Session::key(plat::Action a) {
  using plat::Action;
  using plat::tr;
  if (a == Action::Mute) {
    toggleMute();
    g_.ui.notice(muted_ ? tr(N_("Zvuk vypnut")) : tr(N_("Zvuk zapnut")));
  } else if (a == Action::Louder || a == Action::Quieter) {
    changeVolume(a == Action::Louder ? 10 : -10);  // and the sound on again
    g_.ui.notice(plat::trf(N_("Zvuk: %d %%"), volume_));
  } else if (a == Action::Speech) {
    setSpeech(!speech_);
    g_.ui.notice(speech_ ? tr(N_("Předčítání zapnuto")) : tr(N_("Předčítání vypnuto")));
  } else if (!g_.window.visible()) return false;
  else if (a == Action::Menu) menu_->open();
  else if (a == Action::Hotspots) g_.ui.showHotspots(true);
  else return false;
  return true;
}

void Session::setFullscreen(bool on, bool announce) {
  fullscreen_ = on;
  if (announce) g_.ui.notice(plat::tr(on ? N_("Celá obrazovka") : N_("Okno")));
  menu_->refresh();  // its item says the other one now
}

void Session::keyUp(plat::Action a) {
  if (a == plat::Action::Hotspots) g_.ui.showHotspots(false);
}

void Session::setSound(int volume, bool muted) {
  volume_ = std::clamp(volume, 0, 100);
  muted_ = muted;
  if (onSound) onSound(volume_, muted_);
  g_.ui.touch();
}

void Session::changeVolume(int delta) { setSound(volume_ + delta, false); }

void Session::toggleMute() { setSound(volume_, !muted_); }

void Session::setSpeech(bool on) {
  speech_ = on;
  spoken_.clear();  // the narration now on the screen is read at once
  if (onSpeech) onSpeech(on);
  if (on) readAloud();
  g_.ui.touch();
}

// A new narration of the window shown is read aloud, cutting off the one
// before.
void Session::readAloud() {
  if (!speech_ || !g_.ui.sound || g_.ui.ended()) return;
  plat::Form& f = g_.current();
  plat::Control& text = f[g_.content.roles.narration];
  // Only a narration the player can see: not one under the intro's title.
  plat::PxRect r = text.pxInForm();
  if (!f.visible() || g_.ui.hitTest(f, r.x + r.w / 2, r.y + r.h / 2) != &text) return;
  const std::string& now = text.caption();
  if (now == spoken_) return;
  spoken_ = now;
  g_.ui.sound->speak(plat::tr(now));
}

}  // namespace shell
