/*
 * Checks the stage scene's drawing by reading back the pixels it leaves on 8-bit surfaces. It
 * covers marks, block maps, tiled back layers, status gauges and entries, objects in layer order,
 * item hints, distance ranges, the light mask, the time warning sound and the hint line. The
 * fixture fills the surface table entries the drawing reads with single-colour sheets and builds a
 * fresh cStageDrawing over its own play state, draw list and graphic env. The tests outside the
 * fixture set up a font world or each display mode themselves, and reset the globals they change.
 * Each case table fills the target with ground before drawing, so one row's pixels cannot pass the
 * next.
 */
#include "app/scenes/stage_play/stage_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/dd/bitmap_table.h"
#include "platform/dd/fill.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/stage_play.h"
#include "app/ini/system_ini.h"
#include "app/scenes/stage_play/stage_images.h"
#include "core/thread/messages.h"
#include "platform/dd/fonts.h"
#include "support/display/display_fixture.h"
#include "support/display/font_fixture.h"

namespace {

// Each sheet gets its own palette index, so a pixel read back tells which sheet the drawing took
// it from.
constexpr uint32_t kMarkColour = 40;
constexpr uint32_t kBlockColour = 41;
constexpr uint32_t kLayerColour = 42;
constexpr uint32_t kBarColour = 43;
constexpr uint32_t kCharaColour = 44;  // block graphic 15 (the block sheet's second column)
constexpr uint32_t kItemColour = 45;
constexpr uint32_t kShotColour = 46;
constexpr uint32_t kIconColour = 47;
constexpr uint32_t kWorkGround = 0;

// An 8-bit display, a 640 x 480 target of the ground colour and the system
// pictures the drawing reads, each one colour.
class StageDrawingTest : public GroundedDisplayTest {
 protected:
  // The block and system block sheets get a 32 x 32 cell at x 32 in kCharaColour, so chara graphic
  // 15 reads apart from the rest of the block sheet.
  void SetUp() override {
    GroundedDisplayTest::SetUp();
    Make(target_, 640, 480);
    Sheet(kBmpMark, 256, 480, kMarkColour);
    Sheet(kBmpBlock, 64, 480, kBlockColour);
    Sheet(kBmpBlockSystem, 64, 480, kBlockColour);
    DDFillRect(&g_SDTable[kBmpBlock], 32, 0, 32, 32, kCharaColour);
    DDFillRect(&g_SDTable[kBmpBlockSystem], 32, 0, 32, 32, kCharaColour);
  }

  void TearDown() override {
    // Every table entry is released, including the ones a test created for itself, and the stage
    // and system data go back to their defaults so the next test starts clean.
    for (DDSURFACEDATA& sd : g_SDTable) DDReleaseSurface(&sd);
    DDReleaseSurface(&target_);
    g_Stage = cStageData();
    g_SystemData = cSystemData();
    ClearHeroes(play_);
  }

  // ASSERT_TRUE inside a void helper returns only from the helper, so a failed creation lets the
  // test run on and fail at its pixel checks.
  static void Sheet(int32_t index, int32_t w, int32_t h, uint32_t colour) {
    DDSURFACEDATA& sd = g_SDTable[static_cast<std::size_t>(index)];
    ASSERT_TRUE(DDCreateSurface(&sd, w, h, 1, 0, 0, nullptr, 0));
    DDFillSurface(&sd, colour);
  }

  uint32_t At(int32_t x, int32_t y) { return PixelAt(target_, x, y); }

  // Built anew on each call, so it sees whatever the test has just set in play_, draw_ and env_.
  cStageDrawing Drawing() { return cStageDrawing(play_, draw_, env_); }

