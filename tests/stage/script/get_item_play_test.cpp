// "アイテムの取得" run by a placed chara's flow: the item's commands run in
// the palette itself, as they are stored.

#include <gtest/gtest.h>

#include <vector>

#include "support/placed_flows_world.h"
#include "stage/script/status_op.h"

namespace {

constexpr int32_t kStagePalette = 1;
constexpr int8_t kItemCmdStatus = 7;       // "ステータスの操作"
constexpr int8_t kItemCmdScreenColor = 18;  // "画面の色を変更"
constexpr int32_t kScreenColorIndex = kItemCmdScreenColor + 15;  // its row in the link table
constexpr int32_t kStageVarScope = 1;

class GetItemPlayTest : public PlacedFlowsWorld {
 protected:
  // Stage item i with these commands.
  static void StageItem(int32_t i, std::vector<cFlowCmd> cmds) {
    if (g_Stage.m_ItemPalette.VectorSize() <= i) g_Stage.m_ItemPalette.resize(static_cast<std::size_t>(i) + 1);
    cItemDef& item = g_Stage.m_ItemPalette.CheckedVectorAt(i);
    item.m_nGraphic = 1;
    item.m_Commands.assign(cmds.begin(), cmds.end());
  }

  // The red value of every screen colour the commands asked for.
  std::vector<int64_t> RedsAsked() const {
    std::vector<int64_t> reds;
    for (const cStageEvent& event : services_.m_Events) {
      if (event.strName == "SetScreenColor") reds.push_back(std::get<int64_t>(event.Args.front().value));
    }
    return reds;
  }
};

// A loop in a taken item is not unrolled: it does nothing, and the command
// after it runs once.
TEST_F(GetItemPlayTest, ALoopInTheTakenItemDoesNothing) {
  StageItem(0, {ItemCommand(kItemCmdLoop, {3, 1}),
                ItemCommand(kItemCmdStatus, {1, 1, 5, 0, 0, kStatusOpAdd, 0, 1})});  // stage variable 5 += 1
  PlaceChara(8, 4, {Flow({Command(kFlowCmdGetItem, {kStagePalette, 0}), LongWait()})});
  ASSERT_TRUE(BuildPlaced());
  StepFrames(5);
  EXPECT_EQ(play_.m_StageVar.CheckedVectorAt(5), 1);
  EXPECT_EQ(g_Stage.m_ItemPalette.CheckedVectorAt(0).m_Commands.VectorSize(), 2);  // stored as it was
}

// A link changes the stored command: red 5 plus stage variable 1 (10) gives
// 15, then 25 and 35, and the palette keeps 35 for items placed later.
TEST_F(GetItemPlayTest, ALinkedChangeStaysInThePalette) {
  StageItem(0, {ItemCommand(kItemCmdArrange, {kScreenColorIndex, 0, kStatusOpAdd, kStageVarScope, 1}),
                    ItemCommand(kItemCmdScreenColor, {5, 0, 0, 100})});
  const cFlowCmd take = Command(kFlowCmdGetItem, {kStagePalette, 0});
  PlaceChara(8, 4, {Flow({take, take, take, LongWait()})});
  ASSERT_TRUE(BuildPlaced());
  play_.m_StageVar.CheckedVectorAt(1) = 10;
  services_.m_Events.clear();
  StepFrames(8);
  EXPECT_EQ(RedsAsked(), (std::vector<int64_t>{15, 25, 35}));
  const cFlowCmd& colour = g_Stage.m_ItemPalette.CheckedVectorAt(0).m_Commands.CheckedVectorAt(1);
  EXPECT_EQ(colour.m_Params.CheckedVectorAt(0), 35);
}

}  // namespace
