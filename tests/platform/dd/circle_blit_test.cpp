/*
 * Tests DDBltCircle, which copies a disc from a source centred at (scx, scy) onto a destination
 * centred at (cx, cy). The disc is drawn as bands of b rows, each placed with one DDBlt and
 * clipped to the horizontal and vertical extents ex and ey. The GroundedDisplayTest fixture
 * supplies Make, kGround and kFirstColour; Span reports which columns of a destination row differ
 * from the ground. ReferenceCircle walks every band without skipping, and one test requires the
 * real call to draw the same picture.
 */
#include "platform/dd/circle_blit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/dd/blit.h"
#include "platform/dd/fill.h"
#include "platform/dd/surface_data.h"
#include "support/display/display_fixture.h"

namespace {

class CircleBlitTest : public GroundedDisplayTest {
 protected:
  // A 40 x 40 source in colour 'a' and a 40 x 40 ground to draw on.
  void SetUp() override {
    GroundedDisplayTest::SetUp();
    Make(src_, 40, 40);
    // The whole source is one colour, so any drawn pixel differs from kGround and shows up in
    // Span.
    DDFillSurface(&src_, kFirstColour);
    Make(dst_, 40, 40);
  }
  // Row y of the destination as its first drawn column and width (-1, 0 when empty).
  std::pair<int32_t, int32_t> Span(int32_t y) {
    // Counts every non-ground pixel in the row, so a row with gaps would report its first column
    // and the total count, not one contiguous width.
    int32_t first = -1, width = 0;
    for (int32_t x = 0; x < 40; ++x) {
      if (PixelAt(dst_, x, y) == kGround) continue;
      if (first < 0) first = x;
      ++width;
    }
    return {first, width};
  }

  DDSURFACEDATA src_, dst_;
};

TEST_F(CircleBlitTest, SingleRowsFollowTheCircle) {
  // Radius 10, bands of 1 row, extents 100 so nothing is clipped; the bands run from h = 9 down to
  // h = -10.
  DDBltCircle(&dst_, 20, 20, 100, 100, 10, 1, &src_, 20, 20, 0);
  for (int32_t y = 0; y < 40; ++y) {
    SCOPED_TRACE(y);
    const int32_t i = y - 20;
    if (i < -9 || i > 9) {
      EXPECT_EQ(Span(y).second, 0);  // the row at cy - 10 has half-width 0
      continue;
    }
    // Half-width k = floor(sqrt(100 - i^2)), capped at r - 1 = 9; row i spans 20 - k to 20 + k -
    // 1.
    const auto k = std::min(static_cast<int32_t>(std::floor(std::sqrt(100.0 - i * i))), 9);
    EXPECT_EQ(Span(y), std::make_pair(20 - k, 2 * k));
  }
  // The centre row would give sqrt(100) = 10, but the cap cuts it to 9: 18 columns starting at 11.
  EXPECT_EQ(Span(20), std::make_pair(11, 18));
}

TEST_F(CircleBlitTest, ExtentsCutRowsAndColumns) {
  // Bands stop at ey = 3, so rows 17 to 22 are drawn. Source columns are clipped to [15, 25), so
  // the 18-wide rows start at 15 and are cut to width 10.
  DDBltCircle(&dst_, 20, 20, 5, 3, 10, 1, &src_, 20, 20, 0);
  for (int32_t y = 0; y < 40; ++y) {
    SCOPED_TRACE(y);
    const bool drawn = y >= 17 && y <= 22;  // cy - 3 .. cy + 2
    // Source columns [15, 25): the left edge moves right, the right edge is cut.
    EXPECT_EQ(Span(y), drawn ? std::make_pair(15, 10) : std::make_pair(-1, 0));
  }
}

TEST_F(CircleBlitTest, BandsTakeTheirMiddleRowsWidth) {
  DDBltCircle(&dst_, 20, 20, 100, 100, 10, 4, &src_, 20, 20, 0);
  // Bands start at 6, 2, -2, -6, -10; half-widths at rows 8, 4, 0, -4, -8.
  const int32_t half[5] = {6, 9, 9, 9, 6};
  const int32_t starts[5] = {6, 2, -2, -6, -10};
  for (int32_t band = 0; band < 5; ++band) {
    for (int32_t row = 0; row < 4; ++row) {
      const int32_t y = 20 + starts[band] + row;
      EXPECT_EQ(Span(y), std::make_pair(20 - half[band], 2 * half[band])) << y;
    }
  }
  // The highest band starts at row 10 and the lowest ends at row 29, so rows 9 and 30 stay bare.
  EXPECT_EQ(Span(9).second, 0);
  EXPECT_EQ(Span(30).second, 0);
}

// The plain walk: every band from r - b down, one blit each, nothing skipped.
void ReferenceCircle(DDSURFACEDATA* dst, int32_t cx, int32_t cy, int32_t ex, int32_t ey, int64_t r, int32_t b,
                     DDSURFACEDATA* src, int32_t scx, int32_t scy) {
  // Columns are clipped to within ex of the source centre and to the source's width.
  const int64_t left = std::max(scx - ex, 0), right = std::min(scx + ex, src->nWidth);
  for (int64_t h = r - b; h >= -r; h -= b) {
    // A band starting at or below ey is skipped; once a band ends at or above -ey, no later band
    // can be visible, so the walk stops.
    if (h >= ey) continue;
    if (h + b <= -ey) break;
    // A band crossing ey is moved up to end at ey, and one starting above -ey is moved down to
    // start there.
    if (h + b > ey) h = ey - b;
    if (h < -ey) h = -ey;
    const int64_t m = h + (b >> 1);
    auto k = static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(r * r - m * m))));
    // Capped at r - 1, so the middle row is 2r - 2 wide rather than 2r.
    if (k >= r) k = r - 1;
    int64_t xs = scx - k, xd = cx - k, width = 2 * k;
    if (xs < left) {
      xd += left - xs;
      width -= left - xs;
      xs = left;
    }
    // A band reaching the right edge is cut so that it ends exactly at `right`.
    if (xs + width >= right) width = right - xs;
    if (width > 0) {
      DDBlt(dst, static_cast<int32_t>(xd), static_cast<int32_t>(cy + h), static_cast<int32_t>(width), b, src,
            static_cast<int32_t>(xs), static_cast<int32_t>(scy + h), 0);
    }
  }
}

