// The screen effects over a coordinate-coded frame: each pixel's colour
// names the place it was painted at, so a distortion reads as where each
// pixel came from.

#include "app/scenes/presentation/screen_effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/dd/blit.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fill.h"
#include "platform/dd/pixel_format.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "platform/dd/virtual_back_buffer.h"
#include "platform/dd/wave_blit.h"
#include "records/database/database.h"
#include "records/database/runtime/effect_state_tables.h"
#include "stage/objects/graphic_source.h"
#include "tests/app/scenes/presentation/presentation_world.h"

namespace {


struct cPlace {
  int32_t x = -1;
  int32_t y = -1;
  bool operator==(const cPlace&) const = default;
};

// (x, y) as the colour x << 10 | y (10 bits each); colour 16 of the test
// palette decodes outside the screen.
uint32_t Code(int32_t x, int32_t y) {
  return 0xFF000000u | (static_cast<uint32_t>(x) << 10) | static_cast<uint32_t>(y);
}

class ScreenEffectsTest : public PresentationWorld {
 protected:
  void SetUp() override {
    PresentationWorld::SetUp();
    saved_ = g_Database.m_ScrEffects;
  }
  void TearDown() override {
    CloseScreen();
    g_Database.m_ScrEffects = saved_;
    BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
    PresentationWorld::TearDown();
  }

  // ScrEffect 1 of kind with P0..P4.
  void UseEffect(int32_t kind, std::array<int32_t, 5> params) {
    g_Database.m_ScrEffects.assign(2, cScrEffect());
    cScrEffect& record = g_Database.m_ScrEffects.CheckedVectorAt(1);
    record.m_nKind = kind;
    for (int32_t i = 0; i < 5; ++i) record.m_nParams[i] = params[static_cast<std::size_t>(i)];
    BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
  }

