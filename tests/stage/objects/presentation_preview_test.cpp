// What a frame's pass hands the drawing (the list the scene draws from), and
// the preview the standing screens draw from, which must leave the game as
// it was: a banner or a pause may never move the random numbers a replay
// repeats.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "records/database/database.h"
#include "records/script/condition.h"
#include "stage/objects/chara_draw_list.h"
#include "stage/objects/state_digest.h"
#include "stage/script/scene_pause.h"
#include "support/stage_world.h"

namespace {

// Stage cells of the test blocks (row 5), past the hero and before the chara.
constexpr int32_t kRandomBlockX = 5;   // a random operand, evaluated every check
constexpr int32_t kOnceBlockX = 6;     // once-only, on stage variable 1 == 1, in front
constexpr int32_t kHiddenBlockX = 7;   // never drawn
constexpr int32_t kFailingBlockX = 8;  // stage variable 2 == 5: invisible
constexpr int32_t kRow = 5;
constexpr int32_t kMarginCells = 10;   // stage cell 0 is grid cell 10

class PresentationPreviewTest : public StageWorld {
 protected:
  void SetUp() override {
    StageWorld::SetUp();
    savedAnimeSets_ = g_Database.m_AnimeSets;
    g_Database.m_AnimeSets.resize(1);
  }

  void TearDown() override {
    play_.m_lpDrawList = nullptr;
    g_Database.m_AnimeSets = savedAnimeSets_;
    StageWorld::TearDown();
  }

  static cBlockDef& PlaceBlock(int32_t x, int32_t y) {
    cBlockDef& block = g_Stage.m_PlacedBlocks.emplace_back();
    block.m_nX = static_cast<int16_t>(x);
    block.m_nY = static_cast<int16_t>(y);
    block.m_nGraphic = 3;
    block.m_nHitClass = kBlockSolid;
    return block;
  }

  static cCondition& AddStageVarCondition(cBlockDef& block, int16_t index, int32_t value) {
    cCondition& cond = block.m_Conditions.emplace_back();
    cond.m_nKind = kCondStageVar;
    cond.m_nIndex = index;
    cond.m_nValue = value;
    cond.m_nCompare = kCompareEqual;
    return cond;
  }

  // A floor, the four test blocks, a chara on layer 3 and an item on layer 2.
  bool BuildShowStage() {
    cStageLayout layout;
    layout.nWidth = 30;
    layout.nHeroX = 2;
    layout.nHeroY = kRow;
    for (int32_t x = 0; x < layout.nWidth; ++x) layout.Solid.emplace_back(x, 14);
    WriteStage(layout, g_Stage);

    cCondition& random = PlaceBlock(kRandomBlockX, kRow).m_Conditions.emplace_back();
    random.m_nKind = kCondStatus;
    random.m_nSubject = kSubjectSystem;
    random.m_nSelector = 3;  // the score (0)
    random.m_nRightType = kRightRandom;
    random.m_nRandomMin = 0;
    random.m_nRandomMax = 1000;
    random.m_nCompare = kCompareLess;
    cBlockDef& once = PlaceBlock(kOnceBlockX, kRow);
    once.m_nLayer = 1;
    once.m_bCondOnce = 1;
    AddStageVarCondition(once, 1, 1);
    PlaceBlock(kHiddenBlockX, kRow).m_bHidden = 1;
    AddStageVarCondition(PlaceBlock(kFailingBlockX, kRow), 2, 5);

    cCharaDef& chara = g_Stage.m_PlacedCharas.emplace_back();
    chara.m_nX = 12;
    chara.m_nY = kRow;
    chara.m_nControl = cCharaDef::kControlComputer;
    chara.m_nGroup = 1;
    chara.m_nGraphic = 4;
    chara.m_nZ = 3;
    chara.m_nFly = 1;
    chara.m_nMaxHp = 10;
    chara.m_nCarriedItem = -1;

    cItemDef& item = g_Stage.m_PlacedItems.emplace_back();
    item.m_nX = 14;
    item.m_nY = kRow;
    item.m_nGraphic = 2;
    item.m_nGraphicCell = 1;
    item.m_nZ = 2;

    g_StageInitial.TakeHeaderOf(g_Stage);
    services_.m_nTickCount = 4242;
    return play_.SetStage(0, 1);
  }

