/*
 * Tests how the command window is drawn and placed. The box is sized from the enabled labels
 * alone; the tests check its frame and background, where the labels and the cursor column fall,
 * and that a menu with nothing enabled draws nothing. Menu copies a std::vector into the program's
 * cVector. CommandWindow gives each case the font fixture's display with font 1 and releases the
 * font when it goes out of scope.
 */
#include "app/scenes/menus/command_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/log/ec_log.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "support/display/font_fixture.h"

namespace {

cVector<cCmd> Menu(const std::vector<cCmd>& entries) {
  cVector<cCmd> cmds;
  for (const cCmd& cmd : entries) cmds.push_back(cmd);
  return cmds;
}

// Font 1 of the program over the font fixture's display.
class CommandWindow {
 public:
  // Font 1 is created only when the display came up. The tests assert world.ok() before they draw.
  explicit CommandWindow(const cDisplayMode& mode) : world(mode, 640, 480) {
    if (world.ok()) world.CreateFont(g_Fonts[1], 0);
  }
  // Font 1 is a global, so it is released with each window, and the next display mode starts
  // without it.
  ~CommandWindow() { g_Fonts[1].Release(); }

  cFontWorld world;
};

TEST(CommandWindowTest, EnabledLabelsAreFramedInRowsOfSixteenWhateverIsHidden) {
  // The longest enabled label has 5 characters: 96 wide; two rows: 32 high.
  const cVector<cCmd> menu =
      Menu({cCmd(1, "はじめから"), cCmd(0, "つづきから始める"), cCmd(1, "SE")});
  // The left edge is the centre minus half the width: 320 - 96 / 2 = 272, the x used below.
  EXPECT_EQ(CmdWindowLeft(320, menu), 320 - 48);
  // The width is 96 = 16 for the cursor column + 5 x 16; the hidden label of 8 characters does not
  // widen it. The height is 32 = 2 enabled rows x 16.
  const int32_t x = 272, y = 100, w = 96, h = 32;
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    CommandWindow window(mode);
    cFontWorld& world = window.world;
    ASSERT_TRUE(world.ok());
    DDSURFACEDATA& dst = world.dst;
    DrawCmdWindow(&dst, x, y, menu);

    // A pixel filled with the frame colour far from the box gives that colour as this mode stores
    // it, so the checks below hold in every pixel format.
    DDFillRect(&dst, 600, 470, 1, 1, kFontFrameColour);
    const uint32_t frame = PixelAt(dst, 600, 470);
    const uint32_t background = PixelAt(world.window, 0, 0);
    // The frame lies just outside the box, the background inside it.
    EXPECT_EQ(PixelAt(dst, x - 1, y + 8), frame);
    EXPECT_EQ(PixelAt(dst, x + w, y + 8), frame);
    EXPECT_EQ(PixelAt(dst, x + 40, y - 1), frame);
    EXPECT_EQ(PixelAt(dst, x + 40, y + h), frame);
    EXPECT_EQ(PixelAt(dst, x + w + 1, y + 8), world.ground);
    EXPECT_EQ(PixelAt(dst, x + 40, y + h + 1), world.ground);
    EXPECT_EQ(PixelAt(dst, x + 1, y + 1), background);
    EXPECT_EQ(PixelAt(dst, x + w - 1, y + h - 1), background);
    // Labels from x + 16, row j at y + 16 j; the left column is the cursor's.
    EXPECT_FALSE(world.TextIn(x, y, 16, h));
    EXPECT_TRUE(world.TextIn(x + 16, y, 16, 16));
    EXPECT_TRUE(world.TextIn(x + 16 + 64, y, 16, 16));
    EXPECT_TRUE(world.TextIn(x + 16 + 16, y + 16, 16, 16));
    // "SE" fills x + 16 to x + 48 on row 1, so the 48 pixels after it must stay clear.
    EXPECT_FALSE(world.TextIn(x + 16 + 32, y + 16, 48, 16));
  }
}

TEST(CommandWindowTest, NoEnabledLabelDrawsNothingAndCentresOnTheArgument) {
  struct Case {
    const char* name;
    std::vector<cCmd> entries;
  };
  const Case cases[] = {
      {"all hidden", {cCmd(0, "はじめから"), cCmd(0, "SE")}},
      {"only empty labels shown", {cCmd(1, ""), cCmd(0, "SE")}},
      {"no entries", {}},
  };
  CommandWindow window({0, 8, 0});
  cFontWorld& world = window.world;
  ASSERT_TRUE(world.ok());
  SetEcLog(0, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const cVector<cCmd> menu = Menu(c.entries);
    // With no enabled label the window has no width to centre, so the argument comes back
    // unchanged.
    EXPECT_EQ(CmdWindowLeft(320, menu), 320);
    world.ClearDestination();
    DrawCmdWindow(&world.dst, 100, 100, menu);
    // It starts at -1, so the check shows the count was written. A count of 0 means not one text
    // pixel was drawn.
    int32_t textPixels = -1;
    EXPECT_TRUE(world.OnlyTextOrGround(&textPixels));
    EXPECT_EQ(textPixels, 0);
  }
}

}  // namespace
