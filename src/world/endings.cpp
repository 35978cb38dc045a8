// The ending screens: the police car, the beach, the mushroom cloud and the
// credits. The beach and the cloud lead to the credits; the police car and the
// credits end the program.
#include "platform/i18n.h"
#include "shell/game.h"
#include "world/world.h"

namespace world {

void setUpEndings(shell::Game& g) {
  plat::Control& plaz = g["pláž"];
  plaz.setTooltip("KONEC");
  plaz.cursor = plat::Cursor::Point;
  plat::Control& vybuch = g["výbuch"];
  plat::Control& credits = g["konec"];
  plat::Control& police = g["policie"];
  vybuch.setTooltip("atomový hřib");
  vybuch.cursor = plat::Cursor::Point;

  // "mě", written in red above the closing line of the credits.
  plat::Control& me = credits.add("Label3", plat::Kind::Label);
  me.place(6960, 6000, 255, 255);
  me.setCaption(N_("mě"));
  me.fore = plat::colors::red;
  me.back = plat::colors::black;
  me.opaque = true;
  me.font = {8, false};

  vybuch.onClick = [&g, &credits, &vybuch] {
    credits.show();
    vybuch.hide();
    g.narrate(
        "A tohle je už opravdu konec. Už žádný jiný triky :-). Dyžtak se mi vozvi, jestli tě ta hra zaujala, "
        "jinak FUCK OFF !!!");
  };

  plaz.onClick = [&g, &plaz, &credits] {
    g.narrate(
        "A tohle je konec. Za to že jsi dohrál tuhle hru ti něco prozradím: Zkus si zapnout hru znova a v intru "
        "(obrázek továrny) klikni na okno nad rozbitým oknem. Budeš obdařen peněžním obnosem a pokud se budeš "
        "snažit, můžeš objevit tajnou lokaci a dohrát hru jiným způsobem!");
    plaz.hide();
    credits.show();
  };

  police.onClick = [&g] { g.finish(); };
  credits.onClick = [&g] { g.finish(); };
}

}  // namespace world
