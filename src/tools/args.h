// Strict whole numbers for the tools' arguments and script lines: digits only
// (with a minus sign where the range allows negatives), nothing before or
// after them ("1e6", "12abc" and " 5" are not numbers), within the range the
// caller names.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace tools {

template <class T>
std::optional<T> wholeNumber(std::string_view text, T lo, T hi) {
  T v{};
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || at != end || v < lo || v > hi) return std::nullopt;
  return v;
}

// Whether everything printed reached standard output (a full disk, a pipe
// closed early and /dev/full do not take it); when not, says so on standard
// error. A tool checks it before it exits with success.
inline bool outputWritten(const char* program) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "%s: cannot write the output: %s\n", program, errno ? std::strerror(errno) : "write error");
  return false;
}

}  // namespace tools