// Bands outside the surfaces are skipped without changing what is drawn.
TEST_F(CircleBlitTest, SkippingInvisibleBandsDrawsWhatTheWholeWalkDraws) {
  struct Case {
    int32_t cy, ey, r, b, scy;
  };
  const Case cases[] = {
      {20, 100, 15, 1, 20},  {60, 100, 50, 3, 60},  {-30, 100, 50, 4, -30}, {20, 17, 25, 5, 20},
      {5, 12, 30, 7, 35},    {45, 30, 33, 6, 10},   {20, 3, 40, 9, 20},     {70, 60, 60, 8, 70},
  };
  DDSURFACEDATA expected;
  Make(expected, 40, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cy " << c.cy << " ey " << c.ey << " r " << c.r << " b " << c.b);
    DDFillSurface(&dst_, kGround);
    DDFillSurface(&expected, kGround);
    DDBltCircle(&dst_, 20, c.cy, 100, c.ey, c.r, c.b, &src_, 20, c.scy, 0);
    ReferenceCircle(&expected, 20, c.cy, 100, c.ey, c.r, c.b, &src_, 20, c.scy);
    // The two whole pictures are compared, so any band drawn, missed or misplaced shows up.
    EXPECT_EQ(IndexPicture(dst_, 40, 40), IndexPicture(expected, 40, 40));
  }
}

TEST_F(CircleBlitTest, AHugeRadiusDrawsTheExtentsAtOnce) {
  for (int32_t b : {1, 5}) {
    SCOPED_TRACE(b);
    DDFillSurface(&dst_, kGround);
    // The radius is 2^30; the extents clip each row to 16 columns (12 to 27) and the rows to cy -
    // 6 to cy + 5.
    DDBltCircle(&dst_, 20, 20, 8, 6, 1 << 30, b, &src_, 20, 20, 0);
    for (int32_t y = 0; y < 40; ++y) {
      const bool drawn = y >= 14 && y <= 25;
      EXPECT_EQ(Span(y), drawn ? std::make_pair(12, 16) : std::make_pair(-1, 0)) << y;
    }
  }
}

TEST_F(CircleBlitTest, RadiusOrBandBelowOneDrawsNothing) {
  // A radius of 0, a band height of 0 and a negative band height are each expected to draw
  // nothing.
  DDBltCircle(&dst_, 20, 20, 100, 100, 0, 1, &src_, 20, 20, 0);
  DDBltCircle(&dst_, 20, 20, 100, 100, 10, 0, &src_, 20, 20, 0);
  DDBltCircle(&dst_, 20, 20, 100, 100, 10, -2, &src_, 20, 20, 0);
  for (int32_t y = 0; y < 40; ++y) EXPECT_EQ(Span(y).second, 0) << y;
}

}  // namespace
