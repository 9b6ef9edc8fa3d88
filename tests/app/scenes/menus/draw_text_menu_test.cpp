// Text menus of the project's texts: the window sized to the longest text and
// the cursor column, the rows, and nothing for no rows.

#include "app/scenes/menus/draw_text_menu.h"

#include <gtest/gtest.h>

#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "records/settings/system_data.h"
#include "support/display/font_fixture.h"

namespace {

// Font 1 over the font fixture's display, and settings whose texts 10 and 11 are the menu's two
// rows. The font is released with the object.
class TextMenu {
 public:
  TextMenu() : world({0, 8, 0}, 640, 480) {
    if (world.ok()) world.CreateFont(g_Fonts[1], 0);
    settings.m_TextList.CheckedVectorAt(10) = "ステージに挑む";  // 7 characters
    settings.m_TextList.CheckedVectorAt(11) = "やめる";
  }
  ~TextMenu() { g_Fonts[1].Release(); }

  cFontWorld world;
  cSystemData settings;
};

TEST(DrawTextMenuTest, TheWindowFitsTheLongestTextAndTheCursorColumn) {
  struct Case {
    int32_t cursor;
    int32_t width;
    int32_t textX;
  };
  const int32_t x = 200, y = 260;
  // With the cursor column the window is 16 + 7 x 16 = 128 wide and text starts at x + 16. Without
  // it the window is 7 x 16 = 112 and text starts at x.
  for (const Case& c : {Case{1, 128, x + 16}, Case{0, 112, x}}) {
    SCOPED_TRACE(c.cursor);
    TextMenu menu;
    cFontWorld& world = menu.world;
    ASSERT_TRUE(world.ok());
    DDSURFACEDATA& dst = world.dst;
    // Two rows, taken from text index 10.
    DrawTextMenu(&dst, menu.settings, x, y, 10, 2, c.cursor);

    DDFillRect(&dst, 600, 470, 1, 1, kFontFrameColour);
    const uint32_t frame = PixelAt(dst, 600, 470);
    EXPECT_EQ(PixelAt(dst, x - 1, y + 8), frame);
    EXPECT_EQ(PixelAt(dst, x + c.width, y + 8), frame);
    // Two rows of 16 put the bottom frame line at y + 32.
    EXPECT_EQ(PixelAt(dst, x + 8, y + 32), frame);
    EXPECT_EQ(PixelAt(dst, x + c.width + 1, y + 8), world.ground);
    EXPECT_EQ(PixelAt(dst, x + 8, y + 33), world.ground);
    if (c.cursor) {
      EXPECT_FALSE(world.TextIn(x, y, 16, 32));
    }
    // Row 0 runs seven cells from the text's x, row 1 three.
    EXPECT_TRUE(world.TextIn(c.textX, y, 16, 16));
    EXPECT_TRUE(world.TextIn(c.textX + 96, y, 16, 16));
    EXPECT_TRUE(world.TextIn(c.textX + 32, y + 16, 16, 16));
    // やめる ends at textX + 48, so the next 64 pixels must be clear.
    EXPECT_FALSE(world.TextIn(c.textX + 48, y + 16, 64, 16));
  }
}

TEST(DrawTextMenuTest, NoRowsDrawNothing) {
  TextMenu menu;
  cFontWorld& world = menu.world;
  ASSERT_TRUE(world.ok());
  // Zero and negative counts alike draw nothing.
  for (int32_t count : {0, -1}) {
    SCOPED_TRACE(count);
    DrawTextMenu(&world.dst, menu.settings, 100, 100, 10, count, 1);
    int32_t textPixels = -1;
    EXPECT_TRUE(world.OnlyTextOrGround(&textPixels));
    EXPECT_EQ(textPixels, 0);
  }
}

}  // namespace
