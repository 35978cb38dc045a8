// What every tool does alike: strict whole numbers for its arguments and
// script lines, a write past the file size limit failing like any other,
// and its output checked before it exits with success.
#pragma once

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace tools {

// Digits only (with a minus sign where the range allows negatives), nothing
// before or after them ("1e6", "12abc" and " 5" are not numbers), within the
// range the caller names.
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

// A write past the file size limit (ulimit -f) fails as on a full disk, and
// the tool says so and exits with 1, instead of being killed by SIGXFSZ
// without a word. First thing in a tool's main.
inline void writesFailPastTheSizeLimit() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace tools