  // The blocks entry of a stage cell, or null.
  static const BLOCKDRAW* BlockEntry(const cCharaDrawList& draw, int32_t x, int32_t y) {
    const int32_t cell = g_BlockGrid.CellIndex(x + kMarginCells, y + kMarginCells);
    for (const BLOCKDRAW& entry : draw.Blocks) {
      if (entry.nGridCell == cell) return &entry;
    }
    return nullptr;
  }

  // The digest after each of frames play frames (right held every 50th).
  std::vector<uint64_t> PlayDigests(int32_t frames) {
    std::vector<uint64_t> digests;
    for (int32_t i = 0; i < frames; ++i) {
      StepFrame(i % 50 < 10 ? 2 : 0, 0);
      digests.push_back(StateDigest(play_));
    }
    return digests;
  }

  cVector<cAnimeSet> savedAnimeSets_;
};

TEST_F(PresentationPreviewTest, AFrameFillsTheListWithBlocksObjectsAndItemsEmptyingItFirst) {
  ASSERT_TRUE(BuildShowStage());
  cCharaDrawList draw;
  draw.Entries.emplace_back();  // left over from another frame
  play_.m_lpDrawList = &draw;
  play_.m_StageVar.CheckedVectorAt(1) = 1;
  ASSERT_EQ(StepFrame(0, 0), kPlayGoOn);

  const int32_t scrollX = static_cast<int32_t>(play_.m_ScrollX.m_dPos);
  const int32_t scrollY = static_cast<int32_t>(play_.m_ScrollY.m_dPos);
  struct Case {
    const char* name;
    int32_t x, y;
    int32_t layer, shown, hidden, graphic;
  } const cases[] = {
      {"random operand", kRandomBlockX, kRow, 0, 1, 0, 3},
      {"once-only, in front", kOnceBlockX, kRow, 1, 1, 0, 3},
      {"hidden part", kHiddenBlockX, kRow, 0, 1, 1, 3},
      {"failing condition", kFailingBlockX, kRow, 0, 0, 0, 3},
      {"floor", 3, 14, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BLOCKDRAW* entry = BlockEntry(draw, c.x, c.y);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->nLayer, c.layer);
    EXPECT_EQ(entry->bShown, c.shown);
    EXPECT_EQ(entry->bHidden, c.hidden);
    EXPECT_EQ(entry->nGraphic, c.graphic);
    EXPECT_EQ(entry->nScreenX, (c.x + kMarginCells) * 32 - scrollX);
    EXPECT_EQ(entry->nScreenY, (c.y + kMarginCells) * 32 - scrollY);
  }
  // The back layer first, then the front.
  const auto front = std::find_if(draw.Blocks.begin(), draw.Blocks.end(), [](const BLOCKDRAW& e) { return e.nLayer == 1; });
  EXPECT_TRUE(std::all_of(front, draw.Blocks.end(), [](const BLOCKDRAW& e) { return e.nLayer == 1; }));
  EXPECT_TRUE(g_BlockGrid.BlockAt(kOnceBlockX + kMarginCells, kRow + kMarginCells)->m_bMet);  // the pass met it

  const cChara& chara = g_CharaList.front();
  std::vector<int32_t> ids;
  for (const CHARADRAW& entry : draw.Entries) {
    if (entry.nKind == kDrawLivingChara) ids.push_back(entry.nCharaId);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{chara.m_nId, Hero().m_nId}));  // the charas, then the hero
  const CHARADRAW& charaEntry = draw.Entries.front();
  EXPECT_EQ(charaEntry.nLayer, 3);
  EXPECT_EQ(charaEntry.nFacing, chara.m_nFacing == 1 ? 1 : 0);
  EXPECT_EQ(charaEntry.nGraphic, 4);
  EXPECT_EQ(charaEntry.rcScreen, chara.m_rcScreen);

  ASSERT_EQ(draw.Items.VectorSize(), 1);
  const ITEMDRAW& item = draw.Items.front();
  EXPECT_EQ(item.nItemId, g_ItemList.front().m_nId);
  EXPECT_EQ(item.nLayer, 2);
  EXPECT_EQ(item.nGraphic, 2);
  EXPECT_EQ(item.nCell, 1);
  EXPECT_EQ(item.rcScreen, g_ItemList.front().m_rcScreen);

