// The walkthrough scripts' line parser on any bytes, line by line as the
// runner reads a file: a line is read or refused with the runner's one
// message; its tokens, written back as a script line, read the same; and
// the command is the first token with the rest as its arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "tools/script.h"

namespace {

// A token as a script line writes it.
std::string written(const tools::Token& t) {
  if (!t.quoted) return t.text;
  std::string out = "\"";
  for (char c : t.text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool same(const std::vector<tools::Token>& a, const std::vector<tools::Token>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k].text != b[k].text || a[k].quoted != b[k].quoted) return false;
  return true;
}

void line(std::string_view text) {
  using fuzz::require;
  std::vector<tools::Token> toks;
  try {
    toks = tools::tokenize(text);
  } catch (const tools::ScriptError& e) {
    require(std::string(e.what()) == "unterminated string", std::string("an unknown error: ") + e.what());
    return;
  }
  std::string again;
  for (const tools::Token& t : toks) {
    require(t.quoted || (!t.text.empty() && t.text[0] != '#' && t.text[0] != '"' &&
                         t.text.find_first_of(" \t\r") == std::string::npos),
            "a bare word that no line can hold: " + t.text);
    again += written(t) + " ";
  }
  require(same(tools::tokenize(again), toks), "the line written back reads differently: " + again);
  auto cmd = tools::parseLine(text);
  require(cmd.has_value() == !toks.empty(), "a command from a blank line, or none from a line");
  if (!cmd) return;
  require(cmd->verb == toks[0].text, "the verb");
  require(same(cmd->args, std::vector<tools::Token>(toks.begin() + 1, toks.end())), "the arguments");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    size_t end = text.find('\n');
    line(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return 0;
}
