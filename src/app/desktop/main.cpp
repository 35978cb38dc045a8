// pomstalka: the game on the desktop. Starts with the intro window; see
// --help.
#include "app/desktop/program.h"

int main(int argc, char** argv) { return desktop::run(argc, argv); }
