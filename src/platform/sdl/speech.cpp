/*
 * Synthesises texts on one worker thread, which the first say() starts. A single slot holds the
 * latest text asked, so a newer say() replaces a text that has not yet begun. A generation
 * counter, bumped by say() and stop(), lets the engine stop a reading early and keeps `done` from
 * running for a text that has been overtaken.
 */
#include "platform/sdl/speech.h"

#include <cstdio>

#include "platform/sdl/speech_engine.h"

namespace plat::sdl {

std::optional<Speech::Samples> Speech::synthesize(const std::string& text, const std::string& language, int& rate) {
  // With no generation counter the reading cannot be cut off, and the 0 is not looked at.
  return engine::read(text, language, rate, nullptr, 0);
}

Speech::~Speech() { stop(); }

void Speech::stop() {
  {
    std::lock_guard l(lock_);
    stop_ = true;
    // Moving the generation also makes the engine give up the reading under way, so the join need
    // not wait for it.
    ++generation_;
  }
  wake_.notify_all();
  // The lock is released before joining, as run() needs it to see stop_ and return.
  if (thread_.joinable()) thread_.join();
}

void Speech::say(const std::string& text, const std::string& language, std::function<void(Samples, int)> done) {
  {
    std::lock_guard l(lock_);
    if (stop_) return;
    next_ = Job{text, language, std::move(done)};
    ++generation_;
    // Started only under the lock after stop_ is checked, so no thread starts after stop().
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
    // say() fills next_ and bumps the counter together under the lock, so this is the number of
    // the job just taken.
    unsigned mine = generation_;
    // Unlocked while reading, so say() can queue a newer text or cut this one off meanwhile.
    l.unlock();
    int rate = 0;
    std::optional<Samples> samples = engine::read(job.text, job.language, rate, &generation_, mine);
    // Once set, this stays set for the rest of the thread's life.
    if (!samples) failed_ = true;
    if (!samples && !toldUnavailable) {
      std::fprintf(stderr, "Pomstalka: reading aloud is not available (%s)\n",
                   engine::unavailable(job.language).c_str());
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
