// Effect animations: bad numbers, scaling, the hit centre, the frames'
// lifetime, frozen frames and which picture a stretch reads.

#include "app/scenes/presentation/effect_obj.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_surfaces.h"
#include "platform/dd/fill.h"
#include "platform/dd/surface_containers.h"
#include "platform/dd/surface_create.h"
#include "records/database/database.h"
#include "records/database/runtime/anime_steps.h"
#include "tests/app/scenes/presentation/presentation_world.h"

namespace {

// Effect 1: 32 x 32 cells, frames (pattern 1, 1 tenth); effect 2 grows with
// its hitter, frames (0, 1), (1, 1); effect 3 has no frames. The pictures:
// cell 0 in colour 40 and cell 1 in 41 in the plain picture, 50 and 51 in
// the system-memory copy.
class EffectObjTest : public PresentationWorld {
 protected:
  // Replaces the effect table with four entries shaped as the class comment describes, entry 0
  // left as a default entry; TearDown puts the saved table back.
  void SetUp() override {
    PresentationWorld::SetUp();
    savedEffects_ = g_Database.m_Effects;
    g_Database.m_Effects.assign(4, cEffect());
    g_Database.m_Effects.CheckedVectorAt(1).m_Frames.CheckedVectorAt(0).m_nPattern = 1;
    cEffect& grows = g_Database.m_Effects.CheckedVectorAt(2);
    grows.m_bScaleWithHit = 1;
    grows.m_Frames.resize(2);
    grows.m_Frames.CheckedVectorAt(1).m_nPattern = 1;
    g_Database.m_Effects.CheckedVectorAt(3).m_Frames.clear();
    // g_EffectSteps is built from the table, so it has to be rebuilt after the edits, or the
    // effects below would animate from steps of the saved table.
    BuildEffectSteps(g_EffectSteps);
  }
  void TearDown() override {
    // The pictures are released before the saved table and its steps come back, so no effect
    // surface outlives the test.
    ReleasePictures();
    g_Database.m_Effects = savedEffects_;
    BuildEffectSteps(g_EffectSteps);
    PresentationWorld::TearDown();
  }
  // Six 64 x 32 pictures, each with cell 0 in its left half and cell 1 in its right. Even slots
  // get the plain colours 40 and 41, odd slots the system-memory colours 50 and 51. A failed
  // ASSERT here returns from this helper only.
  void MakePictures() {
    g_EffectSD.resize(6);
    g_EffectBmp.resize(6);
    for (int32_t i = 0; i < 6; ++i) {
      DDSURFACEDATA& sd = g_EffectSD.CheckedVectorAt(i);
      ASSERT_TRUE(DDCreateSurface(&sd, 64, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
      const uint32_t base = i % 2 == 0 ? 40 : 50;
      DDFillRect(&sd, 0, 0, 32, 32, base);
      DDFillRect(&sd, 32, 0, 32, 32, base + 1);
    }
  }
  static void ReleasePictures() {
    DDReleaseSurfaces_Vector(g_EffectSD);
    g_EffectSD.clear();
    g_EffectBmp.clear();
  }
  // A request at a stage point; the default 32 x 32 matches the cell, so only a different size
  // makes the effect scaled.
  static EFFECTREQUEST At(int16_t n, double x, double y, int32_t w = 32, int32_t h = 32) {
    EFFECTREQUEST r;
    r.nEffect = n;
    r.dX = x;
    r.dY = y;
    r.nWidth = w;
    r.nHeight = h;
    return r;
  }

  cVector<cEffect> savedEffects_;
};

TEST_F(EffectObjTest, BadNumbersAreReportedAndDrawNothing) {
  OpenDisplay(kAllModes[0]);
  MakePictures();
  // 0x8000 is the most negative int16_t, -1 lies below the table and 4 is one past its last entry.
  // Each is reported once through a close request and leaves an effect that ends at its first draw
  // without touching the destination.
  for (int16_t n : {static_cast<int16_t>(0x8000), static_cast<int16_t>(-1), static_cast<int16_t>(4)}) {
    SCOPED_TRACE(n);
    // Drops earlier requests so that the count below belongs to this creation alone.
    TakeCloseRequests();
    cEffectObj effect;
    effect.CreateAtPoint(At(n, 200, 100));
    EXPECT_EQ(TakeCloseRequests(), 1);
    EXPECT_EQ(effect.Draw(&world_->dst, 0, env_), 1);
    EXPECT_EQ(Drawn(0, 0, 640, 480), 0);
  }
  TakeCloseRequests();
  cEffectObj hit;
  // A hit effect with a bad number is reported the same way and also ends at once.
  hit.CreateOnHit(0x8001, DRECT{}, DRECT{}, 1, 0, 0);
  EXPECT_EQ(TakeCloseRequests(), 1);
  EXPECT_EQ(hit.Draw(&world_->dst, 0, env_), 1);
}

// Scaled is set when either side differs from the 32 x 32 cell, whether smaller or larger.
TEST_F(EffectObjTest, EitherSideDifferingScales) {
  struct Case {
    int32_t w, h, bScaled;
  };
  for (const Case& c : {Case{32, 32, 0}, Case{48, 32, 1}, Case{32, 48, 1}, Case{16, 16, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    cEffectObj effect;
    effect.CreateAtPoint(At(1, 0, 0, c.w, c.h));
    EXPECT_EQ(effect.m_bScaled, c.bScaled);
  }
}

// Where a and b overlap, the hit centre is (126, 71): less half of the 32 x 32 cell gives (110,
// 55), and the jitter (3, -2) moves it to (113, 53). Rectangles that do not overlap centre the
// effect on (0, 0), so -16 plus the jitter of 4 gives -12. Only effect 2 grows with the scale: at
// 2 it is 64 x 64 and sits at (126 - 32, 71 - 32).
TEST_F(EffectObjTest, HitCentreSizeAndJitter) {
  const DRECT a{100, 50, 131, 81};
  const DRECT b{120, 60, 200, 90};
  const DRECT apart{500, 500, 510, 510};
  struct Case {
    const char* name;
    int32_t n;
    DRECT b;
    int32_t scale, jx, jy;
    double x, y;
    int32_t w, h, bScaled;
  };
  const Case cases[] = {
      {"overlap", 1, b, 1, 0, 0, 110, 55, 32, 32, 0},
      {"overlap, jitter", 1, b, 1, 3, -2, 113, 53, 32, 32, 0},
      {"apart: centred on (0, 0)", 1, apart, 1, 4, 4, -12, -12, 32, 32, 0},
      {"scalable at 2", 2, b, 2, 0, 0, 94, 39, 64, 64, 1},
      {"scalable at 1", 2, b, 1, 0, 0, 110, 55, 32, 32, 0},
      {"not scalable at 3", 1, b, 3, 0, 0, 110, 55, 32, 32, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cEffectObj effect;
    effect.CreateOnHit(c.n, a, c.b, c.scale, c.jx, c.jy);
    EXPECT_EQ(effect.m_dX, c.x);
    EXPECT_EQ(effect.m_dY, c.y);
    EXPECT_EQ(effect.m_nWidth, c.w);
    EXPECT_EQ(effect.m_nHeight, c.h);
    EXPECT_EQ(effect.m_bScaled, c.bScaled);
    EXPECT_EQ(effect.m_bFrozenAnim, 0);
  }
  // Valid numbers never raise a close request.
  EXPECT_EQ(TakeCloseRequests(), 0);
}

TEST_F(EffectObjTest, FramesLifetimeAndFrozenFrames) {
  struct Case {
    const char* name;
    int16_t n;
    int32_t bWait;
    int32_t frozenFirst;
    int32_t draws;  // before it reports its end
  };
  const Case cases[] = {
      {"one frame of a tenth", 1, 0, 0, 6},
      {"two frames", 2, 0, 0, 12},
      {"no frames", 3, 0, 0, 0},
      {"frozen frames wait", 1, 0, 4, 10},
      {"animated while frozen", 1, 1, 4, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cEffectObj effect;
    EFFECTREQUEST request = At(c.n, 0, 0);
    request.bWait = c.bWait;
    effect.CreateAtPoint(request);
    int32_t draws = 0;
    // A frozen draw passes 1. The loop stops at the first draw that reports the end, or after 50
    // draws. One frame of a tenth lasts six draws and two frames twelve. Frozen draws add nothing
    // unless bWait is set, so four frozen plus six gives ten. An effect without frames ends at its
    // first draw.
    for (int32_t i = 0; i < 50 && effect.Draw(nullptr, i < c.frozenFirst ? 1 : 0, env_) == 0; ++i) ++draws;
    EXPECT_EQ(draws, c.draws);
  }
}

// Effect 1 draws cell 1. Unscaled, it reads the plain picture (41). Scaled to 64 x 48, it reads
// the system-memory copy (51) unless both DirectDraw and video stretch are on; then it stretches
// from the plain one.
TEST_F(EffectObjTest, DrawnCellAndStretchSource) {
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    OpenDisplay(mode);
    MakePictures();
    struct Case {
      int32_t w, h;
      int32_t bDirectDraw, bVideoStretch;
      uint32_t colour;
    };
    const Case cases[] = {
        {32, 32, 0, 0, 41}, {32, 32, 1, 1, 41}, {64, 48, 0, 0, 51},
        {64, 48, 1, 0, 51}, {64, 48, 0, 1, 51}, {64, 48, 1, 1, 41},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << ", " << c.bDirectDraw << c.bVideoStretch);
      world_->ClearDestination();
      env_.graphics.bDirectDraw = c.bDirectDraw;
      env_.graphics.bVideoStretch = c.bVideoStretch;
      cEffectObj effect;
      // Stage (300.9, 140.5) at the scroll of (100.7, 40.2): screen (200, 100).
      effect.CreateAtPoint(At(1, 300.9, 140.5, c.w, c.h));
      ASSERT_EQ(effect.Draw(&world_->dst, 0, env_), 0);
      // The whole rectangle at the screen point is drawn, and by the next check nothing outside
      // it.
      EXPECT_EQ(Drawn(200, 100, c.w, c.h), c.w * c.h);
      EXPECT_EQ(Drawn(0, 0, 640, 480), c.w * c.h);
      // The centre pixel shows which picture the cell came from.
      EXPECT_EQ(PixelAt(world_->dst, 200 + c.w / 2, 100 + c.h / 2), Pixel(c.colour));
    }
    // Graphics settings go back to their defaults before the next mode opens.
    env_.graphics = cGraphicEnv();
    ReleasePictures();
    CloseDisplay();
  }
}

}  // namespace
