// What the screen does between play frames leaves the game as it was: the
// drawing of a frame, the previews of the standing screens and the pause
// thread's redraws change no state and take no random number, so a run with
// banners and a long pause plays on as a run without them, and its replay
// (with its own, shorter banner and no pause) repeats it frame by frame.
//
// The stage is the sample's meadow with one block added in view whose
// condition compares with a random operand: every check of the block map
// draws a number from the game's generator, so a single check on a standing
// screen would show in every digest after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/scenes/scene_manager.h"
#include "core/globals/worker_threads.h"
#include "core/input/input_state.h"
#include "platform/input/key_state_table.h"
#include "platform/input/virtual_keys.h"
#include "records/replay/replay_file.h"
#include "records/script/condition.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "stage/grid/block_grid.h"
#include "stage/objects/state_digest.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

namespace {

constexpr int16_t kRight = 2;
constexpr int16_t kButton1 = 1;
constexpr int32_t kGridMargin = 10;  // stage cell 0 is grid cell 10

// A run through the meadow up to its second pit: right held, button 1 for
// its four jumps.
struct MeadowKeys {
  int32_t from, to;
};
constexpr MeadowKeys kMeadowJumps[] = {{176, 185}, {236, 245}, {306, 335}, {522, 531}};

int16_t MeadowButtons(int32_t playFrame) {
  for (const MeadowKeys& jump : kMeadowJumps) {
    if (playFrame >= jump.from && playFrame <= jump.to) return kButton1;
  }
  return 0;
}

class SceneStateUntouchedTest : public StageSceneTest {
 protected:
  void SetUp() override {
    StageSceneTest::SetUp();
    s_Digests.clear();
    g_PlayFrameHook = &SceneStateUntouchedTest::Record;
  }

  // The stage cell of the added block.
  inline static int32_t s_BlockX = 0;
  inline static int32_t s_BlockY = 0;

  // Passable, so it changes nothing but the numbers its checks draw; above
  // and ahead of the hero, in view while the tests play.
  static void AddRandomBlock() {
    const cCharaDef& hero = g_Stage.m_PlacedCharas.CheckedVectorAt(g_Stage.FindHero());
    s_BlockX = hero.m_nX + 4;
    s_BlockY = hero.m_nY - 3;
    const auto taken = [](int32_t x, int32_t y) {
      return std::any_of(g_Stage.m_PlacedBlocks.begin(), g_Stage.m_PlacedBlocks.end(),
                         [x, y](const cBlockDef& placed) { return placed.m_nX == x && placed.m_nY == y; });
    };
    while (taken(s_BlockX, s_BlockY)) --s_BlockY;
    cBlockDef& block = g_Stage.m_PlacedBlocks.emplace_back();
    block.m_nX = static_cast<int16_t>(s_BlockX);
    block.m_nY = static_cast<int16_t>(s_BlockY);
    block.m_nGraphic = 3;
    block.m_nHitClass = kBlockPassable;
    cCondition& random = block.m_Conditions.emplace_back();
    random.m_nKind = kCondStatus;
    random.m_nSubject = kSubjectSystem;
    random.m_nSelector = 3;  // the score
    random.m_nRightType = kRightRandom;
    random.m_nRandomMin = 0;
    random.m_nRandomMax = 1000;
    random.m_nCompare = kCompareLess;
  }

  static void ShapeWithBanners() {
    AddRandomBlock();
    g_Stage.m_bStartBanner1 = 1;
    g_Stage.m_bStartBanner2 = 1;
    g_StageInitial.TakeHeaderOf(g_Stage);
  }

  // The digest after every build and every play frame that stepped.
  static void Record(cSceneStagePlay& scene, int32_t nPlayEnd) {
    if (nPlayEnd != kPlayPause) s_Digests.push_back(StateDigest(scene));
  }

  // Play frames of the meadow's keys, extra buttons held besides.
  void PlayMeadow(int32_t frames, int16_t extraButtons = 0) {
    for (int32_t i = 0; i < frames; ++i) {
      ASSERT_EQ(scene_->m_nPhase, kStagePlay);
      const int32_t next = scene_->m_nFrameCount + 1;
      RunFrame(kRight, static_cast<int16_t>(MeadowButtons(next) | extraButtons));
    }
  }

  bool BlockChecked(const cCharaDrawList& draw) const {
    const int32_t cell = g_BlockGrid.CellIndex(s_BlockX + kGridMargin, s_BlockY + kGridMargin);
    for (const BLOCKDRAW& entry : draw.Blocks) {
      if (entry.nGridCell == cell) return true;
    }
    return false;
  }