  DDSURFACEDATA target_;
  cStagePlay play_;
  cCharaDrawList draw_;
  // DirectDraw is set for the fixture's drawings; the tests outside the fixture pass their own
  // env.
  cGraphicEnv env_{.bDirectDraw = 1};
};

// The mark sheet is 256 x 480: marks 0 and 119 draw, while 120, -1 and 32767 leave the ground
// untouched.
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
    // 116,116 lies inside the 32 x 32 screen rect from 100,100, so it shows the mark whenever one
    // is drawn.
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
    // From x -10 the 32-wide cell covers -10..21, so 5,50 is inside it and 30,50 lies past its
    // right edge in every row; the left side is clipped.
    block.nScreenX = -10;  // partly off the screen
    block.nScreenY = 40;
    block.nGraphic = 1;
    // Only layer 0 is drawn, so the 'other layer' row at layer 1 leaves the ground.
    Drawing().DrawBlockMap(&target_, 0);
    EXPECT_EQ(At(5, 50), c.expected);
    EXPECT_EQ(At(30, 50), kGround);
  }
}

TEST_F(StageDrawingTest, BackLayersTileFromANegativeOriginAndSkipLayersPastTheEighth) {
  Drawing().DrawBackLayers(&target_, 0);
  // With no back layers, the whole target is filled with colour 16 from corner to corner.
  EXPECT_EQ(At(0, 0), 16u);  // no layer: colour 16
  EXPECT_EQ(At(639, 479), 16u);

  Sheet(kBmpBackFirst, 100, 70, kLayerColour);
  // Nine layers scroll at 3, with only the first and the ninth visible; the ninth is past the
  // eighth and must neither draw nor move.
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
  // Scrolls before drawing; the tiled 100 x 70 image must still cover the whole target though the
  // scroll origin is negative.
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
  // On the 50-dot bar, 25,000,000 of 50,000,000 gives 25. INT32_MAX of INT32_MAX gives 50 even
  // though its product with 50 overflows 32 bits. A zero or negative maximum, or a negative value,
  // gives 0. 200 of 100 is held at 50, and 1 of 100 rounds down to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " / " << c.maximum);
    EXPECT_EQ(StatusGaugeWidth(c.value, c.maximum), c.width);
  }

  // Drawn: only the HP gauge, with its icon, so it stands centred.
  Sheet(kBmpStatusWindow, 640, 20, kGround);
  Sheet(kBmpAccessory, 128, 208, kGround);  // the frame row in the ground colour, the bars coloured
  DDFillRect(&g_SDTable[kBmpAccessory], 0, 144, 128, 32, kBarColour);
  // All five gauges are hidden except entry 2, which the hero's HP fills; 50,000,000 of 50,000,000
  // draws the full bar.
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
  // m_nSceneSetting 1 gives the stage its status bar.
  play_.m_nSceneSetting = 1;
  Drawing().DrawStatusBar(&target_);
  // Icon and bar together are 16 + 50 = 66 dots wide, so gap = (638 - 66) / 2 = 286 and the bar
  // runs from 302 to 351.
  const int32_t gap = (638 - 66) / 2;
  EXPECT_EQ(At(gap + 16 + 49, 10), kBarColour);  // the bar's last dot
  EXPECT_EQ(At(gap + 16 + 50, 10), kGround);
}

