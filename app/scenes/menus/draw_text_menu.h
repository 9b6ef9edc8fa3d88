#pragma once
// A small menu of texts of the project's text list (cSystemData::m_TextList)
// in a framed window of font 1, one 16-dot row a text: the world map's stage
// prompt, stage play's continue prompt. With the cursor flag every row starts
// with a blank column where the caller draws its cursor.
//
//   const int32_t x = g_SystemData.TextMenuLeft(304, 10, 2, 1);   // centred on 304
//   DrawTextMenu(x, 260, 10, 2, 1);                                // texts 10 and 11
//   // cursor: g_MenuCursor.Move(wDir, x, 260, 0, 16, 1, 2)

#include <cstdint>

#include "platform/dd/surface_data.h"

class cSystemData;

// Texts first .. first + count - 1 of settings at (x, y) on lpDstSD: (longest
// character count + the cursor column) x 16 wide, count x 16 high. Nothing
// when count is 0 or below.
void DrawTextMenu(DDSURFACEDATA* lpDstSD, const cSystemData& settings, int32_t x, int32_t y, int32_t first,
                  int32_t count, int32_t cursor);
// The same with g_SystemData's texts on the back buffer.
void DrawTextMenu(int32_t x, int32_t y, int32_t first, int32_t count, int32_t cursor);
