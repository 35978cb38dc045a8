/*
 * Parses and writes the endings record's line format, and keeps one run's copy of the record in
 * step with the storage. The constructor reads the record once, renaming aside one it cannot read;
 * add() then rereads the storage, merges what other writers put there and writes the union back,
 * so found_ only ever grows. When even the rename fails, writable_ stays false and no later add
 * writes in this run.
 */
#include "shell/endings.h"

#include <algorithm>
#include <optional>

#include "platform/i18n.h"

namespace shell {

namespace {

constexpr std::string_view kHeader = "pomstalka-endings 1";

const char* const kPutAside = N_(
    "Záznam nalezených konců nešel přečíst, proto jsem ho odložil stranou (%s) a nové konce zapisuji do nového.");
const char* const kLeftAlone =
    N_("Záznam nalezených konců (%s) nejde přečíst ani odložit stranou. Dokud ho neopravíš nebo nesmažeš, "
       "nové konce si nezapamatuji.");

// Lower-case letters, digits and dashes, as the content's ids are written.
bool looksLikeId(std::string_view s) {
  // A line over 64 characters counts as garbage and is dropped, never kept as an unknown id.
  return !s.empty() && s.size() <= 64 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

}  // namespace

EndingsFound readEndingsFound(std::string_view text, const Content& content) {
  EndingsFound found;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a newline is still taken; the header line fails looksLikeId because of
    // its space and is skipped like any other non-id.
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    // Lines written with CRLF endings still match.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!looksLikeId(line)) continue;
    if (content.ending(line))
      found.ids.emplace(line);
    else
      found.unknown.emplace(line);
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

EndingsRecord::EndingsRecord(Storage& storage, const Content& content) : storage_(storage), content_(content) {
  // Whole fills found_ from the storage; Absent leaves it empty, and the record is created by the
  // first add.
  if (readNow(found_) != Read::Unreadable) return;
  found_ = {};
  // Renaming keeps the unreadable ids in the storage for the player, while the next add starts a
  // fresh record.
  if (std::string err = storage_.rename(kEndingsFound, kEndingsUnreadable); err.empty()) {
    problem_ = plat::trf(kPutAside, storage_.where(kEndingsUnreadable).c_str());
  } else {
    writable_ = false;
    problem_ = plat::trf(kLeftAlone, storage_.where(kEndingsFound).c_str());
  }
}

// The record as the storage holds it now. Its size is checked before it is
// parsed, and its count of ids after: the browser's storage hands over
// whatever it holds.
EndingsRecord::Read EndingsRecord::readNow(EndingsFound& into) {
  std::optional<std::string> text = storage_.read(kEndingsFound);
  if (!text) return storage_.exists(kEndingsFound) ? Read::Unreadable : Read::Absent;
  if (text->size() > kEndingsMaxBytes) return Read::Unreadable;
  EndingsFound found = readEndingsFound(*text, content_);
  if (found.ids.size() + found.unknown.size() > kEndingsMaxIds) return Read::Unreadable;
  into = std::move(found);
  return Read::Whole;
}

bool EndingsRecord::add(const std::string& id, std::string& error) {
  error.clear();
  // An id already found returns before the storage is touched, so nothing is read or written.
  if (!found_.ids.insert(id).second) return false;
  if (!writable_) return true;
  EndingsFound now;
  switch (readNow(now)) {
    case Read::Whole:
      // merge moves over only the ids found_ lacks and leaves duplicates in now, so found_ ends up
      // holding the union.
      found_.ids.merge(now.ids);
      found_.unknown.merge(now.unknown);
      break;
    case Read::Absent:
      break;
    case Read::Unreadable:
      // Made unreadable since the start, by another program: not ours to
      // overwrite.
      error = "the record of endings found " + storage_.where(kEndingsFound) + " cannot be read now; not written";
      return true;
  }
  // Written whole also when the record was absent, which creates it.
  error = storage_.write(kEndingsFound, endingsFoundText(found_, content_));
  return true;
}

}  // namespace shell
