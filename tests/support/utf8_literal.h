#pragma once
// u8"..." literals as std::string bytes: narrow literals are CP932 in this
// build, so UTF-8 text (SDL's typed text, host file names) is written as u8.

#include <string>

inline std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
