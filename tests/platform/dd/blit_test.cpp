/*
 * Tests the blitting calls (DDBlt, DDStretchBlt, DDBltBlend and the sprite batch) in every display
 * mode by drawing onto small surfaces and reading the pixels back. Each test opens a mode with
 * ScopedDisplay, builds surfaces with DDCreateSurface, writes them with SetPixel, blits, and
 * compares with PixelAt or ArgbAt. A non-null lpDTCon marks a Direct3D mode; otherwise the
 * DirectDraw code runs. On Direct3D, the destination's memory type chooses between the quad path
 * and the CPU path. The tests share global state: g_dwColorKey is set to 0 again after use, and
 * knobs set with DDSet* are put back with DDReset* right after each blit.
 */
#include "platform/dd/blit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/draw_batches.h"
#include "platform/dd/draw_state.h"
#include "platform/dd/fill.h"
#include "platform/dd/palette.h"
#include "platform/dd/pixel_format.h"
#include "platform/dd/quad_render.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "support/display/display_fixture.h"

namespace {

// Opaque colours in 0xAARRGGBB order, compared through ArgbAt in modes of more than 8 bits.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

// A pixel of the mode's source surfaces: an index at 8 bits, else the colour.
uint32_t SourcePixel(const DDSURFACEDATA& sd, uint32_t argb, uint8_t index) {
  const ePixelFormat format = sd.Pixels()->Format();
  // At 8 bits the index itself is stored, so the 8-bit checks can read indices 7 and 9 back
  // unchanged.
  return format == ePixelFormat::kP8 ? index : ArgbToPixel(argb, format);
}

// The source's transparent pixel: alpha 0 in Direct3D, the colour key in DirectDraw.
uint32_t TransparentPixel() { return lpDTCon != nullptr ? 0u : g_dwColorKey; }

// A keyed 4 x 1 sheet: transparent, red, blue, transparent.
void MakeSheet(DDSURFACEDATA& sheet) {
  ASSERT_TRUE(DDCreateSurface(&sheet, 4, 1, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  SetPixel(sheet, 0, 0, TransparentPixel());
  // The two drawn texels are red and blue, or indices 7 and 9 at 8 bits; neither equals the
  // transparent pixel in any mode.
  SetPixel(sheet, 1, 0, SourcePixel(sheet, kRed, 7));
  SetPixel(sheet, 2, 0, SourcePixel(sheet, kBlue, 9));
  SetPixel(sheet, 3, 0, TransparentPixel());
}

TEST(BlitTest, KeyedBltKeepsTheBackgroundWhereTheSourceIsTransparent) {
  // The palette is set once before the loop so that every 8-bit mode has known entries.
  SetTestPalette();
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    ScopedDisplay display(mode);
    // The key is index 3 at 8 bits, or otherwise green in the back buffer's format with the top
    // byte masked off, so it matches neither drawn texel.
    g_dwColorKey = mode.nBpp == 8 ? 3 : SourcePixel(g_SDBackBuffer, 0xFF00FF00u, 0) & 0xFFFFFFu;
    DDSURFACEDATA sheet;
    MakeSheet(sheet);
    // The whole back buffer is filled with value 5, and the result is read back as `background`
    // because 5 becomes a different pixel in each format.
    DDFillRect(&g_SDBackBuffer, 0, 0, 640, 480, 5);
    const uint32_t background = PixelAt(g_SDBackBuffer, 10, 10);
    // The final argument 1 asks for a keyed blit; the four texels land at columns 10 to 13 of row
    // 10.
    DDBlt(&g_SDBackBuffer, 10, 10, 4, 1, &sheet, 0, 0, 1);
    // Columns 10 and 13 receive the sheet's transparent texels, so the fill must still show there.
    EXPECT_EQ(PixelAt(g_SDBackBuffer, 10, 10), background);
    EXPECT_EQ(PixelAt(g_SDBackBuffer, 13, 10), background);
    if (mode.nBpp == 8) {
      EXPECT_EQ(PixelAt(g_SDBackBuffer, 11, 10), 7u);
      EXPECT_EQ(PixelAt(g_SDBackBuffer, 12, 10), 9u);
    } else {
      EXPECT_EQ(ArgbAt(g_SDBackBuffer, 11, 10), kRed);
      EXPECT_EQ(ArgbAt(g_SDBackBuffer, 12, 10), kBlue);
    }
    // The pixels just left of, right of and below the rectangle show that the blit writes only its
    // own 4 x 1 area.
    EXPECT_EQ(PixelAt(g_SDBackBuffer, 9, 10), background);
    EXPECT_EQ(PixelAt(g_SDBackBuffer, 14, 10), background);
    EXPECT_EQ(PixelAt(g_SDBackBuffer, 11, 11), background);
  }
  // The key is a global, so it is set back to 0 for the tests that follow.
  g_dwColorKey = 0;
}

TEST(BlitTest, UnkeyedBltOfAKeyedSourceShowsEachModesTransparentForm) {
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    ScopedDisplay display(mode);
    // On Direct3D the back buffer shows transparent texels as these transmit-back colours, one for
    // 32-bit buffers and one for 16-bit buffers; opaque green makes them easy to see.
    if (lpDTCon != nullptr) {
      lpDTCon->dwTransmitBack_32 = kGreen;
      lpDTCon->wTransmitBack_16 = 0x83E0;  // opaque green, A1R5G5B5
    }
    g_dwColorKey = mode.nBpp == 8 ? 3 : SourcePixel(g_SDBackBuffer, 0xFF00FF00u, 0) & 0xFFFFFFu;
    DDSURFACEDATA sheet;
    MakeSheet(sheet);
    // The final argument 0 asks for an unkeyed blit, so transparent texels are copied rather than
    // skipped.
    DDBlt(&g_SDBackBuffer, 10, 10, 4, 1, &sheet, 0, 0, 0);
    if (lpDTCon != nullptr) {
      // The back buffer shows the opaque transparent colour ...
      EXPECT_EQ(ArgbAt(g_SDBackBuffer, 10, 10), kGreen);
      // ... another surface keeps the texels transparent.
      DDSURFACEDATA target;
      // The second target is filled with blue so that a transparent texel copied as 0 cannot be
      // mistaken for the untouched fill.
      ASSERT_TRUE(DDCreateSurface(&target, 4, 1, 0, 0, 0, nullptr, 0));
      DDFillSurfaceRGB(&target, kBlue);
      DDBlt(&target, 0, 0, 4, 1, &sheet, 0, 0, 0);
      // Column 0 held a transparent texel; it reads 0 and is not blended with the blue beneath it.
      EXPECT_EQ(PixelAt(target, 0, 0), 0u);
      EXPECT_EQ(ArgbAt(target, 1, 0), kRed);
    } else {
      // On DirectDraw the unkeyed copy writes the key value itself into the back buffer.
      EXPECT_EQ(PixelAt(g_SDBackBuffer, 10, 10), g_dwColorKey);
    }
  }
  g_dwColorKey = 0;
}

// Reads the first row with the top byte masked off, so only the low 24 bits of each pixel are
// compared with the small expected values.
std::vector<uint32_t> Row(DDSURFACEDATA& sd, int32_t width) {
  std::vector<uint32_t> row;
  for (int32_t x = 0; x < width; ++x) row.push_back(PixelAt(sd, x, 0) & 0xFFFFFFu);
  return row;
}

// The CPU path truncates, the quad and DirectDraw's stretch sample pixel centres.
TEST(BlitTest, ScaledAndMirroredPatternsPerPath) {
  const struct {
    const char* what;
    int32_t direct3D;
    int32_t targetType;  // memory type of the destination: 1 takes the CPU path
    // `w` is the destination width, `sx` the first source column and `sw` the source width; a
    // negative `sw` reads leftward from `sx`, so 4, -4 yields texels 4, 3, 2, 1.
    int32_t w, sx, sw;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"CPU 2x", 1, DTMEMORYTYPE_SYSTEM, 8, 0, 4, {1, 1, 2, 2, 3, 3, 4, 4}},
      {"CPU half", 1, DTMEMORYTYPE_SYSTEM, 2, 0, 4, {1, 3}},
      {"CPU mirrored", 1, DTMEMORYTYPE_SYSTEM, 4, 4, -4, {4, 3, 2, 1}},
      {"CPU mirrored 2x", 1, DTMEMORYTYPE_SYSTEM, 8, 4, -4, {4, 4, 3, 3, 2, 2, 1, 1}},
      {"quad 2x", 1, DTMEMORYTYPE_VIDEO_RT, 8, 0, 4, {1, 1, 2, 2, 3, 3, 4, 4}},
      {"quad half", 1, DTMEMORYTYPE_VIDEO_RT, 2, 0, 4, {2, 4}},
      {"quad mirrored", 1, DTMEMORYTYPE_VIDEO_RT, 4, 4, -4, {4, 3, 2, 1}},
      {"quad mirrored half", 1, DTMEMORYTYPE_VIDEO_RT, 2, 4, -4, {4, 2}},
      {"DirectDraw 2x", 0, 0, 8, 0, 4, {1, 1, 2, 2, 3, 3, 4, 4}},
      {"DirectDraw half", 0, 0, 2, 0, 4, {2, 4}},
      {"DirectDraw mirrored draws nothing", 0, 0, 4, 4, -4, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new display is opened for each case because `direct3D` varies between cases.
    ScopedDisplay display({c.direct3D, 32, 1});
    SetTestPalette();
    g_Palette[0] = {};
    DDSURFACEDATA src, dst;
    ASSERT_TRUE(DDCreateSurface(&src, 4, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    ASSERT_TRUE(DDCreateSurface(&dst, 8, 1, 0, 0, c.targetType, nullptr, 0));
    // The source texels are opaque and hold 1 to 4 in the blue byte, so after masking, Row shows
    // which texel reached each column.
    for (uint32_t x = 0; x < 4; ++x) SetPixel(src, static_cast<int32_t>(x), 0, 0xFF000000u | (x + 1));
    // Half size traced: CPU maps destination x to source x * 4 / 2, which gives columns 0 and 2
    // (values 1, 3); the quad and DirectDraw sample at (x + 0.5) * 2, which gives columns 1 and 3
    // (values 2, 4).
    DDStretchBlt(&dst, 0, 0, c.w, 1, &src, c.sx, 0, c.sw, 1, 0);
    // Only as many columns as the case expects are compared; the rest of the 8-wide destination is
    // not checked.
    EXPECT_EQ(Row(dst, static_cast<int32_t>(c.expected.size())), c.expected);
  }
}

// A system-memory texture onto the full-screen 16-bit back buffer goes through
// the CPU: texels move to the 5-6-5 layout with green doubled, and the keyed
// test looks at bits 15 and 13 only.
TEST(BlitTest, CpuPathToTheSixteenBitFullScreenBackBuffer) {
  // Direct3D at 16 bits with mode field 0 selects the full-screen back buffer described in the
  // comment above.
  ScopedDisplay display({1, 16, 0});
  DDSURFACEDATA src;
  ASSERT_TRUE(DDCreateSurface(&src, 3, 1, 1, 0, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  // 0xFE01 splits into bit 15 set, red 31 from bits 14 to 10, green 16 from bits 9 to 5, and blue
  // 1.
  SetPixel(src, 0, 0, 0xFE01);  // opaque (31, 16, 1)
  SetPixel(src, 1, 0, 0x1234);  // neither bit 15 nor 13: transparent
  SetPixel(src, 2, 0, 0x2001);  // bit 13 set: drawn
  // The background 0x5555 is preset so that a skipped texel can be told apart from a drawn one.
  for (int32_t x = 0; x < 3; ++x) SetPixel(g_SDBackBuffer, x, 0, 0x5555);
  DDBlt(&g_SDBackBuffer, 0, 0, 3, 1, &src, 0, 0, 1);
  // Red 31 << 11 = 0xF800, green 16 doubled to 32 << 5 = 0x400, blue 1, which gives 0xFC01.
  EXPECT_EQ(PixelAt(g_SDBackBuffer, 0, 0), 0xFC01u);
  EXPECT_EQ(PixelAt(g_SDBackBuffer, 1, 0), 0x5555u);
  EXPECT_EQ(PixelAt(g_SDBackBuffer, 2, 0), 0x4001u);  // red 8, blue 1
}

// One texel over one destination pixel through stage 0 and the blend.
TEST(BlitTest, KnobsCombineTexelAndDrawColourAsTheDeviceDoes) {
  // Worked cases: modulate gives 0x80 x 0x80 = (16384 + 127) / 255 = 64 = 0x40; add gives 0x80 +
  // 0x90, which saturates at 0xFF; subtract gives 0x60 - 0xA0, which clamps to 0; factor alpha
  // 0x80 mixes 128 x 128 / 255 + 255 x 127 / 255 = 191 = 0xBF.
  const struct {
    const char* what;
    uint32_t texel, target, color;
    int32_t colorOp, alphaOp;
    uint32_t factor;
    uint32_t expected;
  } cases[] = {
      {"plain", 0xFF806040, 0xFF102030, 0xFFFFFFFF, D3DTOP_MODULATE, D3DTOP_SELECTARG1, 0, 0xFF806040},
      {"modulate", 0xFF806040, 0xFF102030, 0xFF808080, D3DTOP_MODULATE, D3DTOP_SELECTARG1, 0, 0xFF403020},
      {"add saturates", 0xFF806040, 0xFF102030, 0xFF909090, D3DTOP_ADD, D3DTOP_SELECTARG1, 0, 0xFFFFF0D0},
      {"subtract clamps", 0xFF806040, 0xFF102030, 0xFF70A010, D3DTOP_SUBTRACT, D3DTOP_SELECTARG1, 0, 0xFF100030},
      {"factor alpha", 0xFF806040, 0xFF102030, 0xFFFFFFFF, D3DTOP_BLENDFACTORALPHA, D3DTOP_SELECTARG1, 0x80000000,
       0xFFBFAF9F},
      {"select the colour", 0xFF806040, 0xFF102030, 0xFF0A0B0C, D3DTOP_SELECTARG2, D3DTOP_SELECTARG1, 0, 0xFF0A0B0C},
      {"alpha disabled takes the colour's", 0xFF806040, 0xFF102030, 0x80FFFFFF, D3DTOP_MODULATE, D3DTOP_DISABLE, 0,
       0xBF484038},
      {"half-alpha texel", 0x80806040, 0xFF102030, 0xFFFFFFFF, D3DTOP_MODULATE, D3DTOP_SELECTARG1, 0, 0xBF484038},
      {"half alpha over a transparent pixel", 0x80806040, 0x00102030, 0xFFFFFFFF, D3DTOP_MODULATE,
       D3DTOP_SELECTARG1, 0, 0x40484038},
      {"alpha modulated to 0 draws nothing", 0xFF806040, 0xFF102030, 0x00FFFFFF, D3DTOP_MODULATE, D3DTOP_MODULATE,
       0, 0xFF102030},
  };
  // One display serves every case; the knobs are reset after each blit so that no case carries
  // state into the next.
  ScopedDisplay display({1, 32, 1});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DDSURFACEDATA src, dst;
    ASSERT_TRUE(DDCreateSurface(&src, 1, 1, 0, 0, 0, nullptr, 0));
    ASSERT_TRUE(DDCreateSurface(&dst, 1, 1, 0, 0, 0, nullptr, 0));
    SetPixel(src, 0, 0, c.texel);
    SetPixel(dst, 0, 0, c.target);
    // Only the factor-alpha case reads the texture factor; the other cases pass 0.
    lpDevice->SetTextureFactor(c.factor);
    DDSetDrawColor(c.color);
    DDSetColorOp(c.colorOp);
    DDSetAlphaOp(c.alphaOp);
    DDBlt(&dst, 0, 0, 1, 1, &src, 0, 0, 1);
    DDResetDrawColor();
    DDResetColorOp();
    DDResetAlphaOp();
    // The pixel is printed in hex on failure to make channel differences readable.
    EXPECT_EQ(PixelAt(dst, 0, 0), c.expected) << std::hex << PixelAt(dst, 0, 0);
  }
}

// Every pair of channel values modulates as (a b + 127) / 255, alpha too.
TEST(BlitTest, ModulateRoundsEveryPairOfChannels) {
  // All 65536 pairs are tried. Multiplying by 0x01010101 copies a value into all four bytes, so
  // alpha and every colour channel are checked in one call; for example 128 x 128 gives 64. ASSERT
  // stops at the first mismatch.
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t b = 0; b < 256; ++b) {
      const uint32_t m = (a * b + 127) / 255;
      // Diffuse b with colour and alpha both set to modulate, so StageColour multiplies each
      // channel of the texel by b.
      const cQuadStage stage{.dwDiffuse = b * 0x01010101u, .nColorOp = D3DTOP_MODULATE, .nAlphaOp = D3DTOP_MODULATE};
      ASSERT_EQ(StageColour(a * 0x01010101u, stage), m * 0x01010101u) << a << " x " << b;
    }
  }
}

// Rows wide enough for the vectorised blends: texels of every alpha over
// targets of many alphas, plain and faded, each pixel as the one-pixel blend
// gives it.
TEST(BlitTest, WideTranslucentRowsBlendEachPixelAsOnePixelDoes) {
  const struct {
    const char* what;
    uint32_t color;
    int32_t alphaOp;
  } cases[] = {
      {"plain", 0xFFFFFFFF, D3DTOP_SELECTARG1},
      {"faded", 0x80FFFFFF, D3DTOP_MODULATE},
  };
  const auto texel = [](uint32_t x, uint32_t y) {
    // The texel's alpha equals x, so the 256 columns cover every alpha from 0 to 255; the colour
    // bytes vary with x and y so that neighbouring pixels differ.
    return x << 24 | ((x * 7 + y * 50) & 0xFFu) << 16 | ((x * 13 + y * 11) & 0xFFu) << 8 | (255u - x);
  };
  const auto target = [](uint32_t x, uint32_t y) {
    // The target's alpha also varies across x and y; y * 60 stays below 256 because y < 4.
    return ((x * 5 + y * 64) & 0xFFu) << 24 | ((x * 3) & 0xFFu) << 16 | (y * 60) << 8 | ((x * 9) & 0xFFu);
  };
  ScopedDisplay display({1, 32, 1});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DDSURFACEDATA src, dst;
    // Rows are 256 pixels wide so that the vectorised blends, not only a per-pixel tail, handle
    // most of each row.
    ASSERT_TRUE(DDCreateSurface(&src, 256, 4, 0, 0, 0, nullptr, 0));
    ASSERT_TRUE(DDCreateSurface(&dst, 256, 4, 0, 0, 0, nullptr, 0));
    for (uint32_t y = 0; y < 4; ++y) {
      for (uint32_t x = 0; x < 256; ++x) {
        SetPixel(src, static_cast<int32_t>(x), static_cast<int32_t>(y), texel(x, y));
        SetPixel(dst, static_cast<int32_t>(x), static_cast<int32_t>(y), target(x, y));
      }
    }
    DDSetDrawColor(c.color);
    DDSetColorOp(D3DTOP_MODULATE);
    DDSetAlphaOp(c.alphaOp);
    DDBlt(&dst, 0, 0, 256, 4, &src, 0, 0, 1);
    DDResetDrawColor();
    DDResetColorOp();
    DDResetAlphaOp();
    // The stage repeats the knobs set for the blit, so StageColour predicts each texel's colour
    // after stage 0.
    const cQuadStage stage{.dwDiffuse = c.color, .nColorOp = D3DTOP_MODULATE, .nAlphaOp = c.alphaOp};
    for (uint32_t y = 0; y < 4; ++y) {
      for (uint32_t x = 0; x < 256; ++x) {
        const uint32_t colour = StageColour(texel(x, y), stage);
        // A colour with alpha 0 leaves the target as it was; any other alpha goes through
        // BlendOver, the one-pixel rule.
        const uint32_t expected = (colour >> 24) == 0 ? target(x, y) : BlendOver(colour, target(x, y));
        ASSERT_EQ(PixelAt(dst, static_cast<int32_t>(x), static_cast<int32_t>(y)), expected) << x << "," << y;
      }
    }
  }
}

TEST(BlitTest, BlendPairSetsAndResetsTheKnobs) {
  ScopedDisplay display({1, 32, 1});
  DDSURFACEDATA src, dst;
  ASSERT_TRUE(DDCreateSurface(&src, 1, 1, 0, 0, 0, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&dst, 1, 1, 0, 0, 0, nullptr, 0));
  SetPixel(src, 0, 0, 0xFF806040);
  // The pair gives the draw colour 0xFF808080 and the colour op for this one blit, and yields the
  // same 0xFF403020 as the modulate case above.
  const BLENDPAIR pair{0xFF808080, D3DTOP_MODULATE};
  DDBltBlend(&dst, 0, 0, 1, 1, &src, 0, 0, 1, &pair);
  EXPECT_EQ(PixelAt(dst, 0, 0), 0xFF403020u);
  // Once DDBltBlend returns, the draw colour is white again and the colour op is modulate again.
  EXPECT_EQ(lpDTCon->dwDrawColor, 0xFFFFFFFFu);
  EXPECT_EQ(lpDTCon->nColorOp, D3DTOP_MODULATE);
}

TEST(BlitTest, SortedSpriteBatchDrawsUnregisteredThenEachTextureInSubmissionOrder) {
  // Both batch modes run with the same blits; only the drawing order, and so the overlaps, differ.
  for (int32_t sort : {1, 0}) {
    SCOPED_TRACE(sort != 0 ? "sorted" : "unsorted");
    ScopedDisplay display({1, 32, 1});
    DDSURFACEDATA red, blue, green;
    for (auto [sd, colour] : {std::pair{&red, kRed}, {&blue, kBlue}, {&green, kGreen}}) {
      ASSERT_TRUE(DDCreateSurface(sd, 4, 1, 0, 0, 0, nullptr, 0));
      DDFillSurfaceRGB(sd, colour);
    }
    DDBeginSpriteBatch(sort);
    // Blue is registered before red, and green is never registered.
    DDGetBatchKey(&blue);
    DDGetBatchKey(&red);
    DDGetBatchKey(&blue);  // a second registration changes nothing
    // Blits: red at 0..3, blue at 2..5, red at 1..4, green at 4..7.
    DDBlt(&g_SDBackBuffer, 0, 0, 4, 1, &red, 0, 0, 1);
    DDBlt(&g_SDBackBuffer, 2, 0, 4, 1, &blue, 0, 0, 1);
    DDBlt(&g_SDBackBuffer, 1, 0, 4, 1, &red, 0, 0, 1);
    DDBlt(&g_SDBackBuffer, 4, 0, 4, 1, &green, 0, 0, 1);
    // The batch defers drawing, so the back buffer is still 0 until DDEndSpriteBatch.
    EXPECT_EQ(PixelAt(g_SDBackBuffer, 0, 0) & 0xFFFFFFu, 0u);  // nothing drawn before the end
    DDEndSpriteBatch();
    // Ending the batch switches it off and empties its records.
    EXPECT_EQ(g_SpriteBatch.bOn, 0);
    EXPECT_TRUE(g_SpriteBatch.records.empty());
    // Sorted order is green (unregistered) at 4..7, then blue at 2..5, then both reds at 0..4,
    // which leaves blue only at 5. Unsorted order is call order, so green drawn last covers 4..7.
    const std::vector<uint32_t> expected =
        sort != 0 ? std::vector<uint32_t>{kRed, kRed, kRed, kRed, kRed, kBlue, kGreen, kGreen}
                  : std::vector<uint32_t>{kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen};
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(ArgbAt(g_SDBackBuffer, x, 0), expected[static_cast<std::size_t>(x)]) << x;
  }
}

// Overlapping rectangles of one surface copy what the source held before.
TEST(BlitTest, DirectDrawBltOfASurfaceOntoItselfCopiesTheOldPixels) {
  ScopedDisplay display({0, 32, 1});
  // The key is 9 and flag 1 is passed, so the keyed pass skips the source texel of value 9.
  g_dwColorKey = 9;
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 5, 1, 1, 0, 0, nullptr, 0));
  for (int32_t flags : {0, 1}) {
    SCOPED_TRACE(flags);
    // The row is rewritten each pass as 1, 2, 9, 4, 5.
    for (uint32_t x = 0; x < 5; ++x) SetPixel(sd, static_cast<int32_t>(x), 0, x == 2 ? 9u : x + 1);
    DDBlt(&sd, 1, 0, 4, 1, &sd, 0, 0, flags);
    // Copying columns 0..3 to 1..4 from the old pixels gives 1, 1, 2, 9, 4. Keyed, the source 9 is
    // skipped, so column 3 keeps its old 4.
    const std::vector<uint32_t> expected =
        flags == 0 ? std::vector<uint32_t>{1, 1, 2, 9, 4} : std::vector<uint32_t>{1, 1, 2, 4, 4};
    EXPECT_EQ(Row(sd, 5), expected);
  }
  g_dwColorKey = 0;
}

