#pragma once
// A presented frame (0x00RRGGBB pixels, top row first, as the hand-off keeps
// them) written as a 24-bit BMP: the picture the tools leave for a person to
// look at.

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be written or the pixels do not fill the size.
bool WriteFrameBmp(const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
