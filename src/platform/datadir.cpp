#include "platform/datadir.h"

#include <cstdlib>
#include <system_error>

namespace plat {

std::filesystem::path dataDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path dir = ec ? std::filesystem::current_path() : exe.parent_path();
  for (auto candidate : {dir / "assets", dir / ".." / "share" / "pomstalka" / "assets"})
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  return dir / "assets";
}

}  // namespace plat
