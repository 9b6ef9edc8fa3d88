/*
 * Builds and reports the message for a start with no display. The variables that were set are
 * named as tried, and unset or empty ones are left out. The line goes to standard error and to the
 * report log.
 */
#include "app/entry/no_display.h"

#include <cstdio>
#include <cstdlib>

#include "core/log/report_log.h"

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// "NAME=value" for a set variable, else empty.
std::string Named(const char* name, const char* value) {
  return IsSet(value) ? std::string(name) + "=" + value : std::string();
}

std::string WhatWasTried(const char* display, const char* waylandDisplay) {
  const std::string x11 = Named("DISPLAY", display), wayland = Named("WAYLAND_DISPLAY", waylandDisplay);
  if (x11.empty() && wayland.empty()) return "DISPLAY and WAYLAND_DISPLAY are not set";
  // With one variable set, it alone is named, e.g. "DISPLAY=:0 could not be opened"; with both
  // set, they are joined by "and".
  const std::string both = x11.empty() || wayland.empty() ? x11 + wayland : x11 + " and " + wayland;
  return both + " could not be opened";
}

}  // namespace

std::string NoDisplayText(const char* display, const char* waylandDisplay) {
  return "no display found (" + WhatWasTried(display, waylandDisplay) +
         "): start the game in a desktop session, or name a video driver in SDL_VIDEODRIVER";
}

int SayNoDisplay() {
  const std::string text = NoDisplayText(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  std::fprintf(stderr, "game: %s\n", text.c_str());
  ReportLog("Start-up: %s", text.c_str());
  return 1;
}
