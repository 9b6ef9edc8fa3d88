#pragma once
// The colour schemes of 8-bit mode (the palette option, 0..23) as pure palette
// work, shared by the program, which recolours its palette, and the sample
// generator, which computes each scheme's blend table from the same colours.
//
//   DDRecolourScheme(palette.data(), 5);   // entries 16..207 rotated by 80 places

#include <cstdint>

struct PALETTEENTRY;

// Recolours entries 16..207 (twelve groups of sixteen) of a 256-entry palette:
// options 0..11 rotate them by option x 16 places toward the end, options
// 12..23 repeat group option - 11 in every group. Other options change nothing.
void DDRecolourScheme(PALETTEENTRY* lpPalette, int32_t option);
