/*
 * Animates colour in one of two ways, chosen by AnimatePalette. When lpDTCon is set, StepTints
 * moves one level per tint entry with PingPong and fills g_AnimTintTable from entry 1 up with a
 * colour and an add or subtract operation. Otherwise, in an 8-bit mode with the project's palette
 * animation on, CyclePalette turns eight four-entry groups of g_PaletteWork and writes them to the
 * palette. g_Animation keeps the levels and counters between calls, and ResetPaletteAnimation
 * zeroes both them and the table.
 */
#include "app/scenes/palette_animation.h"

#include <algorithm>

#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/palette.h"
#include "platform/dd/palette_effects.h"
#include "records/settings/system_data.h"

constinit std::array<cAnimTint, kTintGroupCount> g_AnimTintTable{};

namespace {

constexpr int32_t kTintLevels = kTintGroupCount - 1;
constexpr int32_t kLevelHigh = 255;
// 8-bit mode: entries 208..239 turn one place every sixth step.
constexpr int32_t kCycleFirst = 208;
constexpr int32_t kCycleGroups = 8;
constexpr int32_t kCycleGroupSize = 4;
constexpr int32_t kCycleEvery = 6;

struct cPaletteAnimation {
  std::array<int32_t, kTintLevels> level{};
  std::array<int32_t, kTintLevels> falling{};
  int32_t nCyclePhase = 0;  // entry 9's colour, 0..3
  int32_t nFrames = 0;      // 8-bit steps since the last turn
};

constinit cPaletteAnimation g_Animation{};

constexpr uint32_t Argb(int32_t r, int32_t g, int32_t b) {
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// Entry 1 brightens and entry 2 darkens by grey level l. Entries above 8 take the colour
// nCyclePhase picks: red, green, blue, then yellow. Alpha is always 0xFF.
cAnimTint TintOf(int32_t entry, int32_t l, int32_t cyclePhase) {
  switch (entry) {
    case 1: return {Argb(l, l, l), D3DTOP_ADD};
    case 2: return {Argb(l, l, l), D3DTOP_SUBTRACT};
    case 3: return {Argb(l, 0, 0), D3DTOP_ADD};
    case 4: return {Argb(0, l, 0), D3DTOP_ADD};
    case 5: return {Argb(0, 0, l), D3DTOP_ADD};
    case 6: return {Argb(l, l, 0), D3DTOP_ADD};
    case 7: return {Argb(l, 0, l >> 2), D3DTOP_ADD};
    case 8: return {Argb(l >> 2, 0, l), D3DTOP_ADD};
    default:
      switch (cyclePhase) {
        case 0: return {Argb(l, 0, 0), D3DTOP_ADD};
        case 1: return {Argb(0, l, 0), D3DTOP_ADD};
        case 2: return {Argb(0, 0, l), D3DTOP_ADD};
        default: return {Argb(l, l, 0), D3DTOP_ADD};
      }
  }
}

void StepTints(int32_t step) {
  for (int32_t i = 0; i < kTintLevels; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const int32_t entry = i + 1;
    const int32_t before = g_Animation.level[k];
    // The table gets the level from before this step, so the first call after a reset writes level
    // 0.
    g_AnimTintTable[static_cast<std::size_t>(entry)] = TintOf(entry, before, g_Animation.nCyclePhase);
    const int32_t fallen = PingPong(&g_Animation.level[k], &g_Animation.falling[k], step, 0, kLevelHigh);
    // Only the last entry's turn from falling to rising moves the cycling colour on.
    if (entry == kTintGroupCount - 1 && fallen != 0) g_Animation.nCyclePhase = (g_Animation.nCyclePhase + 1) % 4;
  }
}

void CyclePalette() {
  // Every sixth call turns the groups; the other calls only count.
  if (++g_Animation.nFrames < kCycleEvery) return;
  g_Animation.nFrames = 0;
  for (int32_t g = 0; g < kCycleGroups; ++g) {
    const int32_t first = kCycleFirst + g * kCycleGroupSize;
    DDPalRotate(g_PaletteWork.data(), first, first + kCycleGroupSize - 1, 1, 1, g_PaletteWork.data());
  }
  if (g_lpDDPalette != nullptr) {
    // The 32 entries from 208 reach the device palette only when one exists; g_PaletteWork turns
    // either way.
    g_lpDDPalette->SetEntries(kCycleFirst, kCycleGroups * kCycleGroupSize, g_PaletteWork.data() + kCycleFirst);
  }
}

}  // namespace

// Rising adds step and, on reaching high, takes it back and turns to falling, so the level never
// reaches high. Falling stops above low in the same way and returns 1 on that turn. Step 64 from 0
// gives 64, 128, 192, 192 (turned), 128, 64, then 64 (turned, returns 1).
int32_t PingPong(int32_t* level, int32_t* falling, int32_t step, int32_t low, int32_t high) {
  // A step outside a colour byte's range would run the level away.
  step = std::clamp(step, 0, 255);
  if (*falling == 0) {
    *level += step;
    if (*level >= high) {
      *level -= step;
      *falling = 1;
    }
    return 0;
  }
  *level -= step;
  if (*level > low) return 0;
  *level += step;
  *falling = 0;
  return 1;
}

bool PaletteCycles() { return lpDDCon != nullptr && g_nBpp.load() == 8 && g_SystemData.m_bPaletteAnimation != 0; }

void AnimatePalette() {
  if (lpDTCon != nullptr) {
    StepTints(g_SystemData.m_nColourCycleStep);
  } else if (PaletteCycles()) {
    CyclePalette();
  }
}

void ResetPaletteAnimation() {
  g_Animation = cPaletteAnimation{};
  g_AnimTintTable = {};
}
