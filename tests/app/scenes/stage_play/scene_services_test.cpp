// The scene's answer to every request of the simulation, on a built stage:
// what reaches the window thread, the scene manager, the scene's lists and
// waits, the boxes, and the answers the simulation reads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/entry/app_state.h"
#include "app/scenes/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "core/globals/worker_threads.h"
#include "core/input/input_state.h"
#include "platform/dd/device_records.h"
#include "platform/dd/palette.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/input/key_state_table.h"
#include "records/save/save_data.h"
#include "stage/services/stage_services.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

namespace {

using SceneServicesTest = StageSceneTest;

TEST_F(SceneServicesTest, EveryRequestHasItsEffect) {
  EnterStage("w01-1", 3, 2);
  cStageServices& services = scene_->Services();
  const DRECT box{};
  const struct {
    const char* what;
    std::function<void()> request;
    std::function<void()> check;
  } rows[] = {
      {"PlaySE: a system sound", [&] { services.PlaySE(9); },
       [&] { EXPECT_EQ(TakeSounds(), std::vector<int32_t>{9}); }},
      {"PlayProjectSE: in the project slots", [&] { services.PlayProjectSE(1); },
       [&] { EXPECT_EQ(TakeSounds(), std::vector<int32_t>{1 + 16}); }},
      {"RequestStageBgm: slot 4 by a send", [&] { services.RequestStageBgm(3, 1); },
       [&] { EXPECT_EQ(TakeSent(), (std::vector<cWindowCall>{{WM_APP_BGM, 4, 3}})); }},
      {"SetTargetFps: the manager paces at it", [&] { services.SetTargetFps(30); },
       [&] { EXPECT_EQ(g_SceneManager.m_nTargetFps, 30); }},
      {"OnStageClear: nothing at the request", [&] { services.OnStageClear(); },
       [&] {
         EXPECT_EQ(scene_->m_nPhase, kStageFadeIn);
         EXPECT_TRUE(TakeSent().empty());
       }},
      {"TickCount: the clock", [&] { s_Clock = 123456; },
       [&] { EXPECT_EQ(services.TickCount(), 123456u); }},
      {"PollInput: the frame step polled already",
       [&] {
         g_InputList.CheckedVectorAt(0).wButton = 5;
         services.PollInput();
       },
       [&] {
         EXPECT_EQ(g_InputList.CheckedVectorAt(0).wButton, 5);
         g_InputList.CheckedVectorAt(0).wButton = 0;
       }},
      {"AddHitEffect", [&] { services.AddHitEffect(1, box, box, 100, 2, -3); }, [] {}},
      {"ShowErrorMessage: a box", [&] { services.ShowErrorMessage("bad"); },
       [&] {
         ASSERT_EQ(boxes_.size(), 1u);
         EXPECT_NE(boxes_.back().find("bad"), std::string::npos);
         boxes_.clear();
       }},
      {"RebuildDarkness", [&] { services.RebuildDarkness(); }, [] {}},
      {"SetScreenColor", [&] { services.SetScreenColor({1, 2, 3, 4, 5, 6, 7, 8}); }, [] {}},
      {"ShowDebugMessage: nothing while the debug log is off", [&] { services.ShowDebugMessage("debug"); },
       [&] { EXPECT_TRUE(boxes_.empty()); }},
      {"ClearLastBgmRequest",
       [&] {
         g_SceneManager.m_nLastBgm = 4;
         g_SceneManager.m_bLastBgmLoop = 1;
         services.ClearLastBgmRequest();
       },
       [&] {
         EXPECT_EQ(g_SceneManager.m_nLastBgm, 0);
         EXPECT_EQ(g_SceneManager.m_bLastBgmLoop, 0);
       }},
      {"ResetPresentation: the wait count and the scene's lists",
       [&] {
         scene_->m_Wait.nCount = 9;
         scene_->m_FrameDraw.Entries.resize(2);
         scene_->m_PreviewDraw.Shots.resize(3);
         services.ResetPresentation();
       },
       [&] {
         EXPECT_EQ(scene_->m_Wait.nCount, 0);
         EXPECT_TRUE(scene_->m_FrameDraw.Entries.empty());
         EXPECT_TRUE(scene_->m_PreviewDraw.Shots.empty());
       }},
      {"ResetMenuCursor",
       [&] {
         g_MenuCursor.Push(1);
         g_MenuCursor.lpCur->nRow = 3;
         services.ResetMenuCursor();
       },
       [&] {
         EXPECT_EQ(g_MenuCursor.vStack.size(), 1u);
         EXPECT_EQ(g_MenuCursor.lpCur->nRow, 0);
       }},
      {"ResetDisplayPalette: nothing outside 8-bit DirectDraw",
       [&] {
         g_PaletteWork[3] = {1, 2, 3, 0};
         g_Palette[3] = {9, 9, 9, 0};
         services.ResetDisplayPalette();
       },
       [&] { EXPECT_EQ(g_PaletteWork[3].peRed, 1); }},
      {"SetVirBackBuffer", [&] { services.SetVirBackBuffer(1); },
       [&] {
         EXPECT_EQ(lpDTCon->bVirBackBuffer, 1);
         services.SetVirBackBuffer(0);
         EXPECT_EQ(lpDTCon->bVirBackBuffer, 0);
       }},
      {"CheckPauseKey: not held", [] {}, [&] { EXPECT_EQ(services.CheckPauseKey(), 0); }},
      {"CheckPauseKey: space held keeps the phase and step",
       [&] {
         scene_->m_nPhase = kStagePlay;
         scene_->m_nStep = 6;
         KeyStates().SetDown(VK_SPACE, true);
       },
       [&] {
         EXPECT_EQ(services.CheckPauseKey(), 1);
         KeyStates().SetDown(VK_SPACE, false);
         EXPECT_EQ(scene_->m_nSavedPhase, kStagePlay);
         EXPECT_EQ(scene_->m_nSavedStep, 6);
         EXPECT_EQ(TakeSounds(), std::vector<int32_t>{4});
         scene_->m_nPhase = kStageFadeIn;
       }},
      {"CheckReplaySaveKeys: no key", [] {}, [&] { EXPECT_EQ(services.CheckReplaySaveKeys(), 0); }},
      {"OnDeathEnd: nothing at the request",
       [&] {
         g_SaveData.m_nLives = 3;
         services.OnDeathEnd();
       },
       [&] {
         EXPECT_EQ(g_SaveData.m_nLives, 3);
         EXPECT_EQ(scene_->m_nPhase, kStageFadeIn);
       }},
      {"DrawPlayScreen: the time left",
       [&] {
         scene_->m_bNoTimeLimit = 0;
         scene_->m_nRemainTime = 888;
         for (int32_t x = 272; x < 368; ++x) SetPixel(g_SDBackBuffer, x, 40, 0);
         services.DrawPlayScreen(1, 0, 1, 1);
       },
       [&] {
         int32_t drawn = 0;
         for (int32_t x = 272; x < 368; ++x) drawn += PixelAt(g_SDBackBuffer, x, 40) != 0 ? 1 : 0;
         EXPECT_GT(drawn, 0);
       }},
      {"ShowMessage", [&] { services.ShowMessage(cMessageSetup{}); }, [] {}},
      {"PauseWait: a timed wait runs its frames on the pause thread",
       [&] {
         WAITDATA wait;
         wait.Set(2, 0, 3, 0);
         EXPECT_EQ(services.PauseWait(&wait), 0);
       },
       [&] {
         EXPECT_EQ(scene_->m_Wait.nMode, 2);
         EXPECT_EQ(scene_->m_Wait.nFrames, -1);
         EXPECT_EQ(scene_->m_bQuit, 0);
         EXPECT_FALSE(thPause.IsHeld());
       }},
      {"PauseWait: once closing no thread starts",
       [&] {
         scene_->m_bQuitRequest = 1;
         WAITDATA wait;
         wait.Set(2, 0, 100000, 0);
         EXPECT_EQ(services.PauseWait(&wait), 0);
       },
       [&] {
         EXPECT_EQ(scene_->m_bQuit, 1);
         EXPECT_EQ(scene_->m_Wait.nFrames, 100000);
         scene_->m_bQuit = 0;
         scene_->m_bQuitRequest = 0;
       }},
      {"RemoveMessageById", [&] { services.RemoveMessageById(2); }, [] {}},
      {"RemoveShownMessage", [&] { services.RemoveShownMessage(); }, [] {}},
      {"ClearEffects", [&] { services.ClearEffects(); }, [] {}},
      {"AddEffect", [&] { services.AddEffect(EFFECTREQUEST{}); }, [] {}},
      {"ClearPictures", [&] { services.ClearPictures(); }, [] {}},
      {"HidePicture", [&] { services.HidePicture(1); }, [] {}},
      {"ShowPicture: the presentation's picture, named by its handle for RemovePicture", [] {},
       [&] {
         const int32_t handle = services.ShowPicture(PICTUREREQUEST{});
         EXPECT_NE(handle, 0);
         EXPECT_EQ(scene_->m_Presentation.m_PictureList.size(), 1u);
         services.RemovePicture(handle);
         EXPECT_TRUE(scene_->m_Presentation.m_PictureList.empty());
       }},
      {"StartScreenEffect", [&] { services.StartScreenEffect(1, 0, 0); }, [] {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TakeSent();
    row.request();
    row.check();
    // Only the close asks the window to close.
    EXPECT_TRUE(TakePosted().empty());
  }
}

TEST_F(SceneServicesTest, AClosePostsOnceAndOfTheProgramsKind) {
  EnterStage("w01-1", 3, 2);
  for (int i = 0; i < 3; ++i) scene_->Services().RequestClose();
  EXPECT_EQ(TakePosted(), (std::vector<cWindowCall>{{WM_CLOSE, kCloseByProgram, 0}}));
}

}  // namespace
