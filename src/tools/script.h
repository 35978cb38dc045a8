// The lines of a walkthrough script (pomstalka-script; the README lists its
// commands): words separated by spaces or tabs, strings in double quotes
// with a backslash taking the next character as it is (\" and \\), and a #
// outside a string ending the line. A carriage return is a space, so scripts
// saved with Windows line ends read the same.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

struct Token {
  std::string text;
  bool quoted = false;
  // An unquoted whole number in decimal digits, with an optional minus sign.
  bool isNumber() const;
};

// A line that cannot be read; what() is the message the runner reports.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words and strings of a line, in order; throws ScriptError for a string
// that is not closed.
std::vector<Token> tokenize(std::string_view line);

// A line as its command and the command's arguments.
struct Command {
  std::string verb;
  std::vector<Token> args;
};

// None for a blank line or a comment; throws as tokenize() does. The verb is
// the first token's text, quoted or not.
std::optional<Command> parseLine(std::string_view line);

// Whether a script may give this command (the runner's commands, each in the
// README). A reader that needs only some of them still knows the rest, so
// that a misspelt command is an error there too and never skipped.
bool knownCommand(std::string_view verb);

// Where an input goes: a control by name (or an item of the menu open over
// the window), or a point in pixels.
struct Place {
  std::string name;
  std::optional<std::pair<int, int>> point;
};

// How far off the window a point may lie (a release outside it), in pixels.
inline constexpr int kFarOff = 100000;

// The place at args[i], NAME or X Y, and i advanced past it; throws
// ScriptError for a missing one or coordinates that are not whole numbers
// within kFarOff.
Place placeAt(const std::vector<Token>& args, size_t& i);

}  // namespace tools
