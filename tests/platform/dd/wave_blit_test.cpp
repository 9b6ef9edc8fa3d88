/*
 * Checks WaveBandOffset, the sideways shift of band k taken from a sine scaled by the amplitude,
 * and DDBltWave, which moves bands of lines of the source by those offsets. Pictures use '.' for
 * kGround and letters for kFirstColour plus n.
 */
#include "platform/dd/wave_blit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/dd/fill.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_data.h"
#include "support/display/display_fixture.h"

namespace {

TEST(WaveBlitTest, BandOffsetsFollowTheSine) {
  struct Case {
    int32_t k, band, n, waves;
    double amplitude;
    int32_t phase, offset;
  };
  // With one wave over 4, k 1 sits at 90 degrees, so amplitude 2.0 gives 2, k 2 gives 0 and k 3
  // gives -2. Amplitude 2.9 truncates to 2, phase 90 moves k 1 to 0, and 1e300 saturates at the
  // int32 limits.
  const Case cases[] = {
      {1, 1, 4, 1, 2.0, 0, 2},   {2, 1, 4, 1, 2.0, 0, 0},   {3, 1, 4, 1, 2.0, 0, -2},
      {4, 1, 4, 1, 2.0, 0, 0},   {1, 1, 4, 1, 2.9, 0, 2},   {3, 1, 4, 1, 2.9, 0, -2},  // toward zero
      {1, 1, 4, 1, 2.0, 90, 0},  {1, 1, 8, 2, 5.0, 0, 5},   {1, 3, 4, 1, 2.0, 0, -2},
      {1, 1, 4, 1, 1e300, 0, std::numeric_limits<int32_t>::max()},
      {3, 1, 4, 1, 1e300, 0, std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "k " << c.k << " band " << c.band << " phase " << c.phase << " amp " << c.amplitude);
    EXPECT_EQ(WaveBandOffset(c.k, c.band, c.n, c.waves, c.amplitude, c.phase), c.offset);
  }
}

class WaveBlitPictureTest : public GroundedDisplayTest {};

TEST_F(WaveBlitPictureTest, BandsMoveAlongTheWave) {
  DDSURFACEDATA rows, cols, dst, tall;
  Make(rows, 3, 4);
  Make(cols, 4, 3);
  for (int32_t i = 0; i < 4; ++i) {
    DDFillRect(&rows, 0, i, 3, 1, kFirstColour + static_cast<uint32_t>(i));
    DDFillRect(&cols, i, 0, 1, 3, kFirstColour + static_cast<uint32_t>(i));
  }
  Make(dst, 9, 4);
  // Bands of one line at x 3: row 0 moves +2 (x 5), row 1 by 0, row 2 by -2 (x 1) and row 3 by 0.
  DDBltWave(&dst, 3, 0, 3, 4, 1, 2.0, 0, 1, &rows, 0, 0, 0, 0);
  EXPECT_EQ(IndexPicture(dst, 9, 4),
            ".....aaa.\n"
            "...bbb...\n"
            ".ccc.....\n"
            "...ddd...\n");
  // Bands of 3 over 4 lines: rows 0-2 move together, the short last band alone.
  DDFillSurface(&dst, kGround);
  // With a band size of 3, rows 0-2 all take the first band's -2, and row 3 takes 0.
  DDBltWave(&dst, 3, 0, 3, 4, 1, 2.0, 0, 3, &rows, 0, 0, 0, 0);
  EXPECT_EQ(IndexPicture(dst, 9, 4),
            ".aaa.....\n"
            ".bbb.....\n"
            ".ccc.....\n"
            "...ddd...\n");
  Make(tall, 4, 9);
  // Mode 1 shifts columns along y: column a by +2 (rows 5-7), b by 0 (rows 3-5), c by -2 (rows
  // 1-3) and d by 0.
  DDBltWave(&tall, 0, 3, 4, 3, 1, 2.0, 0, 1, &cols, 0, 0, 0, 1);
  EXPECT_EQ(IndexPicture(tall, 4, 9),
            "....\n"
            "..c.\n"
            "..c.\n"
            ".bcd\n"
            ".b.d\n"
            "ab.d\n"
            "a...\n"
            "a...\n"
            "....\n");
}

TEST_F(WaveBlitPictureTest, NoBandsOrAHugeAmplitudeDrawNothing) {
  DDSURFACEDATA src, dst;
  Make(src, 3, 4);
  DDFillSurface(&src, kFirstColour);
  Make(dst, 9, 4);
  std::string blank;
  for (int i = 0; i < 4; ++i) blank += ".........\n";
  // A band size of 0, a negative band size and a zero height each leave the destination blank.
  DDBltWave(&dst, 3, 0, 3, 4, 1, 2.0, 0, 0, &src, 0, 0, 0, 0);
  DDBltWave(&dst, 3, 0, 3, 4, 1, 2.0, 0, -3, &src, 0, 0, 0, 0);
  DDBltWave(&dst, 3, 0, 3, 0, 1, 2.0, 0, 1, &src, 0, 0, 0, 0);
  EXPECT_EQ(IndexPicture(dst, 9, 4), blank);
  // Even sin(180 degrees), about 1e-16, moves every band far off the surface.
  DDBltWave(&dst, 3, 0, 3, 4, 1, 1e300, 0, 1, &src, 0, 0, 0, 0);
  EXPECT_EQ(IndexPicture(dst, 9, 4), blank);
}

}  // namespace
