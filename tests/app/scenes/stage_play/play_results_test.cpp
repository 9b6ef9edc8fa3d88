// What the scene does with the result of each play frame: the phase and step
// that follow, the life taken at a death's end, the restart, the continue
// prompt and game over.

#include <gtest/gtest.h>

#include "app/run_state.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "core/input/input_state.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "platform/dd/screen_surfaces.h"
#include "records/stage/stage_globals.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

namespace {

using PlayResultsTest = StageSceneTest;

// Every row starts from the same state (phase play, step 7, both banner counters at 5), so a row
// that expects play and 7 shows that its end left the phase alone. Only the replay restart sends
// the scene back to the ready phase, so only that row checks that the banner counters were zeroed.
TEST_F(PlayResultsTest, EachFrameEndLeadsToItsPhase) {
  const struct {
    const char* what;
    int32_t end;
    int32_t phase;
    int32_t step;
  } rows[] = {
      {"go on", kPlayGoOn, kStagePlay, 7},
      {"a death runs its presentation", kPlayDeath, kStagePlay, 7},
      {"clear: the result", kPlayClear, kStageResult, 0},
      {"pause: the menu", kPlayPause, kStagePause, 0},
      {"a replay's restart: the banners again", kPlayReplayRestart, kStageReady, 7},
      {"close: nothing more", kPlayClose, kStagePlay, 7},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The stage is entered anew for each row, so no row sees what the previous row's end left
    // behind; the second and third arguments are the game mode and play mode.
    EnterStage("w01-1", 3, 2);
    scene_->m_nPhase = kStagePlay;
    scene_->m_nStep = 7;
    scene_->m_nBannerCount = 5;
    scene_->m_nBannerCount2 = 5;
    // ApplyPlayEnd is called directly, without running a frame, so the checks see only what the
    // end itself changed.
    scene_->ApplyPlayEnd(row.end);
    EXPECT_EQ(scene_->m_nPhase, row.phase);
    EXPECT_EQ(scene_->m_nStep, row.step);
    if (row.end == kPlayReplayRestart) {
      EXPECT_EQ(scene_->m_nBannerCount, 0);
      EXPECT_EQ(scene_->m_nBannerCount2, 0);
    }
    // TakeSounds drains the recorded sounds, so each row sees only its own. The check compares two
    // booleans: the first sound is 14 exactly when the end is a clear. For every other end, either
    // nothing played or the first sound was something else.
    const std::vector<int32_t> sounds = TakeSounds();
    // The clear's sound opens the tally.
    EXPECT_EQ(!sounds.empty() && sounds.front() == 14, row.end == kPlayClear);
    // Even kPlayClose posts nothing from ApplyPlayEnd; the WM_CLOSE post comes from RequestClose,
    // which scene_services_test checks.
    EXPECT_TRUE(TakePosted().empty());
  }
}

// Worked rows: three lives become two with a restart; kInfiniteLives stays as it is; zero lives
// leads to game over with the count still 0; a free-stage run keeps its three. The continue prompt
// is taken only in game mode 0 with play mode 0. With modes 2 and 1 the same prompt setting still
// restarts.
TEST_F(PlayResultsTest, TheDeathsEndTakesALifeAndRestartsContinuesOrEndsTheGame) {
  const struct {
    const char* what;
    int32_t freeStage;
    int32_t gameMode;
    int32_t playMode;
    int32_t lives;
    int32_t prompt;
    int32_t phase;
    int32_t livesAfter;
  } rows[] = {
      {"a FreeStage run restarts without losing a life", 1, 3, 2, 3, 0, kStageReady, 3},
      {"three lives: two and the banners", 0, 3, 2, 3, 0, kStageReady, 2},
      {"infinite lives stay", 0, 3, 2, kInfiniteLives, 0, kStageReady, kInfiniteLives},
      {"none left: game over", 0, 3, 2, 0, 0, kStageGameOver, 0},
      {"story with the prompt: the continue prompt", 0, 0, 0, 3, 1, kStageContinue, 2},
      {"story without it: restart", 0, 0, 0, 3, 0, kStageReady, 2},
      {"the prompt is the story's only", 0, 2, 1, 3, 1, kStageReady, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage("w01-1", row.gameMode, row.playMode);
    // These globals are set after EnterStage, so the row's values are the ones the death end
    // reads.
    g_bFreeStage = row.freeStage;
    g_SystemData.m_bContinuePrompt = row.prompt;
    g_SaveData.m_nLives = row.lives;
    scene_->m_nPhase = kStagePlay;
    scene_->m_nStep = 3;
    // Frame count 40 is a marker. A restart rebuilds the stage and zeroes it, while the continue
    // prompt and game over leave it at 40.
    scene_->m_nFrameCount = 40;
    scene_->ApplyPlayEnd(kPlayDeathEnd);
    EXPECT_EQ(scene_->m_nPhase, row.phase);
    EXPECT_EQ(g_SaveData.m_nLives, row.livesAfter);
    // A restart builds the stage again at once; the prompt and game over do not.
    EXPECT_EQ(scene_->m_nFrameCount == 0, row.phase == kStageReady);
    // The prompt starts from step 0, even though play was at step 3 when the death ended.
    if (row.phase == kStageContinue) {
      EXPECT_EQ(scene_->m_nStep, 0);
    }
  }
}

// Row 0 of the cursor retries: ready phase, frame count 0, and the map-return flag left alone. Row
// 1 leaves: fade-out toward the world map, with m_bMapReturn set to 1. Both play sound 1.
TEST_F(PlayResultsTest, TheContinuePromptRetriesOrLeavesForTheMap) {
  for (int32_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    EnterStage("w01-1", 0, 0);
    // Cleared first, so the leave row is the only one that can have set the flag.
    g_SaveData.m_bMapReturn = 0;
    scene_->m_nPhase = kStageContinue;
    scene_->m_nStep = 1;
    scene_->m_nFrameCount = 40;
    g_MenuCursor.lpCur->nRow = row;
    cInput& input = g_InputList.CheckedVectorAt(0);
    input.bButtonLatch = 0;  // the last row's push was let go
    input.wButton = 1;
    scene_->PhaseContinue();
    // Released after the call, so the push does not stay in the shared input record.
    input.wButton = 0;
    if (row == 0) {
      EXPECT_EQ(scene_->m_nPhase, kStageReady);
      EXPECT_EQ(scene_->m_nFrameCount, 0);
      EXPECT_EQ(g_SaveData.m_bMapReturn, 0);
    } else {
      EXPECT_EQ(scene_->m_nPhase, kStageFadeOut);
      EXPECT_EQ(g_SceneManager.m_nNextScene, kSceneWorldMap);
      EXPECT_EQ(g_SaveData.m_bMapReturn, 1);
    }
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{1});
  }
}

// Game over is reached through a real death end with no lives left. A PhaseGameOver call with no
// button keeps the phase, so game over waits for a push; only a decide sends it to the fade-out
// toward the title.
TEST_F(PlayResultsTest, GameOverGoesToTheTitleOnDecide) {
  EnterStage("w01-1", 3, 2);
  g_SaveData.m_nLives = 0;
  scene_->m_nPhase = kStagePlay;
  scene_->ApplyPlayEnd(kPlayDeathEnd);
  ASSERT_EQ(scene_->m_nPhase, kStageGameOver);
  scene_->PhaseGameOver();
  EXPECT_EQ(scene_->m_nPhase, kStageGameOver);
  g_InputList.CheckedVectorAt(0).wButton = 1;
  scene_->PhaseGameOver();
  g_InputList.CheckedVectorAt(0).wButton = 0;
  EXPECT_EQ(scene_->m_nPhase, kStageFadeOut);
  EXPECT_EQ(g_SceneManager.m_nNextScene, kSceneTitle);
}

// With a carried hero status, a death drops only the items whose m_ResetOnDeath entry is 1. Here
// only entry 2 is set, so item 2 becomes 0 and item 1 stays 1. Three lives make the death end in a
// restart, not in game over.
TEST_F(PlayResultsTest, ADeathOnACarriedStatusDropsTheItemsTheProjectResets) {
  EnterStage("w01-1", 3, 2);
  g_Stage.m_bCarryHeroStatus = 1;
  g_SystemData.m_ResetOnDeath.assign(kCarryItemCount, 0);
  g_SystemData.m_ResetOnDeath.CheckedVectorAt(2) = 1;
  g_SaveData.m_CarryValid.assign(kCarryItemCount, 1);
  g_SaveData.m_nLives = 3;
  scene_->ApplyPlayEnd(kPlayDeathEnd);
  EXPECT_EQ(g_SaveData.m_CarryValid.CheckedVectorAt(2), 0);
  EXPECT_EQ(g_SaveData.m_CarryValid.CheckedVectorAt(1), 1);
}

}  // namespace

