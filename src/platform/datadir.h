#pragma once

#include <filesystem>

namespace plat {

// The game's data folder (pictures and sounds): "assets" beside the
// executable, so the game finds its files wherever it is started from.
std::filesystem::path dataDir();

}  // namespace plat
