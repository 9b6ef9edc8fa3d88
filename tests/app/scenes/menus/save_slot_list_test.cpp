// The save-slot list: the window, a separator under every row but the last,
// each slot's number and time, and rows past the last slot left empty.

#include "app/scenes/menus/save_slot_list.h"

#include <gtest/gtest.h>

#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "support/display/font_fixture.h"

namespace {

class SlotList {
 public:
  explicit SlotList(const cDisplayMode& mode) : world(mode, 640, 480) {
    if (world.ok()) world.CreateFont(g_Fonts[1], 0);
  }
  ~SlotList() { g_Fonts[1].Release(); }

  cFontWorld world;
};

cVector<cSaveSlotInfo> Slots() {
  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  cSaveSlotInfo& used = slots.CheckedVectorAt(96);
  used.m_bUsed = 1;
  used.m_stTime = {2024, 5, 3, 7, 8, 9, 0, 0};
  slots.CheckedVectorAt(97).m_bUnreadable = 1;
  return slots;
}

TEST(SaveSlotListTest, RowsShowNumberAndTimeUpToTheLastSlot) {
  const cVector<cSaveSlotInfo> slots = Slots();
  const int32_t x = 160, y = 160;
  for (const cDisplayMode& mode : {cDisplayMode{0, 8, 0}, cDisplayMode{1, 32, 1}}) {
    SCOPED_TRACE(mode.Name());
    SlotList list(mode);
    cFontWorld& world = list.world;
    ASSERT_TRUE(world.ok());
    DDSURFACEDATA& dst = world.dst;
    // Slots 97 (used), 98 (unreadable), 99 (empty) and a row past the last.
    DrawSaveSlots(&dst, x, y, slots, 96, 4);

    DDFillRect(&dst, 600, 470, 1, 1, kFontFrameColour);
    const uint32_t frame = PixelAt(dst, 600, 470);
    const uint32_t background = PixelAt(world.window, 0, 0);
    // The window is 320 x 64 with its frame just outside.
    EXPECT_EQ(PixelAt(dst, x + 320, y + 8), frame);
    EXPECT_EQ(PixelAt(dst, x + 100, y + 64), frame);
    EXPECT_EQ(PixelAt(dst, x + 321, y + 8), world.ground);
    // Separators under rows 0 to 2, none under the last row.
    for (int32_t row = 0; row < 4; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(PixelAt(dst, x + 319, y + 16 * row + 15), row < 3 ? frame : background);
      EXPECT_EQ(PixelAt(dst, x + 319, y + 16 * row + 14), background);
    }
    // The cursor's column stays clear; numbers from x + 16, times from x + 64.
    EXPECT_FALSE(world.TextIn(x, y, 16, 64));
    EXPECT_TRUE(world.TextIn(x + 16, y, 32, 15));
    EXPECT_TRUE(world.TextIn(x + 64, y, 256, 15)) << "a used slot's time";
    EXPECT_TRUE(world.TextIn(x + 16, y + 16, 32, 15));
    EXPECT_TRUE(world.TextIn(x + 64, y + 16, 256, 15)) << "an unreadable slot's dashes";
    EXPECT_TRUE(world.TextIn(x + 16, y + 32, 32, 15));
    EXPECT_FALSE(world.TextIn(x + 64, y + 32, 256, 15)) << "an empty slot shows no time";
    EXPECT_FALSE(world.TextIn(x, y + 48, 320, 16)) << "no slot 100";
  }
}

TEST(SaveSlotListTest, TimeOfAnEmptySlotDrawsNothing) {
  SlotList list({0, 8, 0});
  cFontWorld& world = list.world;
  ASSERT_TRUE(world.ok());
  cSaveSlotInfo slot;
  DrawSaveSlotTime(&world.dst, 10, 10, slot);
  int32_t textPixels = -1;
  EXPECT_TRUE(world.OnlyTextOrGround(&textPixels));
  EXPECT_EQ(textPixels, 0);
  slot.m_bUsed = 1;
  DrawSaveSlotTime(&world.dst, 10, 10, slot);
  EXPECT_TRUE(world.OnlyTextOrGround(&textPixels));
  EXPECT_GT(textPixels, 0);
}

}  // namespace