  inline static std::vector<uint64_t> s_Digests;
};

TEST_F(SceneStateUntouchedTest, DrawingPreviewsAndWaitRedrawsLeaveTheStateAndTheNextFramesAsTheyWere) {
  constexpr int32_t kBefore = 100;
  constexpr int32_t kAfter = 600;
  const uint32_t clock = s_Clock;
  EnterStage("w01-1", 3, 2, &SceneStateUntouchedTest::AddRandomBlock);
  scene_->m_nPhase = kStagePlay;
  PlayMeadow(kBefore);
  ASSERT_TRUE(BlockChecked(scene_->m_FrameDraw));
  ASSERT_TRUE(BlockChecked(scene_->m_PreviewDraw));
  const uint64_t digest = StateDigest(*scene_);
  const uint32_t random = scene_->m_Random.m_nState;

  for (int32_t i = 0; i < 10; ++i) scene_->DrawFrame(1, 0, 1, 1);
  for (int32_t i = 0; i < 10; ++i) scene_->Draw(0, 1, 0, 1);
  for (int32_t i = 0; i < 200; ++i) scene_->PreviewPresentation(scene_->m_PreviewDraw);
  scene_->m_Wait.Set(3, 0, 30, 0);
  EXPECT_EQ(scene_->RunPauseWait(), 0);
  EXPECT_EQ(scene_->m_Wait.nFrames, -1);  // its thirty frames were drawn
  EXPECT_EQ(StateDigest(*scene_), digest);
  EXPECT_EQ(scene_->m_Random.m_nState, random);

  // A restart in the frames below takes its seed from the clock; the wait
  // moved it.
  s_Clock = clock;
  s_Digests.clear();
  for (int32_t i = 0; i < kAfter; ++i) RunFrame();  // the hero stands where it stopped
  const std::vector<uint64_t> disturbed = s_Digests;

  EnterStage("w01-1", 3, 2, &SceneStateUntouchedTest::AddRandomBlock);
  scene_->m_nPhase = kStagePlay;
  PlayMeadow(kBefore);
  s_Digests.clear();
  for (int32_t i = 0; i < kAfter; ++i) RunFrame();
  EXPECT_EQ(disturbed.size(), static_cast<std::size_t>(kAfter));
  EXPECT_TRUE(disturbed == s_Digests);
}

TEST_F(SceneStateUntouchedTest, ARunWithBannersAndAPauseGivesItsReplaysDigests) {
  constexpr int32_t kBeforePause = 120;
  constexpr int32_t kPauseFrames = 300;
  constexpr int32_t kHeldAcross = 5;  // frames button 1 stays held after the resume
  constexpr int32_t kAfterPause = 200;
  g_SystemData.m_bReplay = 1;
  EnterStage("w01-1", 3, 2, &SceneStateUntouchedTest::ShapeWithBanners);
  EXPECT_LT(RunWhilePhase(kStageFadeIn, 200), 200);
  EXPECT_EQ(RunWhilePhase(kStageReady, 400), 2 * kBannerFrames + 1);
  PlayMeadow(kBeforePause);

  KeyStates().SetDown(VK_SPACE, true);
  RunFrame(kRight);
  KeyStates().SetDown(VK_SPACE, false);
  ASSERT_EQ(scene_->m_nPhase, kStagePause);
  for (int32_t i = 0; i < kPauseFrames; ++i) RunFrame();
  ASSERT_EQ(scene_->m_nPhase, kStagePause);
  cInput& input = g_InputList.CheckedVectorAt(0);
  input.bButtonLatch = 0;
  input.wButton = kButton1;  // "つづける", and the button stays held
  scene_->Run();
  ASSERT_EQ(scene_->m_nPhase, kStagePlay);
  PlayMeadow(kHeldAcross, kButton1);
  PlayMeadow(kAfterPause);
  const std::vector<uint64_t> run = s_Digests;
  ASSERT_EQ(run.size(), static_cast<std::size_t>(1 + kBeforePause + kHeldAcross + kAfterPause));
  const std::string path = "untouched.rpl4_836";
  ASSERT_EQ(SaveAttemptReplay(path, 0), 1);

  scene_.reset();
  s_Digests.clear();
  ASSERT_EQ(OpenReplayForPlay(path), 1);
  EnterLoaded(4, 3);
  EXPECT_LT(RunWhilePhase(kStageFadeIn, 200), 200);
  EXPECT_EQ(RunWhilePhase(kStageReady, 400), kBannerFrames + 1);
  while (s_Digests.size() < run.size() && scene_->m_nPhase == kStagePlay) RunFrame();
  ASSERT_EQ(s_Digests.size(), run.size());
  for (std::size_t i = 0; i < run.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(FormatDigest(s_Digests[i]), FormatDigest(run[i]));
  }
}

}  // namespace
