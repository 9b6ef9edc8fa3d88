// The stage generator of the simulation fuzz target: whatever the input, the
// parts it draws are valid as drawn (the load's validation leaves them as
// they are), so the fuzzer plays what an editor could write; and the inputs
// reach every command kind of both sets.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "fuzz/stage_gen/fuzz_stage.h"
#include "records/palette/common_palette.h"
#include "records/script/cmd_kind_table.h"
#include "stage/script/cmd_param_table.h"
#include "tools/sample/data/sample_database.h"
#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_stages.h"

namespace {

constexpr int kInputs = 400;

std::vector<uint8_t> RandomInput(uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(64 + random() % 1024);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

class FuzzStageGenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildCmdParamTable();
    palette_ = BuildSamplePalette();
    saved_ = g_CommonPalette;
    g_CommonPalette = palette_;
    bases_.push_back(BuildSampleStages(palette_).front().stage);
    bases_.front().Normalize(context_);
  }
  void TearDown() override { g_CommonPalette = saved_; }

  // Every command of the commands, with the sub-flows' commands.
  static void CollectKinds(const cVector<cFlowCmd>& commands, std::set<std::pair<int, int>>& kinds) {
    for (const cFlowCmd& cmd : commands) {
      kinds.insert({cmd.m_nSet, cmd.m_nKind});
      for (const cFlow& flow : cmd.m_SubFlows) CollectKinds(flow.m_Commands, kinds);
    }
  }

  cCommonPalette palette_;
  cCommonPalette saved_;
  const cValidateContext context_ = SampleValidateContext(BuildSampleDatabase());
  std::vector<cStageData> bases_;
};

TEST_F(FuzzStageGenTest, DrawnPartsAreValidAsDrawnAndReachEveryCommandKind) {
  std::set<std::pair<int, int>> kinds;
  const cStageData& base = bases_.front();
  for (uint32_t seed = 0; seed < kInputs; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<uint8_t> input = RandomInput(seed);
    cFuzzBytes in(input.data(), input.size());
    const cStageData drawn = FuzzStage(in, {bases_, palette_, context_});
    ASSERT_GT(drawn.m_PlacedCharas.VectorSize(), base.m_PlacedCharas.VectorSize());
    cStageData loaded = drawn;
    loaded.Normalize(context_);
    ASSERT_EQ(loaded.m_PlacedCharas, drawn.m_PlacedCharas);
    ASSERT_EQ(loaded.m_PlacedItems, drawn.m_PlacedItems);
    ASSERT_EQ(loaded.m_CharaPalette, drawn.m_CharaPalette);
    ASSERT_EQ(loaded.m_ItemPalette, drawn.m_ItemPalette);
    for (const cCharaDef& chara : drawn.m_PlacedCharas) {
      for (const cFlow& flow : chara.m_Flows) CollectKinds(flow.m_Commands, kinds);
    }
    for (const cItemDef& item : drawn.m_PlacedItems) CollectKinds(item.m_Commands, kinds);
  }
  for (int kind = 0; kind < kFlowCmdKindCount; ++kind) EXPECT_TRUE(kinds.count({kCmdSetFlow, kind})) << "flow kind " << kind;
  for (int kind = 0; kind < kItemCmdKindCount; ++kind) EXPECT_TRUE(kinds.count({kCmdSetItem, kind})) << "item kind " << kind;
}

TEST_F(FuzzStageGenTest, AnEmptyInputStillDrawsAPlayableStageAndNoKeys) {
  cFuzzBytes in(nullptr, 0);
  const cStageData drawn = FuzzStage(in, {bases_, palette_, context_});
  EXPECT_TRUE(drawn.HasHero());
  EXPECT_GT(drawn.m_PlacedCharas.VectorSize(), bases_.front().m_PlacedCharas.VectorSize());
  EXPECT_TRUE(FuzzKeys(in, 300).m_Changes.empty());
}

}  // namespace
