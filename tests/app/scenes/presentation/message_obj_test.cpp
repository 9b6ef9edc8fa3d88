// Messages of the play screen: where each position mode puts them, latching,
// keeping inside, their lifetime, the opening, the rising icons and the text
// surface's life in Off_Msg.

#include "app/scenes/presentation/message_obj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/scene_surfaces.h"
#include "platform/dd/fill.h"
#include "records/save/save_data.h"
#include "tests/app/scenes/presentation/presentation_world.h"

namespace {

class MessageObjTest : public PresentationWorld {
 protected:
  // A notice at block (2, 1) with the offset (3, -5), tied to chara 0 unless a test sets another;
  // duration mode 1.
  static cMessageSetup Notice(int32_t mode, int32_t stay) {
    cMessageSetup s;
    s.m_nKind = kMessageNotice;
    s.m_nPosMode = mode;
    s.m_nStay = stay;
    s.m_nBlockX = 2;
    s.m_nBlockY = 1;
    s.m_nOffsetX = 3;
    s.m_nOffsetY = -5;
    s.m_nCharaId = 0;
    s.m_nDurationMode = 1;
    return s;
  }
  // A text at position mode 7 with stay, at block and offset zero unless a test sets them.
  static cMessageSetup Text(const std::string& text) {
    cMessageSetup s;
    s.m_nKind = kMessageText;
    s.m_strText = text;
    s.m_nPosMode = 7;
    s.m_nStay = 1;
    s.m_nDurationMode = 1;
    return s;
  }
  // bPlaced is Place's return and bGone its out flag; the defaulted == compares all four fields.
  struct cPlaced {
    bool bPlaced = false;
    bool bGone = false;
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const cPlaced&) const = default;
  };
  cPlaced PlaceOf(cMessageObj& message) {
    cPlaced p;
    p.bPlaced = message.Place(&p.x, &p.y, &p.bGone, env_);
    return p;
  }
};

