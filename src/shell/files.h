// Where the game keeps what outlives a run (settings, saved games), and how it
// writes them: whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace shell {

// $XDG_CONFIG_HOME/pomstalka (default ~/.config/pomstalka): the settings.
std::filesystem::path configDir();
// $XDG_DATA_HOME/pomstalka (default ~/.local/share/pomstalka): saved games.
std::filesystem::path dataHome();

// Replaces `file` with `content` atomically: a temporary file in the same
// folder, written, flushed and synced, then renamed over the old one (and the
// folder synced), so that a crash or a power cut at any moment leaves either
// the old or the new content. Creates the folder if needed. Returns an empty
// string, or what went wrong.
std::string writeAtomically(const std::filesystem::path& file, const std::string& content);

// The content of a regular file of at most `limit` bytes; none when it is
// missing, not a regular file, unreadable or larger.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, size_t limit);

}  // namespace shell
