// The phases around the play step: the pause menu opened from play, the
// result and game over and left back into exactly where it was, its entries
// per play mode, the start banners, when the result takes its decide, and
// what the fade-out starts again.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "app/scenes/menus/command_window.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "core/input/input_state.h"
#include "platform/input/key_state_table.h"
#include "platform/input/virtual_keys.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

namespace {

using ScenePhasesTest = StageSceneTest;

// Button bits as wButton carries them. Decide and cancel are separate bits, so the result check
// below can push resumeButton | kDecideButton at once.
constexpr int16_t kDecideButton = 1;
constexpr int16_t kCancelButton = 2;

// A push of the buttons as the frame step hands it to a menu: the last push
// was let go.
void PushButtons(int16_t buttons) {
  // The latch is cleared before wButton is set, so a single scene_->Run() reads this as a new push
  // rather than a held one.
  cInput& input = g_InputList.CheckedVectorAt(0);
  input.bButtonLatch = 0;
  input.wButton = buttons;
}

// Each row opens the pause menu with space, from a given phase and step, and closes it with decide
// or cancel. Phase, step and banner count must all come back unchanged. The result row starts at
// step 0 and reaches step 1 during its ten frames before the pause; that step 1 is what must be
// saved and restored.
TEST_F(ScenePhasesTest, ThePauseMenuResumesExactlyWhereItWasOpenedAndHoldsTheButtonBack) {
  const struct {
    const char* what;
    int32_t phase;
    int32_t step;
    int32_t resumeButton;
  } rows[] = {
      {"play, resumed by decide", kStagePlay, 3, kDecideButton},
      {"play, resumed by cancel", kStagePlay, 3, kCancelButton},
      {"result, resumed by decide", kStageResult, 1, kDecideButton},
      {"game over, resumed by cancel", kStageGameOver, 0, kCancelButton},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage("w01-1", 3, 2);
    // With auto end off, the result waits for a decide instead of ending by itself. With the clear
    // picture on, it counts its banner, so there is a banner count to restore.
    g_Stage.m_bResultAutoEnd = 0;
    g_Stage.m_bClearPicture = 1;
    scene_->m_nPhase = row.phase;
    scene_->m_nStep = row.step == 1 ? 0 : row.step;
    // The result counts its banner up for a while first.
    const int32_t before = row.phase == kStageResult ? 10 : 0;
    for (int32_t i = 0; i < before; ++i) RunFrame();
    ASSERT_EQ(scene_->m_nPhase, row.phase);
    // Both values are read right before the pause, so the checks after it can show that the
    // pausing frame and the menu advanced neither.
    const int32_t bannerCount = scene_->m_nBannerCount;
    const int32_t playFrames = scene_->m_nFrameCount;
    // Earlier sounds are drained, so the pause's own sound 4 is the only one expected.
    TakeSounds();

    KeyStates().SetDown(VK_SPACE, true);
    RunFrame();
    KeyStates().SetDown(VK_SPACE, false);
    ASSERT_EQ(scene_->m_nPhase, kStagePause);
    EXPECT_EQ(scene_->m_nStep, 0);
    EXPECT_EQ(scene_->m_nSavedPhase, row.phase);
    EXPECT_EQ(scene_->m_nSavedStep, row.step);
    EXPECT_EQ(scene_->m_nFrameCount, playFrames);  // the pausing frame steps nothing
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{4});

    // "つづける" is selected, and the menu waits for a push.
    for (int32_t i = 0; i < 5; ++i) RunFrame();
    EXPECT_EQ(scene_->m_nPhase, kStagePause);
    EXPECT_EQ(g_MenuCursor.lpCur->nRow, 1);
    EXPECT_EQ(GetCmdNum(g_MenuCursor.lpCur->nRow, scene_->m_PauseMenu), 1);

    // scene_->Run() is called directly, so the push set by PushButtons is the one the menu reads.
    // Decide plays sound 1 and cancel sound 2.
    PushButtons(static_cast<int16_t>(row.resumeButton));
    scene_->Run();
    EXPECT_EQ(scene_->m_nPhase, row.phase);
    EXPECT_EQ(scene_->m_nStep, row.step);
    EXPECT_EQ(scene_->m_nBannerCount, bannerCount);
    EXPECT_EQ(scene_->m_bHoldButtons, 1);
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{row.resumeButton == kDecideButton ? 1 : 2});

