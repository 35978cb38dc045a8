#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// The game's data folder (pictures/, sounds/, pictures.tsv and whatever the
// build puts beside them), found relative to the executable, never through a
// path fixed at build time:
//   1. POMSTALKA_DATA, when set, names it;
//   2. "assets" beside the executable: the build tree;
//   3. ../share/pomstalka from the executable's folder: installed (bin/).
// When none is there, the installed place.
std::filesystem::path dataDir();

// The folder of the running executable (the current one if it cannot be
// told): datadir_posix.cpp, datadir_windows.cpp.
std::filesystem::path executableDir();

// A path as UTF-8, as the game keeps every text and as SDL takes file names
// on every system (on Windows a path's string() is in the ANSI code page).
std::string utf8(const std::filesystem::path& p);

// Empty when dataDir() holds what the game needs at its start; otherwise a
// message naming the folder and what is missing.
std::string dataDirProblem();

// The list of pictures with their sizes (pictures.tsv: file, width, height,
// what it is), in its order; empty when it cannot be read.
std::vector<std::pair<std::string, std::pair<int, int>>> readPictureList(const std::filesystem::path& file);

}  // namespace plat
