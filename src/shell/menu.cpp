/*
 * A modal layer of pages drawn over the game window. show() sets the page, clears focus, the armed
 * slot and the status line, reads the save slots on the save and load pages, and calls layout().
 * layout() rebuilds items_, panel_ and caption_ for the current page, so it runs again whenever a
 * label must reflect new state. paint() draws the panel, then every item, with slot items told
 * apart by their empty label. activate() dispatches on the item's name. Each read slot carries its
 * own Game and Ui, so a thumbnail can be painted without touching the running game.
 */
#include "shell/menu.h"

#include <algorithm>
#include <functional>
#include <set>

#include "platform/i18n.h"
#include "shell/hints.h"
#include "shell/keys_page.h"
#include "shell/language.h"
#include "shell/session.h"

namespace shell {

using plat::Align;
using plat::Color;
using plat::PxRect;
namespace colors = plat::colors;

namespace {

// Fonts as (size, bold); labels and slot headings use the bold one.
const plat::Font kTitleFont{9.75, true};
const plat::Font kLineFont{9.75, true};
const plat::Font kSmallFont{8, false};
// Height of the blue caption bar; the caption rect itself is two pixels shorter and inset three
// pixels by the border.
constexpr int kCaptionH = 20;
constexpr int kMargin = 14;
// Stacked button pages: each button is 240 by 28, with at most 8 pixels between buttons.
constexpr int kButtonW = 240, kButtonH = 28, kGap = 8;
// One save slot row, with 4 pixels between rows.
constexpr int kSlotW = 540, kSlotH = 62, kSlotGap = 4;
constexpr int kThumbW = 80, kThumbH = 57;
// The keys page: panel width, width of the key column, and the height of one line.
constexpr int kKeysW = 520, kKeysColumn = 150, kKeyRowH = 22;
const plat::Font kKeyFont{9.75, false};
// The page of endings: a grid of cells, each a small picture over a name.
constexpr int kEndingCols = 4;
// Each ending cell is the picture plus 32 pixels for a name of up to two lines (a 28-pixel box 3
// pixels below).
constexpr int kEndingW = 132, kEndingPicH = 95, kEndingH = kEndingPicH + 32;
const Color kNavy{0, 0, 128};
const Color kGrey{128, 128, 128};
// Marked with N_ only; each is translated through plat::tr where it is shown.
const char* const kNoSaving = N_("Po konci hry nelze ukládat.");
const char* const kAskNew = N_("Opravdu začít novou hru? Co jsi neuložil, se ztratí.");

// The raised frame and the caption bar of the game's boxes.
void panel(plat::Canvas& c, const PxRect& r, const PxRect& caption, const std::string& title) {
  // Fill first, then an outer dark frame and an inner white and grey frame, which together give
  // the raised edge.
  c.fill(r, colors::buttonFace);
  plat::frame(c, r, colors::buttonFace, {64, 64, 64});
  plat::frame(c, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, colors::white, kGrey);
  // One column at a time, blending from (0,0,128) at the left edge to (16,132,208) at the right;
  // with a caption 100 wide, column 99 gets t = 1.
  for (int x = 0; x < caption.w; ++x) {
    // The max keeps a caption one pixel wide from dividing by zero.
    double t = double(x) / std::max(1, caption.w - 1);
    c.fill({caption.x + x, caption.y, 1, caption.h},
           {std::uint8_t(t * 16), std::uint8_t(t * 132), std::uint8_t(128 + t * 80)});
  }
  // The title sits 4 pixels in from the left and 2 pixels down inside the caption bar.
  plat::drawText(c, kTitleFont, title, caption, colors::white, Align::Left, 4, 2);
}

}  // namespace

// The session is held by reference and must outlive the menu; the base page works on the game's
// ui.
Menu::Menu(Session& s) : ButtonPage(s.game().ui), session_(s) {}
Menu::~Menu() = default;

// The layer belongs to the game window, whichever form is showing.
plat::Form& Menu::form() const { return session_.game().window; }

// Names for scripts; a closed menu is "none" whatever page_ last held.
std::string Menu::page() const {
  if (!isOpen()) return "none";
  switch (page_) {
    case Page::Main: return "main";
    case Page::Save: return "save";
    case Page::Load: return "load";
    case Page::Sound: return "sound";
    case Page::Language: return "language";
    case Page::Keys: return "keys";
    case Page::Endings: return "endings";
  }
  // Reached only for a value outside the enum.
  return "none";
}

// Laid out before the layer opens, so the first paint already has items.
void Menu::open() {
  show(Page::Main);
  session_.game().ui.openLayer(*this);
}

void Menu::openLoad() {
  show(Page::Load);
  session_.game().ui.openLayer(*this);
}

// Clearing the slots also frees each slot's own Game and Ui.
void Menu::close() {
  if (isOpen()) session_.game().ui.closeLayer();
  slots_.clear();
}

void Menu::refresh() {
  if (!isOpen()) return;
  layout();
  // A relabelled page can hold fewer items; focus drops to the last one rather than pointing past
  // the end.
  focus_ = std::min(focus_, static_cast<int>(items_.size()) - 1);
  session_.game().ui.touch();
}

// Every page change starts fresh, so a slot armed for overwriting is forgotten once the player
// leaves the page.
void Menu::show(Page p) {
  page_ = p;
  focus_ = 0;
  pressed_ = armed_ = -1;
  status_.clear();
  // Slot items are laid out first on these pages, so slots_[i] is drawn by and acted on through
  // items_[i]; all other pages keep slots_ empty.
  if (p == Page::Save || p == Page::Load)
    readSlots();
  else
    slots_.clear();
  layout();
  // After layout, which may set its own status, and after the clear above.
  if (p == Page::Save && session_.game().over()) status_ = plat::tr(kNoSaving);
  // The languages' page starts on the language shown.
  if (p == Page::Language)
    for (size_t i = 0; i < session_.languages.size(); ++i)
      if (session_.languages[i] == currentLanguage()) focus_ = static_cast<int>(i);
  // Loading starts on the slot saved last (of two saved in the same second,
  // the later one).
  if (p == Page::Load) {
    // Times are compared as text, which works because saveTime writes them from the largest field
    // down; >= lets a later slot with an equal time win, so equal times in slots 2 and 5 focus
    // index 4. With no readable save, focus stays on the first slot.
    const std::string* newest = nullptr;
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].saved && (!newest || slots_[i].saved->when >= *newest)) {
        newest = &slots_[i].saved->when;
        focus_ = static_cast<int>(i);
      }
  }
  session_.game().ui.touch();
}

