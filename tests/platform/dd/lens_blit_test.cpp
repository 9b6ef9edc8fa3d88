#include "platform/dd/lens_blit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/dd/palette.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "support/display/display_fixture.h"
#include "tests/platform/dd/effect_fixture.h"

namespace {

// Source pixel (x, y) of a 32-bit test source: opaque, its position in the colour.
uint32_t LensSourcePixel(int32_t x, int32_t y) {
  return 0xFF000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y);
}

struct cLensCall {
  int32_t cx, cy, r, v, scx, scy;
};

// Destination pixel (x, y) after the lens, computed in 64-bit integers and the
// formula's own order: trunc(i v / z + 0.5), the product divided as a whole.
// The source is side x side LensSourcePixel.
uint32_t ExpectedLensPixel(const cLensCall& c, int32_t x, int32_t y, int32_t side, uint32_t untouched) {
  const int64_t r = c.r, v = c.v;
  const auto d = static_cast<int64_t>(std::trunc(std::sqrt(static_cast<double>(r * r + v * v))));
  const int64_t i = x - c.cx, j = y - c.cy, n = i * i + j * j;
  if (n > r * r) return untouched;
  const double z = std::sqrt(static_cast<double>(d * d - n));
  const auto offset = [&](int64_t k) {
    return z == 0.0 ? k : static_cast<int64_t>(std::trunc(static_cast<double>(k * v) / z + 0.5));
  };
  const int64_t sx = c.scx + offset(i), sy = c.scy + offset(j);
  if (sx < 0 || sy < 0 || sx >= side || sy >= side) return untouched;
  return LensSourcePixel(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
}

class LensBlitTest : public EffectPairTest {
 protected:
  void Open(const cDisplayMode& mode, int32_t side = 32) {
    EffectPairTest::Open(mode, {side, side, eEffectSurface::kSystemMemory}, {side, side, eEffectSurface::kRenderTarget});
    for (int32_t y = 0; y < side; ++y) {
      for (int32_t x = 0; x < side; ++x) SetPixel(src_, x, y, LensSourcePixel(x, y));
    }
    FillPixels(dst_, kUntouched);
  }

  static constexpr uint32_t kUntouched = 0xFF777777;
};

TEST_F(LensBlitTest, BadArgumentsDrawNothing) {
  Open({0, 32, 1});
  EXPECT_FALSE(DDBltLens(&dst_, 16, 16, 0, 4, &src_, 16, 16, 0, 0));  // D = v
  EXPECT_FALSE(DDBltLens(&dst_, 16, 16, -1, 4, &src_, 16, 16, 0, 0));
  EXPECT_FALSE(DDBltLens(&dst_, 16, 16, 5, -1, &src_, 16, 16, 0, 0));
  EXPECT_EQ(PixelAt(dst_, 16, 16), kUntouched);
}

// Depth 0: everything inside the rim shows the centre; the rim shows itself.
TEST_F(LensBlitTest, DepthZeroShowsTheCentreInsideTheRim) {
  Open({0, 32, 1});
  ASSERT_TRUE(DDBltLens(&dst_, 16, 16, 5, 0, &src_, 16, 16, 0, 0));
  for (int32_t j = -6; j <= 6; ++j) {
    for (int32_t i = -6; i <= 6; ++i) {
      SCOPED_TRACE(testing::Message() << i << ", " << j);
      const int32_t n = i * i + j * j;
      const uint32_t expected = n > 25 ? kUntouched : n == 25 ? LensSourcePixel(16 + i, 16 + j) : LensSourcePixel(16, 16);
      EXPECT_EQ(PixelAt(dst_, 16 + i, 16 + j) | 0xFF000000u, expected);
    }
  }
}

TEST_F(LensBlitTest, MagnifiesTheMiddleAndMeetsTheRim) {
  Open({1, 32, 1});
  // r 8, v 6: D 10; offset (i, j) shows (i 6 / z, j 6 / z) rounded, z = sqrt(100 - n).
  ASSERT_TRUE(DDBltLens(&dst_, 16, 16, 8, 6, &src_, 10, 12, 0, 0));
  EXPECT_EQ(PixelAt(dst_, 16, 16), LensSourcePixel(10, 12));           // the centre
  EXPECT_EQ(PixelAt(dst_, 16 + 4, 16), LensSourcePixel(10 + 3, 12));  // 4 x 6 / sqrt(84) = 2.6
  EXPECT_EQ(PixelAt(dst_, 16 - 4, 16), LensSourcePixel(10 - 2, 12));  // -2.6 + 0.5 truncates to -2
  EXPECT_EQ(PixelAt(dst_, 16, 16 + 8), LensSourcePixel(10, 12 + 8));  // the rim: 8 x 6 / 6
  EXPECT_EQ(PixelAt(dst_, 16 + 6, 16 + 6), kUntouched);               // outside
}

TEST_F(LensBlitTest, ClearAtThirtyTwoBitDirect3DAndTheTransparentPixels) {
  Open({1, 32, 1});
  SetPixel(src_, 16, 16, 0x00123456);  // a keyed texel at the centre
  ASSERT_TRUE(DDBltLens(&dst_, 16, 16, 4, 0, &src_, 16, 16, 0, 1));
  EXPECT_EQ(PixelAt(dst_, 16, 16), 0u);          // keyed: cleared
  EXPECT_EQ(PixelAt(dst_, 16 + 4, 16 + 4), 0u);  // in the square, outside the circle
  EXPECT_EQ(PixelAt(dst_, 16 + 4, 16), LensSourcePixel(20, 16));
  EXPECT_EQ(PixelAt(dst_, 16 + 5, 16), kUntouched);  // outside the square
  // Without clear the keyed texel is only left out.
  FillPixels(dst_, kUntouched);
  ASSERT_TRUE(DDBltLens(&dst_, 16, 16, 4, 0, &src_, 16, 16, 0, 0));
  EXPECT_EQ(PixelAt(dst_, 16, 16), kUntouched);
  EXPECT_EQ(PixelAt(dst_, 16 + 4, 16 + 4), kUntouched);
}

TEST_F(LensBlitTest, DirectDrawLeavesOutTheColourKeyWhateverTheFlags) {
  Open({0, 32, 1});
  g_dwColorKey = LensSourcePixel(16, 16) & 0xFFFFFFu;
  for (int32_t y = 0; y < 32; ++y) {
    for (int32_t x = 0; x < 32; ++x) SetPixel(src_, x, y, LensSourcePixel(x, y) & 0xFFFFFFu);
  }
  ASSERT_TRUE(DDBltLens(&dst_, 16, 16, 3, 0, &src_, 16, 16, 0, 1));
  EXPECT_EQ(PixelAt(dst_, 16, 16), kUntouched);
  EXPECT_EQ(PixelAt(dst_, 16 + 3, 16), LensSourcePixel(19, 16) & 0xFFFFFFu);
}

// Every pixel of the destination as the formula gives it, computed in 64-bit
// integers: a rim where z is 0, a centre off the destination or near either
// edge, a source read to its edges, and a radius or strength past the range
// doubles hold exactly.
TEST_F(LensBlitTest, EveryPixelAsTheFormulaGives) {
  const struct {
    const char* what;
    int32_t cx, cy, r, v, scx, scy;
  } cases[] = {
      {"magnified", 16, 16, 12, 9, 16, 16},
      {"D equal to r: the rim shows itself", 16, 16, 10, 4, 14, 18},
      {"centre off the destination", -5, 40, 30, 20, 10, 5},
      {"source read past its edges", 20, 12, 15, 40, 30, 1},
      {"centre near the left edge", 5, 16, 14, 9, 16, 16},
      {"radius past 2^25", 3, 30, (1 << 25) + 3, 1 << 24, 16, 16},
      {"strength past 2^25", 16, 16, 20000, (1 << 25) + 5, 16, 16},
  };
  for (const cDisplayMode& mode : {cDisplayMode{0, 32, 1}, cDisplayMode{1, 32, 1}}) {
    Open(mode);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", Direct3D " << mode.bDirect3D);
      FillPixels(dst_, kUntouched);
      ASSERT_TRUE(DDBltLens(&dst_, c.cx, c.cy, c.r, c.v, &src_, c.scx, c.scy, 0, 0));
      for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
          const uint32_t expected = ExpectedLensPixel({c.cx, c.cy, c.r, c.v, c.scx, c.scy}, x, y, 32, kUntouched);
          ASSERT_EQ(PixelAt(dst_, x, y) | 0xFF000000u, expected) << x << "," << y;
        }
      }
    }
    Close();
  }
}

