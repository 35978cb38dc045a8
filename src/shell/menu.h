// The game menu, drawn in the game's look over the game window (F5 or
// Escape): go on, save, load, a new game, fullscreen, the language, the
// sound and the narration read aloud, quit. Saving and
// loading show the six slots, each with the place, the money, the time and a
// small picture of the scene; an occupied slot is overwritten only on a
// second click; after an ending the save page only says that nothing can be
// saved. The load page starts on the slot saved last. A new game during a
// game asks first. The mouse does everything; the arrows, Return and Escape do
// too. Every item has a name for scripts ("menu.save", "menu.slot3", ...).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/paint.h"
#include "shell/button_page.h"
#include "shell/keys_page.h"
#include "shell/save.h"

namespace shell {

class Hints;
class Session;

class Menu : public ButtonPage {
 public:
  explicit Menu(Session& s);
  ~Menu() override;

  void open();
  // Opens on the load page (the end screen's "Nahrát hru").
  void openLoad();
  void close();
  // The page shown laid out again, its labels as things now stand (the
  // fullscreen item after the window changed).
  void refresh();
  // "main", "save", "load", "sound", "language", "keys" or "endings":
  // which page shows.
  std::string page() const;
  // The line under the slots after saving ("Uloženo do pozice 3.").
  const std::string& status() const { return status_; }

  plat::Form& form() const override;
  void paint(plat::Canvas& c) override;
  void key(plat::Key k) override;
  // The label of the item of that name as shown (empty: none shown).
  std::string label(const std::string& name) const;
  // The raised panel with its blue caption bar that the menu's pages are
  // drawn on, for the other boxes in the game's look (the end screen).
  static void paintPanel(plat::Canvas& c, const plat::PxRect& r, const plat::PxRect& caption, const std::string& title);

 private:
  enum class Page { Main, Save, Load, Sound, Language, Keys, Endings };
  // A slot as read from the storage, with a game of its own to draw from.
  struct Slot {
    std::optional<std::string> text;
    std::optional<Saved> saved;
    SaveSummary summary;
    std::unique_ptr<plat::Ui> ui;
    std::unique_ptr<Game> game;
  };

  void show(Page p);
  void layout();
  // A page of buttons under each other: `entries` are (name, label).
  void buttons(const std::vector<std::pair<std::string, std::string>>& entries);
  void readSlots();
  void activate(size_t index) override;
  void paintSlot(plat::Canvas& c, const Item& item, size_t slot, bool focused);
  void paintEndings(plat::Canvas& c);

  Session& session_;
  Page page_ = Page::Main;
  plat::PxRect panel_, caption_;
  std::string title_;
  int armed_ = -1;  // the occupied slot clicked once, to be overwritten on the next
  std::string status_;
  std::vector<Slot> slots_;
  std::vector<KeyLine> keys_;  // the keys' page as shown
  std::unique_ptr<Hints> hints_;  // made at the first hint asked for
};

}  // namespace shell
