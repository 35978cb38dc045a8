/*
 * FileStorage keeps each name as a file under root_ and hands the work to the helpers of files.h.
 * BackgroundWriter keeps the newest job for each name in pending_. Its run() thread takes the job
 * that is due first, waits out its settling time unless stop_ or flushing_ is set, and writes or
 * removes it to to_ with the lock released. flush() and the destructor both wait until the queue
 * is empty and no job is busy.
 */
#include "app/desktop/file_storage.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/desktop/files.h"

namespace desktop {

using shell::writtenNames;

namespace {

// The ceiling passed to readSmallFile: 1 MiB, so read() gives none for any larger file.
constexpr size_t kMaxRead = 1 << 20;  // no saved game comes near it

// Whether `file` is a name writeAtomically gives a write of `name` in the
// same folder: temporaryName(name, XXXXXX), with six letters or digits for
// the X as mkstemp makes them.
bool temporaryOf(const std::string& file, const std::string& name) {
  const std::string pattern = temporaryName(name, "XXXXXX");
  // For "autosave" the pattern is ".autosave.XXXXXX.tmp" and random is 10. So
  // ".autosave.a1B2c3.tmp" matches, while ".autosave.backup" already fails on its length.
  const size_t random = pattern.rfind("XXXXXX");
  if (file.size() != pattern.size()) return false;
  for (size_t i = 0; i < file.size(); ++i) {
    const char c = file[i];
    const bool ok = i >= random && i < random + 6
                        ? (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                        : c == pattern[i];
    if (!ok) return false;
  }
  return true;
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path root) : root_(std::move(root)) {}

void FileStorage::removeLeftovers() {
  // The names by the folder they are in ("" for the data folder itself).
  std::map<std::string, std::vector<std::string>> byFolder;
  for (const std::string& name : writtenNames()) {
    // Splits at the last slash, so "saves/slot1" gives folder "saves" and file "slot1".
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) byFolder[""].push_back(name);
    else byFolder[name.substr(0, slash)].push_back(name.substr(slash + 1));
  }
  // (No structured binding: clang 14 cannot capture one.)
  for (const auto& folderFiles : byFolder) {
    const std::vector<std::string>& files = folderFiles.second;
    removeFilesIn(root_, folderFiles.first, [&files](const std::string& file) {
      return std::any_of(files.begin(), files.end(), [&](const std::string& n) { return temporaryOf(file, n); });
    });
  }
}

std::optional<std::string> FileStorage::read(const std::string& name) { return readSmallFile(path(name), kMaxRead); }

bool FileStorage::exists(const std::string& name) {
  std::error_code ec;
  // symlink_status makes a dangling link count as existing. On an error ec leaves the status
  // empty, and the answer is false.
  return std::filesystem::exists(std::filesystem::symlink_status(path(name), ec));
}

std::string FileStorage::write(const std::string& name, const std::string& content) {
  return writeAtomically(path(name), content);
}

void FileStorage::remove(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(path(name), ec);
}

std::string FileStorage::rename(const std::string& from, const std::string& to) {
  return renameDurably(path(from), path(to));
}

BackgroundWriter::BackgroundWriter(shell::Storage& to, std::chrono::milliseconds settle)
    : to_(to), settle_(settle), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard l(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::write(const std::string& name, const std::string& content) { put(name, content); }

void BackgroundWriter::remove(const std::string& name) { put(name, std::nullopt); }

void BackgroundWriter::put(const std::string& name, std::optional<std::string> content) {
  {
    std::lock_guard l(lock_);
    // A newer put replaces the job and moves its due time forward, so a burst is written once,
    // settle_ after its last change.
    pending_[name] = Job{std::move(content), Clock::now() + settle_};
  }
  wake_.notify_all();
}

void BackgroundWriter::flush() {
  std::unique_lock l(lock_);
  ++flushing_;
  wake_.notify_all();
  // busy_ is checked too, because a job being written has already left pending_.
  idle_.wait(l, [this] { return pending_.empty() && !busy_; });
  --flushing_;
}

void BackgroundWriter::run() {
  std::unique_lock l(lock_);
  for (;;) {
    wake_.wait(l, [this] { return stop_ || !pending_.empty(); });
    // The loop only leaves once pending_ is empty, so the destructor's stop_ still writes
    // everything queued.
    if (pending_.empty() && stop_) break;
    auto next = std::min_element(pending_.begin(), pending_.end(),
                                 [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    // Not settled yet: a newer content, a flush or the end may come first.
    if (!stop_ && flushing_ == 0 && next->second.due > Clock::now()) {
      // A put or flush wakes this wait early, and the earliest job is then chosen again.
      wake_.wait_until(l, next->second.due);
      continue;
    }
    // Taken out before unlocking, so a put of the same name during the write queues a fresh job.
    auto job = pending_.extract(next);
    busy_ = true;
    // The disk work runs unlocked, so put() never waits on a sync.
    l.unlock();
    if (job.mapped().content) {
      if (std::string err = to_.write(job.key(), *job.mapped().content); !err.empty())
        std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
    } else {
      to_.remove(job.key());
    }
    l.lock();
    busy_ = false;
    if (pending_.empty()) idle_.notify_all();
  }
  // Wakes any flush() still waiting when the thread ends.
  idle_.notify_all();
}
}  // namespace desktop
