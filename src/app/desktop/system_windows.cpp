// The desktop program on Windows (see system.h).
#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "app/desktop/system.h"

namespace desktop {

// Always true: the window system is taken to be present.
bool displayGiven() { return true; }

std::string noDisplay() { return "the windows cannot be shown"; }

void systemErrorBox(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pomstalka", text.c_str(), nullptr);
}

std::FILE* openTrace(const char* path) {
  std::error_code ec;
  const std::filesystem::path file(path);
  std::FILE* f = nullptr;
  // A missing path is created by the append, while an existing one must be a regular file. Errors
  // go to ec instead of throwing, and an exists() that fails counts as missing.
  if (!std::filesystem::exists(file, ec) || std::filesystem::is_regular_file(file, ec))
    f = _wfopen(file.c_str(), L"a");
  // Null means no trace, with the reason on stderr.
  if (!f) std::fprintf(stderr, "Pomstalka: no trace: %s is not a regular file that can be written\n", path);
  return f;
}

}  // namespace desktop
