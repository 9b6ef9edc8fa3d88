#pragma once
// The screen page of the test card: a frame of palette blocks, each 40 x 40
// block its own colour (so a pixel's colour tells where it was painted),
// under the play screen's screen effect of kind K (1 to 13, with the
// editor's defaults; 0 none) after N frames. Kind kScreenPageTint is the
// screen colour instead: a tint set over the first second (frames 0 to 59),
// restored over the next (60 to 120), blinked from frame 130.

#include <cstdint>

inline constexpr int32_t kScreenPageTint = 14;

// Paints the block frame into the back buffer.
void DrawBlockFrame();
void DrawScreenPage(int32_t nKind, int32_t nFrame);
