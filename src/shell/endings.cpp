#include "shell/endings.h"

#include <algorithm>

namespace shell {

namespace {

constexpr std::string_view kHeader = "pomstalka-endings 1";

// Lower-case letters, digits and dashes, as the content's ids are written.
bool looksLikeId(std::string_view s) {
  return !s.empty() && s.size() <= 64 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

}  // namespace

EndingsFound readEndingsFound(std::string_view text, const Content& content) {
  EndingsFound found;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!looksLikeId(line)) continue;
    if (content.ending(line))
      found.ids.emplace(line);
    else if (std::find(found.unknown.begin(), found.unknown.end(), line) == found.unknown.end())
      found.unknown.emplace_back(line);
  }
  return found;
}

std::string endingsFoundText(const EndingsFound& found, const Content& content) {
  std::string text(kHeader);
  text += '\n';
  for (const Ending& e : content.endings)
    if (found.ids.count(e.id)) text += std::string(e.id) + '\n';
  for (const std::string& id : found.unknown) text += id + '\n';
  return text;
}

}  // namespace shell
