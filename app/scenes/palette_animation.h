#pragma once
// The palette animation the scenes step once per drawn frame: in Direct3D mode
// the tints of the invincible charas' groups pulse; in 8-bit DirectDraw mode
// (with the project's switch on) entries 208..239 cycle in groups of four.

#include <array>
#include <cstdint>

#include "stage/objects/chara_draw_list.h"

// A tint group's colour and how it meets the texture.
struct cAnimTint {
  uint32_t dwColor = 0;  // D3DCOLOR, 0xAARRGGBB
  int32_t nColorOp = 0;  // D3DTOP_ADD or D3DTOP_SUBTRACT
};

// Group 0 is no tint and never written; 1..9 follow the animation (Direct3D).
extern std::array<cAnimTint, kTintGroupCount> g_AnimTintTable;

// One step of a level bouncing between low and high: rising, it turns back
// (falling) before reaching high; falling, it turns before reaching low, and
// then reports 1 (a completed fall), else 0. The step is held to 0..255.
int32_t PingPong(int32_t* level, int32_t* falling, int32_t step, int32_t low, int32_t high);

// True where the palette itself cycles: an 8-bit DirectDraw display whose
// project switches the animation on. The stage's hero rectangles and distance
// ranges then keep their first shade.
bool PaletteCycles();

// One step, with the project's step (m_nColourCycleStep) and switch
// (m_bPaletteAnimation).
void AnimatePalette();

// Back to the state before the first step (tests).
void ResetPaletteAnimation();
