#pragma once
// SDL's video drivers that show nothing to anybody (the tests' dummy driver,
// the offscreen one): a window there is never seen, and a box never answered.

#include <strings.h>

inline bool IsHeadlessVideoDriver(const char* driver) {
  return driver != nullptr && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0);
}
