// What the desktop program does differently on each system, apart from its
// files (files.h): the display, SDL's own error box, the trace file.
// system_posix.cpp is Linux's (X11 or Wayland), system_windows.cpp Windows'.
#pragma once

#include <cstdio>
#include <string>

namespace desktop {

// Whether a display to show windows on is named (DISPLAY, WAYLAND_DISPLAY);
// Windows always has one.
bool displayGiven();
// What the terminal is told when no display answers.
std::string noDisplay();

// SDL's own message box, for when no font draws the game's.
void systemErrorBox(const std::string& text);

// The trace file for measurements (POMSTALKA_TRACE): appended to, and only
// a regular file or a new one; none, with a word why on the terminal, when
// it is something else or cannot be written.
std::FILE* openTrace(const char* path);

}  // namespace desktop