TEST_F(StageDrawingTest, ObjectsAreDrawnHeroItemsCharasShotsLayerByLayer) {
  Sheet(kBmpItemSystem, 128, 480, kItemColour);
  Sheet(kBmpShot, 64, 64, kShotColour);
  cHero& hero = g_Heroes.emplace_back();
  hero.m_nId = 7;
  // Four 32 x 32 objects, object k at x = 100 + 8k: the pixel at 101 + 8k is
  // covered by objects 0..k and shows the one drawn last of them.
  const auto place = [](int32_t k) { return cScreenRect{100 + 8 * k, 200, 131 + 8 * k, 231}; };
  // With bLayers 0, all four draw in one pass as hero, items, charas, shots. With layers on, lower
  // layers go first and that kind order holds within a layer. In 'by layers' the item and the shot
  // (layer 0) come before the hero and the chara (layer 1), giving positions 0, 1, 2 and 3.
  struct Case {
    const char* name;
    int32_t bLayers;
    int32_t heroLayer, itemLayer, charaLayer, shotLayer;
    int32_t heroAt, itemAt, charaAt, shotAt;  // the expected drawing order
  } const cases[] = {
      {"one pass", 0, 3, 2, 1, 0, 0, 1, 2, 3},
      {"by layers", 1, 1, 0, 1, 0, 2, 0, 3, 1},
      {"by layers, all on one", 1, 5, 5, 5, 5, 0, 1, 2, 3},
      {"shots behind the hero", 1, 7, 7, 7, 6, 1, 2, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Stage.m_bObjectLayers = c.bLayers;
    // Empties the lists the previous row filled, so each row draws exactly its four objects.
    draw_.Clear();
    // The chara stands before the hero in the list; the hero still comes first.
    CHARADRAW& chara = draw_.Entries.emplace_back();
    chara.nCharaId = 8;
    // Graphic 15 is the kCharaColour cell painted in SetUp.
    chara.nGraphic = 15;
    chara.rcScreen = place(c.charaAt);
    chara.nLayer = c.charaLayer;
    CHARADRAW& heroEntry = draw_.Entries.emplace_back();
    // Id 7 is the m_nId given to the hero above, and it marks this entry as the hero's; the
    // entry's default graphic shows the block sheet's colour.
    heroEntry.nCharaId = 7;
    heroEntry.rcScreen = place(c.heroAt);
    heroEntry.nLayer = c.heroLayer;
    ITEMDRAW& item = draw_.Items.emplace_back();
    item.nSource = 2;
    item.rcScreen = place(c.itemAt);
    item.nLayer = c.itemLayer;
    SHOTDRAW& shot = draw_.Shots.emplace_back();
    // A shot names its sheet and source size itself, not a graphic number.
    shot.sheet = {kSurfaceSystem, kBmpShot};
    shot.nSrcW = 32;
    shot.nSrcH = 32;
    shot.rcDest = place(c.shotAt);
    shot.nLayer = c.shotLayer;
    DDFillSurface(&target_, kGround);
    Drawing().DrawObjects(&target_);
    // Each position holds the colour of the object placed there, which the pixel shows when the
    // drawing order matches the positions.
    uint32_t shown[4] = {};
    shown[c.heroAt] = kBlockColour;
    shown[c.itemAt] = kItemColour;
    shown[c.charaAt] = kCharaColour;
    shown[c.shotAt] = kShotColour;
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(At(101 + 8 * k, 210), shown[k]) << "object " << k;
  }
}

TEST_F(StageDrawingTest, ItemHintsShowTheCarriedItemsIcon) {
  Sheet(kBmpItemMini, 256, 480, kIconColour);
  struct Case {
    const char* name;
    int32_t source;
    uint32_t expected;
  } const cases[] = {
      {"an item's mini icon", 2, kIconColour},
      {"a block cell, stretched", 0, kBlockColour},
      {"no graphic", 9, kGround},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDFillSurface(&target_, kGround);
    draw_.Clear();
    CHARADRAW& hint = draw_.Entries.emplace_back();
    hint.nKind = kDrawItemHint;
    hint.nCharaId = 8;
    hint.nSource = c.source;
    hint.rcScreen = {300, 100, 315, 115};
    Drawing().DrawObjects(&target_);
    // 300,100 and 315,115 are the hint's corners, so both carry its colour while the dots just
    // outside stay ground.
    EXPECT_EQ(At(300, 100), c.expected);
    EXPECT_EQ(At(315, 115), c.expected);
    EXPECT_EQ(At(316, 116), kGround);  // 16 x 16
    EXPECT_EQ(At(299, 99), kGround);
  }
}

TEST_F(StageDrawingTest, DistanceRangeColoursStepByPhaseAndStopOutsideTheEight) {
  // Colour 0 gives 208 through phase 7 and 209 from phase 8. Colours 8, -1 and 127 fall outside
  // the eight and give -1.
  struct Case {
    int32_t colour, phase, cycles, expected;
  } const cases[] = {
      {0, 0, 0, 208}, {0, 7, 0, 208}, {0, 8, 0, 209}, {7, 31, 0, 239}, {3, 9, 1, 220},
      {8, 0, 0, -1},  {-1, 0, 0, -1}, {127, 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colour << " phase " << c.phase << " cycles " << c.cycles);
    EXPECT_EQ(DistanceRangeColour(c.colour, c.phase, c.cycles), c.expected);
  }
}

TEST_F(StageDrawingTest, DistanceRangesDrawTheirEdgesOrCircleOverTheObjects) {
  // The work surfaces a large circle is drawn in (DirectDraw without video
  // stretching: entry 68).
  Sheet(67, 640, 480, kWorkGround);
  Sheet(68, 640, 480, kWorkGround);
  SetTransparentColour({0, 8, 0});
  // Selects the effect work surfaces from the fixture's env, which has DirectDraw on, after both
  // work surfaces have been created.
  SelectCharaEffectSurfaces(env_);
  struct Case {
    const char* name;
    int32_t shape, colour, length, from, to;
    std::pair<int32_t, int32_t> on[2];
    std::pair<int32_t, int32_t> off;
  } const cases[] = {
      {"band on x", 0, 1, 0, 50, 90, {{50, 0}, {90, 479}}, {70, 240}},
      {"band ahead", 2, 1, 0, 50, 90, {{50, 300}, {90, 300}}, {51, 300}},
      {"band on y", 4, 1, 0, 60, 70, {{0, 60}, {639, 70}}, {320, 65}},
      {"small circle", 6, 1, 20, 300, 200, {{320, 200}, {300, 180}}, {300, 200}},
      {"large circle, stretched", 6, 1, 100, 300, 200, {{300, 100}, {300, 299}}, {300, 200}},
      {"colour 8", 0, 8, 0, 50, 90, {{70, 240}, {70, 240}}, {50, 0}},
      {"shape 7", 7, 1, 20, 50, 90, {{70, 240}, {70, 240}}, {50, 0}},
  };
  // Every drawn row uses colour 1 at phase 0 and cycles 0, so one expected value serves them all.
  const uint32_t colour = static_cast<uint32_t>(DistanceRangeColour(1, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDFillSurface(&target_, kGround);
    draw_.Clear();
    CHARADRAW& range = draw_.Entries.emplace_back();
    range.nKind = kDrawDistanceRange;
    range.nRangeShape = c.shape;
    range.nRangeColour = c.colour;
    range.nRangeLength = c.length;
    range.nRangeFrom = c.from;
    range.nRangeTo = c.to;
    // DrawObjects passes over a range entry; only DrawOverlays draws it, after the objects.
    Drawing().DrawObjects(&target_);  // not an object
    EXPECT_EQ(At(c.off.first, c.off.second), kGround);
    EXPECT_EQ(At(c.on[0].first, c.on[0].second), kGround);
    Drawing().DrawOverlays(&target_);
    // Follows the limits the rows test: colours 0..7 and shapes up to 6.
    const bool drawn = c.colour >= 0 && c.colour < 8 && c.shape <= 6;
    for (const auto& [x, y] : c.on) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      EXPECT_EQ(At(x, y), drawn ? colour : kGround);
    }
    EXPECT_EQ(At(c.off.first, c.off.second), kGround);
  }
}

// The darkness put over the view with its hole on the hero: around the
// graphic's centre, or ahead of it as it faces in light modes 2 and 4; the
// view shows through the hole only.
TEST_F(StageDrawingTest, TheLightMaskPutsItsHoleOnTheHero) {
  constexpr int32_t kSight = 40;
  // The darkness is built once with a 40-dot sight, and every row's nLightShift uses the same
  // value.
  BuildDarknessSurfaces(kSight, 1);
  struct Case {
    const char* name;
    int32_t mode, facing, left, top;
    std::pair<int32_t, int32_t> hole, dark;
    bool holeShown;
  } const cases[] = {
      {"around the hero", 1, 1, 300, 200, {316, 216}, {316 + kSight + 4, 216}, true},
      {"ahead, facing right", 2, 1, 300, 200, {300 + 2 * kSight - 4, 216}, {296, 216}, true},
      {"ahead, facing left", 4, -1, 300, 200, {332 - 2 * kSight + 4, 216}, {336, 216}, true},
      {"around, near the top left", 3, 1, 0, 0, {16, 16}, {16 + kSight + 4, 16}, true},
      // The mask stops at its edge: the hole stays right of the view.
      {"far right of the view", 1, 1, 1000, 200, {639, 216}, {320, 240}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDFillSurface(&target_, kGround);
    draw_.Clear();
    CHARADRAW& light = draw_.Entries.emplace_back();
    light.nKind = kDrawLightMask;
    light.rcScreen = {c.left, c.top, c.left + 31, c.top + 31};
    light.nLightMode = c.mode;
    light.nFacingSign = c.facing;
    light.nLightShift = kSight;
    light.nGraphicW = 32;
    light.nGraphicH = 32;
    Drawing().DrawOverlays(&target_);
    // When the hole lies off the view, the nearest edge column 639 is dark as well.
    EXPECT_EQ(At(c.hole.first, c.hole.second), c.holeShown ? kGround : 16u);
    EXPECT_EQ(At(c.dark.first, c.dark.second), 16u);
  }
}

// The remaining time's warning: sounded by the drawing of a play frame on the
// frames the time limit's counter wraps, once per counted second.
TEST_F(StageDrawingTest, TheTimeWarningSoundsOncePerSecond) {
  std::vector<WPARAM> sounds;
  // The queue and window thread are set so the drawing's sound requests reach the test's window
  // proc, which records each WM_APP_PLAY_SOUND's sound number.
  ResetWindowQueue();
  SetWindowThread();
  SetWindowProc([&sounds](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
    if (msg == WM_APP_PLAY_SOUND) sounds.push_back(wParam);
    return 0;
  });
  // With the warning at 10, remaining times 10 and 1 sound, while 11 and 0 do not; frozen frames
  // (bSound 0) and no time limit never sound.
  g_Stage.m_nTimeWarning = 10;
  struct Case {
    const char* name;
    int32_t noLimit, remain, bSound, sounds;
  } const cases[] = {
      {"at the warning", 0, 10, 1, 3},      {"below it", 0, 1, 1, 3},   {"above it", 0, 11, 1, 0},
      {"time up", 0, 0, 1, 0},              {"frozen frames", 0, 5, 0, 0}, {"no time limit", 1, 5, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sounds.clear();
    play_.m_bNoTimeLimit = c.noLimit;
    play_.m_nRemainTime = c.remain;
    // The cycle is reset so every row starts counting from the same point.
    play_.m_nTimeCycle = 0;
    // Over 180 ticked and drawn frames, a sounding row expects three sounds, each with wParam 13.
    for (int32_t frame = 0; frame < 180; ++frame) {
      play_.TickTimeLimit(0);
      Drawing().DrawTimeLimit(&target_, c.bSound);
    }
    EXPECT_EQ(static_cast<int32_t>(sounds.size()), c.sounds);
    for (WPARAM sound : sounds) EXPECT_EQ(sound, WPARAM{13});
  }
  // Leaves the queue empty for later tests.
  ResetWindowQueue();
}

// The hint line: text 27 for a run started on one stage file, else text 26
// when the editor started the program; centred at 16 dots a character.
TEST(StageDrawingHintTest, TheHintLineNamesHowToLeaveTheRun) {
  // An 8-bit 640 x 480 destination with font 1 created, since the hint line is checked as text
  // from it.
  cFontWorld world({0, 8, 0}, 640, 480);
  ASSERT_TRUE(world.ok());
  world.CreateFont(g_Fonts[1], 0);
  // Holds 28 texts so that 26 and 27 exist; text 27 is chosen whenever bFreeStage is set, even
  // from the editor.
  g_SystemData.m_TextList.resize(28);
  g_SystemData.m_TextList.CheckedVectorAt(26) = "AB";    // x 320 - 16
  g_SystemData.m_TextList.CheckedVectorAt(27) = "ABCD";  // x 320 - 32
  struct Case {
    const char* name;
    int32_t bFreeStage, bFromEditor;
    int32_t left, right;  // the line's first and last dot columns; 0 none
  } const cases[] = {
      {"a stage file", 1, 0, 288, 351},
      {"the editor", 0, 1, 304, 335},
      {"a stage file from the editor", 1, 1, 288, 351},
      {"neither", 0, 0, 0, 0},
  };
  cStagePlay play;
  cCharaDrawList draw;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.ClearDestination();
    play.m_Run.bFreeStage = c.bFreeStage;
    play.m_Run.bFromEditor = c.bFromEditor;
    cStageDrawing(play, draw, cGraphicEnv{}).DrawHint(&world.dst);
    if (c.left == 0) {
      EXPECT_FALSE(world.TextIn(0, 0, 640, 480));
      continue;
    }
    // A 16-dot cell at each end holds text, and nothing lies to the left of, right of or above the
    // line.
    EXPECT_TRUE(world.TextIn(c.left, 456, 16, 16));
    EXPECT_TRUE(world.TextIn(c.right - 15, 456, 16, 16));
    EXPECT_FALSE(world.TextIn(0, 0, c.left, 480));
    EXPECT_FALSE(world.TextIn(c.right + 1, 0, 640 - c.right - 1, 480));
    EXPECT_FALSE(world.TextIn(0, 0, 640, 456));
  }
  // Fonts and system data are globals, so this test without a fixture releases and resets them
  // itself.
  g_Fonts[1].Release();
  g_SystemData = cSystemData();
}

// The lives entry: its value, or "-" for infinite lives; alone in the bar it
// stands centred, gap = (638 - width) / 2. Each row's bar is compared with the
// icon and text drawn where they belong.
TEST(StageDrawingStatusTest, TheLivesEntryShowsItsValueOrADashAndStandsCentredAlone) {
  cFontWorld world({0, 8, 0}, 640, 480);
  ASSERT_TRUE(world.ok());
  world.CreateFont(g_Fonts[1], 0);
  DDSURFACEDATA& accessory = g_SDTable[kBmpAccessory];
  ASSERT_TRUE(DDCreateSurface(&accessory, 128, 208, 1, 0, 0, nullptr, 0));
  // The whole accessory sheet is kIconColour, so an icon draws as a solid 16 x 16 block.
  DDFillSurface(&accessory, kIconColour);
  struct Case {
    const char* name;
    int32_t bIcon;
    const char* label;
    int32_t digits, lives;
    const char* text;  // what follows the icon or starts the entry
  } const cases[] = {
      {"icon, three lives", 1, "", 2, 3, "3"},
      {"icon, infinite lives", 1, "", 2, kInfiniteLives, "-"},
      {"label, twelve lives", 0, "LV", 2, 12, "LV12"},
      {"label, infinite lives", 0, "LV", 2, kInfiniteLives, "LV-"},
  };
  cStagePlay play;
  play.m_nSceneSetting = 1;
  cCharaDrawList draw;
  // The lives count is a global, restored after the last row.
  const int32_t savedLives = g_SaveData.m_nLives;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_SystemData.m_GaugeList.resize(5);
    for (cStatusGauge& gauge : g_SystemData.m_GaugeList) gauge.m_bShow = 0;
    cStatusGauge& lives = g_SystemData.m_GaugeList.CheckedVectorAt(4);
    lives.m_bShow = 1;
    lives.m_bIcon = c.bIcon;
    lives.m_strName = c.label;
    lives.m_nDigits = c.digits;
    g_SaveData.m_nLives = c.lives;
    world.ClearDestination();
    // The bar is read back, then the destination is cleared and redrawn by hand with the icon and
    // text where they belong; the two must match dot for dot.
    cStageDrawing(play, draw, cGraphicEnv{.bDirectDraw = 1}).DrawStatusBar(&world.dst);
    std::vector<uint32_t> drawn;
    for (int32_t y = 0; y < 20; ++y) {
      for (int32_t x = 0; x < 640; ++x) drawn.push_back(PixelAt(world.dst, x, y));
    }
    const int32_t width = (c.bIcon != 0 ? 16 : 16 * static_cast<int32_t>(std::string(c.label).size())) + 16 * c.digits;
    const int32_t gap = (638 - width) / 2;
    world.ClearDestination();
    if (c.bIcon != 0) DDFillRect(&world.dst, gap, 3, 16, 16, kIconColour);
    g_Fonts[1].DrawText(&world.dst, gap + (c.bIcon != 0 ? 16 : 0), 3, c.text);
    std::vector<uint32_t> expected;
    for (int32_t y = 0; y < 20; ++y) {
      for (int32_t x = 0; x < 640; ++x) expected.push_back(PixelAt(world.dst, x, y));
    }
    EXPECT_TRUE(drawn == expected);
    EXPECT_TRUE(world.TextIn(gap, 3, 640 - gap, 16));
  }
  DDReleaseSurface(&accessory);
  g_Fonts[1].Release();
  g_SystemData = cSystemData();
  g_SaveData.m_nLives = savedLives;
}

// Entries stand left to right, the first one gap from the left edge; two
// gaps follow the first shown entry and one gap each of the others, so that
// a full bar ends near dot 638. Each entry shows its icon (cell i of the
// icon row in its own colour) where it starts.
TEST(StageDrawingStatusTest, EntriesStandTwoGapsAfterTheFirstAndOneGapAfterEachOther) {
  cFontWorld world({0, 8, 0}, 640, 480);
  ASSERT_TRUE(world.ok());
  world.CreateFont(g_Fonts[1], 0);
  world.CreateFont(g_Fonts[0], 0);
  constexpr uint32_t kFirstIconColour = 60;
  DDSURFACEDATA& accessory = g_SDTable[kBmpAccessory];
  ASSERT_TRUE(DDCreateSurface(&accessory, 128, 208, 1, 0, 0, nullptr, 0));
  DDFillSurface(&accessory, 0);  // transparent: only the icons draw
  // Icon i is the 16 x 16 cell at x 16 i in row 32, coloured 60 + i, so each icon tells which
  // entry it belongs to.
  for (int32_t i = 0; i < 5; ++i) DDFillRect(&accessory, 16 * i, 32, 16, 16, kFirstIconColour + i);
  constexpr int32_t kHidden = -1;
  struct Case {
    const char* name;
    int32_t digits[5];  // per entry (the gauges' width is fixed); kHidden leaves it out
    int32_t x[5];       // where each shown entry starts
  } const cases[] = {
      {"lives alone", {kHidden, kHidden, kHidden, kHidden, 2}, {0, 0, 0, 0, 295}},
      {"score and lives", {6, kHidden, kHidden, kHidden, 2}, {159, 0, 0, 0, 589}},
      {"first shown is not the first entry", {kHidden, 3, 0, kHidden, 1}, {0, 119, 421, 0, 606}},
      {"four", {2, kHidden, 0, 0, 2}, {82, 0, 294, 442, 590}},
      {"the showcase's five", {4, 3, 0, 0, 2}, {52, 236, 352, 470, 588}},
  };
  cStagePlay play;
  play.m_nSceneSetting = 1;
  cCharaDrawList draw;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_SystemData.m_GaugeList.resize(5);
    for (int32_t i = 0; i < 5; ++i) {
      cStatusGauge& gauge = g_SystemData.m_GaugeList.CheckedVectorAt(i);
      gauge.m_bShow = c.digits[i] == kHidden ? 0 : 1;
      gauge.m_bIcon = 1;
      gauge.m_bShowValue = 0;
      // Hidden entries are held at 0 digits rather than the -1 marker.
      gauge.m_nDigits = std::max(c.digits[i], 0);
    }
    world.ClearDestination();
    cStageDrawing(play, draw, cGraphicEnv{.bDirectDraw = 1}).DrawStatusBar(&world.dst);
    for (int32_t i = 0; i < 5; ++i) {
      if (c.digits[i] == kHidden) continue;
      SCOPED_TRACE(testing::Message() << "entry " << i);
      // The icon's first dot is at x and the dot before it is ground, so the entry starts exactly
      // there.
      EXPECT_EQ(PixelAt(world.dst, c.x[i], 3), kFirstIconColour + i);
      EXPECT_EQ(PixelAt(world.dst, c.x[i] - 1, 3), world.ground);
    }
  }
  DDReleaseSurface(&accessory);
  g_Fonts[0].Release();
  g_Fonts[1].Release();
  g_SystemData = cSystemData();
}

