// The system's speech engine under Speech (speech.h): espeak-ng on Linux
// (speech_espeak.cpp), Windows' own speech through SAPI (speech_sapi.cpp).
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "platform/sdl/speech.h"

namespace plat::sdl::engine {

// Samples of a text in `language` ("cs", "en") and their rate, or none when
// the engine cannot read it (no engine, no data, no voice for the language).
// Stops early when `generation` (if given) is no longer `mine`. Safe to call
// from any thread, one reading at a time.
std::optional<Speech::Samples> read(const std::string& text, const std::string& language, int& rate,
                                    const std::atomic<unsigned>* generation, unsigned mine);

// Why nothing can be read, for the terminal.
std::string unavailable(const std::string& language);

}  // namespace plat::sdl::engine
