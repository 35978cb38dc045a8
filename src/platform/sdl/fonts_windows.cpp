// The game's font on Windows: Liberation Sans, shipped in the data folder's
// fonts/ (see fonts.h), so that the texts look as they do on Linux.
#include <system_error>

#include "platform/datadir.h"
#include "platform/sdl/fonts.h"

namespace plat::sdl {

std::string findFont(const std::filesystem::path& dataDir, bool bold) {
  const std::filesystem::path file =
      dataDir / "fonts" / (bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf");
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? plat::utf8(file) : std::string();
}

}  // namespace plat::sdl
