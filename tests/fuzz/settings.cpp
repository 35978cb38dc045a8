// settings.ini's parser on any bytes: it never fails, what it returns is
// within the ranges the game accepts, and its text reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/desktop/settings.h"
#include "check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::require;
  const desktop::Settings s = desktop::Settings::parse(std::string(reinterpret_cast<const char*>(data), size));
  require(s.scale == 0 || desktop::saneScale(s.scale), "a scale out of range: " + std::to_string(s.scale));
  require(s.volume >= 0 && s.volume <= 100, "a volume out of range: " + std::to_string(s.volume));
  require(s.language.empty() || s.language == "cs" || s.language == "en", "a language: " + s.language);
  const std::string text = s.text();
  const desktop::Settings back = desktop::Settings::parse(text);
  require(back == s, "the settings do not read back as written:\n" + text);
  require(back.text() == text, "the settings read back are written differently");
  return 0;
}
