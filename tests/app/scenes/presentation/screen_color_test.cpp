// The screen tint: its alpha over the frames of a set, a blink and a
// restore, the guards, and what each renderer does with it.

#include "app/scenes/presentation/screen_color.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/dd/device_records.h"
#include "platform/dd/fill.h"
#include "platform/dd/palette.h"
#include "platform/dd/palette_effects.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "platform/dd/virtual_back_buffer.h"
#include "support/display/display_fixture.h"
#include "tests/app/scenes/presentation/presentation_world.h"

namespace {

using Params = std::array<int32_t, kScreenColorParams>;


// The alphas of n steps (unfrozen unless frozen is set).
std::vector<int32_t> Alphas(cScreenColor& tint, int32_t n, int32_t bFrozen = 0) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < n; ++i) {
    // Passing 1 makes a frozen frame; the alpha pushed after each step is what that frame shows.
    tint.Step(bFrozen);
    out.push_back(tint.m_nAlpha);
  }
  return out;
}

// Alpha 255 is untinted and 0 is the full colour, so amount 50 gives 127, half of 255 truncated.
// Duration counts tenths of a second at 6 frames each, so amount 100 over duration 1 falls 42.5 a
// frame: 255, 212, 170, ... 0, with the first value still untinted.
TEST(ScreenColorTest, Direct3DAlphaOverTheFrames) {
  ScopedDisplay display(kDirect3D32);
  ASSERT_TRUE(display.ok());
  struct Case {
    const char* name;
    std::vector<Params> commands;  // each followed by its steps
    std::vector<int32_t> steps;
    std::vector<int32_t> alphas;   // after every step of the last command
    int32_t bActiveAtEnd;
  };
  // Each command reads {red, green, blue, amount, restore, duration, blink, blink count}; a blink
  // pass shows seven fading values and then jumps back to 255.
  const Case cases[] = {
      {"duration 0, amount 50: at once", {{255, 0, 0, 50, 0, 0, 0, 0}}, {3}, {127, 127, 127}, 1},
      {"amount 100 reaches 0 and stays", {{0, 0, 255, 100, 0, 1, 0, 0}}, {9},
       {255, 212, 170, 127, 85, 42, 0, 0, 0}, 1},
      {"amount 0 ends", {{0, 0, 255, 0, 0, 0, 0, 0}}, {2}, {255}, 0},
      {"restore fades the tint out",
       {{0, 0, 255, 100, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1, 0, 0}},
       {1, 8},
       {0, 42, 85, 127, 170, 212, 255, 255},
       0},
      {"blink twice",
       {{255, 255, 255, 100, 0, 1, 1, 2}},
       {14},
       {255, 212, 170, 127, 85, 42, 255, 255, 212, 170, 127, 85, 42, 255},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cScreenColor tint;
    std::vector<int32_t> alphas;
    for (std::size_t i = 0; i < c.commands.size(); ++i) {
      // Only the last command's steps are kept, so earlier commands just set up state: in the
      // restore case, one step of amount 100 leaves alpha 0 before the fade back.
      tint.Set(c.commands[i]);
      alphas = Alphas(tint, c.steps[i]);
    }
    // Only as many leading alphas as the case lists are compared, so 'amount 0 ends' checks just
    // its first step and then that the tint went inactive.
    alphas.resize(std::min(alphas.size(), c.alphas.size()));
    EXPECT_EQ(alphas, c.alphas);
    EXPECT_EQ(tint.m_bActive, c.bActiveAtEnd);
  }
}

TEST(ScreenColorTest, GuardsAndDamagedValues) {
  {
    ScopedDisplay display(kDirect3D32);
    ASSERT_TRUE(display.ok());
    cScreenColor tint;
    // A restore with no tint active stays inactive and leaves the previous alpha at 255, the
    // untinted value.
    tint.Set({0, 0, 0, 0, 1, 5, 0, 0});
    EXPECT_EQ(tint.m_bActive, 0) << "a restore without a tint";
    EXPECT_EQ(tint.m_nPrevAlpha, 255);

    // Out-of-range values are pulled in: amount 150 becomes 100 and duration -3 becomes 0, which
    // shows the full colour, alpha 0, on the first step.
    tint.Set({1, 2, 3, 150, 0, -3, 0, 0});
    EXPECT_EQ(tint.m_nAmount, 100);
    EXPECT_EQ(tint.m_nDuration, 0);
    EXPECT_EQ(Alphas(tint, 1), std::vector<int32_t>{0});

    tint.Set({1, 2, 3, -20, 0, INT32_MAX, 0, 0});
    EXPECT_EQ(tint.m_nAmount, 0);
    EXPECT_EQ(tint.m_nDuration, INT32_MAX);
  }
  {
    ScopedDisplay display(kDirectDraw8);
    ASSERT_TRUE(display.ok());
    cScreenColor tint;
    tint.Set({0, 0, 0, 0, 1, 5, 0, 0});
    EXPECT_EQ(tint.m_bActive, 0) << "a restore before any set";
  }
}

TEST(ScreenColorTest, FrozenFramesKeepTheTint) {
  ScopedDisplay display(kDirect3D32);
  ASSERT_TRUE(display.ok());
  cScreenColor tint;
  // This is a blink of duration 1 with three passes: after three shown frames, four frozen steps
  // all show 127 and leave the frame and blink counters as they were.
  tint.Set({0, 0, 255, 100, 0, 1, 1, 3});
  Alphas(tint, 3);
  const cScreenColor before = tint;
  EXPECT_EQ(Alphas(tint, 4, 1), std::vector<int32_t>(4, 127));
  EXPECT_EQ(tint.m_nFrame, before.m_nFrame);
  EXPECT_EQ(tint.m_nBlinksDone, before.m_nBlinksDone);
}

// d = K (255 - a) / 255 + d a / 255 per channel.
uint32_t Blend(uint32_t ground, uint32_t colour, int32_t alpha) {
  // Ground 0x000000 under red 0xFF0000 at alpha 127 gives red 255 * 128 / 255 = 128 and green and
  // blue 0, so the result is 0xFF800000.
  uint32_t out = 0xFF000000u;
  for (int32_t shift = 0; shift < 24; shift += 8) {
    const uint32_t d = (ground >> shift) & 0xFF;
    const uint32_t k = (colour >> shift) & 0xFF;
    out |= ((k * (255 - alpha) + d * alpha) / 255) << shift;
  }
  return out;
}

bool Near(uint32_t a, uint32_t b, int32_t tolerance) {
  for (int32_t shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

TEST(ScreenColorTest, Direct3DPixelsFollowTheBlend) {
  for (const cDisplayMode& mode : kAllModes) {
    if (mode.bDirect3D == 0) continue;
    for (int32_t bVirtual : {0, 1}) {
      SCOPED_TRACE(mode.Name() + (bVirtual != 0 ? ", virtual back buffer" : ""));
      ScopedDisplay display(mode);
      ASSERT_TRUE(display.ok());
      SetTestPalette();
      DDSURFACEDATA& work = g_SDTable[67];
      ASSERT_TRUE(DDCreateSurface(&work, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
      DDSetVirBackBuffer(bVirtual);
      // The ground is written through the buffer under test but read with the virtual back buffer
      // off, the same way the tinted pixels are read below.
      DDFillSurface(&g_SDBackBuffer, kGround);
      DDSetVirBackBuffer(0);
      const uint32_t ground = ArgbAt(g_SDBackBuffer, 100, 100);
      DDSetVirBackBuffer(bVirtual);

      cScreenColor tint;
      tint.Set({255, 0, 0, 50, 0, 0, 0, 0});
      tint.Step(0);
      DDSetVirBackBuffer(0);
      // 16-bit pixels hold fewer bits per channel, so the blend may be off by up to 9 there and by
      // 2 elsewhere.
      const int32_t tolerance = mode.nBpp == 16 ? 9 : 2;
      for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{639, 479}}) {
        EXPECT_TRUE(Near(ArgbAt(g_SDBackBuffer, x, y), Blend(ground, 0xFF0000, 127), tolerance))
            << std::hex << ArgbAt(g_SDBackBuffer, x, y) << " from " << ground << " at " << std::dec << x << ", " << y;
      }
      DDReleaseSurface(&work);
    }
  }
}

TEST(ScreenColorTest, DirectDraw8BlendsThePalette) {
  ScopedDisplay display(kDirectDraw8);
  ASSERT_TRUE(display.ok());
  SetTestPalette();
  ASSERT_NE(g_lpDDPalette, nullptr);
  std::array<PALETTEENTRY, 256> expected{};

  cScreenColor tint;
  tint.Set({0, 128, 255, 50, 0, 0, 0, 0});
  tint.Step(0);
  // The expected entries blend the program palette over all 256 indices with alpha 127 toward (0,
  // 128, 255), the values set above.
  DDPalBlend(expected.data(), 0, 255, 127, 0, 128, 255, g_Palette.data());
  for (int32_t i : {0, 1, 100, 255}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_lpDDPalette->Entries()[i].peRed, expected[i].peRed);
    EXPECT_EQ(g_lpDDPalette->Entries()[i].peGreen, expected[i].peGreen);
    EXPECT_EQ(g_lpDDPalette->Entries()[i].peBlue, expected[i].peBlue);
  }
  EXPECT_EQ(tint.m_bActive, 0) << "a set ends with the palette kept";

  // A frozen frame leaves palette and state alone.
  tint.Set({255, 0, 0, 100, 0, 1, 1, 1});
  const cScreenColor before = tint;
  tint.Step(1);
  EXPECT_EQ(tint.m_nFrame, before.m_nFrame);
  EXPECT_EQ(g_lpDDPalette->Entries()[100].peRed, expected[100].peRed);

  // The end of a blink pass puts the program palette back.
  for (int32_t i = 0; i < 7; ++i) tint.Step(0);
  EXPECT_EQ(tint.m_bActive, 0);
  for (int32_t i : {0, 1, 100, 255}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_lpDDPalette->Entries()[i].peRed, g_Palette[i].peRed);
    EXPECT_EQ(g_lpDDPalette->Entries()[i].peBlue, g_Palette[i].peBlue);
  }
}

TEST(ScreenColorTest, DirectDrawAbove8BitsDropsTheTint) {
  for (const cDisplayMode& mode : kAllModes) {
    if (mode.bDirect3D != 0 || mode.nBpp == 8) continue;
    SCOPED_TRACE(mode.Name());
    ScopedDisplay display(mode);
    ASSERT_TRUE(display.ok());
    SetTestPalette();
    // DirectDraw above 8 bits applies no tint: a frozen step keeps it active, the first unfrozen
    // step ends it, and the back buffer keeps the ground colour.
    DDFillSurface(&g_SDBackBuffer, kGround);
    const uint32_t ground = PixelAt(g_SDBackBuffer, 5, 5);
    cScreenColor tint;
    tint.Set({255, 0, 0, 100, 0, 0, 0, 0});
    tint.Step(1);
    EXPECT_EQ(tint.m_bActive, 1) << "frozen frames do nothing";
    tint.Step(0);
    EXPECT_EQ(tint.m_bActive, 0);
    EXPECT_EQ(PixelAt(g_SDBackBuffer, 5, 5), ground);
  }
}

}  // namespace
