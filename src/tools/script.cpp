/*
 * Turns one script line into tokens, then into a verb with argument tokens, and reads input
 * positions from those arguments. tokenize scans the line once: it skips blanks, stops at #, and
 * builds either a quoted token (with backslash escapes) or a bare word that runs to the next
 * blank. parseLine takes the first token as the verb. placeAt reads from a caller-held index, so
 * several places can be read in a row, and every failure throws ScriptError.
 */
#include "tools/script.h"

#include <algorithm>

#include "tools/args.h"

namespace tools {

bool Token::isNumber() const {
  if (quoted || text.empty()) return false;
  // A lone "-" is not a number: i already equals the size, so no digit is checked.
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
    } else if (ch == '#') {
      break;
    } else if (ch == '"') {
      Token t{"", true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash as the last character falls through and is kept as text, and the string then
        // counts as unterminated.
        if (line[i] == '\\' && i + 1 < line.size()) {
          t.text += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          ++i;
          closed = true;
          break;
        } else {
          t.text += line[i++];
        }
      }
      if (!closed) throw ScriptError("unterminated string");
      out.push_back(std::move(t));
    } else {
      Token t;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
      out.push_back(std::move(t));
    }
  }
  return out;
}

std::optional<Command> parseLine(std::string_view line) {
  std::vector<Token> toks = tokenize(line);
  if (toks.empty()) return std::nullopt;
  // The quoted flag is dropped, so "click" and click name the same verb.
  Command c{std::move(toks[0].text), {}};
  c.args.assign(std::make_move_iterator(toks.begin() + 1), std::make_move_iterator(toks.end()));
  return c;
}

bool knownCommand(std::string_view verb) {
  static constexpr std::string_view kCommands[] = {
      "click", "dblclick", "drag", "press", "move", "release", "rclick", "key", "keydown",
      "keyup", "hover",    "tick", "save",  "load", "ok",      "answer", "shot", "expect"};
  return std::find(std::begin(kCommands), std::end(kCommands), verb) != std::end(kCommands);
}

Place placeAt(const std::vector<Token>& args, size_t& i) {
  if (i >= args.size()) throw ScriptError("missing position");
  // A quoted number is not a number, so it reads as a name and uses a single argument.
  if (!args[i].isNumber()) return Place{args[i++].text, std::nullopt};
  if (i + 1 >= args.size() || !args[i + 1].isNumber()) throw ScriptError("malformed position");
  auto coordinate = [](const Token& t) {
    std::optional<int> v = wholeNumber(t.text, -kFarOff, kFarOff);
    if (!v)
      throw ScriptError("malformed line: a coordinate must be a whole number from " + std::to_string(-kFarOff) +
                        " to " + std::to_string(kFarOff) + ", not \"" + t.text + "\"");
    return *v;
  };
  int x = coordinate(args[i]), y = coordinate(args[i + 1]);
  // i moves only after both coordinates are read, so a throw leaves it unchanged.
  i += 2;
  return Place{{}, std::pair(x, y)};
}

}  // namespace tools
