// The sample's backgrounds as a player sees them: the stage background scrolls
// and repeats, so its right edge must meet its left; the title's white
// letters must stand on the sky, not on a white cloud.

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/sample/media/pixel_font.h"
#include "tools/sample/pictures/program_palette.h"
#include "tools/sample/pictures/scene_pictures.h"

namespace {

// Rows on which columns a and b of the picture differ.
int32_t RowsDiffering(const cIndexedImage& image, int32_t a, int32_t b) {
  int32_t rows = 0;
  for (int32_t y = 0; y < image.nHeight; ++y) rows += image.At(a, y) != image.At(b, y) ? 1 : 0;
  return rows;
}

TEST(SamplePicturesTest, TheStageBackgroundMeetsItselfAcrossItsEdges) {
  const cIndexedImage sky = SkyPicture();
  int32_t steepest = 0;  // the largest step between neighbouring columns inside
  for (int32_t x = 1; x < sky.nWidth; ++x) steepest = std::max(steepest, RowsDiffering(sky, x - 1, x));
  EXPECT_LE(RowsDiffering(sky, sky.nWidth - 1, 0), steepest) << "a seam where the picture repeats";
}

TEST(SamplePicturesTest, TheTitlesWhiteLettersStandOnTheSky) {
  // The first title line as the title picture draws it, alone on a blank picture.
  constexpr const char* kLine = "PICO'S LITTLE";
  constexpr int32_t kCentre = 320, kTop = 60, kScale = 5, kMargin = 6;
  const cIndexedImage title = TitlePicture();
  cIndexedImage letters(title.nWidth, title.nHeight);
  cCanvas canvas(letters);
  DrawTextCentred(canvas, kCentre, kTop, kLine, kWhite, kScale, kBlueDark);
  const int32_t half = TextWidth(kLine, kScale) / 2;
  for (int32_t y = kTop - kMargin; y < kTop + (kGlyphHeight + 1) * kScale + kMargin; ++y) {
    for (int32_t x = kCentre - half - kMargin; x < kCentre + half + kMargin; ++x) {
      const bool letter = letters.At(x, y) == kWhite;
      ASSERT_EQ(title.At(x, y) == kWhite, letter) << "at " << x << ", " << y;
      ASSERT_NE(title.At(x, y), kSkyLight) << "a cloud at " << x << ", " << y;
    }
  }
}

}  // namespace
