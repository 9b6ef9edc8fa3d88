// The sample's coin block through build/stagerun at the sample's gravity,
// where a standing hero leaves and re-lands on its block every few
// sub-steps: the block gives its coin once on landing and once a second while
// the hero stands, once per launch of a spring, once per block walked onto.

#include <gtest/gtest.h>

#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "records/palette/block_def.h"
#include "records/stage/stage_data.h"
#include "tests/app/gamerun/gamerun_digests.h"
#include "tests/app/gamerun/gamerun_stage_edit.h"

namespace {

constexpr int64_t kCoinScore = 10;
constexpr double kStageLeft = 320;  // the stage's left edge in stage dots (the margin)
constexpr double kBlockDots = 32;

class StagerunBlockItemTest : public GamerunFixture {
 protected:
  // build/stagerun's state line of every frame on a copy of the sample whose
  // w01-1 edit changed, with the keys script given.
  std::vector<RunJson> Play(const std::string& name, const std::function<void(cStageData&)>& edit,
                            const std::string& keys, int32_t frames) {
    const std::filesystem::path project = scratch_.path() / name;
    std::filesystem::copy(s_Dir->path() / "sample", project, std::filesystem::copy_options::recursive);
    WithStage("w01-1", edit)(project);
    WriteFileBytes(project / "run.keys", keys);
    std::string err;
    std::vector<RunJson> states = StagerunStates(
        project.string(),
        {project.string(), "data\\stg4\\w01-1.stg4", "--frames", std::to_string(frames), "--keys", "run.keys"}, &err);
    EXPECT_EQ(states.size(), static_cast<std::size_t>(frames + 1)) << err;
    return states;
  }

  // The frames in which the score grew by one coin's worth.
  static std::vector<int64_t> CoinFrames(const std::vector<RunJson>& states) {
    std::vector<int64_t> frames;
    for (std::size_t i = 1; i < states.size(); ++i) {
      const int64_t gain = states[i]["save"]["m_nScore"].get<int64_t>() - states[i - 1]["save"]["m_nScore"].get<int64_t>();
      EXPECT_TRUE(gain == 0 || gain == kCoinScore) << "frame " << i << ": " << gain;
      if (gain != 0) frames.push_back(states[i]["frame"].get<int64_t>());
    }
    return frames;
  }

  static const RunJson& HeroOf(const RunJson& state) { return state["heroes"].at(0); }
};

// The hero placed on the coin block at (18, 9).
void StandOnTheCoinBlock(cStageData& stage) {
  cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
  hero.m_nX = 18;
  hero.m_nY = 8;
}

cBlockDef& CoinBlock(cStageData& stage) {
  for (cBlockDef& block : stage.m_PlacedBlocks) {
    if (block.m_nX == 18 && block.m_nY == 9) return block;
  }
  ADD_FAILURE() << "no coin block at (18, 9)";
  return stage.m_PlacedBlocks.CheckedVectorAt(0);
}

TEST_F(StagerunBlockItemTest, StandingStillGivesACoinOnLandingThenOneASecond) {
  const std::vector<RunJson> states = Play("stand", StandOnTheCoinBlock, "1 -\n", 300);
  const std::vector<int64_t> coins = CoinFrames(states);
  ASSERT_EQ(coins.size(), 5U);
  EXPECT_LE(coins.front(), 10);  // it lands within its first frames
  // A second of waiting, then the hero's next touch of its block.
  for (std::size_t i = 1; i < coins.size(); ++i) {
    EXPECT_GE(coins[i] - coins[i - 1], 60) << i;
    EXPECT_LE(coins[i] - coins[i - 1], 62) << i;
  }
  EXPECT_EQ(states.back()["save"]["m_nScore"], 5 * kCoinScore);
  EXPECT_EQ(HeroOf(states.back())["m_bInAir"], 0);
}

TEST_F(StagerunBlockItemTest, ACoinBlockThatIsASpringGivesOneCoinPerLaunch) {
  const auto springOnCoin = [](cStageData& stage) {
    StandOnTheCoinBlock(stage);
    cBlockDef& block = CoinBlock(stage);
    block.m_nFloorEffect = kFloorJump;
    block.m_nFloorValue = 2;
  };
  const std::vector<RunJson> states = Play("spring", springOnCoin, "1 -\n", 300);
  int32_t launches = 0;  // frames in which the hero starts rising
  for (std::size_t i = 1; i < states.size(); ++i) {
    launches += HeroOf(states[i])["m_dVY"].get<double>() < 0 && HeroOf(states[i - 1])["m_dVY"].get<double>() >= 0;
  }
  EXPECT_GE(launches, 3);
  EXPECT_EQ(static_cast<int32_t>(CoinFrames(states).size()), launches);
}

TEST_F(StagerunBlockItemTest, WalkingOverARowOfCoinBlocksGivesOneCoinPerBlock) {
  // The ground under columns 3 to 8 holds the coin block's item; the sign at
  // (5, 11) is moved up out of the way so that its message does not stop the walk.
  const auto coinGround = [](cStageData& stage) {
    const cBlockDef coin = CoinBlock(stage);
    for (cBlockDef& block : stage.m_PlacedBlocks) {
      if (block.m_nY != 12 || block.m_nX < 3 || block.m_nX > 8) continue;
      block.m_nItemPalette = coin.m_nItemPalette;
      block.m_nItemIndex = coin.m_nItemIndex;
    }
    for (cItemDef& item : stage.m_PlacedItems) {
      if (item.m_nX == 5 && item.m_nY == 11) item.m_nY = 0;
    }
  };
  const std::vector<RunJson> states = Play("walk", coinGround, "1 right\n", 90);
  const double x = HeroOf(states.back())["m_dX"].get<double>();
  ASSERT_GT(x, kStageLeft + 9 * kBlockDots) << "past the last coin block";
  ASSERT_LT(x, kStageLeft + 14 * kBlockDots) << "short of the pit";
  EXPECT_EQ(CoinFrames(states).size(), 6U);
}

}  // namespace
