// Strict whole numbers for the tools' arguments and script lines: digits only
// (with a minus sign where the range allows negatives), nothing before or
// after them ("1e6", "12abc" and " 5" are not numbers), within the range the
// caller names.
#pragma once

#include <charconv>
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

}  // namespace tools
