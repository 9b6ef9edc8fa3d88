// The screen page of build/ddcard: every screen-effect kind and the tint in
// every mode the program runs in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tests/tools/ddcard_fixture.h"
#include "tools/ddcard/screen_page.h"

namespace {

class ScreenPageTest : public DdcardProjectTest {
 protected:
  static cTestCardResult Page(int32_t direct3D, int32_t bpp, int32_t fullScreen, int32_t kind, int32_t frame) {
    cTestCardOptions options{direct3D, bpp, fullScreen, "screen"};
    options.nKind = kind;
    options.nFrame = frame;
    cTestCardResult result = Run(options);
    EXPECT_EQ(result.pixels.size(), 640u * 480u);
    return result;
  }
  // Pixels not of the page's most common colour (its ground).
  static int32_t NotGround(const cTestCardResult& page) {
    std::map<uint32_t, int32_t> counts;
    for (uint32_t pixel : page.pixels) ++counts[pixel];
    int32_t ground = 0;
    for (const auto& [pixel, count] : counts) ground = std::max(ground, count);
    return static_cast<int32_t>(page.pixels.size()) - ground;
  }
  // Pixels of two pages with a channel more than tolerance apart.
  static int32_t Differing(const cTestCardResult& a, const cTestCardResult& b, int32_t tolerance = 0) {
    int32_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
      for (int32_t shift : {0, 8, 16}) {
        const int32_t d = static_cast<int32_t>((a.pixels[i] >> shift) & 0xFF) -
                          static_cast<int32_t>((b.pixels[i] >> shift) & 0xFF);
        if (d > tolerance || -d > tolerance) {
          ++n;
          break;
        }
      }
    }
    return n;
  }
};

const struct {
  const char* what;
  int32_t direct3D, bpp, fullScreen;
} kModes[] = {
    {"Direct3D 32 window", 1, 32, 0}, {"Direct3D 16 full screen", 1, 16, 1}, {"DirectDraw 32 window", 0, 32, 0},
    {"DirectDraw 16 full screen", 0, 16, 1}, {"DirectDraw 8 full screen", 0, 8, 1},
};

TEST_F(ScreenPageTest, EveryKindDistortsTheFrameInEveryMode) {
  for (const auto& mode : kModes) {
    const cTestCardResult plain = Page(mode.direct3D, mode.bpp, mode.fullScreen, 0, 47);
    for (int32_t kind = 1; kind <= 13; ++kind) {
      SCOPED_TRACE(::testing::Message() << mode.what << ", kind " << kind);
      // Frame 47 of the defaults: no whole turn, no circle over the whole
      // screen, no mosaic block that divides the frame's blocks.
      // The shakes pass their rest every few frames: frame 3 is 3 dots out.
      const int32_t frame = kind == 2 || kind == 3 ? 3 : 47;
      const cTestCardResult page = Page(mode.direct3D, mode.bpp, mode.fullScreen, kind, frame);
      // The blink covers the stage with the background layers, which the
      // card does not have.
      if (kind == 8) {
        EXPECT_EQ(Differing(page, plain), 0);
        continue;
      }
      EXPECT_GT(Differing(page, plain), 1000);
    }
  }
}

TEST_F(ScreenPageTest, TheTintShowsWhereTheModeCanTint) {
  for (const auto& mode : kModes) {
    SCOPED_TRACE(mode.what);
    const cTestCardResult plain = Page(mode.direct3D, mode.bpp, mode.fullScreen, 0, 0);
    const cTestCardResult tinted = Page(mode.direct3D, mode.bpp, mode.fullScreen, kScreenPageTint, 59);
    const cTestCardResult restored = Page(mode.direct3D, mode.bpp, mode.fullScreen, kScreenPageTint, 120);
    const bool canTint = mode.direct3D != 0 || mode.bpp == 8;
    if (canTint) {
      EXPECT_GT(Differing(tinted, plain), 100000);
    } else {
      EXPECT_EQ(Differing(tinted, plain), 0);
    }
    // The palette's last blend keeps a 256th of the colour; a 16-bit
    // screen rounds the untinted blend by a step.
    const int32_t tolerance = mode.bpp == 8 ? 1 : mode.bpp == 16 ? 8 : 0;
    EXPECT_EQ(Differing(restored, plain, tolerance), 0) << "restored over a second";
  }
}

}  // namespace

namespace {

class MessagesPageTest : public ScreenPageTest {
 protected:
  static cTestCardResult Messages(int32_t direct3D, int32_t bpp, int32_t fullScreen, int32_t frame) {
    cTestCardOptions options{direct3D, bpp, fullScreen, "messages"};
    options.nFrame = frame;
    cTestCardResult result = Run(options);
    EXPECT_EQ(result.pixels.size(), 640u * 480u);
    return result;
  }
};

TEST_F(MessagesPageTest, MessagesShowAndMoveWithTheFrames) {
  for (const auto& mode : kModes) {
    SCOPED_TRACE(mode.what);
    const cTestCardResult first = Messages(mode.direct3D, mode.bpp, mode.fullScreen, 0);
    const cTestCardResult later = Messages(mode.direct3D, mode.bpp, mode.fullScreen, 20);
    const cTestCardResult gone = Messages(mode.direct3D, mode.bpp, mode.fullScreen, 40);
    // The messages cover more than a thousand pixels of the ground (the
    // page's most common colour).
    const int32_t drawn = NotGround(first);
    EXPECT_GT(drawn, 1000);
    // The key-wait window opened and the icons rose, then ended.
    EXPECT_GT(Differing(later, first), 100);
    EXPECT_GT(Differing(gone, later), 0);
  }
}

}  // namespace

namespace {

class AnimationsPageTest : public ScreenPageTest {};

TEST_F(AnimationsPageTest, EffectsAndPicturesShowAndTheEffectsMove) {
  for (const auto& mode : kModes) {
    SCOPED_TRACE(mode.what);
    cTestCardOptions options{mode.direct3D, mode.bpp, mode.fullScreen, "animations"};
    const cTestCardResult first = Run(options);
    options.nFrame = 200;
    const cTestCardResult ended = Run(options);
    const int32_t drawn = NotGround(first);
    EXPECT_GT(drawn, 5000) << "pictures and effects drawn";
    // The hit effect animates, then ends; the pictures stay.
    EXPECT_GT(Differing(ended, first), 0);
    EXPECT_GT(drawn - Differing(ended, first), 1000);
  }
}

}  // namespace

namespace {

class MenusPageTest : public ScreenPageTest {};

TEST_F(MenusPageTest, MenusDrawAndTheCursorsMove) {
  for (const auto& mode : kModes) {
    SCOPED_TRACE(mode.what);
    cTestCardOptions options{mode.direct3D, mode.bpp, mode.fullScreen, "menus"};
    const cTestCardResult start = Run(options);
    options.nFrame = 2;
    const cTestCardResult moved = Run(options);
    const int32_t drawn = NotGround(start);
    EXPECT_GT(drawn, 5000) << "the windows";
    EXPECT_GT(Differing(moved, start), 0) << "the cursors moved";
  }
}

}  // namespace
