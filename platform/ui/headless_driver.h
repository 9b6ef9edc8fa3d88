#pragma once
// SDL's video drivers that show nothing to anybody (the tests' dummy driver,
// the offscreen one): a window there is never seen, and a box never answered.
//
// Unless SDL_VIDEODRIVER names a driver, SDL tries the desktop's drivers in
// turn and, where none opens (DISPLAY and WAYLAND_DISPLAY unset, as on a text
// console or over ssh, or naming a display that is gone), falls back on its
// offscreen driver, or fails where it has none. A program that took that
// window would run on unseen until killed. A driver the user names is what
// was asked for, a headless one included.

#include <strings.h>

inline bool IsHeadlessVideoDriver(const char* driver) {
  return driver != nullptr && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0);
}

// After SDL video was started, whether or not it started: true when nobody
// named a driver (namedDriver null or empty) and SDL found none that shows
// anything (currentDriver null, video not running, or a headless one).
inline bool FoundNoDisplay(const char* namedDriver, const char* currentDriver) {
  const bool named = namedDriver != nullptr && *namedDriver != '\0';
  return !named && (currentDriver == nullptr || IsHeadlessVideoDriver(currentDriver));
}
