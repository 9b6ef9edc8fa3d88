#pragma once
// For a program a test starts that runs on the display libraries (Xlib, Mesa,
// D-Bus): their own allocations are not the program's, so the leak check of
// the AddressSanitizer build is left out there. Elsewhere the entry changes
// nothing.

#include <cstdlib>
#include <string>

// "ASAN_OPTIONS=..." for the program's environment: the test's own options
// with the leak check off.
inline std::string AsanOptionsWithoutLeakCheck() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return "ASAN_OPTIONS=" + std::string(asan != nullptr && *asan != 0 ? std::string(asan) + ":" : "") +
         "detect_leaks=0";
}
