// The files of the game on Windows (see files.h): everything in
// %APPDATA%\Pomstalka, paths kept as UTF-8 inside the game and handed to the
// system as wide strings. A file is replaced as safely as on Linux: a
// temporary file written and flushed to the disk, then moved over the old
// one with the move itself written through.
#include <windows.h>
#include <shlobj.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "app/desktop/files.h"
#include "platform/datadir.h"

namespace desktop {

namespace {

// The system's words for its last error, in UTF-8.
std::string lastError() {
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out;
  if (n && text) {
    out = plat::utf8(std::filesystem::path(std::wstring(text, n)));
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.' || out.back() == ' '))
      out.pop_back();
  }
  if (text) LocalFree(text);
  return out.empty() ? "error " + std::to_string(code) : out;
}

std::string why(const std::string& what, const std::filesystem::path& p) {
  return what + " " + plat::utf8(p) + ": " + lastError();
}

// The user's roaming application data folder (%APPDATA%), as the system
// knows it, else as the environment has it.
std::filesystem::path appData() {
  std::filesystem::path dir;
  wchar_t* known = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK && known) dir = known;
  if (known) CoTaskMemFree(known);
  if (dir.empty())
    if (const wchar_t* v = _wgetenv(L"APPDATA"); v && *v) dir = v;
  if (dir.empty()) {
    std::error_code ec;
    dir = std::filesystem::current_path(ec);
  }
  return dir / L"Pomstalka";
}

// An open handle, closed when it goes.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// A file that is a file: on a disk, no folder, no link.
bool regular(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
         !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

}  // namespace

std::filesystem::path configDir() { return appData(); }
std::filesystem::path dataHome() { return appData(); }

std::string writeAtomically(const std::filesystem::path& file, const std::string& content) {
  const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create " + plat::utf8(dir) + ": " + ec.message();
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::filesystem::path tmp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    std::string six;
    for (int i = 0; i < 6; ++i) six += letters[random() % (sizeof letters - 1)];
    tmp = dir / std::filesystem::u8path(temporaryName(plat::utf8(file.filename()), six));
    h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) return why("cannot create a file in", dir);
  const char* p = content.data();
  size_t left = content.size();
  bool ok = true;
  while (ok && left > 0) {
    DWORD n = 0;
    ok = WriteFile(h, p, static_cast<DWORD>(std::min<size_t>(left, 1 << 20)), &n, nullptr) && n > 0;
    p += n;
    left -= n;
  }
  ok = ok && FlushFileBuffers(h);
  std::string err = ok ? "" : why("cannot write", tmp);
  if (!CloseHandle(h) && ok) err = why("cannot write", tmp);
  if (err.empty() &&
      !MoveFileExW(tmp.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    err = why("cannot replace", file);
  if (!err.empty()) DeleteFileW(tmp.c_str());
  return err;
}

std::string renameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return "cannot rename " + plat::utf8(from) + " to " + plat::utf8(to) + ": " + lastError();
  return {};
}

void removeFilesIn(const std::filesystem::path& root, const std::string& folder,
                   const std::function<bool(const std::string& name)>& doomed) {
  std::error_code ec;
  std::filesystem::path dir = root;
  if (!folder.empty()) {
    dir /= std::filesystem::u8path(folder);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(dir, ec))) return;
  }
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (doomed(plat::utf8(it->path().filename())) && std::filesystem::is_regular_file(it->symlink_status(ec)))
      files.push_back(it->path());
  for (const std::filesystem::path& f : files) DeleteFileW(f.c_str());
}

FolderLock lockFolder(const std::filesystem::path& dir, std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    problem = "cannot create " + plat::utf8(dir) + ": " + ec.message();
    return FolderLock::Failed;
  }
  const std::filesystem::path file = dir / L"lock";
  // Opened shared with no one, and kept open for the run: the system closes
  // it at any end, a crash included. Not inherited by programs the game
  // starts, never through a link.
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const bool held = GetLastError() == ERROR_SHARING_VIOLATION;
    problem = why(held ? "cannot lock" : "cannot open", file);
    if (held) return FolderLock::Held;
    // A folder at the name cannot be opened as a file at all.
    const std::filesystem::file_status st = std::filesystem::symlink_status(file, ec);
    const bool notAFile = std::filesystem::exists(st) && !std::filesystem::is_regular_file(st);
    return notAFile ? FolderLock::NotAFile : FolderLock::Failed;
  }
  if (!regular(h)) {
    CloseHandle(h);
    problem = "cannot open " + plat::utf8(file) + ": not a regular file";
    return FolderLock::NotAFile;
  }
  return FolderLock::Taken;  // the handle stays open for the run
}

int openToReplace(const std::filesystem::path& file, bool& created, std::string& problem) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::symlink_status(file, ec);
  if (std::filesystem::is_symlink(st)) {
    problem = "a symbolic link";
    return -1;
  }
  created = !std::filesystem::exists(st);
  if (!created && !std::filesystem::is_regular_file(st)) {
    problem = "not a regular file";
    return -1;
  }
  int fd = _wopen(file.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT | (created ? _O_CREAT | _O_EXCL : 0),
                  _S_IREAD | _S_IWRITE);
  if (fd < 0) problem = std::strerror(errno);
  return fd;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& file, size_t limit) {
  Handle f{CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE || !regular(f.h)) return std::nullopt;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(f.h, &size) || static_cast<unsigned long long>(size.QuadPart) > limit) return std::nullopt;
  std::string out;
  char buf[8192];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(f.h, buf, sizeof buf, &n, nullptr)) return std::nullopt;
    if (n == 0) break;
    out.append(buf, n);
    if (out.size() > limit) return std::nullopt;
  }
  return out;
}

}  // namespace desktop
