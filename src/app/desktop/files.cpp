// What the files of the game are on every system (see files.h); the rest is
// in files_posix.cpp and files_windows.cpp, one of them built.
#include "app/desktop/files.h"

#include "platform/i18n.h"

namespace desktop {

const char* const kAlreadyRunning = N_("Pomstalka už běží: dokud neskončí, druhou hru spustit nejde.");
const char* const kCannotLock =
    N_("Pomstalka nemůže zamknout své uložené hry, protože %s není obyčejný soubor, ale třeba odkaz nebo složka. "
       "Odstraň ho a spusť hru znovu.");

std::string temporaryName(const std::string& name, const std::string& random) {
  return "." + name + "." + random + ".tmp";
}

}  // namespace desktop
