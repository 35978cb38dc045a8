#include "shell/storage.h"

#include <cstdio>

#include "shell/files.h"

namespace shell {

namespace {
constexpr size_t kMaxRead = 1 << 20;  // no saved game comes near it
}

FileStorage::FileStorage(std::filesystem::path root) : root_(std::move(root)) {
  // Temporary files of writes cut short (a crash, a kill) are left over;
  // the names are the atomic writes' own (".NAME.XXXXXX").
  std::error_code ec;
  for (const auto& dir : {root_, root_ / "saves"})
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      std::string n = it->path().filename().string();
      if (n.size() > 8 && n[0] == '.' && n[n.size() - 7] == '.' && it->is_regular_file(ec))
        std::filesystem::remove(it->path(), ec);
    }
}

std::optional<std::string> FileStorage::read(const std::string& name) { return readSmallFile(path(name), kMaxRead); }

std::string FileStorage::write(const std::string& name, const std::string& content) {
  return writeAtomically(path(name), content);
}

void FileStorage::remove(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(path(name), ec);
}

void DirectWriter::write(const std::string& name, const std::string& content) {
  if (std::string err = to_.write(name, content); !err.empty()) std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
}

#ifndef __EMSCRIPTEN__
BackgroundWriter::BackgroundWriter(Storage& to) : to_(to), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard l(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::write(const std::string& name, const std::string& content) {
  {
    std::lock_guard l(lock_);
    pending_[name] = content;
  }
  wake_.notify_all();
}

void BackgroundWriter::remove(const std::string& name) {
  {
    std::lock_guard l(lock_);
    pending_[name] = std::nullopt;
  }
  wake_.notify_all();
}

void BackgroundWriter::flush() {
  std::unique_lock l(lock_);
  idle_.wait(l, [this] { return pending_.empty() && !busy_; });
}

void BackgroundWriter::run() {
  std::unique_lock l(lock_);
  for (;;) {
    wake_.wait(l, [this] { return stop_ || !pending_.empty(); });
    if (pending_.empty() && stop_) break;
    auto job = pending_.extract(pending_.begin());
    busy_ = true;
    l.unlock();
    if (job.mapped()) {
      if (std::string err = to_.write(job.key(), *job.mapped()); !err.empty())
        std::fprintf(stderr, "Pomstalka: %s\n", err.c_str());
    } else {
      to_.remove(job.key());
    }
    l.lock();
    busy_ = false;
    if (pending_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}
#endif

}  // namespace shell
