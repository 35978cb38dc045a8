#include "shell/session.h"

#include "platform/i18n.h"
#include "shell/menu.h"
#include "shell/save.h"

namespace shell {

namespace {
const char* const kCannotLoad = N_("Uloženou hru nelze nahrát: %s");
const char* const kOffer = N_("Máš rozehranou hru. Chceš pokračovat tam, kde jsi přestal?");
}  // namespace

Session::Session(Game& g, Storage& storage, Writer* writer)
    : g_(g), storage_(storage), writer_(writer), menu_(std::make_unique<Menu>(*this)) {
  g_.ui.afterEvent = [this] { afterEvent(); };
  g_.ui.keyHook = [this](const std::string& k) { return key(k); };
}

Session::~Session() {
  g_.ui.afterEvent = nullptr;
  g_.ui.keyHook = nullptr;
  if (g_.ui.layer() == menu_.get()) g_.ui.closeLayer();
}

void Session::start(bool offerContinue) {
  if (std::optional<std::string> text = offerContinue ? storage_.read(kAutosave) : std::nullopt) {
    std::string why;
    if (std::optional<Saved> saved = readSave(g_, *text, why); !saved) {
      g_.ui.messageBox(plat::trf(kCannotLoad, why.c_str()));
    } else if (g_.ui.ask(kOffer, {N_("Pokračovat"), N_("Nová hra")}) == 0) {
      applySave(g_, *saved);
      written_ = saveText(g_);
      checked_ = g_.ui.revision();
      return;
    }
  }
  g_.start();
  // The autosave of the game before stays until this one changes something.
  written_ = saveText(g_);
  checked_ = g_.ui.revision();
}

void Session::newGame() {
  if (g_.ui.layer()) g_.ui.closeLayer();
  g_.ui.cancelDrag();
  g_.reset();
  g_.start();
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
  return true;
}

std::string Session::slotName(int n) { return "saves/" + std::to_string(n) + ".sav"; }

std::optional<std::string> Session::slot(int n) { return storage_.read(slotName(n)); }

std::string Session::saveSlot(int n) { return storage_.write(slotName(n), saveText(g_, saveTime())); }

// After every event: the game as it now stands goes to the autosave when it
// changed; a game that is over is not kept to be continued, while closing the
// program keeps the last one.
void Session::afterEvent() {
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

// F5 and Escape open the menu over the game window.
bool Session::key(const std::string& name) {
  if (!g_.window.visible() || (name != "F5" && name != "Escape")) return false;
  menu_->open();
  return true;
}

}  // namespace shell
