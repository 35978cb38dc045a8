// The command line of the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
  std::optional<double> scale;       // --scale N
  std::optional<bool> fullscreen;    // --fullscreen / --window
  bool newGame = false;              // --new: no offer to continue
  std::optional<std::string> lang;   // --lang, a code of shell::languages()
  std::optional<bool> speak;         // --speak / --no-speak
  bool help = false;                 // --help
  bool version = false;              // --version
};

// Parses the arguments after the program's name. On a mistake `error` says
// what is wrong (the caller prints it with the usage and exits with 2).
Options parseOptions(const std::vector<std::string>& args, std::string& error);

// The usage text for --help.
std::string usage();

}  // namespace desktop