  void OpenScreen(const cDisplayMode& mode) {
    OpenDisplay(mode);
    SetTestPalette();
    for (std::size_t i = 67; i <= 70; ++i) {
      ASSERT_TRUE(DDCreateSurface(&g_SDTable[i], 640, 480, 0, i == 68 && mode.bDirect3D == 0 ? 1 : 0,
                                  DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    }
    env_.graphics.bDirectDraw = mode.bDirect3D == 0 ? 1 : 0;
    SelectCharaEffectSurfaces(env_.graphics);
    ASSERT_TRUE(DDCreateSurface(&frame_, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    const ePixelFormat format = frame_.Pixels()->Format();
    for (int32_t y = 0; y < 480; ++y) {
      for (int32_t x = 0; x < 640; ++x) SetPixel(frame_, x, y, ArgbToPixel(Code(x, y), format));
    }
    uncovered_ = Pixel(16);
  }
  void CloseScreen() {
    if (world_ == nullptr) return;
    DDSetVirBackBuffer(0);
    DDReleaseSurface(&frame_);
    for (std::size_t i = 67; i <= 70; ++i) DDReleaseSurface(&g_SDTable[i]);
    env_.graphics = cGraphicEnv();
    CloseDisplay();
  }

  // One frame of the scene: the virtual back buffer on while an effect
  // runs, the coded frame drawn, the effect, and the frame presented.
  void Frame(int32_t bFrozen = 0) {
    presentation_.ScreenEffectRuns();
    DDBlt(&g_SDBackBuffer, 0, 0, 640, 480, &frame_, 0, 0, 0);
    presentation_.RunScreenEffect(bFrozen, env_);
    wasOn_ = lpDTCon != nullptr && lpDTCon->bVirBackBuffer != 0;
    DDSetVirBackBuffer(0);
  }
  // Where the pixel at (x, y) of the back buffer came from; nothing for
  // colour 16 (or anything else).
  std::optional<cPlace> From(int32_t x, int32_t y) {
    const uint32_t p = PixelAt(g_SDBackBuffer, x, y);
    if (p == uncovered_) return std::nullopt;
    const uint32_t c = PixelToArgb(p, g_SDBackBuffer.Pixels()->Format()) & 0xFFFFFF;
    const cPlace place{static_cast<int32_t>(c >> 10), static_cast<int32_t>(c & 0x3FF)};
    if (place.x >= 640 || place.y >= 480) return cPlace{-2, -2};
    return place;
  }
  bool Uncovered(int32_t x, int32_t y) { return PixelAt(g_SDBackBuffer, x, y) == uncovered_; }
  std::vector<uint32_t> Screen() {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < 480; y += 3) {
      for (int32_t x = 0; x < 640; x += 3) out.push_back(PixelAt(g_SDBackBuffer, x, y));
    }
    return out;
  }

  cVector<cScrEffect> saved_;
  cPlayPresentation presentation_;
  DDSURFACEDATA frame_;
  uint32_t uncovered_ = 0;
  bool wasOn_ = false;
};

// Where a pixel lands after some frames of each kind, in the modes whose
// screens keep the code (32 bits).
TEST_F(ScreenEffectsTest, DistortionsOverACodedFrame) {
  struct Probe {
    int32_t x, y;
    std::optional<cPlace> from;  // nullopt: colour 16
  };
  struct Case {
    const char* name;
    int32_t kind;
    std::array<int32_t, 5> params;
    int32_t frame;  // the frame looked at, from 1
    std::vector<Probe> probes;
  };
  // The hero's centre is (412, 282).
  // Bands of 8 lines over the 480 rows or the 640 columns.
  const auto wave = [](int32_t k) { return WaveBandOffset(k, 8, 480, 4, 5, 5); };
  const auto waveColumns = [](int32_t k) { return WaveBandOffset(k, 8, 640, 4, 5, 5); };
  const Case cases[] = {
      // Frame 13 draws at the point of v = 11 / 6: (11.7, 5.9).
      {"move", 1, {10, 0, 0, 64, 32}, 13,
       {{100, 100, cPlace{89, 95}}, {5, 3, std::nullopt}, {639, 479, cPlace{628, 474}}}},
      {"shake right: strip d + 1", 2, {10, 8, 2, 0, 0}, 4,
       {{100, 100, cPlace{97, 100}}, {2, 50, std::nullopt}, {3, 50, cPlace{0, 50}}}},
      {"shake left: strip 1 - d", 2, {10, 8, 2, 0, 0}, 20,
       {{100, 100, cPlace{103, 100}}, {637, 50, std::nullopt}, {636, 50, cPlace{639, 50}}}},
      {"shake down", 3, {10, 8, 2, 0, 0}, 4, {{100, 100, cPlace{100, 97}}, {50, 2, std::nullopt}}},
      {"split rows", 4, {10, 0, 60, 15, 0}, 6, {{100, 10, cPlace{95, 10}}, {100, 40, cPlace{105, 40}}}},
      {"split, no stripes", 4, {10, 0, 60, 0, 0}, 6, {{100, 10, cPlace{100, 10}}, {100, 40, cPlace{100, 40}}}},
      // Columns of 40: even ones 5 down, odd ones 5 up.
      {"split columns", 5, {10, 0, 60, 16, 0}, 6,
       {{20, 100, cPlace{20, 95}},
        {60, 100, cPlace{60, 105}},
        {20, 2, std::nullopt},
        {60, 477, std::nullopt},
        {639, 100, cPlace{639, 105}}}},
      {"split, negative count", 5, {10, 0, 60, -3, 0}, 6, {{100, 10, cPlace{100, 10}}}},
      {"wave rows", 6, {10, 0, 60, 4, 8}, 6,
       {{320, 4, cPlace{320 - wave(1), 4}}, {320, 100, cPlace{320 - wave(13), 100}}}},
      // Column band 1 moves 3 down, band 13 4 up.
      {"wave columns", 7, {10, 0, 60, 4, 8}, 6,
       {{4, 240, cPlace{4, 240 - waveColumns(1)}},
        {4, 1, std::nullopt},
        {100, 240, cPlace{100, 240 - waveColumns(13)}},
        {100, 478, std::nullopt}}},
      {"rotation 90", 9, {10, 90, 90, 0, 0}, 2, {{330, 240, cPlace{320, 230}}, {320, 260, cPlace{340, 240}}}},
      {"circle of 100", 10, {10, 100, 100, 1, 0}, 3,
       {{412, 282, cPlace{412, 282}}, {412, 332, cPlace{412, 332}}, {562, 282, std::nullopt}, {5, 5, std::nullopt}}},
      {"zoom 0.5 centred", 11, {10, 320, 320, 0, 0}, 2,
       {{160, 120, cPlace{0, 0}}, {100, 100, std::nullopt}, {400, 300, cPlace{480, 360}}}},
      {"lens centre", 12, {10, 1500, 1500, 0, 0}, 2, {{412, 282, cPlace{412, 282}}}},
  };
  for (const cDisplayMode& mode : {kDirect3D32, kDirectDraw32}) {
    OpenScreen(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(mode.Name() + ": " + c.name);
      UseEffect(c.kind, c.params);
      presentation_.StartScreenEffect(1, 0, 0);
      for (int32_t i = 0; i < c.frame; ++i) Frame();
      for (const Probe& p : c.probes) {
        SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
        const std::optional<cPlace> from = From(p.x, p.y);
        ASSERT_EQ(from.has_value(), p.from.has_value());
        if (from) {
          // Rotated and stretched quads sample pixel centres: a dot off.
          const int32_t tolerance = c.kind == 9 || c.kind == 11 ? 1 : 0;
          EXPECT_NEAR(from->x, p.from->x, tolerance);
          EXPECT_NEAR(from->y, p.from->y, tolerance);
        }
      }
    }
    CloseScreen();
  }
}

TEST_F(ScreenEffectsTest, ZoomKeepsItsWindowInside) {
  OpenScreen(kDirect3D32);
  Hero().m_dX = 700.5;  // screen centre x 612
  UseEffect(11, {10, 1280, 1280, 0, 0});
  presentation_.StartScreenEffect(1, 0, 0);
  Frame();
  // The 320 x 240 window: x from 320 (kept inside), y around 282.
  EXPECT_EQ(From(0, 0), (cPlace{320, 282 - 120}));
  EXPECT_EQ(From(638, 0), (cPlace{639, 282 - 120}));
}

TEST_F(ScreenEffectsTest, MosaicBlocksAndBlinkPhases) {
  OpenScreen(kDirect3D32);
  UseEffect(13, {10, 8, 8, 0, 0});
  presentation_.StartScreenEffect(1, 0, 0);
  Frame();
  EXPECT_EQ(From(13, 21), (cPlace{8, 16}));
  EXPECT_EQ(From(15, 23), (cPlace{8, 16}));

  // Blink every 3 frames: the background layers (here colour 20) cover the
  // stage for 3 frames, then the stage shows for 3.
  env_.drawLayers = [] { DDFillRect(&g_SDBackBuffer, 0, 0, 640, 480, 20); };
  UseEffect(8, {10, 3, 0, 0, 0});
  presentation_.StartScreenEffect(1, 0, 0);
  std::vector<int32_t> shown;
  for (int32_t i = 0; i < 9; ++i) {
    Frame(i == 4 ? 1 : 0);
    shown.push_back(From(100, 100) == cPlace{100, 100} ? 1 : 0);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 1, 0, 0})) << "frame 5 was frozen";
  env_.drawLayers = nullptr;
}

TEST_F(ScreenEffectsTest, FrozenFramesChangeNothing) {
  struct Case {
    int32_t kind;
    std::array<int32_t, 5> params;
  };
  const Case cases[] = {
      {1, {10, 0, 0, 64, 32}}, {2, {10, 8, 2, 0, 0}}, {3, {10, 8, 2, 0, 0}},   {4, {10, 0, 60, 15, 0}},
      {5, {10, 0, 60, 20, 0}}, {6, {10, 0, 60, 4, 8}}, {7, {10, 0, 60, 4, 10}}, {8, {10, 3, 0, 0, 0}},
      {9, {10, 0, 90, 0, 0}},  {10, {10, 300, 0, 8, 0}}, {11, {10, 640, 1280, 0, 0}}, {12, {10, 1500, 5, 0, 0}},
      {13, {10, 1, 60, 0, 0}},
  };
  for (const cDisplayMode& mode : kAllModes) {
    OpenScreen(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << mode.Name() << ", kind " << c.kind);
      UseEffect(c.kind, c.params);
      presentation_.StartScreenEffect(1, 0, 0);
      for (int32_t i = 0; i < 7; ++i) Frame();
      const cScrEffectState before = presentation_.m_ScrEffect;
      Frame(1);
      const std::vector<uint32_t> first = Screen();
      Frame(1);
      EXPECT_EQ(Screen(), first);
      const cScrEffectState& after = presentation_.m_ScrEffect;
      EXPECT_EQ(after.m_dValue, before.m_dValue);
      EXPECT_EQ(after.m_dDisplacement, before.m_dDisplacement);
      EXPECT_EQ(after.m_nWork1, before.m_nWork1);
      EXPECT_EQ(after.m_nWork2, before.m_nWork2);
      EXPECT_EQ(after.m_dElapsed, before.m_dElapsed);
      EXPECT_EQ(after.m_nEffect, 1);
    }
    CloseScreen();
  }
}

TEST_F(ScreenEffectsTest, EndLoopAndStop) {
  OpenScreen(kDirect3D32);
  // A move of 60 dots over 0.1 s. The run goes on while its value, in
  // sixths, truncates to the duration at most: 12 frames, and the point
  // follows the value past the end point. The last frame, drawn at 100
  // dots (v = 10 / 6), stays in the back buffer with the virtual back
  // buffer off.
  UseEffect(1, {1, 0, 0, 60, 0});
  presentation_.StartScreenEffect(1, 0, 0);
  int32_t frames = 0;
  while (presentation_.m_ScrEffect.m_nEffect != 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(lpDTCon->bVirBackBuffer, 0);
  EXPECT_EQ(From(100, 100), (cPlace{0, 100}));
  EXPECT_TRUE(Uncovered(99, 100));

  // Looping never ends.
  presentation_.StartScreenEffect(1, 0, 1);
  for (int32_t i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(presentation_.m_ScrEffect.m_nEffect, 1);
  EXPECT_TRUE(wasOn_);

  // Effect 0 stops it and the buffer goes off.
  presentation_.ScreenEffectRuns();
  EXPECT_EQ(lpDTCon->bVirBackBuffer, 1);
  presentation_.StartScreenEffect(0, 0, 0);
  EXPECT_EQ(presentation_.m_ScrEffect.m_nEffect, 0);
  EXPECT_EQ(lpDTCon->bVirBackBuffer, 0);
  EXPECT_EQ(presentation_.ScreenEffectRuns(), 0);
}

TEST_F(ScreenEffectsTest, DurationZeroEndsAtOnceFromItsStart) {
  OpenScreen(kDirect3D32);
  struct Case {
    int32_t kind;
    std::array<int32_t, 5> params;
  };
  for (const Case& c : {Case{1, {0, 10, 20, 300, 300}}, Case{2, {0, 8, 2, 0, 0}}, Case{2, {-5, 8, 2, 0, 0}},
                        Case{4, {0, 10, 60, 15, 0}}}) {
    SCOPED_TRACE(c.kind);
    UseEffect(c.kind, c.params);
    presentation_.StartScreenEffect(1, 0, 0);
    presentation_.ScreenEffectRuns();
    DDBlt(&g_SDBackBuffer, 0, 0, 640, 480, &frame_, 0, 0, 0);
    const cScrEffectState start = presentation_.m_ScrEffect;
    presentation_.RunScreenEffect(0, env_);
    EXPECT_EQ(presentation_.m_ScrEffect.m_nEffect, 0);
    EXPECT_EQ(lpDTCon->bVirBackBuffer, 0);
    if (c.kind == 1) {
      EXPECT_EQ(From(100, 100), (cPlace{90, 80})) << "drawn at the start point";
    } else if (c.kind == 2) {
      EXPECT_EQ(From(100, 100), (cPlace{100, 100}));
    } else {
      EXPECT_EQ(From(100, 10), (cPlace{90, 10}));
    }
    EXPECT_EQ(start.m_dDisplacement, 0);
  }
}

}  // namespace