    // The button that closed the menu is still held: it does nothing until
    // every button was let go, then a new push counts.
    cInput& input = g_InputList.CheckedVectorAt(0);
    // RunFrame's second argument is the buttons held that frame. While the closing button is still
    // down, it is removed from wButton and the hold stays set. A frame with nothing pressed clears
    // the hold, and after that a decide reaches wButton in play.
    if (row.phase == kStagePlay) {
      RunFrame(0, static_cast<int16_t>(row.resumeButton));
      EXPECT_EQ(input.wButton, 0);
      EXPECT_EQ(scene_->m_bHoldButtons, 1);
      RunFrame();
      EXPECT_EQ(scene_->m_bHoldButtons, 0);
      RunFrame(0, kDecideButton);
      EXPECT_EQ(input.wButton, kDecideButton);
      EXPECT_EQ(scene_->m_nPhase, kStagePlay);
    } else {
      // The result and game over take a decide through their push filter.
      if (row.phase == kStageResult) scene_->m_nBannerCount = kResultReadyCount;
      input.wButton = static_cast<int16_t>(row.resumeButton | kDecideButton);
      scene_->Run();
      EXPECT_EQ(scene_->m_nPhase, row.phase);
      RunFrame();
      PushButtons(kDecideButton);
      scene_->Run();
      EXPECT_EQ(scene_->m_nPhase, kStageFadeOut);
    }
  }
}

// With auto end on, the result ignores the pause key: the phase stays and not even the pause sound
// plays.
TEST_F(ScenePhasesTest, TheResultFinishingWithoutResultIgnoresThePauseKey) {
  EnterStage("w01-1", 3, 2);
  g_Stage.m_bResultAutoEnd = 1;
  g_Stage.m_bClearPicture = 1;
  scene_->m_nPhase = kStageResult;
  scene_->m_nStep = 0;
  KeyStates().SetDown(VK_SPACE, true);
  RunFrame();
  KeyStates().SetDown(VK_SPACE, false);
  EXPECT_EQ(scene_->m_nPhase, kStageResult);
  EXPECT_TRUE(TakeSounds().empty());
}

