// The intro window Form1: the black title screen, the four story slides, the
// hand-over to the game window and the two secret spots on the first slide.
#include <string>

#include "platform/i18n.h"
#include "shell/game.h"
#include "shell/save.h"
#include "world/world.h"

namespace world {

using plat::Align;
using plat::Control;
using plat::Kind;
namespace colors = plat::colors;

namespace {

const char* const kWait = N_(">chvilku strpění<");

Control& slide(Control& f, const char* name, const char* picture, bool visible) {
  Control& c = f.add(name, Kind::Panel);
  c.place(240, 360, 9795, 7020);
  c.picture = picture;
  c.setVisible(visible);
  return c;
}

Control& button(Control& f, const char* name, int x, int y, int w, int h, const char* caption) {
  Control& c = f.add(name, Kind::Label);
  c.place(x, y, w, h);
  c.setCaption(caption);
  c.fore = colors::white;
  c.back = colors::black;
  c.opaque = true;
  return c;
}

}  // namespace

// The intro as a saved game can show it: the black title panel with its
// credit or title, or one of the four slides with its own buttons.
const char* introSaved(const shell::Game& g, const shell::Saved& saved) {
  if (saved.gameWindow) return nullptr;
  const plat::Form& in = g.intro;
  if (saved.shown(in["začátek"])) {
    std::string title = saved.caption(g, in["popis"]);
    if (title != "Kvardo uwádí hru" && title != "Pomstalka") return N_("nemožný titulek intra");
    return nullptr;
  }
  int slide = 0;
  for (int k = 1; k <= 4; ++k)
    if (saved.shown(in["Picture" + std::to_string(k)])) {
      if (slide) return N_("v intru jsou vidět dva obrázky");
      slide = k;
    }
  if (!slide) return N_("intro bez obrázku");
  bool last = slide == 4;
  if (saved.caption(g, in["dál"]) != (last ? "Pokračuj" : N_("Dál")) || saved.shown(in["přeskočit"]) == last)
    return N_("nemožná tlačítka intra");
  return nullptr;
}

void setUpIntro(shell::Game& g) {
  plat::Form& f = g.intro;
  f.setCaption(" Přeskočit intro");

  Control& title = f.add("začátek", Kind::Panel);
  title.place(0, 0, 12015, 9015);
  title.back = colors::black;
  Control& popis = title.add("popis", Kind::Label);
  popis.place(2400, 2880, 7335, 615);
  popis.setCaption(N_("Kvardo uwádí hru"));
  popis.fore = colors::white;
  popis.back = colors::black;
  popis.opaque = true;
  popis.align = Align::Center;
  popis.font.points = 24;

  // The story, one slide a click of "Dál": the factory, the boss, his villa,
  // and you.
  Control& you = slide(f, "Picture4", "intro_ty.jpg", false);
  Control& villa = slide(f, "Picture3", "intro_vila.jpg", false);
  Control& boss = slide(f, "Picture2", "intro_sef.jpg", false);
  Control& factory = slide(f, "Picture1", "intro_tovarna.jpg", true);
  Control& image1 = factory.add("Image1", Kind::Image);
  image1.place(5400, 3360, 255, 495);
  Control& okno = factory.add("okno", Kind::Image);
  okno.place(8640, 4200, 375, 615);

  Control& text = f.add("text", Kind::Label);
  text.place(240, 7440, 7335, 1335);
  text.setCaption(N_("Tak tohle je továrna ve který jsi až dodnes dělal...."));
  text.wrap = true;

  Control& dal = button(f, "dál", 10200, 2640, 1575, 255, N_("Dál"));
  dal.align = Align::Center;
  Control& skip = button(f, "přeskočit", 10200, 3000, 1575, 255, N_(" Přeskočit intro"));
  Control& close = button(f, "Label1", 11640, 120, 255, 255, N_(" X"));

  f.onLoad = [&g] { g.bonusMoney = 0; };

  auto titleClick = [&title, &popis] {
    if (popis.caption() == "Pomstalka") title.hide();
    if (popis.caption() == "Kvardo uwádí hru") popis.setCaption(N_("Pomstalka"));
  };
  title.onClick = titleClick;
  popis.onClick = titleClick;

  // Each slide's steps end by hiding it, the one thing its test looks at;
  // the slides are tested from the last one back, so one click moves on by
  // one slide only.
  dal.onClick = [&g, &f, &text, &dal, &skip, &you, &villa, &boss, &factory] {
    // The rest of the click, once the game window shows: its load step opens
    // the disclaimer box first, and what is done while it is open (a game
    // loaded by a walkthrough) may change the intro, so it is tested again.
    auto rest = [&g, &f, &text, &dal, &skip, &you, &villa, &boss, &factory] {
      if (dal.caption() == "Pokračuj") g.ui.hide(f);
      if (villa.visible()) {
        you.show();
        text.setCaption(
            N_("A tohle seš ty, troska. Dneska ses rozhodl že s tím něco uděláš, ruplo ti v bedně a řekl sis, že se "
               "podíváš na tu šéfovu vilu a pořádně ho zmasakruješ, slyšel si že je prý ukrutně bohatý (takže ho i "
               "okradeš). Chtělo by to nějakou zbraň a samozřejmě se tam musíš nějak dostat..."));
        dal.setCaption(N_("Pokračuj"));
        skip.hide();
        villa.hide();
      }
      if (boss.visible()) {
        villa.show();
        text.setCaption(
            N_("Zde, v tom luxusním sídle si ten tvůj bejvalej šéfik žije. I s tou tvojí bejvalou holkou."));
        boss.hide();
      }
      if (factory.visible()) {
        boss.show();
        text.setCaption(
            N_("A tohle je tvůj bejvalej šéf. Pěknej grázl, dneska tě vykopnul a to si pro něj makal 15 let. A aby toho "
               "nebylo málo, před dvěma tejdnama k němu odešla tvoje holka..."));
        factory.hide();
      }
    };
    if (dal.caption() == "Pokračuj") {
      text.setCaption(kWait);
      g.ui.show(g.window, rest);
    } else {
      rest();
    }
  };

  skip.onClick = [&g, &f, &text] {
    text.setCaption(kWait);
    g.ui.show(g.window, [&g, &f] { g.ui.hide(f); });
  };

  close.onClick = [&g] { g.ui.end(); };
  image1.onClick = [&text] { text.setCaption(N_(">FUCK OFF<")); };
  okno.onClick = [&g, &text] {
    g.bonusMoney = 1;
    text.setCaption(N_(">BONUS MONEY<"));
  };
}

}  // namespace world