// Every radius and strength from 1 to 48 over the whole lens: z is often
// whole there and i v / z exactly k + 0.5, which rounds up only when the
// product is divided as a whole (r 30, v 15 at offset (11, 22) shows 8, not 7).
TEST_F(LensBlitTest, EveryRadiusAndStrengthRoundsExactHalvesUp) {
  constexpr int32_t kSide = 100, kCentre = 50;
  for (const cDisplayMode& mode : {cDisplayMode{0, 32, 1}, cDisplayMode{1, 32, 1}}) {
    Open(mode, kSide);
    int32_t wrong = 0;
    for (int32_t r = 1; r <= 48; ++r) {
      for (int32_t v = 1; v <= 48; ++v) {
        SCOPED_TRACE(testing::Message() << "r " << r << ", v " << v << ", Direct3D " << mode.bDirect3D);
        FillPixels(dst_, kUntouched);
        const cLensCall c{kCentre, kCentre, r, v, kCentre, kCentre};
        // D = trunc(sqrt(r^2 + v^2)) not above v draws nothing.
        const bool drawn = static_cast<int32_t>(std::sqrt(static_cast<double>(r * r + v * v))) > v;
        ASSERT_EQ(DDBltLens(&dst_, c.cx, c.cy, c.r, c.v, &src_, c.scx, c.scy, 0, 0), drawn);
        if (!drawn) continue;
        for (int32_t y = kCentre - r; y <= kCentre + r; ++y) {
          for (int32_t x = kCentre - r; x <= kCentre + r; ++x) {
            const uint32_t expected = ExpectedLensPixel(c, x, y, kSide, kUntouched);
            if ((PixelAt(dst_, x, y) | 0xFF000000u) != expected && ++wrong <= 5) {
              ADD_FAILURE() << "at offset " << x - kCentre << ", " << y - kCentre;
            }
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    Close();
  }
}

// A radius from data costs no more than the destination.
TEST_F(LensBlitTest, AHugeRadiusFinishesWithinTheSurface) {
  Open({0, 32, 1});
  ASSERT_TRUE(DDBltLens(&dst_, 16, 16, 1 << 30, 1, &src_, 16, 16, 0, 0));
  EXPECT_EQ(PixelAt(dst_, 0, 0) | 0xFF000000u, LensSourcePixel(16, 16));
  EXPECT_EQ(PixelAt(dst_, 31, 31) | 0xFF000000u, LensSourcePixel(16, 16));
}

TEST_F(LensBlitTest, SixteenBitFullScreenBackBufferTakesItsLayout) {
  Open({1, 16, 0});
  DDReleaseSurface(&src_);
  MakeEffectSurface(src_, 4, 4, eEffectSurface::kSystemMemory);
  FillPixels(src_, 0x8000u | 31u << 10 | 16u << 5 | 1u);
  SetPixel(src_, 2, 2, 0x1000);  // keyed: left out with flags 1
  FillPixels(g_SDBackBuffer, 0x1234);
  ASSERT_TRUE(DDBltLens(&g_SDBackBuffer, 2, 2, 1, 0, &src_, 2, 2, 1, 0));
  EXPECT_EQ(PixelAt(g_SDBackBuffer, 2, 2), 0x1234u);
  EXPECT_EQ(PixelAt(g_SDBackBuffer, 3, 2), 31u << 11 | 32u << 5 | 1u);
}

}  // namespace