// Entries 0 and 1 are always enabled. In story mode, both retry and map need map flag 1, then also
// their own setting. In challenge mode, retry needs its setting and entry 0 of StageProgress
// cleared, and map is never enabled. Free play and replay enable retry but not map.
TEST_F(ScenePhasesTest, ThePauseMenuOffersTheEntriesOfItsPlayMode) {
  // Entries: quit, resume, retry, back to the map.
  const struct {
    const char* what;
    int32_t gameMode, playMode;
    int32_t storyRetry, storyMap, progress;
    int32_t challengeRetry, cleared;
    int32_t retry, map;
  } rows[] = {
      {"story, both settings, a cleared stage", 0, 0, 1, 1, 1, 0, 0, 1, 1},
      {"story, both settings, not yet cleared", 0, 0, 1, 1, 0, 0, 0, 0, 0},
      {"story without its retry setting", 0, 0, 0, 1, 1, 0, 0, 0, 1},
      {"story without its map setting", 0, 0, 1, 0, 1, 0, 0, 1, 0},
      {"challenge, retry setting, a cleared stage", 2, 1, 1, 1, 1, 1, 1, 1, 0},
      {"challenge, retry setting, not yet cleared", 2, 1, 1, 1, 1, 1, 0, 0, 0},
      {"challenge without its retry setting", 2, 1, 1, 1, 1, 0, 1, 0, 0},
      {"free play", 3, 2, 0, 0, 0, 0, 0, 1, 0},
      {"replay", 4, 3, 1, 1, 1, 1, 1, 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage("w01-1", row.gameMode, row.playMode);
    g_SystemData.m_bStoryPauseRetry = row.storyRetry;
    g_SystemData.m_bStoryPauseMap = row.storyMap;
    g_SystemData.m_bChallengePauseRetry = row.challengeRetry;
    // Every map flag is set except index 1, which carries the row's progress. StageProgress is
    // resized so that entry 0 exists.
    g_SaveData.m_nStage = 1;
    g_SaveData.m_MapFlags.assign(kMapFlagCount, 1);
    g_SaveData.m_MapFlags.CheckedVectorAt(1) = row.progress;
    g_SaveData.m_StageProgress.resize(4);
    g_SaveData.m_StageProgress.CheckedVectorAt(0).m_bCleared = row.cleared;
    scene_->m_nPhase = kStagePause;
    scene_->m_nStep = 0;
    // One frame in the pause phase builds the four-entry menu the checks read.
    RunFrame();
    ASSERT_EQ(scene_->m_PauseMenu.size(), 4u);
    EXPECT_EQ(scene_->m_PauseMenu.CheckedVectorAt(0).bEnable, 1);
    EXPECT_EQ(scene_->m_PauseMenu.CheckedVectorAt(1).bEnable, 1);
    EXPECT_EQ(scene_->m_PauseMenu.CheckedVectorAt(2).bEnable, row.retry);
    EXPECT_EQ(scene_->m_PauseMenu.CheckedVectorAt(3).bEnable, row.map);
  }
}

// Row 0 of the cursor is quit; every row plays sound 1 and fades out. A free-stage run posts a
// single WM_CLOSE of kCloseByProgram and leaves the next scene alone. Otherwise nothing is posted,
// and the title is the next scene with its cursor on the game mode.
TEST_F(ScenePhasesTest, QuittingFromThePauseMenuClosesAFreeStageRunAndElseGoesToTheTitle) {
  const struct {
    const char* what;
    int32_t freeStage;
    int32_t gameMode;
  } rows[] = {
      {"a stage file started the program", 1, 3},
      {"free play", 0, 3},
      {"challenge", 0, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The challenge (game mode 2) uses play mode 1; the other rows use play mode 2.
    EnterStage("w01-1", row.gameMode, row.gameMode == 2 ? 1 : 2);
    g_bFreeStage = row.freeStage;
    g_SaveData.m_nStage = 1;
    g_SaveData.m_StageProgress.resize(4);  // as a challenge starts it
    // The next scene is preset to stage play, so the free-stage row can show that it stays
    // unchanged.
    g_SceneManager.m_nNextScene = kSceneStagePlay;
    scene_->m_nPhase = kStagePause;
    scene_->m_nStep = 0;
    RunFrame();
    g_MenuCursor.lpCur->nRow = 0;  // "しゅうりょう"
    PushButtons(kDecideButton);
    scene_->Run();
    EXPECT_EQ(scene_->m_nPhase, kStageFadeOut);
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{1});
    if (row.freeStage != 0) {
      EXPECT_EQ(TakePosted(), (std::vector<cWindowCall>{{WM_CLOSE, kCloseByProgram, 0}}));
      EXPECT_EQ(g_SceneManager.m_nNextScene, kSceneStagePlay);  // nothing else changes
    } else {
      EXPECT_TRUE(TakePosted().empty());
      EXPECT_EQ(g_SceneManager.m_nNextScene, kSceneTitle);
      EXPECT_EQ(g_MenuCursor.lpCur->nRow, row.gameMode);  // the title opens on the mode
      EXPECT_EQ(scene_->m_nStep, 0);
    }
  }
}

// Counted frames include the one that starts play. No banner takes 1 frame, one banner
// kBannerFrames + 1, and both 2 * kBannerFrames + 1. A replay shows one banner whatever the stage
// sets. Only the editor and a stage file together skip the banners; either one alone does not.
TEST_F(ScenePhasesTest, TheStartBannersLastTheirFramesUnlessTheEditorStartedAStageFile) {
  const struct {
    const char* what;
    int32_t gameMode;
    int32_t banner1, banner2;
    int32_t fromEditor, freeStage;
    int32_t frames;  // of the ready phase, the one that starts the play included
  } rows[] = {
      {"no banner: one frame", 3, 0, 0, 0, 0, 1},
      {"the stage banner", 3, 1, 0, 0, 0, kBannerFrames + 1},
      {"the start banner", 3, 0, 1, 0, 0, kBannerFrames + 1},
      {"both", 3, 1, 1, 0, 0, 2 * kBannerFrames + 1},
      {"a replay shows its own banner alone", 4, 1, 1, 0, 0, kBannerFrames + 1},
      {"a replay without stage banners", 4, 0, 0, 0, 0, kBannerFrames + 1},
      {"the editor's stage file: none", 3, 1, 1, 1, 1, 1},
      {"the editor's replay of a stage file: none", 4, 1, 1, 1, 1, 1},
      {"the editor without a stage file", 3, 1, 1, 1, 0, 2 * kBannerFrames + 1},
      {"a stage file without the editor", 3, 1, 1, 0, 1, 2 * kBannerFrames + 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Replay rows are entered with game mode 3. Game mode 4 is then set on the scene manager, so
    // the ready phase runs as a replay.
    EnterStage("w01-1", row.gameMode == 4 ? 3 : row.gameMode, 2);
    g_SceneManager.m_nGameMode = row.gameMode;
    g_Stage.m_bStartBanner1 = row.banner1;
    g_Stage.m_bStartBanner2 = row.banner2;
    g_bFromEditor = row.fromEditor;
    g_bFreeStage = row.freeStage;
    scene_->m_nPhase = kStageReady;
    // 400 is only a cap on the frame count; every expected count is below it.
    EXPECT_EQ(RunWhilePhase(kStageReady, 400), row.frames);
    EXPECT_EQ(scene_->m_nPhase, kStagePlay);
    EXPECT_EQ(scene_->m_nBannerCount, 0);
    EXPECT_EQ(scene_->m_nFrameCount, 0);  // the banners step nothing
  }
}

// A start flow may leave hero 0 in another animation (or midway through its
// own); play begins from the standing one, or the flying one for a flying
// hero, once no banner is left, and not while a banner shows.
TEST_F(ScenePhasesTest, PlayBeginsWithTheHerosStandingOrFlyingAnimationFromItsStart) {
  // Each row first leaves the hero in sequence 5 at step 2, tick 3. Play must then begin in
  // sequence 0, or 2 for a hero with fly mode 2, at step 0 and tick 0.
  const struct {
    const char* what;
    int32_t flyMode;  // 0 walks; 2 flies
    int32_t banners;
    int32_t sequence;
  } rows[] = {
      {"walking, no banner", 0, 0, 0},
      {"flying, no banner", 2, 0, 2},
      {"walking, after both banners", 0, 1, 0},
      {"flying, after both banners", 2, 1, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage("w01-1", 3, 2);
    g_Stage.m_bStartBanner1 = row.banners;
    g_Stage.m_bStartBanner2 = row.banners;
    cHero& hero = g_Heroes.front();
    hero.SetFlyingState(row.flyMode, 0, 0, 0);
    hero.m_Anime.SetSequence(5, 1);
    hero.m_Anime.m_nStep = 2;
    hero.m_Anime.m_nTick = 3;
    scene_->m_nPhase = kStageReady;
    // On the first banner frame the sequence and tick stay at 5 and 3, so a banner neither
    // advances nor replaces the hero's animation.
    if (row.banners != 0) {
      RunFrame();
      EXPECT_EQ(hero.m_Anime.m_nSequence, 5);  // the banner shows the hero as it stands
      EXPECT_EQ(hero.m_Anime.m_nTick, 3);
    }
    RunWhilePhase(kStageReady, 400);
    ASSERT_EQ(scene_->m_nPhase, kStagePlay);
    EXPECT_EQ(hero.m_Anime.m_nSequence, row.sequence);
    EXPECT_EQ(hero.m_Anime.m_nStep, 0);
    EXPECT_EQ(hero.m_Anime.m_nTick, 0);
  }
}

// Frames are counted until the fade-out, with a cap of 300. With the clear banner, a decide is
// taken in frame 51; without it, in frame 2. With no decide and no auto end the result never ends.
// Auto end gives the same counts, and a decide changes none of them.
TEST_F(ScenePhasesTest, TheResultTakesItsDecideOnceTheCounterReachedTwoHundred) {
  const struct {
    const char* what;
    int32_t clearPicture;
    int32_t autoEnd;
    bool decide;  // decide pushed anew every frame
    int32_t frames;  // of the result phase until the fade-out; 0: never
  } rows[] = {
      {"the clear banner: fifty frames, then decide", 1, 0, true, 51},
      {"no clear banner: decide at once", 0, 0, true, 2},
      {"no decide, no end", 1, 0, false, 0},
      {"finishing without result, with the banner", 1, 1, false, 51},
      {"finishing without result, without the banner", 0, 1, false, 2},
      {"finishing without result, decide changes nothing", 1, 1, true, 51},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage("w01-1", 3, 2);
    g_Stage.m_bClearPicture = row.clearPicture;
    g_Stage.m_bResultAutoEnd = row.autoEnd;
    // Ranking is off, as the expected frame counts are for a run without it.
    g_SceneManager.m_bRanking = 0;
    scene_->m_nPhase = kStageResult;
    scene_->m_nStep = 0;
    int32_t frames = 0;
    while (scene_->m_nPhase == kStageResult && frames < 300) {
      // A fresh push every frame means the row measures when the result first accepts a decide,
      // not when a push happens.
      if (row.decide) PushButtons(kDecideButton);
      scene_->Run();
      ++frames;
    }
    EXPECT_EQ(scene_->m_nPhase, row.frames == 0 ? kStageResult : kStageFadeOut);
    if (row.frames != 0) {
      EXPECT_EQ(frames, row.frames);
    }
  }
}

// The fade-out runs to phase -1, then the manager switches to the next scene with stage play as
// the previous one. The target fps goes back from 30 to 60. The stage number is reset from 7 to 1
// for a free stage (even when going to the title) and for free play of a single file. It stays 7
// for a numbered sequence and for story.
TEST_F(ScenePhasesTest, TheFadeOutStartsASingleFileOrAStageFileAgain) {
  const struct {
    const char* what;
    int32_t freeStage;
    int32_t gameMode;
    int32_t multiPart;
    int32_t nextScene;
    bool restarted;
  } rows[] = {
      {"a stage file, to the title", 1, 3, 1, kSceneTitle, true},
      {"free play of a single file, again", 0, 3, 0, kSceneStagePlay, true},
      {"free play of a single file, to the title", 0, 3, 0, kSceneTitle, true},
      {"free play of a numbered sequence", 0, 3, 1, kSceneStagePlay, false},
      {"story", 0, 0, 0, kSceneWorldMap, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage("w01-1", row.gameMode, row.gameMode == 0 ? 0 : 2);
    g_bFreeStage = row.freeStage;
    g_SaveData.m_bMultiPart = row.multiPart;
    g_SaveData.m_nStageNumber = 7;
    g_SceneManager.m_nNextScene = row.nextScene;
    g_SceneManager.m_nTargetFps = 30;
    scene_->m_nPhase = kStageFadeOut;
    // The fade-out must end within the 200-frame cap.
    EXPECT_LT(RunWhilePhase(kStageFadeOut, 200), 200);
    EXPECT_EQ(scene_->m_nPhase, -1);
    EXPECT_EQ(g_SceneManager.m_nScene, row.nextScene);
    EXPECT_EQ(g_SceneManager.m_nPrevScene, kSceneStagePlay);
    EXPECT_EQ(g_SceneManager.m_nTargetFps, 60);
    // A new start of the file counts the run from its first stage again.
    EXPECT_EQ(g_SaveData.m_nStageNumber, row.restarted ? 1 : 7);
    // The fade-out itself posts nothing, not even for a free stage.
    EXPECT_TRUE(TakePosted().empty());
  }
}

}  // namespace
