// The game window Form2: the scene area with every scene, the
// narration, the money box, the inventory panel, HELP and the close label;
// its load step and the tick of Timer1.
#include <string>

#include "platform/i18n.h"
#include "shell/keys_page.h"
#include "shell/game.h"
#include "world/state.h"
#include "world/world.h"

namespace world {

using plat::Align;
using plat::Border;
using plat::Control;
using plat::Cursor;
using plat::Kind;
namespace colors = plat::colors;

namespace {

const char* const kDisclaimer =
    N_("UPOZORNĚNÍ: Hraním této hry na sebe berete veškerou zodpovědnost, pokud se vám hra nelíbí, tak jí "
       "nehrajte. Děkuji, případné dotazy = pomstalka@example.cz");

const char* const kHelp =
    N_("Věci které sebereš se ukládají do inventáře, potom je zase můžeš používat systémem Drag and Drop "
       "(prostě chytneš myší a pak pustíš <vysvětlivka pro ženy>). Než provedeš nějakou akci je dobré chvíli "
       "ponechat myš nad předmětem, ukáže se vám informace o předmětu (hodí se zejména při zjišťování cen u "
       "nakupovaných předmětů). Pokud chceš opustit obrazovku, hledej dveře, pokud tam nejsou zkus okraj "
       "obrázku. To je tak vše, hra není těžká na ovládání.");

// The box when the money is gone (world.h: the tools read it too).
const char* const kOutOfMoney = kOutOfMoneyBox;

Control& label(Control& form, const char* name, int x, int y, int w, int h, const char* caption) {
  Control& c = form.add(name, Kind::Label);
  c.place(x, y, w, h);
  c.setCaption(caption);
  return c;
}

void whiteOnBlack(Control& c) {
  c.fore = colors::white;
  c.back = colors::black;
  c.opaque = true;
}

}  // namespace

void setUpWindow(shell::Game& g) {
  Control& f = g.window;
  f.setCaption("Form2");

  Control& timer = f.add("Timer1", Kind::Timer);

  Control& money = f.add("money", Kind::TextBox);
  money.place(10440, 840, 1095, 285);
  money.border = Border::Sunken;
  money.align = Align::Center;
  money.back = colors::white;
  money.opaque = true;

  // The broken bottle is an item on the window itself, lying over the panel.
  Control& lahev = f.add("lahev", Kind::Panel);
  lahev.place(10200, 2160, 765, 345);

  Control& inv = f.add("inventář", Kind::Panel);
  inv.place(10080, 2040, 1815, 6855);
  inv.back = colors::white;
  inv.border = Border::Sunken;

  // The scenes, topmost first; all lie on the same rectangle.
  for (const shell::Scene& row : g.content.scenes) {
    Control& scene = f.add(row.name, Kind::Panel);
    scene.place(240, 360, 9795, 7020);
    scene.picture = row.picture;
    scene.setVisible(std::string(row.name) == "ulice");
  }

  Control& help = label(f, "help", 8160, 7560, 1575, 375, N_(" HELP"));
  whiteOnBlack(help);
  help.align = Align::Center;
  help.font.points = 12;
  help.setTooltip("Pomoc");

  label(f, "Label2(1)", 10560, 1560, 975, 255, N_("Inventář"));

  Control& line = f.add("Line1", Kind::Line);
  line.x = 10080, line.y = 1320, line.x2 = 11880, line.y2 = 1320;

  label(f, "Label2(0)", 10560, 480, 735, 255, N_("Peníze"));

  Control& text =
      label(f, "text", 360, 7440, 7575, 1335, N_("Stojíš na ulici, na zemí se válí nějakej zkurvenej tulák"));
  text.wrap = true;

  Control& close = label(f, "Label1", 11640, 120, 255, 255, N_(" X"));
  whiteOnBlack(close);

  // Load step: the starting state, the bonus, the timer and the disclaimer,
  // all before the window is shown (it shows once the disclaimer is
  // answered).
  f.onLoad = [&g, &timer] {
    for (size_t i = 0; i < g.content.variables.size(); ++i) g.s.vars[i] = g.content.variables[i].start;
    g.s.cash = "700";
    if (g.bonusMoney == 1) g.addMoney(5000000);
    timer.interval = 1;
    g.ui.messageBox(kDisclaimer);
  };

  // The secret room's hatch and button, which that room adds later.
  Control* const& hatch = g.later("PoklopSPECIAL");
  Control* const& button = g.later("Tlačítko");
  timer.onTick = [&g, &money, &hatch, &button] {
    money.setCaption(g.s.cash);
    if (g.s[Var::villainsDone] == 3) {
      hatch->hide();
      button->show();
    }
    if (g.money() < 0) {
      g.ui.messageBox(kOutOfMoney, [&g] {
        g.outOfMoneyDone = true;  // kept in a saved game
        // Tested again once the box is answered: what was done while it was
        // open (a game loaded by a walkthrough) may have changed the money.
        if (g.money() < 0) g.finish();
      });
    }
  };

  // The help keeps its text; its second button lists the keys.
  help.onClick = [&g] {
    g.ui.ask(kHelp, {"OK", N_("Klávesy")}, [&g](int answer) {
      if (answer == 1) g.ui.messageBox(shell::keysText());
    });
  };
  close.onClick = [&g] { g.ui.end(); };
}

}  // namespace world