  // Every frame starts the list again.
  const int32_t entries = draw.Entries.VectorSize();
  const int32_t blocks = draw.Blocks.VectorSize();
  ASSERT_EQ(StepFrame(0, 0), kPlayGoOn);
  EXPECT_EQ(draw.Entries.VectorSize(), entries);
  EXPECT_EQ(draw.Blocks.VectorSize(), blocks);
  EXPECT_EQ(draw.Items.VectorSize(), 1);

  // A wait's frozen pass fills it too.
  draw.Clear();
  PauseForWait(play_, nullptr);
  EXPECT_EQ(draw.Entries.VectorSize(), entries);
  EXPECT_EQ(draw.Items.VectorSize(), 1);
}

TEST_F(PresentationPreviewTest, AListChangesNoDigest) {
  ASSERT_TRUE(BuildShowStage());
  const std::vector<uint64_t> bare = PlayDigests(300);
  ASSERT_TRUE(BuildShowStage());
  cCharaDrawList draw;
  play_.m_lpDrawList = &draw;
  EXPECT_EQ(PlayDigests(300), bare);
}

TEST_F(PresentationPreviewTest, ThePreviewIsTheFrozenPassWithoutItsWrites) {
  ASSERT_TRUE(BuildShowStage());
  PlayDigests(30);
  play_.m_StageVar.CheckedVectorAt(1) = 1;  // the once-only block holds, not yet met
  cBlock* once = g_BlockGrid.BlockAt(kOnceBlockX + kMarginCells, kRow + kMarginCells);
  ASSERT_EQ(once->m_bMet, 0);
  // The chara and the hero were just hit: their HP gauges show.
  cChara& chara = g_CharaList.front();
  chara.m_nHp = 10;
  chara.ChangeHp(-3, 0, 1);
  g_Heroes.front().ChangeHp(-1, 0, 1);
  const uint64_t digest = StateDigest(play_);
  const uint32_t random = play_.m_Random.m_nState;

  cCharaDrawList preview;
  for (int32_t i = 0; i < 200; ++i) play_.PreviewPresentation(preview);
  EXPECT_EQ(StateDigest(play_), digest);
  EXPECT_EQ(play_.m_Random.m_nState, random);
  EXPECT_EQ(once->m_bMet, 0);
  ASSERT_NE(BlockEntry(preview, kOnceBlockX, kRow), nullptr);
  EXPECT_EQ(BlockEntry(preview, kOnceBlockX, kRow)->bShown, 1);

  cCharaDrawList frozen;
  play_.UpdatePresentation(1, &frozen);
  EXPECT_NE(play_.m_Random.m_nState, random);  // the pass drew its operands
  EXPECT_EQ(once->m_bMet, 1);
  EXPECT_TRUE(preview.Entries == frozen.Entries);
  EXPECT_TRUE(preview.Shots == frozen.Shots);
  EXPECT_TRUE(preview.Items == frozen.Items);
  EXPECT_TRUE(preview.Blocks == frozen.Blocks);
  const auto gauges = std::count_if(preview.Entries.begin(), preview.Entries.end(),
                                    [](const CHARADRAW& entry) { return entry.nKind == kDrawHpGauge; });
  EXPECT_EQ(gauges, 2);
  // The wait's frozen pass counted the gauge's shown frames, as a drawn
  // frame does.
  EXPECT_EQ(chara.m_HpGauge.nFrames, 119);
}

TEST_F(PresentationPreviewTest, PreviewsMidPlayLeaveTheNextSixHundredFramesAsARunWithout) {
  ASSERT_TRUE(BuildShowStage());
  PlayDigests(40);
  const std::vector<uint64_t> bare = PlayDigests(600);

  ASSERT_TRUE(BuildShowStage());
  cCharaDrawList draw;
  play_.m_lpDrawList = &draw;
  PlayDigests(40);
  cCharaDrawList preview;
  for (int32_t i = 0; i < 200; ++i) play_.PreviewPresentation(preview);
  EXPECT_EQ(PlayDigests(600), bare);
}

}  // namespace
