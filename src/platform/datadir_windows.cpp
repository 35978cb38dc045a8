// The executable's folder on Windows (see datadir.h), asked of the system
// as a wide string, so that any folder name works.
#include <windows.h>

#include "platform/datadir.h"

namespace plat {

std::filesystem::path executableDir() {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) break;
    if (n < exe.size()) {
      exe.resize(n);
      return std::filesystem::path(exe).parent_path();
    }
    if (exe.size() > 32768) break;
    exe.resize(exe.size() * 2);
  }
  std::error_code ec;
  return std::filesystem::current_path(ec);
}

}  // namespace plat
