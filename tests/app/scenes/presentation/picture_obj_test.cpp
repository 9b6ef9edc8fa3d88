// Pictures: the scaled size, where each position mode puts them with and
// without following their chara, a chara that has gone, and blit or stretch.

#include "app/scenes/presentation/picture_obj.h"

#include <gtest/gtest.h>

#include "platform/dd/fill.h"
#include "platform/dd/surface_create.h"
#include "tests/app/scenes/presentation/presentation_world.h"

namespace {

class PictureObjTest : public PresentationWorld {
 protected:
  // Picture 1 at block (2, 1) with the dot offset (3, -5), tied to the hero; duration mode 1.
  PICTUREREQUEST Request(int32_t mode, int32_t stay, int32_t percent = 100) {
    PICTUREREQUEST r;
    r.nPicture = 1;
    r.nPosMode = mode;
    r.nBlockX = 2;
    r.nBlockY = 1;
    r.nDotX = 3;
    r.nDotY = -5;
    r.nStay = stay;
    r.nPercent = percent;
    r.nDurationMode = 1;
    r.nCharaId = Hero().m_nId;
    return r;
  }
  struct cPlaced {
    bool bPlaced = false;
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const cPlaced&) const = default;
  };
  // Unplaced results are zeroed, so only the flag is compared.
  cPlaced PlaceOf(cPictureObj& picture) {
    cPlaced p;
    p.bPlaced = picture.Place(&p.x, &p.y, env_);
    if (!p.bPlaced) p.x = p.y = 0;
    return p;
  }
};

// Sizes are percent of 33 x 20 rounded to the nearest dot, with halves going away from zero. 50 %
// gives 16.5 → 17 and 10, 150 % gives 49.5 → 50 and 30, -50 % gives -17 and -10, and 1 % rounds to
// 0. Any percent but 100 marks the picture scaled.
TEST_F(PictureObjTest, ScaledSize) {
  struct Case {
    int32_t percent, w, h, bScaled;
  };
  const Case cases[] = {
      {100, 33, 20, 0}, {50, 17, 10, 1}, {150, 50, 30, 1}, {0, 0, 0, 1}, {-50, -17, -10, 1}, {1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    cPictureObj picture;
    picture.Setup(Request(0, 0, c.percent), 33, 20);
    EXPECT_EQ(picture.m_nWidth, c.w);
    EXPECT_EQ(picture.m_nHeight, c.h);
    EXPECT_EQ(picture.m_bScaled, c.bScaled);
  }
}

TEST_F(PictureObjTest, PositionModes) {
  // The hero's centre in stage dots: its screen rectangle's centre plus the
  // truncated scroll, (512, 322); the picture is 20 x 10.
  struct Case {
    int32_t mode, stay, bFollow;
    cPlaced first;  // at the scroll of (100.7, 40.2)
    cPlaced later;  // at (200.7, 90.2), the hero 50 dots further right
  };
  // In mode 1 the 20 x 10 picture centres on (512, 322), less the truncated scroll (100, 40), less
  // half its size, plus the offset: 512 - 100 - 10 + 3 = 405 and 322 - 40 - 5 - 5 = 272. Without
  // following, the later scroll of (200, 90) gives (305, 222); following adds the hero's 50 dots,
  // giving 355.
  const Case cases[] = {
      {0, 0, 0, {true, 313, 229}, {true, 213, 179}},
      {0, 1, 0, {true, 313, 230}, {true, 313, 230}},
      {3, 0, 0, {true, 67, 26}, {true, -32, -23}},
      {3, 1, 0, {true, 67, 27}, {true, 67, 27}},
      {4, 0, 0, {true, 286, 306}, {true, 186, 256}},
      {4, 1, 0, {true, 286, 306}, {true, 286, 306}},
      // Shown at the chara's centre: it stays there on the stage, or follows.
      {1, 0, 0, {true, 405, 272}, {true, 305, 222}},
      {1, 0, 1, {true, 405, 272}, {true, 355, 222}},
      {2, 1, 1, {true, 405, 272}, {true, 405, 272}},
      {5, 0, 1, {false, 0, 0}, {false, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " stay " << c.stay << " follow " << c.bFollow);
    play_.m_ScrollX.m_dPos = 100.7;
    play_.m_ScrollY.m_dPos = 40.2;
    Hero().m_dX = 500.5;
    env_.bFollowCharaPictures = c.bFollow;
    cPictureObj picture;
    picture.Setup(Request(c.mode, c.stay), 20, 10);
    // As the show request places it: at the chara now.
    picture.PosFromChara(&picture.m_nX, &picture.m_nY, env_);
    // Screen modes 3 and up take the block (2, 1) as their place instead of the chara's.
    if (c.mode >= 3) {
      picture.m_nX = 2;
      picture.m_nY = 1;
    }
    EXPECT_EQ(PlaceOf(picture), c.first);
    play_.m_ScrollX.m_dPos = 200.7;
    play_.m_ScrollY.m_dPos = 90.2;
    Hero().m_dX = 550.5;
    EXPECT_EQ(PlaceOf(picture), c.later);
  }
}

// Place's result is not kept here, so bPlaced stays false. The compared places show that once the
// chara is gone, the picture keeps the last centre (512, 322) and only the scroll moves it: 200
// now gives x 305.
TEST_F(PictureObjTest, CharaGoneKeepsTheLastCentre) {
  env_.bFollowCharaPictures = 1;
  cPictureObj picture;
  picture.Setup(Request(1, 0), 20, 10);
  cPlaced p;
  picture.Place(&p.x, &p.y, env_);
  EXPECT_EQ(p, (cPlaced{false, 405, 272}));
  picture.m_nCharaId = 9999;
  play_.m_ScrollX.m_dPos = 200.7;
  picture.Place(&p.x, &p.y, env_);
  EXPECT_EQ(p, (cPlaced{false, 305, 272}));
  EXPECT_EQ(picture.m_dCentreX, 512);
  EXPECT_EQ(picture.m_dCentreY, 322);
}

// Mode 3 puts the picture at block (2, 1) plus (3, -5), which is (67, 27). At 0 % nothing is
// drawn. With bStopGame frozen draws count too, so the three frames end on the fourth draw even
// though it is frozen.
TEST_F(PictureObjTest, LifetimeAndDrawing) {
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    OpenDisplay(mode);
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 20, 10, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&sd, 70);
    struct Case {
      int32_t percent;
      int32_t w, h;
    };
    for (const Case& c : {Case{100, 20, 10}, Case{50, 10, 5}, Case{200, 40, 20}, Case{0, 0, 0}}) {
      SCOPED_TRACE(c.percent);
      world_->ClearDestination();
      PICTUREREQUEST r = Request(3, 1, c.percent);
      r.nDurationMode = 2;
      r.nFrames = 3;
      r.bStopGame = 1;
      cPictureObj picture;
      picture.Setup(r, sd.nWidth, sd.nHeight);
      // Draws alternate between unfrozen and frozen.
      for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(picture.Draw(&world_->dst, &sd, i % 2, env_), 0);
      EXPECT_EQ(Drawn(67, 27, c.w, c.h), c.w * c.h);
      EXPECT_EQ(Drawn(0, 0, 640, 480), c.w * c.h);
      if (c.w > 0) {
        EXPECT_EQ(PixelAt(world_->dst, 67, 27), Pixel(70));
      }
      EXPECT_EQ(picture.Draw(&world_->dst, &sd, 1, env_), 1) << "frozen frames count: it stops the game";
    }
    DDReleaseSurface(&sd);
    CloseDisplay();
  }
}

}  // namespace
