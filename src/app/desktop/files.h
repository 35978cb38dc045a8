// Where the game keeps what outlives a run (settings, saved games), and how it
// writes them: whole or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace desktop {

// $XDG_CONFIG_HOME/pomstalka (default ~/.config/pomstalka): the settings.
// On Windows %APPDATA%\Pomstalka, as for the saved games.
std::filesystem::path configDir();
// $XDG_DATA_HOME/pomstalka (default ~/.local/share/pomstalka): saved games.
// On Windows %APPDATA%\Pomstalka.
std::filesystem::path dataHome();

// Replaces `file` with `content` atomically: a temporary file in the same
// folder, written, flushed and synced, then renamed over the old one (and the
// folder synced), so that a crash or a power cut at any moment leaves either
// the old or the new content. Creates the folder if needed. Returns an empty
// string, or what went wrong.
// The temporary file is temporaryName(NAME, six characters of mkstemp's),
// ".NAME.XXXXXX.tmp": the ending sets it apart from a file of the player's
// such as ".autosave.backup", whose last six letters mkstemp could make too.
std::string writeAtomically(const std::filesystem::path& file, const std::string& content);
std::string temporaryName(const std::string& name, const std::string& random);

// The lock that keeps the saved games to one copy of the game at a time: an
// flock on DIR/lock (the folder made if need be), held as long as the
// program runs; the kernel lets go of it at any end, a crash or a kill
// included. Held: another copy has it. NotAFile: something else than a
// regular file has the lock's name (a symbolic link, never followed, a
// folder, a device): no copy could lock it, so every copy would play, and
// the game does not. Failed: it cannot be taken (a folder that cannot be
// written, a file system without locks). `problem` says why.
enum class FolderLock { Taken, Held, NotAFile, Failed };
FolderLock lockFolder(const std::filesystem::path& dir, std::string& problem);
// What a second copy says in its box when the lock is held (in Czech, for
// plat::tr).
extern const char* const kAlreadyRunning;
// What the game says in its box when the lock's name is not a file, with
// the lock's path for %s (in Czech, for plat::trf).
extern const char* const kCannotLock;

// Gives `from` the name `to` (replacing a file there), the new name on the
// disk when this returns. Returns an empty string, or what went wrong.
std::string renameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the regular files in ROOT/FOLDER (ROOT itself for an empty folder)
// whose names `doomed` picks: never a link, nor what one points to; ROOT is
// followed where it is a link (the player may keep it elsewhere), FOLDER only
// where it is a folder of its own.
void removeFilesIn(const std::filesystem::path& root, const std::string& folder,
                   const std::function<bool(const std::string& name)>& doomed);

// Opens `file` for writing (in binary) for a program that takes file names
// from others: never through a symbolic link at that name, only a regular
// file or a new one (`created` then says which). The descriptor, or -1 with
// `problem` saying why ("a symbolic link", "not a regular file", ...).
int openToReplace(const std::filesystem::path& file, bool& created, std::string& problem);

// The content of a regular file of at most `limit` bytes; none when it is
// missing, not a regular file, unreadable or larger.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, size_t limit);

}  // namespace desktop
