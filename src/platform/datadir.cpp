/*
 * Locates the game's data folder and checks it before the game starts. dataDir takes the
 * environment variable when set, otherwise the "assets" folder beside the executable when it is a
 * folder, otherwise the installed share folder. dataDirProblem repeats that choice and turns an
 * absent, wrong or incomplete folder into a message. readPictureList reads the tab-separated list
 * of picture sizes.
 */
#include "platform/datadir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace plat {

namespace {

// What a data folder must hold for the game to start; a name ending in "/"
// is a folder.
constexpr const char* kRequired[] = {"pictures/", "sounds/", "pictures.tsv"};

const char* overrideDir() {
  const char* dir = std::getenv("POMSTALKA_DATA");
  // An empty variable counts as unset, so an empty POMSTALKA_DATA falls through to the places
  // beside the executable.
  return dir && *dir ? dir : nullptr;
}

std::filesystem::path besideExe(const std::filesystem::path& exe) { return exe / "assets"; }
std::filesystem::path installed(const std::filesystem::path& exe) {
  return (exe / ".." / "share" / "pomstalka").lexically_normal();
}

}  // namespace

std::string utf8(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

std::filesystem::path dataDir() {
  if (const char* dir = overrideDir()) return dir;
  std::filesystem::path exe = executableDir();
  std::error_code ec;
  // The error_code overload makes a failed check yield false instead of throwing. The installed
  // place is returned without being checked, so dataDirProblem reports it when it is absent.
  if (std::filesystem::is_directory(besideExe(exe), ec)) return besideExe(exe);
  return installed(exe);
}

std::string dataDirProblem() {
  std::filesystem::path dir = dataDir();
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) {
    if (overrideDir()) return "the data folder " + utf8(dir) + " (POMSTALKA_DATA) does not exist";
    std::filesystem::path exe = executableDir();
    return "no data folder: neither " + utf8(installed(exe)) + " nor " + utf8(besideExe(exe)) +
           " exists (POMSTALKA_DATA=DIR names another)";
  }
  if (!std::filesystem::is_directory(dir, ec)) return "the data folder " + utf8(dir) + " is not a folder";
  std::string missing;
  for (std::string name : kRequired) {
    const bool folder = name.back() == '/';
    // The trailing slash is stripped before joining, so "pictures/" checks dir/pictures as a
    // folder.
    std::filesystem::path p = dir / (folder ? name.substr(0, name.size() - 1) : name);
    if (folder ? std::filesystem::is_directory(p, ec) : std::filesystem::is_regular_file(p, ec)) continue;
    // Names are joined by ", " and keep their slash, for example "pictures/, pictures.tsv".
    missing += (missing.empty() ? "" : ", ") + name;
  }
  if (missing.empty()) return {};
  return "the data folder " + utf8(dir) + " is incomplete, missing: " + missing;
}

std::vector<std::pair<std::string, std::pair<int, int>>> readPictureList(const std::filesystem::path& file) {
  std::vector<std::pair<std::string, std::pair<int, int>>> out;
  // A file that cannot be opened makes the first getline fail, so the result is empty.
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    int w = 0, h = 0;
    // The name runs up to the first tab, and two positive sizes must follow; any later field is
    // ignored. "a.png\t640\t480\tsky" gives {"a.png", {640, 480}}. Malformed lines are skipped
    // silently.
    if (std::getline(fields, name, '\t') && fields >> w >> h && w > 0 && h > 0) out.push_back({name, {w, h}});
  }
  return out;
}

}  // namespace plat
