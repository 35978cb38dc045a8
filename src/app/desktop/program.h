// The desktop program from its command line (see --help) to its exit code:
// the options, the display, the data folder, then the game on the desktop's
// host until the player ends it.
#pragma once

namespace desktop {

int run(int argc, char** argv);

}  // namespace desktop
