// The record of the endings the player has reached, in any game: kept in
// the storage as "endings" (storage.h), one ending's id a line under a
// first line naming the format, and read back at every start.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/scene.h"

namespace shell {

struct EndingsFound {
  std::set<std::string> ids;         // endings of the content, by id
  std::vector<std::string> unknown;  // ids of none of them, kept as read
};

// The record's text as read: every line that is an id of one of the
// content's endings counts. A line that looks like an id but names none
// (written by a version with more endings) is kept, so that writing the
// record again does not lose it; anything else (garbage, a damaged line) is
// dropped. Never fails: what cannot be read is simply not there.
EndingsFound readEndingsFound(std::string_view text, const Content& content);
// The record's text: the known ids in the content's order, then the unknown
// ones.
std::string endingsFoundText(const EndingsFound& found, const Content& content);

}  // namespace shell
