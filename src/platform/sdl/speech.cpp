#include "platform/sdl/speech.h"

#include <espeak-ng/speak_lib.h>

#include <cstdio>

namespace plat::sdl {

namespace {

// espeak-ng is one engine for the whole program, used from one thread at a
// time: the synthesis below is.
std::mutex engineLock;
int engineRate = 0;  // 0: not tried yet, -1: not available

struct Collect {
  Speech::Samples* out;
  const std::atomic<unsigned>* generation;  // the synthesis stops when it moves on
  unsigned mine;
};

int collect(short* wav, int n, espeak_EVENT* events) {
  auto* c = static_cast<Collect*>(events ? events->user_data : nullptr);
  if (!c) return 0;
  if (wav && n > 0) c->out->insert(c->out->end(), wav, wav + n);
  return c->generation && *c->generation != c->mine ? 1 : 0;
}

// Samples of a text, or none when espeak-ng cannot read (no data, no voice).
// Stops early when `generation` is no longer `mine`.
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
  return out;
}

}  // namespace

std::optional<Speech::Samples> Speech::synthesize(const std::string& text, const std::string& language, int& rate) {
  return read(text, language, rate, nullptr, 0);
}

Speech::~Speech() { stop(); }

void Speech::stop() {
  {
    std::lock_guard l(lock_);
    stop_ = true;
    ++generation_;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Speech::say(const std::string& text, const std::string& language, std::function<void(Samples, int)> done) {
  {
    std::lock_guard l(lock_);
    if (stop_) return;
    next_ = Job{text, language, std::move(done)};
    ++generation_;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_all();
}

void Speech::run() {
  bool toldUnavailable = false;
  std::unique_lock l(lock_);
  for (;;) {
    wake_.wait(l, [this] { return stop_ || next_; });
    if (stop_) return;
    Job job = std::move(*next_);
    next_.reset();
    unsigned mine = generation_;
    l.unlock();
    int rate = 0;
    std::optional<Samples> samples = read(job.text, job.language, rate, &generation_, mine);
    if (!samples && !toldUnavailable) {
      std::fprintf(stderr, "Pomstalka: reading aloud is not available (espeak-ng has no data or no %s voice)\n",
                   job.language.c_str());
      toldUnavailable = true;
    }
    // A newer text came meanwhile: this one is not read. One may still come
    // between this check and `done`: the owner drops such late samples (see
    // Narration in sound.h).
    if (samples && generation_ == mine) job.done(std::move(*samples), rate);
    l.lock();
  }
}

}  // namespace plat::sdl