// The scene's display facts in each mode, and a distance circle larger than
// the drawn one, which DirectDraw stretches from the work surface.
TEST(StageDrawingModesTest, TheGraphicEnvFollowsTheDisplayAndLargeRangesShowInEveryMode) {
  for (const cDisplayMode& mode : kAllModes) {
    SCOPED_TRACE(mode.Name());
    ScopedDisplay display(mode);
    ASSERT_TRUE(display.ok());
    SetTestPalette();
    SetTransparentColour(mode);
    // Video stretching is turned on here and must show in the env as bVideoStretch 1.
    g_SystemIni.DD_VideoStretch = 1;
    // Chara sheet 0 is read from table entry kBmpCharaFirst and sheet 7 from kBmpCharaFirst + 14;
    // sheet 3 is left unloaded and reads as width 0.
    ASSERT_TRUE(DDCreateSurface(&g_SDTable[kBmpCharaFirst], 320, 480, 1, 0, 0, nullptr, 0));
    ASSERT_TRUE(DDCreateSurface(&g_SDTable[kBmpCharaFirst + 14], 64, 96, 1, 0, 0, nullptr, 0));
    const cGraphicEnv env = SceneGraphicEnv();
    EXPECT_EQ(env.bDirectDraw, mode.bDirect3D != 0 ? 0 : 1);
    EXPECT_EQ(env.bVideoStretch, 1);
    EXPECT_EQ(env.nCharaSheetW[0], 320);
    EXPECT_EQ(env.nCharaSheetH[0], 480);
    EXPECT_EQ(env.nCharaSheetW[7], 64);
    EXPECT_EQ(env.nCharaSheetH[7], 96);
    EXPECT_EQ(env.nCharaSheetW[3], 0);  // not loaded

    DDSURFACEDATA& video = g_SDTable[67];
    DDSURFACEDATA& system = g_SDTable[68];
    ASSERT_TRUE(DDCreateSurface(&video, 640, 480, 1, 0, 0, nullptr, 0));
    // Under Direct3D the system work surface shares the video one; in the other modes it stands
    // alone.
    system.lpShareSD = mode.bDirect3D != 0 ? &video : nullptr;
    ASSERT_TRUE(DDCreateSurface(&system, 640, 480, 1, 1, 1, system.lpShareSD, 0));
    SelectCharaEffectSurfaces(env);
    DDSURFACEDATA target;
    ASSERT_TRUE(DDCreateSurface(&target, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&target, kGround);
    // The ground is read back rather than taken as kGround, since the mode's pixel format decides
    // the stored value.
    const uint32_t ground = PixelAt(target, 0, 0);
    cStagePlay play;
    cCharaDrawList draw;
    CHARADRAW& range = draw.Entries.emplace_back();
    range.nKind = kDrawDistanceRange;
    range.nRangeShape = 6;
    range.nRangeColour = 2;
    range.nRangeLength = 100;
    range.nRangeFrom = 300;
    range.nRangeTo = 200;
    cStageDrawing(play, draw, env).DrawOverlays(&target);
    // A circle of length 100 around 300,200 reaches 300,100 and 200,200, while its centre and
    // 300,90 stay ground.
    EXPECT_NE(PixelAt(target, 300, 100), ground);
    EXPECT_NE(PixelAt(target, 200, 200), ground);
    EXPECT_EQ(PixelAt(target, 300, 200), ground);
    EXPECT_EQ(PixelAt(target, 300, 90), ground);
    DDReleaseSurface(&target);
    // Each mode releases every table entry and resets the system ini before the next mode.
    for (DDSURFACEDATA& sd : g_SDTable) DDReleaseSurface(&sd);
    g_SystemIni = cSystemIni();
  }
}

}  // namespace
