#pragma once
// The start where no display can be opened and no video driver is named (a
// text console, an ssh session): nothing can be shown, so no box is tried.
// One line says so, names the display variables as they stand and what to
// do, on standard error and in the report log.
//
//   if (!g_MainWindow.Create(settings) && g_MainWindow.NoDisplay()) return SayNoDisplay();

#include <string>

// The line, from the values of DISPLAY and WAYLAND_DISPLAY (null or empty:
// not set).
std::string NoDisplayText(const char* display, const char* waylandDisplay);

// Says NoDisplayText of this process's environment; returns 1, a failed start.
int SayNoDisplay();
