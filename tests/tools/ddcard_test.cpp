/*
 * Tests the test card runner: the card drawn in each agreeing mode is compared with the windowed
 * 32-bit DirectDraw reference, a frame is written as a BMP, and a run against an empty folder
 * reports the step that failed.
 */
#include "tools/ddcard/test_card.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/ddcard_fixture.h"
#include "tools/sample/media/frame_bmp.h"

namespace {

class TestCardTest : public DdcardProjectTest {
 protected:
  static cTestCardResult Card(int32_t direct3D, int32_t bpp, int32_t fullScreen) {
    return Run({direct3D, bpp, fullScreen});
  }
};

TEST_F(TestCardTest, BothModesDrawTheSameCard) {
  const cTestCardResult reference = Card(0, 32, 0);
  ASSERT_EQ(reference.nWidth, 640);
  ASSERT_EQ(reference.pixels.size(), 640u * 480u);
  for (const auto& c : kAgreeingModes) {
    SCOPED_TRACE(c.what);
    const cTestCardResult card = Card(c.direct3D, c.bpp, c.fullScreen);
    ASSERT_EQ(card.pixels.size(), reference.pixels.size());
    // A mode with bits 0 must match exactly; otherwise one step of 2^bits per channel is allowed.
    EXPECT_LE(MaxChannelStepIn(card, reference, 0, 0, card.nWidth, card.nHeight, c.bits), c.bits == 0 ? 0 : 1);
  }
}

TEST_F(TestCardTest, WritesTheFrameAsABmp) {
  const cTestCardResult card = Card(1, 32, 0);
  TempDir out;
  ASSERT_TRUE(WriteFrameBmp(out.file("card.bmp"), card.nWidth, card.nHeight, card.pixels));
  const std::string bytes = ReadFileBytes(out.file("card.bmp"));
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // 54 header bytes plus 3 bytes per pixel: 640 × 3 = 1,920 is a multiple of 4, so rows carry no
  // padding.
  EXPECT_EQ(bytes.size(), 54u + 640u * 480u * 3u);
}

TEST_F(TestCardTest, AMissingProjectFailsWithItsStep) {
  TempDir empty;
  const cTestCardResult result = RunTestCard(empty.path().string(), {1, 32, 0});
  EXPECT_FALSE(result.bOk);
  EXPECT_EQ(result.strFailedStep, "System.dat");
}

}  // namespace