// Screen-placed modes 0, 7 and 8 without stay move against the scroll: mode 0 goes from (315, 226)
// to (215, 176) when the scroll grows by (100, 50). With stay they keep their screen place. Chara
// modes 1 to 6 without stay follow the hero, who moves 50 right while the scroll moves 100, so x
// falls by 50 and y by the vertical scroll's 50. Modes 9 and -1 place nothing.
TEST_F(MessageObjTest, PositionModesAndLatching) {
  const int32_t heroId = Hero().m_nId;
  // The expected left of a 16-wide notice centred on the hero, plus the offset of 3.
  const int32_t cx = kHeroLeft + kHeroW / 2 - 8 + 3;
  struct Case {
    int32_t mode;
    int32_t stay;
    cPlaced first;  // at the scroll of (100.7, 40.2)
    cPlaced later;  // at (200.7, 90.2), the hero 50 dots further right
  };
  const Case cases[] = {
      // Screen-placed without stay: latched as a stage position to the
      // nearest dot, so they scroll with the stage.
      {0, 0, {true, false, 315, 226}, {true, false, 215, 176}},
      {0, 1, {true, false, 315, 227}, {true, false, 315, 227}},
      {7, 0, {true, false, 67, 26}, {true, false, -32, -23}},
      {7, 1, {true, false, 67, 27}, {true, false, 67, 27}},
      {8, 0, {true, false, 286, 306}, {true, false, 186, 256}},
      {8, 1, {true, false, 286, 306}, {true, false, 286, 306}},
      {1, 0, {true, false, cx, kHeroTop - 16 - 5}, {true, false, cx - 100 + 50, kHeroTop - 16 - 5 - 50}},
      {1, 1, {true, false, cx, kHeroTop - 16 - 5}, {true, false, cx, kHeroTop - 16 - 5}},
      {2, 0, {true, false, cx, kHeroTop + kHeroH + 1 - 5}, {true, false, cx - 50, kHeroTop + kHeroH + 1 - 5 - 50}},
      {3, 0, {true, false, cx, kHeroTop + 24 - 8 - 5}, {true, false, cx - 50, kHeroTop + 24 - 8 - 5 - 50}},
      {4, 0, {true, false, cx, kHeroTop - 16 - 5}, {true, false, cx - 50, kHeroTop - 16 - 5 - 50}},
      {5, 1, {true, false, cx, kHeroTop + kHeroH + 1 - 5}, {true, false, cx, kHeroTop + kHeroH + 1 - 5}},
      {6, 0, {true, false, cx, kHeroTop + 24 - 8 - 5}, {true, false, cx - 50, kHeroTop + 24 - 8 - 5 - 50}},
      {9, 0, {false, false, 0, 0}, {false, false, 0, 0}},
      {-1, 1, {false, false, 0, 0}, {false, false, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " stay " << c.stay);
    // Each case starts from the same scroll and hero position, because the previous case moved
    // them.
    play_.m_ScrollX.m_dPos = 100.7;
    play_.m_ScrollY.m_dPos = 40.2;
    Hero().m_dX = 500.5;
    cMessageSetup setup = Notice(c.mode, c.stay);
    setup.m_nCharaId = heroId;
    cMessageObj message(setup, env_);
    cPlaced first = PlaceOf(message);
    // An unplaced message's coordinates are not compared.
    if (!first.bPlaced) first.x = first.y = 0;
    EXPECT_EQ(first, c.first);
    play_.m_ScrollX.m_dPos = 200.7;
    play_.m_ScrollY.m_dPos = 90.2;
    Hero().m_dX = 550.5;
    cPlaced later = PlaceOf(message);
    if (!later.bPlaced) later.x = later.y = 0;
    EXPECT_EQ(later, c.later);
  }
}

// A 16 x 16 notice is kept within x 0 to 624 (640 - 16) and y 20 to 464 (480 - 16). So 639 becomes
// 624, 19 becomes 20, and (-5, 479) is moved on both axes at once. Places already inside, such as
// 622 and 462, stay.
TEST_F(MessageObjTest, KeepInsideAtEachEdge) {
  struct Case {
    int32_t x, y;
    int32_t keptX, keptY;
  };
  const Case cases[] = {
      {-5, 100, 0, 100}, {639, 100, 624, 100}, {622, 100, 622, 100}, {100, 19, 100, 20},
      {100, 20, 100, 20}, {100, 479, 100, 464}, {100, 462, 100, 462}, {-5, 479, 0, 464},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    cMessageSetup setup = Notice(7, 1);
    setup.m_nBlockX = 0;
    setup.m_nBlockY = 0;
    setup.m_nOffsetX = c.x;
    setup.m_nOffsetY = c.y;
    setup.m_nKeepInside = 1;
    cMessageObj message(setup, env_);
    EXPECT_EQ(PlaceOf(message), (cPlaced{true, false, c.keptX, c.keptY}));
  }
}

// A text lasting 30 frames. Ten frozen draws that do not count make 40 draws. When frozen draws
// count, it ends after 30 however many of them come first.
TEST_F(MessageObjTest, LifetimeInFramesAndFrozenFrames) {
  OpenDisplay(kAllModes[0]);
  struct Case {
    int32_t bCountWhileFrozen;
    int32_t frozenFirst;  // frozen draws before the unfrozen ones
    int32_t drawsBeforeEnd;
  };
  const Case cases[] = {{0, 0, 30}, {0, 10, 40}, {1, 10, 30}, {1, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "count while frozen " << c.bCountWhileFrozen << ", frozen " << c.frozenFirst);
    cMessageSetup setup = Text("abc");
    setup.m_nDurationMode = 2;
    setup.m_nDurationFrames = 30;
    setup.m_nCountWhileFrozen = c.bCountWhileFrozen;
    cMessageObj message(setup, env_);
    // Creating the message puts its text surface in Off_Msg.
    EXPECT_EQ(Off_Msg.size(), 1u);
    int32_t draws = 0;
    int32_t ended = 0;
    for (int32_t i = 0; i < 100 && ended == 0; ++i) {
      ended = message.Draw(&world_->dst, i < c.frozenFirst ? 1 : 0, env_);
      if (ended == 0) ++draws;
    }
    EXPECT_EQ(draws, c.drawsBeforeEnd);
    // Ending releases the surface: it leaves Off_Msg and g_MsgBmp, and the message's pointer is
    // cleared.
    EXPECT_TRUE(Off_Msg.empty()) << "the ended message's surface left the list";
    EXPECT_TRUE(g_MsgBmp.empty());
    EXPECT_EQ(message.m_lpSurface, nullptr);
  }
}

// A message following chara 9999, which is not on the stage, ends at its first draw whatever its
// kind, and leaves no surface in Off_Msg.
TEST_F(MessageObjTest, FollowedCharaGoneEndsTheMessage) {
  OpenDisplay(kAllModes[0]);
  for (int32_t kind : {kMessageText, kMessageIcon, kMessageNotice}) {
    SCOPED_TRACE(kind);
    cMessageSetup setup = Text("abc");
    setup.m_nKind = kind;
    setup.m_nPosMode = 1;
    setup.m_nCharaId = 9999;
    cMessageObj message(setup, env_);
    EXPECT_EQ(message.Draw(&world_->dst, 0, env_), 1);
    EXPECT_TRUE(Off_Msg.empty());
  }
}

// Block (10, 10) puts the 16 x 16 icon at (320, 320). It rises one dot every fourth frame by
// integer division: frames 1 to 3 stay at 320, frame 4 is at 319 and frame 30 at 313.
TEST_F(MessageObjTest, IconsRiseAQuarterDotAFrame) {
  OpenDisplay(kAllModes[0]);
  cMessageSetup setup = Notice(7, 1);
  setup.m_nBlockX = 10;
  setup.m_nBlockY = 10;
  setup.m_nOffsetX = 0;
  setup.m_nOffsetY = 0;
  setup.m_nDurationMode = 2;
  setup.m_nDurationFrames = 30;
  cMessageObj message(setup, env_);
  for (int32_t frame = 1; frame <= 30; ++frame) {
    world_->ClearDestination();
    ASSERT_EQ(message.Draw(&world_->dst, 0, env_), 0);
    const int32_t top = 320 - frame / 4;
    SCOPED_TRACE(frame);
    EXPECT_EQ(Drawn(320, top, 16, 16), 256);
    // The 60 x 80 box around the rise holds the icon's 256 dots and nothing else.
    EXPECT_EQ(Drawn(300, 280, 60, 80), 256) << "nothing else";
    EXPECT_EQ(PixelAt(world_->dst, 320, top), Pixel(kAccessoryColour));
  }
}

// Blocks (4, 4) place the text at (128, 128). For ten frames, a text without a window draws
// nothing and a framed one draws a growing window; from frame 11 the text itself appears.
TEST_F(MessageObjTest, OpeningThenText) {
  for (const cDisplayMode& mode : kAllModes) {
    for (int32_t bWindow : {0, 1}) {
      SCOPED_TRACE(mode.Name() + (bWindow != 0 ? ", framed" : ""));
      OpenDisplay(mode);
      cMessageSetup setup = Text("abc");
      setup.m_nDurationMode = 0;
      setup.m_nWindow = bWindow;
      setup.m_nBlockX = 4;
      setup.m_nBlockY = 4;
      cMessageObj message(setup, env_);
      const int32_t w = message.m_nWidth;
      const int32_t h = message.m_nHeight;
      int32_t lastDrawn = 0;
      for (int32_t frame = 1; frame <= 11; ++frame) {
        SCOPED_TRACE(frame);
        world_->ClearDestination();
        // Frozen frames open the window as well.
        ASSERT_EQ(message.Draw(&world_->dst, frame % 2, env_), 0);
        // The window's frame lies one dot around the message's place.
        const int32_t drawn = Drawn(127, 127, w + 2, h + 2);
        // Nothing is drawn outside the window's area.
        EXPECT_EQ(Drawn(0, 0, 640, 480), drawn);
        if (frame <= 10 && bWindow == 0) {
          EXPECT_EQ(drawn, 0);
        } else if (frame <= 10) {
          EXPECT_GT(drawn, lastDrawn) << "the window grows";
          lastDrawn = drawn;
        } else if (bWindow == 0) {
          EXPECT_TRUE(world_->TextIn(128, 128, w, h));
        } else {
          // The rendered box fills the message's place, its frame inside.
          EXPECT_EQ(drawn, w * h);
        }
      }
      CloseDisplay();
    }
  }
}

// Variable 5 is 42 when the message is made, so #C5 reads 42. With period 3, frames 1 and 2 keep
// the old text, while frames 3 and 6 read the variable again.
TEST_F(MessageObjTest, ReEvaluationRendersAgain) {
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    OpenDisplay(mode);
    g_SaveData.m_Vars.CheckedVectorAt(5) = 42;
    cMessageObj before(Text("x"), env_);
    cMessageSetup setup = Text("#C5");
    setup.m_nExpand = 1;
    setup.m_nReEvaluate = 1;
    setup.m_nPeriod = 3;
    cMessageObj message(setup, env_);
    cMessageObj after(Text("y"), env_);
    // Made between two other texts, the message owns the middle surface of Off_Msg.
    ASSERT_EQ(message.SurfaceIndex(), 1);
    DDSURFACEDATA* lpFirst = message.m_lpSurface;

    // A picture of "77" as a fresh surface holds it.
    cMessageObj reference(Text("77"), env_);
    g_SaveData.m_Vars.CheckedVectorAt(5) = 77;
    for (int32_t frame : {1, 2}) {
      play_.m_nFrameCount = frame;
      message.Draw(&world_->dst, 0, env_);
      EXPECT_EQ(message.m_strText, "42") << frame;
    }
    play_.m_nFrameCount = 3;
    message.Draw(&world_->dst, 0, env_);
    EXPECT_EQ(message.m_strText, "77");
    // The new text is as wide as the old, so it is drawn again into the surface it had, and its
    // dots must match a message made fresh with "77".
    EXPECT_EQ(message.m_lpSurface, lpFirst) << "same size: the same surface";
    for (int32_t y = 0; y < message.m_nHeight; ++y) {
      for (int32_t x = 0; x < message.m_nWidth; ++x) {
        ASSERT_EQ(PixelAt(*message.m_lpSurface, x, y), PixelAt(*reference.m_lpSurface, x, y)) << x << ", " << y;
      }
    }
    // The reference surface is released so that the count below holds only the three messages.
    reference.ReleaseSurface();

    // "12345" is wider, so a new surface of the new width takes the same index in Off_Msg, and the
    // neighbours keep theirs.
    g_SaveData.m_Vars.CheckedVectorAt(5) = 12345;
    play_.m_nFrameCount = 6;
    message.Draw(&world_->dst, 0, env_);
    EXPECT_EQ(message.m_strText, "12345");
    EXPECT_EQ(message.m_lpSurface->nWidth, message.m_nWidth);
    EXPECT_EQ(message.SurfaceIndex(), 1) << "a new surface at the same place";
    EXPECT_EQ(before.SurfaceIndex(), 0);
    EXPECT_EQ(after.SurfaceIndex(), 2);
    EXPECT_EQ(Off_Msg.size(), 3u);
    CloseDisplay();
  }
}

