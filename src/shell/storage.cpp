/*
 * Storage names, a default rename built from read, write and remove, and a DirectWriter whose
 * failed writes go to standard error, since Writer::write returns nothing.
 */
#include "shell/storage.h"

#include <cstdio>

namespace shell {

std::string slotName(int n) { return "saves/" + std::to_string(n) + ".sav"; }

std::vector<std::string> writtenNames() {
  std::vector<std::string> names = {kAutosave, kAutosaveLoading, kEndingsFound};
  for (int n = 1; n <= kSlots; ++n) names.push_back(slotName(n));
  return names;
}

std::string Storage::rename(const std::string& from, const std::string& to) {
  std::optional<std::string> text = read(from);
  if (!text) return "cannot rename " + from + ": it cannot be read";
  if (std::string err = write(to, *text); !err.empty()) return err;
  // Removed only once the copy is written, so a failed write keeps the original.
  remove(from);
  return {};
}

void DirectWriter::write(const std::string& name, const std::string& content) {
  if (std::string err = to_.write(name, content); !err.empty()) std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
}

}  // namespace shell