// Pushes exactly one entry per slot number, empty or not, so slots_[n - 1] is slot n.
void Menu::readSlots() {
  slots_.clear();
  for (int n = 1; n <= Session::kSlots; ++n) {
    Slot s;
    // No text means an empty slot.
    s.text = session_.slot(n);
    if (s.text) {
      // A game of its own, to read the save against and to draw it from.
      s.ui = std::make_unique<plat::Ui>();
      s.game = std::make_unique<Game>(*s.ui, session_.game().content);
      std::string why;
      // A text that fails to read keeps saved empty and is drawn as a damaged slot; the reason is
      // not shown.
      s.saved = readSave(*s.game, *s.text, why);
      if (s.saved) {
        // Applied so the slot's game has the saved forms to paint the thumbnail and to summarize.
        applySave(*s.game, *s.saved);
        s.summary = summarize(*s.game, *s.saved);
      }
    }
    slots_.push_back(std::move(s));
  }
}

void Menu::buttons(const std::vector<std::pair<std::string, std::string>>& entries) {
  const PxRect area = session_.game().sceneArea();
  int n = static_cast<int>(entries.size());
  // Button width plus a margin on each side plus 3 pixels of border per side.
  int w = kButtonW + 2 * kMargin + 6;
  // The buttons closer together where a long list would not fit the scene.
  const int frame = 3 + kCaptionH + kMargin + kMargin + 3;
  // The even share of the free height, held between 2 and 8; twelve buttons in a 400-pixel scene
  // give (400 − 54 − 336) / 11 = 0, so gap 2, while a 600-pixel scene gives 19, held to 8.
  const int gap = n > 1 ? std::clamp((area.h - frame - n * kButtonH) / (n - 1), 2, kGap) : kGap;
  int h = frame + n * kButtonH + (n - 1) * gap;
  // Room for the status line that paint centres above the bottom border.
  if (page_ == Page::Sound) h += 26;  // the line saying the volume
  // Centred within the scene area.
  panel_ = {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
  int y = panel_.y + 3 + kCaptionH + kMargin;
  for (auto& [name, label] : entries) {
    // Each button is centred horizontally in the panel.
    items_.push_back({name, label, {panel_.x + (w - kButtonW) / 2, y, kButtonW, kButtonH}});
    y += kButtonH + gap;
  }
}

// Rebuilt from scratch each time, so every label reads the current state.
void Menu::layout() {
  items_.clear();
  if (page_ == Page::Main) {
    title_ = "Pomstalka";
    std::vector<std::pair<std::string, std::string>> entries = {{"menu.continue", N_("Pokračovat")},
                                                                {"menu.save", N_("Uložit hru")},
                                                                {"menu.load", N_("Nahrát hru")},
                                                                {"menu.new", N_("Nová hra")}};
    // The item switches to the other: back to a window when fullscreen.
    if (session_.toggleFullscreen)
      entries.push_back({"menu.fullscreen", session_.fullscreen() ? N_("Okno") : N_("Celá obrazovka")});
    if (session_.sharpPixels)
      entries.push_back({"menu.sharp", session_.sharpPixels() ? N_("Ostré pixely: zapnuto") : N_("Ostré pixely: vypnuto")});
    // The language shown; a click lists them all.
    if (session_.chooseLanguage) {
      // The language's name goes through tr, so it shows in the language now chosen.
      const std::string shown = plat::tr(findLanguage(currentLanguage())->name);
      entries.push_back({"menu.language", plat::trf(N_("Jazyk: %s"), shown.c_str())});
    }
    entries.push_back({"menu.sound", N_("Zvuk a předčítání")});
    // The hint item appears only when the content has hints, which activate relies on when it
    // builds Hints.
    if (session_.game().content.hints) entries.push_back({"menu.hint", N_("Nápověda")});
    entries.push_back({"menu.keys", N_("Klávesy")});
    entries.push_back({"menu.endings", N_("Konce")});
    entries.push_back({"menu.quit", N_("Konec")});
    buttons(entries);
  } else if (page_ == Page::Language) {
    title_ = N_("Pomstalka – Jazyk");
    std::vector<std::pair<std::string, std::string>> entries;
    // Codes for which findLanguage finds nothing get no button; the name carries the code, which
    // activate strips off again.
    for (const std::string& code : session_.languages)
      if (const Language* lang = findLanguage(code)) entries.push_back({"menu.lang." + code, lang->own});
    entries.push_back({"menu.back", N_("Zpět")});
    buttons(entries);
  } else if (page_ == Page::Keys) {
    // The keys in two columns over the one button back.
    title_ = N_("Pomstalka – Klávesy");
    // Kept so that paint draws the same lines the height was computed from.
    keys_ = keyLines();
    int n = static_cast<int>(keys_.size());
    int w = kKeysW + 2 * kMargin + 6;
    // Lines plus room for the 26-pixel back button; ten lines give 3 + 20 + 14 + 220 + 14 + 26 +
    // 14 + 3 = 314.
    int h = 3 + kCaptionH + kMargin + n * kKeyRowH + kMargin + 26 + kMargin + 3;
    const PxRect area = session_.game().sceneArea();
    panel_ = {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
    // A 100 by 26 button in the bottom-right corner, inside the border and margin.
    items_.push_back({"menu.back", N_("Zpět"), {panel_.x + w - 3 - kMargin - 100, panel_.y + h - 3 - kMargin - 26, 100, 26}});
  } else if (page_ == Page::Sound) {
    title_ = N_("Pomstalka – Zvuk");
    buttons({{"menu.louder", N_("Hlasitěji")},
             {"menu.quieter", N_("Tišeji")},
             {"menu.mute", session_.muted() ? N_("Zapnout zvuk") : N_("Vypnout zvuk")},
             {"menu.speech", session_.speaking() ? N_("Předčítání: zapnuto") : N_("Předčítání: vypnuto")},
             {"menu.back", N_("Zpět")}});
    // Shown centred in the room buttons() added for it.
    status_ = session_.muted() ? plat::tr(N_("Zvuk je vypnutý")) : plat::trf(N_("Hlasitost: %d %%"), session_.volume());
  } else if (page_ == Page::Endings) {
    // Every ending in a grid (paintEndings), the count beside "Zpět".
    title_ = N_("Pomstalka – Konce");
    // Rows rounded up: nine endings give (9 + 3) / 4 = 3 rows.
    int rows = (static_cast<int>(session_.game().content.endings.size()) + kEndingCols - 1) / kEndingCols;
    // Four cells with gaps between them, plus margins and border: 4 × 140 − 8 + 34 = 586.
    int w = kEndingCols * (kEndingW + kGap) - kGap + 2 * kMargin + 6;
    int h = 3 + kCaptionH + kMargin + rows * (kEndingH + kGap) + kMargin + 26 + kMargin + 3;
    // Centred on an 800 by 600 area.
    panel_ = {(800 - w) / 2, (600 - h) / 2, w, h};
    items_.push_back({"menu.back", N_("Zpět"), {panel_.x + w - 3 - kMargin - 100, panel_.y + h - 3 - kMargin - 26, 100, 26}});
    // Found against total; paint draws it to the left of the back button.
    status_ = plat::trf(N_("Konce: %d z %d"), static_cast<int>(session_.endingsFound().size()),
                        static_cast<int>(session_.game().content.endings.size()));
  } else {
    // The save and load pages share one layout.
    title_ = page_ == Page::Save ? N_("Pomstalka – Uložit hru") : N_("Pomstalka – Nahrát hru");
    int w = kSlotW + 2 * kMargin + 6;
    // The slots stacked with gaps only between them, then the back button row with half a margin
    // below it.
    int h = 3 + kCaptionH + kMargin + Session::kSlots * (kSlotH + kSlotGap) - kSlotGap + kMargin + 26 + kMargin / 2 + 3;
    panel_ = {(800 - w) / 2, (600 - h) / 2, w, h};
    int y = panel_.y + 3 + kCaptionH + kMargin;
    for (int n = 1; n <= Session::kSlots; ++n) {
      // An empty label marks a slot item; paint and label() tell slots from buttons by it.
      items_.push_back({"menu.slot" + std::to_string(n), "", {panel_.x + 3 + kMargin, y, kSlotW, kSlotH}});
      y += kSlotH + kSlotGap;
    }
    // Right-aligned below the last slot.
    items_.push_back({"menu.back", N_("Zpět"), {panel_.x + w - 3 - kMargin - 100, y + kMargin - kSlotGap, 100, 26}});
  }
  // Inset 3 pixels by the border.
  caption_ = {panel_.x + 3, panel_.y + 3, panel_.w - 6, kCaptionH - 2};
}

// The label translated as shown; empty when the menu is closed or no item has that name.
std::string Menu::label(const std::string& name) const {
  if (!isOpen()) return {};
  for (const Item& it : items_)
    if (it.name == name) return plat::tr(it.label);
  return {};
}

void Menu::key(plat::Key k) {
  using plat::Key;
  // Keys the base page uses to move the focus go no further.
  if (moveFocus(k)) return;
  if (k == Key::Return || k == Key::Space) {
    activate(static_cast<size_t>(focus_));
  } else if (k == Key::Escape) {
    // Escape backs out one level: from a sub-page to the main page, from the main page out of the
    // menu.
    if (page_ == Page::Main)
      close();
    else
      show(Page::Main);
  } else if (k == Key::F5) {
    close();
  }
}

// The name is copied because many branches call show or layout, which clear items_ and would leave
// a reference to it dangling.
void Menu::activate(size_t index) {
  const std::string name = items_[index].name;
  Game& g = session_.game();
  if (name == "menu.continue") {
    close();
  } else if (name == "menu.save") {
    show(Page::Save);
  } else if (name == "menu.load") {
    show(Page::Load);
  } else if (name == "menu.new") {
    // A game under way is not thrown away by a slip: the box asks first
    // ("Zpět", the first, is also what Escape answers).
    auto anew = [this] {
      close();
      session_.newGame();
    };
    // No question in the intro or after the game has ended, where there is nothing to lose.
    if (!g.window.visible() || g.over()) return anew();
    g.ui.ask(kAskNew, {N_("Zpět"), N_("Nová hra")}, [anew](int answer) {
      // Answer 1 is the second button, the one that starts the new game.
      if (answer == 1) anew();
    });
  } else if (name == "menu.fullscreen") {
    if (session_.toggleFullscreen) session_.toggleFullscreen();
  } else if (name == "menu.sharp") {
    // Flipped against its current value.
    if (session_.setSharpPixels) session_.setSharpPixels(!session_.sharpPixels());
    layout();  // the item says the choice as it now is
    g.ui.touch();
  } else if (name == "menu.sound") {
    show(Page::Sound);
  } else if (name == "menu.louder" || name == "menu.quieter" || name == "menu.mute" || name == "menu.speech") {
    // Steps of 10 each way.
    if (name == "menu.louder") session_.changeVolume(10);
    if (name == "menu.quieter") session_.changeVolume(-10);
    if (name == "menu.mute") session_.toggleMute();
    if (name == "menu.speech") session_.setSpeech(!session_.speaking());
    layout();  // the labels and the volume as they now are
    g.ui.touch();
  } else if (name == "menu.keys") {
    show(Page::Keys);
  } else if (name == "menu.language") {
    show(Page::Language);
  } else if (name.rfind("menu.lang.", 0) == 0) {
    // Strips the 10-character prefix "menu.lang.", so "menu.lang.en" chooses "en".
    if (session_.chooseLanguage) session_.chooseLanguage(name.substr(10));
    show(Page::Main);  // in the language now shown
  } else if (name == "menu.endings") {
    show(Page::Endings);
  } else if (name == "menu.hint") {
    // The hint in a box over the game, the menu closed under it.
    if (!hints_) hints_ = std::make_unique<Hints>(*g.content.hints);
    // The text is taken before close, which the message box then shows over the game.
    std::string text = hints_->next(g, session_.endingsFound()).text;
    close();
    g.ui.messageBox(text);
  } else if (name == "menu.quit") {
    g.ui.end();
  } else if (name == "menu.back") {
    show(Page::Main);
  } else if (index < slots_.size()) {
    int n = static_cast<int>(index) + 1;
    Slot& slot = slots_[index];
    if (page_ == Page::Save) {
      // After an ending nothing is saved, whichever slot was clicked.
      if (g.over()) {
        status_ = plat::tr(kNoSaving);
      } else if (slot.text && armed_ != static_cast<int>(index)) {
        armed_ = static_cast<int>(index);  // a second click overwrites it
        status_.clear();
      } else {
        // An empty error means the save succeeded.
        std::string err = session_.saveSlot(n);
        status_ = err.empty() ? plat::trf(N_("Uloženo do pozice %d."), n)
                              : plat::trf(N_("Hru nelze uložit: %s"), err.c_str());
        armed_ = -1;
        // Re-read so the slot shows its new picture, place and time.
        readSlots();
      }
      g.ui.touch();
    } else if (slot.text) {
      // Read anew: what is loaded is what the slot holds now.
      if (session_.load(session_.slot(n))) close();
    }
  }
}

// The slot number and up to three text lines to the right of the thumbnail.
void Menu::paintSlot(plat::Canvas& c, const Item& item, size_t index, bool focused) {
  const PxRect& r = item.at;
  const Slot& slot = slots_[index];
  Color back = focused ? kNavy : colors::white;
  Color fore = focused ? colors::white : colors::black;
  c.fill(r, back);
  plat::sunken(c, r);
  std::string n = std::to_string(index + 1) + ". ";
  // Vertically centred: (62 − 57) / 2 puts the thumbnail 2 pixels below the slot's top.
  PxRect thumb{r.x + 4, r.y + (r.h - kThumbH) / 2, kThumbW, kThumbH};
  // Text starts 4 + 80 + 10 pixels in from the slot's left edge.
  int textX = thumb.x + kThumbW + 10;
  PxRect line1{textX, r.y + 6, r.x + r.w - textX - 4, 18};
  PxRect line2{textX, r.y + 24, line1.w, 16};
  PxRect line3{textX, r.y + 41, line1.w, 16};
  if (!slot.text) {
    plat::drawText(c, kLineFont, n + plat::tr(N_("Prázdná pozice")), line1, focused ? colors::white : kGrey,
                   Align::Left);
  } else if (!slot.saved) {
    plat::drawText(c, kLineFont, n + plat::tr(N_("Poškozená pozice")), line1, fore, Align::Left);
  } else {
    // The saved scene, drawn small from the slot's own game.
    std::string key = "slot:" + std::to_string(std::hash<std::string>{}(*slot.text));
    plat::Form& f = slot.saved->gameWindow ? slot.game->window : slot.game->intro;
    // The scene is painted only when beginSmall returns true.
    if (c.beginSmall(key, 800, 600)) plat::paint(c, f, plat::Overlay{});
    // The slot game's scene area is scaled into the thumbnail rect.
    c.endSmall(key, slot.game->sceneArea(), thumb);
    // The clip is reset to the whole canvas after the small picture is drawn.
    c.clip({0, 0, c.width(), c.height()});
    plat::frame(c, {thumb.x - 1, thumb.y - 1, thumb.w + 2, thumb.h + 2}, colors::black, colors::black);
    std::string head = n + plat::tr(slot.summary.place);
    // Money is empty for a save made in the intro.
    if (!slot.summary.money.empty()) head += ", " + slot.summary.money;
    plat::drawText(c, kLineFont, head, line1, fore, Align::Left);
    // Empty when the saved time could not be read.
    plat::drawText(c, kSmallFont, slot.summary.when, line2, fore, Align::Left);
  }
  // The warning that a second click overwrites, in a lighter red on the navy focus background.
  if (armed_ == static_cast<int>(index))
    plat::drawText(c, kSmallFont, plat::tr(N_("Klikni znovu a pozice se přepíše")), line3,
                   focused ? Color{255, 200, 200} : plat::colors::red, Align::Left);
}

// A public wrapper over the file-local panel, so other boxes share the same look.
void Menu::paintPanel(plat::Canvas& c, const PxRect& r, const PxRect& caption, const std::string& title) {
  panel(c, r, caption, title);
}

// Each ending found as a small picture over its name; one not found yet as
// a grey frame with a question mark.
void Menu::paintEndings(plat::Canvas& c) {
  const std::set<std::string>& found = session_.endingsFound();
  const auto& endings = session_.game().content.endings;
  const PxRect area = session_.game().sceneArea();
  // The scene's size at the origin: the ending's picture is drawn at 0,0 into a small canvas of
  // that size and scaled into the cell.
  const PxRect picture{0, 0, area.w, area.h};
  for (size_t i = 0; i < endings.size(); ++i) {
    const Ending& e = endings[i];
    // Filled row by row: index 5 is column 1, row 1.
    int col = static_cast<int>(i) % kEndingCols, row = static_cast<int>(i) / kEndingCols;
    PxRect cell{panel_.x + 3 + kMargin + col * (kEndingW + kGap), panel_.y + 3 + kCaptionH + kMargin + row * (kEndingH + kGap),
                kEndingW, kEndingH};
    PxRect thumb{cell.x, cell.y, kEndingW, kEndingPicH};
    PxRect name{cell.x, cell.y + kEndingPicH + 3, kEndingW, 28};  // two lines
    if (found.count(e.id)) {
      // One key per picture, so each thumbnail is drawn once and reused.
      std::string key = std::string("ending:") + e.picture;
      if (c.beginSmall(key, picture.w, picture.h)) {
        c.clip(picture);
        c.picture(e.picture, 0, 0);
      }
      c.endSmall(key, picture, thumb);
      // The clip is reset for the frame and name drawn next.
      c.clip({0, 0, c.width(), c.height()});
      plat::frame(c, {thumb.x - 1, thumb.y - 1, thumb.w + 2, thumb.h + 2}, colors::black, colors::black);
      plat::drawText(c, kSmallFont, plat::tr(e.name), name, colors::black, Align::Center);
    } else {
      c.fill(thumb, colors::white);
      plat::frame(c, {thumb.x - 1, thumb.y - 1, thumb.w + 2, thumb.h + 2}, kGrey, kGrey);
      const plat::Font mark{20, true};
      plat::drawText(c, mark, "?", {thumb.x, thumb.y + (thumb.h - 30) / 2, thumb.w, 30}, kGrey, Align::Center);
    }
  }
}

// Panel first, then the endings grid, then the items, the key lines and the status over them.
void Menu::paint(plat::Canvas& c) {
  panel(c, panel_, caption_, plat::tr(title_));
  if (page_ == Page::Endings) paintEndings(c);
  for (size_t i = 0; i < items_.size(); ++i) {
    bool focused = static_cast<int>(i) == focus_;
    // Slot items are the ones with an empty label.
    if (items_[i].label.empty())
      paintSlot(c, items_[i], i, focused);
    else
      plat::paintButton(c, items_[i].at, items_[i].label, focused, static_cast<int>(i) == pressed_);
  }
  if (page_ == Page::Keys) {
    int y = panel_.y + 3 + kCaptionH + kMargin;
    for (const KeyLine& l : keys_) {
      plat::drawText(c, kLineFont, l.keys, {panel_.x + 3 + kMargin, y, kKeysColumn - 8, kKeyRowH}, colors::black,
                     Align::Left);
      plat::drawText(c, kKeyFont, l.what, {panel_.x + 3 + kMargin + kKeysColumn, y + 1, kKeysW - kKeysColumn, kKeyRowH},
                     colors::black, Align::Left);
      y += kKeyRowH;
    }
  }
  // The sound page's status sits centred in the extra room buttons() left above the bottom border.
  if (!status_.empty() && page_ == Page::Sound) {
    plat::drawText(c, kLineFont, status_, {panel_.x, panel_.y + panel_.h - 3 - kMargin - 18, panel_.w, 18},
                   colors::black, Align::Center);
  } else if (!status_.empty() && page_ != Page::Main) {
    const Item& back = items_.back();
    plat::drawText(c, kLineFont, status_, {panel_.x + 3 + kMargin, back.at.y + 5, back.at.x - panel_.x - kMargin, 18},
                   colors::black, Align::Left);
  }
}

}  // namespace shell