TEST_F(MessageObjTest, LostSurfaceIsRenderedAgain) {
  // An 8-bit display. A surface marked lost and filled over is drawn again by Draw: the flag
  // clears and its dots match an untouched message of the same text.
  OpenDisplay({0, 8, 0});
  cMessageSetup setup = Text("abc");
  cMessageObj message(setup, env_);
  cMessageObj reference(setup, env_);
  DDFillSurface(message.m_lpSurface, 7);
  message.m_lpSurface->bLost = 1;
  message.Draw(&world_->dst, 0, env_);
  EXPECT_EQ(message.m_lpSurface->bLost, 0);
  EXPECT_EQ(PixelAt(*message.m_lpSurface, 0, 0), PixelAt(*reference.m_lpSurface, 0, 0));
  EXPECT_TRUE(world_->TextIn(0, 0, 100, 30));
}

// An empty text with a window draws nothing for its five frames and ends on the sixth draw.
TEST_F(MessageObjTest, EmptyTextDrawsNothingAndLasts) {
  OpenDisplay(kAllModes[0]);
  cMessageSetup setup = Text("");
  setup.m_nDurationMode = 2;
  setup.m_nDurationFrames = 5;
  setup.m_nWindow = 1;
  cMessageObj message(setup, env_);
  for (int32_t frame = 0; frame < 5; ++frame) EXPECT_EQ(message.Draw(&world_->dst, 0, env_), 0);
  EXPECT_EQ(Drawn(0, 0, 640, 480), 0);
  EXPECT_EQ(message.Draw(&world_->dst, 0, env_), 1);
}

// 5000 lines are taller than kMessageSurfaceMax, so the surface is cut to that height but keeps
// the measured width. The draw afterwards only has to run.
TEST_F(MessageObjTest, HugeTextGetsACutSurface) {
  OpenDisplay(kAllModes[0]);
  std::string text;
  for (int32_t i = 0; i < 5000; ++i) text += "a\n";
  cMessageObj message(Text(text), env_);
  ASSERT_NE(message.m_lpSurface, nullptr);
  EXPECT_EQ(message.m_nHeight, kMessageSurfaceMax);
  EXPECT_EQ(message.m_lpSurface->nHeight, kMessageSurfaceMax);
  EXPECT_EQ(message.m_lpSurface->nWidth, message.m_nWidth);
  message.Draw(&world_->dst, 0, env_);
}

}  // namespace