// 8 x 8 of distinct pixels, one of them the transparent pixel.
void FillPattern(DDSURFACEDATA& sd) {
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      // v runs from 1 to 64, so each pixel is different: at 8 bits it is index v, otherwise red
      // and blue both equal v.
      const auto v = static_cast<uint32_t>(1 + x + 8 * y);
      SetPixel(sd, x, y, x == 3 && y == 3 ? TransparentPixel() : SourcePixel(sd, 0xFF000000u | v << 16 | v, static_cast<uint8_t>(v)));
    }
  }
}

// A blit of one surface onto itself gives what the same blit from an identical
// second surface gives, whichever way the rectangles overlap, plain, keyed and
// scaled, on DirectDraw's row copy and stretch and Direct3D's quad and CPU paths.
TEST(BlitTest, BltOfASurfaceOntoItselfReadsThePixelsBeforeTheBlt) {
  const struct {
    const char* what;
    int32_t x, y, w, h, sx, sy, sw, sh;
  } shifts[] = {
      {"down", 0, 1, 8, 7, 0, 0, 8, 7},         {"up", 0, 0, 8, 7, 0, 1, 8, 7},
      {"right", 1, 0, 7, 8, 0, 0, 7, 8},        {"left", 0, 0, 7, 8, 1, 0, 7, 8},
      {"down and right", 2, 1, 6, 7, 0, 0, 6, 7}, {"up and left", 0, 0, 6, 7, 2, 1, 6, 7},
      {"stretched down", 0, 1, 8, 7, 0, 0, 4, 4}, {"shrunk up", 0, 0, 4, 4, 0, 1, 8, 7},
  };
  const struct {
    const char* what;
    cDisplayMode mode;
    int32_t memoryType;
  } paths[] = {
      {"DirectDraw 32", {0, 32, 1}, 0},
      {"DirectDraw 8", {0, 8, 0}, 0},
      {"Direct3D quad", {1, 32, 1}, DTMEMORYTYPE_VIDEO_RT},
      {"Direct3D CPU", {1, 32, 1}, DTMEMORYTYPE_SYSTEM},
  };
  for (const auto& path : paths) {
    ScopedDisplay display(path.mode);
    SetTestPalette();
    // The key is set before FillPattern, so on DirectDraw the pixel at (3, 3) is 200, which no
    // other pattern value (1 to 64) equals.
    g_dwColorKey = 200;
    for (const auto& c : shifts) {
      for (int32_t flags : {0, 1}) {
        SCOPED_TRACE(testing::Message() << path.what << ", " << c.what << ", flags " << flags);
        DDSURFACEDATA sd, copy, expected;
        // Three identical surfaces: `copy` is only read, `expected` receives the blit from `copy`,
        // and `sd` is blitted onto itself.
        for (DDSURFACEDATA* s : {&sd, &copy, &expected}) {
          ASSERT_TRUE(DDCreateSurface(s, 8, 8, 1, 0, path.memoryType, nullptr, 0));
          FillPattern(*s);
        }
        DDStretchBlt(&expected, c.x, c.y, c.w, c.h, &copy, c.sx, c.sy, c.sw, c.sh, flags);
        DDStretchBlt(&sd, c.x, c.y, c.w, c.h, &sd, c.sx, c.sy, c.sw, c.sh, flags);
        for (int32_t y = 0; y < 8; ++y) {
          for (int32_t x = 0; x < 8; ++x) {
            ASSERT_EQ(PixelAt(sd, x, y), PixelAt(expected, x, y)) << x << ", " << y;
          }
        }
        // Releasing all three each round keeps the cases independent.
        for (DDSURFACEDATA* s : {&sd, &copy, &expected}) DDReleaseSurface(s);
      }
    }
  }
  g_dwColorKey = 0;
}

TEST(BlitTest, SurfacesWithoutBackingDrawNothing) {
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    ScopedDisplay display(mode);
    // `released` loses its pixels through DDReleaseSurface; `never` is never created at all.
    DDSURFACEDATA released, never;
    ASSERT_TRUE(DDCreateSurface(&released, 4, 4, 0, 0, 0, nullptr, 0));
    DDReleaseSurface(&released);
    const uint32_t before = PixelAt(g_SDBackBuffer, 1, 1);
    // Blits from, onto and fills of either surface must all return without drawing.
    DDBlt(&g_SDBackBuffer, 0, 0, 4, 4, &released, 0, 0, 1);
    DDStretchBlt(&g_SDBackBuffer, 0, 0, 8, 8, &never, 0, 0, 4, 4, 0);
    DDBlt(&released, 0, 0, 4, 4, &g_SDBackBuffer, 0, 0, 0);
    DDFillRect(&never, 0, 0, 4, 4, 3);
    DDFillSurfaceRGB(&released, 5);
    EXPECT_EQ(PixelAt(g_SDBackBuffer, 1, 1), before);
    // The release leaves Pixels() null, and the calls that follow keep it null.
    EXPECT_EQ(released.Pixels(), nullptr);
  }
}

}  // namespace
