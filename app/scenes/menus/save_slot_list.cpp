/*
 * Draws a window of save-slot rows in font 1; each row holds a slot number and the saved time that
 * DrawSaveSlotTime takes from cSaveSlotInfo::TimeText.
 */
#include "app/scenes/menus/save_slot_list.h"

#include <string>

#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"

namespace {

constexpr int32_t kSlotListWidth = 320;
constexpr int32_t kSlotRow = 16;
constexpr uint32_t kSlotSeparatorColour = 240;

}  // namespace

void DrawSaveSlots(DDSURFACEDATA* lpDstSD, int32_t x, int32_t y, const cVector<cSaveSlotInfo>& slots,
                   int32_t first, int32_t count) {
  Font& font = g_Fonts[1];
  font.DrawWindow(lpDstSD, x, y, kSlotListWidth, kSlotRow * count);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t rowY = y + kSlotRow * i;
    // The separator sits on each row's last pixel line. The loop ends at the first slot outside
    // slots, so rows after that one get no separator.
    if (i != count - 1) DDFillRect(lpDstSD, x, rowY + kSlotRow - 1, kSlotListWidth, 1, kSlotSeparatorColour);
    const int32_t slot = first + i;
    if (slot < 0 || slot >= slots.VectorSize()) break;
    font.DrawTextF(lpDstSD, x + 16, rowY, "%d", slot + 1);
    DrawSaveSlotTime(lpDstSD, x + 64, rowY, slots.CheckedVectorAt(slot));
  }
}

void DrawSaveSlotTime(DDSURFACEDATA* lpDstSD, int32_t x, int32_t y, const cSaveSlotInfo& slot) {
  const std::string text = slot.TimeText();
  if (!text.empty()) g_Fonts[1].DrawText(lpDstSD, x, y, text.c_str());
}