namespace {

// The global points at the live scene and is nulled when the scene is destroyed. After
// SetSceneCreators(nullptr), the table returned by SceneCreators must still build a non-null
// scene; the test owns that scene and deletes it itself.
TEST_F(PlayResultsTest, TheDeletedSceneLeavesNoStageReachableAndTheProgramMakesIt) {
  EnterStage("w01-1", 3, 2);
  ASSERT_EQ(g_lpSceneStagePlay, static_cast<cStagePlay*>(scene_.get()));
  scene_.reset();
  EXPECT_EQ(g_lpSceneStagePlay, nullptr);
  // The program's creation table makes the scene of type 4.
  SetSceneCreators(nullptr);
  cSceneStagePlay* lpScene = SceneCreators().lpStagePlay();
  ASSERT_NE(lpScene, nullptr);
  delete lpScene;
}

// m_bEnterFailed marks a stage that was not built. Marker pixels are set every 64 dots on row 200,
// and Draw must cover each one with the colour it leaves at (0, 0).
TEST_F(PlayResultsTest, AStageThatWasNotBuiltShowsBlackFrames) {
  EnterStage("w01-1", 3, 2);
  scene_->m_bEnterFailed = 1;
  for (int32_t x = 0; x < 640; x += 64) SetPixel(g_SDBackBuffer, x, 200, 0x123456);
  scene_->Draw(0, 1, 0, 1);
  const uint32_t black = PixelAt(g_SDBackBuffer, 0, 0);
  for (int32_t x = 0; x < 640; x += 64) EXPECT_EQ(PixelAt(g_SDBackBuffer, x, 200), black);
}

}  // namespace
