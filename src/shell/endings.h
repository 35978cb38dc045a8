// The record of the endings the player has reached, in any game: kept in
// the storage as "endings" (storage.h), one ending's id a line under a
// first line naming the format, and read back at every start.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "shell/scene.h"
#include "shell/storage.h"

namespace shell {

struct EndingsFound {
  std::set<std::string> ids;      // endings of the content, by id
  std::set<std::string> unknown;  // ids of none of them, kept as read
};

// The most a record may hold, on every platform: no version of the game
// writes one anywhere near this (a line an ending, a few dozen endings). A
// larger one, or one naming more ids, is no record of the game's, and is
// put aside unread (EndingsRecord).
constexpr size_t kEndingsMaxBytes = 64 * 1024;
constexpr size_t kEndingsMaxIds = 1000;

// The record's text as read: every line that is an id of one of the
// content's endings counts. A line that looks like an id but names none
// (written by a version with more endings) is kept, so that writing the
// record again does not lose it; anything else (garbage, a damaged line) is
// dropped. Never fails, and takes time in proportion to the text (the
// caps are EndingsRecord's).
EndingsFound readEndingsFound(std::string_view text, const Content& content);
// The record's text: the known ids in the content's order, then the unknown
// ones.
std::string endingsFoundText(const EndingsFound& found, const Content& content);

// The record in a storage, as one run of the game keeps it. It is read at
// the start; it is never overwritten unless it was read whole (or is not
// there at all), and every ending added is merged with what the storage
// holds at that moment, so that the endings another copy of the game (or
// the script runner) added meanwhile stay.
class EndingsRecord {
 public:
  // Reads the record. One that is there but cannot be read whole (larger
  // than the caps, or the storage cannot read it) is put aside as
  // kEndingsUnreadable (replacing one put aside before), so that the next
  // ending does not overwrite the ids it holds, and the record starts anew;
  // where even that fails, it is left as it is and nothing is written to it
  // in this run.
  EndingsRecord(Storage& storage, const Content& content);
  // The ids of the content's endings found.
  const std::set<std::string>& ids() const { return found_.ids; }
  // What the start did about a record it could not read, for a box (in the
  // language shown); empty when the record was read whole or not there.
  const std::string& problem() const { return problem_; }
  // Adds an ending reached: false when it was in the record already.
  // Otherwise the record as the storage now holds it is read again, the
  // ending added to it, and the union written whole; `error` then says what
  // went wrong writing it (empty: written, or not to be written this run).
  bool add(const std::string& id, std::string& error);

 private:
  enum class Read { Whole, Absent, Unreadable };
  Read readNow(EndingsFound& into);

  Storage& storage_;
  const Content& content_;
  EndingsFound found_;
  bool writable_ = true;
  std::string problem_;
};

}  // namespace shell
