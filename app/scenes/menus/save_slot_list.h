#pragma once
// The save-slot list of the title (new story, continue) and of the world-map
// menu's save: a framed window of font 1, one 16-dot row a slot, each row the
// slot's number and the time it was saved.
//
//   DrawSaveSlots(&g_SDBackBuffer, 160, 160, g_SaveSlots, first, 10);
//   // the cursor (moved with MoveInList on origin y 160, step 16) at x 160

#include <cstdint>

#include "core/containers/checked_vector.h"
#include "platform/dd/surface_data.h"
#include "records/save/save_slot.h"

// The rows of slots first .. first + count - 1 at (x, y): a window 320 wide and
// 16 x count high, a separator line of palette colour 240 under every row but
// the last, the slot's number (from 1) at x + 16 and its time at x + 64. Rows
// past the last slot stay empty.
void DrawSaveSlots(DDSURFACEDATA* lpDstSD, int32_t x, int32_t y, const cVector<cSaveSlotInfo>& slots,
                   int32_t first, int32_t count);
// A slot's time (cSaveSlotInfo::TimeText) at (x, y) in font 1: nothing for an
// empty slot, dashes for an unreadable one.
void DrawSaveSlotTime(DDSURFACEDATA* lpDstSD, int32_t x, int32_t y, const cSaveSlotInfo& slot);
