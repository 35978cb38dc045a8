// Texts read aloud with espeak-ng, synthesised to samples (16-bit mono) on a
// thread of its own, so that no reading holds up the game; the samples are
// played through the game's own audio (see sound.h), so no speech daemon is
// needed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace plat::sdl {

class Speech {
 public:
  using Samples = std::vector<std::int16_t>;
  Speech() = default;
  ~Speech();

  // Reads `text` in `language` ("cs", "en"): `done` gets its samples and
  // their rate, on the speech thread, unless a newer text came first (which
  // cuts this one off). Without espeak-ng's data nothing is read, and the
  // terminal is told once.
  void say(const std::string& text, const std::string& language, std::function<void(Samples, int rate)> done);

  // Cuts off what is being read and ends the thread, waiting for it: no
  // `done` runs after this returns, and say() does nothing any more. The
  // owner of what `done` touches calls it before letting go of that.
  void stop();

  // One text synthesised at once (for a test): the samples and their rate,
  // none when espeak-ng cannot read.
  static std::optional<Samples> synthesize(const std::string& text, const std::string& language, int& rate);

  // Whether a text could not be read (the engine has no data or no voice).
  bool failed() const { return failed_; }

 private:
  void run();
  std::mutex lock_;
  std::condition_variable wake_;
  struct Job {
    std::string text, language;
    std::function<void(Samples, int)> done;
  };
  std::optional<Job> next_;
  std::atomic<unsigned> generation_{0};  // grows with every text asked
  bool stop_ = false;
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

}  // namespace plat::sdl
