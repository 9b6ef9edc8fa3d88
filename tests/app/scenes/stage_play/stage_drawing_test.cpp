#include "app/scenes/stage_play/stage_drawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "platform/dd/bitmap_table.h"
#include "platform/dd/fill.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/stage_play.h"
#include "support/display/display_fixture.h"

namespace {

constexpr uint32_t kMarkColour = 40;
constexpr uint32_t kBlockColour = 41;
constexpr uint32_t kLayerColour = 42;
constexpr uint32_t kBarColour = 43;

// An 8-bit display, a 640 x 480 target of the ground colour and the system
// pictures the drawing reads, each one colour.
class StageDrawingTest : public GroundedDisplayTest {
 protected:
  void SetUp() override {
    GroundedDisplayTest::SetUp();
    Make(target_, 640, 480);
    Sheet(kBmpMark, 256, 480, kMarkColour);
    Sheet(kBmpBlock, 64, 480, kBlockColour);
    Sheet(kBmpBlockSystem, 64, 480, kBlockColour);
  }

  void TearDown() override {
    for (DDSURFACEDATA& sd : g_SDTable) DDReleaseSurface(&sd);
    DDReleaseSurface(&target_);
    g_Stage = cStageData();
    g_SystemData = cSystemData();
    ClearHeroes(play_);
  }

  static void Sheet(int32_t index, int32_t w, int32_t h, uint32_t colour) {
    DDSURFACEDATA& sd = g_SDTable[static_cast<std::size_t>(index)];
    ASSERT_TRUE(DDCreateSurface(&sd, w, h, 1, 0, 0, nullptr, 0));
    DDFillSurface(&sd, colour);
  }

  uint32_t At(int32_t x, int32_t y) { return PixelAt(target_, x, y); }

  cStageDrawing Drawing() { return cStageDrawing(play_, draw_, env_); }

  DDSURFACEDATA target_;
  cStagePlay play_;
  cCharaDrawList draw_;
  cGraphicEnv env_{.bDirectDraw = 1};
};

TEST_F(StageDrawingTest, MarksOutsideTheSheetDrawNothing) {
  struct Case {
    int32_t mark;
    uint32_t expected;
  } const cases[] = {{0, kMarkColour}, {119, kMarkColour}, {120, kGround}, {-1, kGround}, {32767, kGround}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    DDFillSurface(&target_, kGround);
    CHARADRAW entry;
    entry.nSource = 9;  // no graphic: only the mark shows
    entry.rcScreen = {100, 100, 131, 131};
    entry.nMark = c.mark;
    Drawing().DrawEntry(&target_, entry);
    EXPECT_EQ(At(116, 116), c.expected);
  }
}

TEST_F(StageDrawingTest, TheBlockMapDrawsTheCellsWhoseConditionsHeldAndAreNotHidden) {
  struct Case {
    const char* name;
    int32_t layer, shown, hidden;
    uint32_t expected;
  } const cases[] = {
      {"shown", 0, 1, 0, kBlockColour},
      {"conditions failed", 0, 0, 0, kGround},
      {"hidden part", 0, 1, 1, kGround},
      {"other layer", 1, 1, 0, kGround},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDFillSurface(&target_, kGround);
    draw_.Blocks.clear();
    BLOCKDRAW& block = draw_.Blocks.emplace_back();
    block.nLayer = c.layer;
    block.bShown = c.shown;
    block.bHidden = c.hidden;
    block.nScreenX = -10;  // partly off the screen
    block.nScreenY = 40;
    block.nGraphic = 1;
    Drawing().DrawBlockMap(&target_, 0);
    EXPECT_EQ(At(5, 50), c.expected);
    EXPECT_EQ(At(30, 50), kGround);
  }
}

TEST_F(StageDrawingTest, BackLayersTileFromANegativeOriginAndSkipLayersPastTheEighth) {
  Drawing().DrawBackLayers(&target_, 0);
  EXPECT_EQ(At(0, 0), 16u);  // no layer: colour 16
  EXPECT_EQ(At(639, 479), 16u);

  Sheet(kBmpBackFirst, 100, 70, kLayerColour);
  g_Stage.m_BackLayers.resize(9);
  for (cBackLayer& layer : g_Stage.m_BackLayers) {
    layer.m_bAutoX = 1;
    layer.m_dSpeedX = 3;
    layer.m_bVisible = 0;
  }
  g_Stage.m_BackLayers.CheckedVectorAt(0).m_bVisible = 1;
  g_Stage.m_BackLayers.CheckedVectorAt(8).m_bVisible = 1;
  play_.m_ScrollX.m_dPos = 0;  // origin 0 - 320: negative
  DDFillSurface(&target_, kGround);
  ScrollBackLayers(2);
  Drawing().DrawBackLayers(&target_, 0);
  for (const auto& [x, y] : {std::pair{0, 0}, {639, 479}, {333, 250}}) EXPECT_EQ(At(x, y), kLayerColour);
  EXPECT_EQ(g_Stage.m_BackLayers.CheckedVectorAt(0).m_dOffsetX, 97);  // 0 - 3, wrapped into the width
  EXPECT_EQ(g_Stage.m_BackLayers.CheckedVectorAt(8).m_dOffsetX, 0);   // no image, never moved
  ScrollBackLayers(3);                                                // paused
  EXPECT_EQ(g_Stage.m_BackLayers.CheckedVectorAt(0).m_dOffsetX, 97);
}

TEST_F(StageDrawingTest, TheStatusGaugeIsTakenInSixtyFourBitsAndHeldToTheBar) {
  struct Case {
    int64_t value, maximum;
    int32_t width;
  } const cases[] = {
      {50'000'000, 50'000'000, 50}, {25'000'000, 50'000'000, 25}, {INT32_MAX, INT32_MAX, 50},
      {0, 0, 0},                    {10, -5, 0},                  {-5, 100, 0},
      {200, 100, 50},               {1, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " / " << c.maximum);
    EXPECT_EQ(StatusGaugeWidth(c.value, c.maximum), c.width);
  }

  // Drawn: only the HP gauge, with its icon, so it stands centred.
  Sheet(kBmpStatusWindow, 640, 20, kGround);
  Sheet(kBmpAccessory, 128, 208, kGround);  // the frame row in the ground colour, the bars coloured
  DDFillRect(&g_SDTable[kBmpAccessory], 0, 144, 128, 32, kBarColour);
  g_SystemData.m_GaugeList.resize(5);
  for (cStatusGauge& gauge : g_SystemData.m_GaugeList) gauge.m_bShow = 0;
  cStatusGauge& hp = g_SystemData.m_GaugeList.CheckedVectorAt(2);
  hp.m_bShow = 1;
  hp.m_bIcon = 1;
  cHero& hero = g_Heroes.emplace_back();
  hero.m_nHp = 50'000'000;
  hero.m_Def.m_nMaxHp = 50'000'000;
  Drawing().DrawStatusBar(&target_);
  EXPECT_EQ(At(300, 10), kGround);  // the stage has no status bar
  play_.m_nSceneSetting = 1;
  Drawing().DrawStatusBar(&target_);
  const int32_t gap = (638 - 66) / 2;
  EXPECT_EQ(At(gap + 16 + 49, 10), kBarColour);  // the bar's last dot
  EXPECT_EQ(At(gap + 16 + 50, 10), kGround);
}

}  // namespace
