#pragma once
// The user's colour scheme of 8-bit DirectDraw mode (cOptionData::m_nPalette,
// 0..23): a blend table made for that scheme and the program palette
// recoloured to match. Other modes have nothing to change.
//
//   if (!ApplyPaletteOption(g_OptionData.m_nPalette)) return false;   // start-up: box shown

#include <cstdint>

#include "records/options/option_data.h"

struct PALETTEENTRY;

// Recolours entries 16..207 (twelve groups of sixteen) of a 256-entry palette
// as DDRecolourScheme (platform/dd/palette_scheme.h) does: options 0..11 rotate
// them by option x 16 places toward the end, options 12..23 repeat group
// option - 11 in every group. Other options change nothing. The blend table of
// each option is computed from the palette this gives.
void RecolourPalette(PALETTEENTRY* lpPalette, int32_t option);

// 8-bit DirectDraw: loads bmp\hbt\hbtNN.dat into g_BlendTable, reloads the
// program palette from its picture, recolours it, copies it to g_PaletteWork
// and sets display entries 0..254 (255 stays the system's). 0 when the table
// ("%s の読み込みに失敗！" box) or the palette (EC log) could not be read;
// 1 otherwise, at once in every other mode.
int32_t ApplyPaletteOption(int32_t option);
