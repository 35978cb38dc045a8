// Where the game's font comes from: the one file of Liberation Sans (or the
// closest font that has the Czech letters) in the weight asked for, as a
// UTF-8 path; empty when there is none. On Linux fontconfig finds it among
// the system's fonts (fonts_fontconfig.cpp); on Windows it is shipped with
// the game in the data folder's fonts/ (fonts_windows.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace plat::sdl {

std::string findFont(const std::filesystem::path& dataDir, bool bold);

}  // namespace plat::sdl
