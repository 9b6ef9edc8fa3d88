// The presentation pages of build/ddcard (messages, animations, menus, the
// screen page's plain frame) draw what stands still the same in every mode
// the card itself agrees in: a cell of the page that does not change between
// two frames is the same in each mode as in DirectDraw 32.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/ddcard_fixture.h"

namespace {

constexpr int32_t kStillCellSide = 32;
constexpr int32_t kStillCellsX = 640 / kStillCellSide;
constexpr int32_t kStillCellsY = 480 / kStillCellSide;

class StillCellsTest : public DdcardProjectTest {
 protected:
  // The screen page draws its block frame without an effect (kind 0).
  static cTestCardResult Page(int32_t direct3D, int32_t bpp, int32_t fullScreen, const std::string& page,
                              int32_t frame) {
    cTestCardOptions options{direct3D, bpp, fullScreen, page};
    options.nFrame = frame;
    cTestCardResult result = Run(options);
    EXPECT_EQ(result.pixels.size(), 640u * 480u);
    return result;
  }
};

// The largest channel difference inside a cell, in steps of 2^bits.
int32_t StillCellStep(const cTestCardResult& a, const cTestCardResult& b, int32_t cell, int32_t bits) {
  return MaxChannelStepIn(a, b, (cell % kStillCellsX) * kStillCellSide, (cell / kStillCellsX) * kStillCellSide,
                          kStillCellSide, kStillCellSide, bits);
}

// True when the cell holds more than one colour: something is drawn in it.
bool StillCellDrawn(const cTestCardResult& page, int32_t cell) {
  const int32_t x0 = (cell % kStillCellsX) * kStillCellSide, y0 = (cell / kStillCellsX) * kStillCellSide;
  const uint32_t first = page.pixels[static_cast<std::size_t>(y0) * 640u + static_cast<std::size_t>(x0)];
  for (int32_t y = y0; y < y0 + kStillCellSide; ++y) {
    for (int32_t x = x0; x < x0 + kStillCellSide; ++x) {
      if (page.pixels[static_cast<std::size_t>(y) * 640u + static_cast<std::size_t>(x)] != first) return true;
    }
  }
  return false;
}

TEST_F(StillCellsTest, StillCellsAgreeAcrossModes) {
  const struct {
    const char* page;
    int32_t frame, later;  // the cells alike in both frames stand still
    int32_t minDrawn;      // still cells with something drawn in them, at the least
  } pages[] = {
      // The windows, texts and the expanded variable; the icons still rise.
      {"messages", 12, 20, 16},
      // The pictures; the hit effects animate.
      {"animations", 0, 10, 40},
      // The command windows; the cursors move.
      {"menus", 0, 1, 60},
      // The block frame without an effect.
      {"screen", 3, 4, 200},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.page);
    const cTestCardResult reference = Page(0, 32, 0, page.page, page.frame);
    const cTestCardResult later = Page(0, 32, 0, page.page, page.later);
    int32_t drawn = 0;
    bool anyMoving = false;
    for (int32_t cell = 0; cell < kStillCellsX * kStillCellsY; ++cell) {
      if (StillCellStep(reference, later, cell, 0) != 0) {
        anyMoving = true;
      } else if (StillCellDrawn(reference, cell)) {
        ++drawn;
      }
    }
    EXPECT_GE(drawn, page.minDrawn) << "still cells with something drawn";
    EXPECT_EQ(anyMoving, std::string(page.page) != "screen") << "the page moves where it should";
    for (const auto& mode : kAgreeingModes) {
      SCOPED_TRACE(mode.what);
      const cTestCardResult card = Page(mode.direct3D, mode.bpp, mode.fullScreen, page.page, page.frame);
      for (int32_t cell = 0; cell < kStillCellsX * kStillCellsY; ++cell) {
        if (StillCellStep(reference, later, cell, 0) != 0) continue;
        EXPECT_LE(StillCellStep(card, reference, cell, mode.bits), mode.bits == 0 ? 0 : 1)
            << "cell " << cell % kStillCellsX << ", " << cell / kStillCellsX;
      }
    }
  }
}

}  // namespace
