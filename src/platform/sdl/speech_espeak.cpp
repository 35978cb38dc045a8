// Reading aloud on Linux: espeak-ng synthesises the samples (see
// speech_engine.h).
#include <espeak-ng/speak_lib.h>

#include <mutex>

#include "platform/sdl/speech_engine.h"

namespace plat::sdl::engine {

namespace {

// espeak-ng is one engine for the whole program, used from one thread at a
// time: the synthesis below is.
std::mutex engineLock;
int engineRate = 0;  // 0: not tried yet, -1: not available

struct Collect {
  Speech::Samples* out;
  const std::atomic<unsigned>* generation;  // the synthesis stops when it moves on
  unsigned mine;
  bool failed = false;  // the samples could not be kept (no memory)
};

// espeak-ng's callback, called from its C code: nothing may be thrown
// through it. Samples that cannot be kept stop the synthesis (1), and the
// text is not read.
int collect(short* wav, int n, espeak_EVENT* events) noexcept {
  auto* c = static_cast<Collect*>(events ? events->user_data : nullptr);
  if (!c) return 0;
  try {
    if (wav && n > 0) c->out->insert(c->out->end(), wav, wav + n);
  } catch (...) {
    c->failed = true;
    return 1;
  }
  return c->generation && *c->generation != c->mine ? 1 : 0;
}

}  // namespace

std::optional<Speech::Samples> read(const std::string& text, const std::string& language, int& rate,
                                    const std::atomic<unsigned>* generation, unsigned mine) {
  std::lock_guard l(engineLock);
  if (engineRate == 0) {
    engineRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (engineRate <= 0) engineRate = -1;
    if (engineRate > 0) espeak_SetSynthCallback(collect);
  }
  if (engineRate < 0) return std::nullopt;
  rate = engineRate;
  if (espeak_SetVoiceByName(language.c_str()) != EE_OK) return std::nullopt;
  Speech::Samples out;
  Collect c{&out, generation, mine};
  espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &c);
  if (c.failed) out.clear();  // not half a text
  return out;
}

std::string unavailable(const std::string& language) {
  return "espeak-ng has no data or no " + language + " voice";
}

}  // namespace plat::sdl::engine
