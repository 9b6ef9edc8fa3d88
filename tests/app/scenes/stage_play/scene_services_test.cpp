// The scene's answer to every request of the simulation, on a built stage:
// what reaches the window thread, the scene manager, the scene's lists and
// waits, the boxes, and the answers the simulation reads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/run_state.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_surfaces.h"
#include "core/globals/worker_threads.h"
#include "core/input/input_state.h"
#include "platform/dd/device_records.h"
#include "platform/dd/palette.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "platform/input/key_state_table.h"
#include "records/save/save_data.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"
#include "stage/services/stage_services.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

namespace {

using SceneServicesTest = StageSceneTest;

// The system table's entry of the darkness the hero's light is cut from.
constexpr std::size_t kDarknessImage = 65;

// The rows share one entered stage and run in order, so each row must undo what later rows would
// see: boxes, wButton, the virtual back buffer, the quit flags, the phase and the pictures. Every
// row must post nothing.
TEST_F(SceneServicesTest, EveryRequestHasItsEffect) {
  EnterStage("w01-1", 3, 2);
  cStageServices& services = scene_->Services();
  cPlayPresentation& presentation = scene_->m_Presentation;
  // The same zeroed rectangle serves as both of AddHitEffect's boxes; one effect is still
  // expected.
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
         // The phase is still fade-in, where a freshly entered stage stands, so the clear request
         // changed nothing itself. The clear's effects come from ApplyPlayEnd(kPlayClear).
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
         // wButton keeps the 5 set before the call, so PollInput did not overwrite the input the
         // frame step already read.
         EXPECT_EQ(g_InputList.CheckedVectorAt(0).wButton, 5);
         g_InputList.CheckedVectorAt(0).wButton = 0;
       }},
      {"AddHitEffect: an effect on the hit",
       [&] {
         presentation.m_EffectList.clear();
         services.AddHitEffect(1, box, box, 100, 2, -3);
       },
       [&] { EXPECT_EQ(presentation.m_EffectList.size(), 1u); }},
      {"ShowErrorMessage: a box", [&] { services.ShowErrorMessage("bad"); },
       [&] {
         ASSERT_EQ(boxes_.size(), 1u);
         EXPECT_NE(boxes_.back().find("bad"), std::string::npos);
         boxes_.clear();
       }},
      {"RebuildDarkness: the darkness around hero 0's light",
       [&] {
         ASSERT_FALSE(g_Heroes.empty());
         g_Heroes.front().m_nSightDots = 40;
         services.RebuildDarkness();
       },
       [&] {
         // Twice the screen plus the light's hole.
         EXPECT_EQ(g_SDTable[kDarknessImage].nWidth, 2 * 640 + 2 * 40);
         EXPECT_EQ(g_SDTable[kDarknessImage].nHeight, 2 * 480 + 2 * 40);
       }},
      {"SetScreenColor: the tint runs toward the colour",
       [&] { services.SetScreenColor({10, 20, 30, 40, 0, 6, 0, 0}); },
       [&] {
         // The first four fields of the request become red, green, blue and amount: 10, 20, 30,
         // 40.
         const cScreenColor& tint = presentation.m_ScreenColor;
         EXPECT_EQ(tint.m_bActive, 1);
         EXPECT_EQ(tint.m_byRed, 10);
         EXPECT_EQ(tint.m_byGreen, 20);
         EXPECT_EQ(tint.m_byBlue, 30);
         EXPECT_EQ(tint.m_nAmount, 40);
       }},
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
      {"ResetPresentation: the wait count, the scene's lists and everything shown",
       [&] {
         scene_->m_Wait.nCount = 9;
         for (cCharaDrawList* list : {&scene_->m_FrameDraw, &scene_->m_PreviewDraw}) {
           list->Entries.resize(2);
           list->Shots.resize(3);
           list->Items.resize(4);
           list->Blocks.resize(5);
         }
         presentation.ShowMessage(cMessageSetup{}, scene_->ScreenEnv());
         presentation.AddEffect(EFFECTREQUEST{});
         ASSERT_NE(presentation.ShowPicture(PICTUREREQUEST{}, scene_->ScreenEnv()), 0);
         presentation.StartScreenEffect(1, 0, 0);
         presentation.SetScreenColor({10, 20, 30, 40, 0, 6, 0, 0});
         services.ResetPresentation();
       },
       [&] {
         // Besides the wait count and the four lists of both draw lists, the reset empties
         // messages, Off_Msg, effects, pictures and their surfaces. It also stops the screen
         // effect, turns off the tint and puts m_nPrevAlpha back to 255.
         EXPECT_EQ(scene_->m_Wait.nCount, 0);
         for (const cCharaDrawList* list : {&scene_->m_FrameDraw, &scene_->m_PreviewDraw}) {
           EXPECT_TRUE(list->Entries.empty());
           EXPECT_TRUE(list->Shots.empty());
           EXPECT_TRUE(list->Items.empty());
           EXPECT_TRUE(list->Blocks.empty());
         }
         EXPECT_TRUE(presentation.m_MessageList.empty());
         EXPECT_TRUE(Off_Msg.empty());
         EXPECT_TRUE(presentation.m_EffectList.empty());
         EXPECT_TRUE(presentation.m_PictureList.empty());
         EXPECT_TRUE(g_PictureSD.empty());
         EXPECT_EQ(presentation.m_ScrEffect.m_nEffect, 0);
         EXPECT_EQ(presentation.m_ScreenColor.m_bActive, 0);
         EXPECT_EQ(presentation.m_ScreenColor.m_nPrevAlpha, 255);
       }},
      {"ResetMenuCursor",
       [&] {
         g_MenuCursor.Push(1);
         g_MenuCursor.lpCur->nRow = 3;
         services.ResetMenuCursor();
       },
       [&] {
         // Push(1) made two entries; the reset leaves one, with its row back at 0.
         EXPECT_EQ(g_MenuCursor.vStack.size(), 1u);
         EXPECT_EQ(g_MenuCursor.lpCur->nRow, 0);
       }},
      {"ResetDisplayPalette: nothing outside 8-bit DirectDraw",
       [&] {
         // The palettes are set to differ, so a copy into g_PaletteWork would show; entry 3
         // keeping its red of 1 shows nothing was copied.
         g_PaletteWork[3] = {1, 2, 3, 0};
         g_Palette[3] = {9, 9, 9, 0};
         services.ResetDisplayPalette();
       },
       [&] { EXPECT_EQ(g_PaletteWork[3].peRed, 1); }},
      {"SetVirBackBuffer", [&] { services.SetVirBackBuffer(1); },
       [&] {
         EXPECT_EQ(lpDTCon->bVirBackBuffer, 1);
         // The flag is turned off again, so later rows draw without the virtual back buffer.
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
         // With space held the answer is 1: the phase and step 6 are saved and sound 4 plays.
         EXPECT_EQ(services.CheckPauseKey(), 1);
         KeyStates().SetDown(VK_SPACE, false);
         EXPECT_EQ(scene_->m_nSavedPhase, kStagePlay);
         EXPECT_EQ(scene_->m_nSavedStep, 6);
         EXPECT_EQ(TakeSounds(), std::vector<int32_t>{4});
         // The phase goes back to fade-in, because the OnDeathEnd row below expects it there.
         scene_->m_nPhase = kStageFadeIn;
       }},
      {"CheckReplaySaveKeys: no key", [] {}, [&] { EXPECT_EQ(services.CheckReplaySaveKeys(), 0); }},
      {"OnDeathEnd: nothing at the request",
       [&] {
         g_SaveData.m_nLives = 3;
         services.OnDeathEnd();
       },
       [&] {
         // Lives stay 3 and the phase stays put; the life is taken by ApplyPlayEnd(kPlayDeathEnd),
         // not by this request.
         EXPECT_EQ(g_SaveData.m_nLives, 3);
         EXPECT_EQ(scene_->m_nPhase, kStageFadeIn);
       }},
      {"DrawPlayScreen: the time left",
       [&] {
         scene_->m_bNoTimeLimit = 0;
         scene_->m_nRemainTime = 888;
         // A 96-dot span of row 40, centred on x = 320, is zeroed first. Any dot that is non-zero
         // afterwards was drawn by DrawPlayScreen for the 888 time left.
         for (int32_t x = 272; x < 368; ++x) SetPixel(g_SDBackBuffer, x, 40, 0);
         services.DrawPlayScreen(1, 0, 1, 1);
       },
       [&] {
         int32_t drawn = 0;
         for (int32_t x = 272; x < 368; ++x) drawn += PixelAt(g_SDBackBuffer, x, 40) != 0 ? 1 : 0;
         EXPECT_GT(drawn, 0);
       }},
      {"ShowMessage: a message, remembered as the one shown",
       [&] {
         // Reset first, so the list holds exactly the one message this row shows.
         presentation.Reset();
         services.ShowMessage(cMessageSetup{});
       },
       [&] {
         EXPECT_EQ(presentation.m_MessageList.size(), 1u);
         EXPECT_NE(presentation.ShownMessage(), 0);
       }},
      {"PauseWait: a timed wait runs its frames on the pause thread",
       [&] {
         WAITDATA wait;
         wait.Set(2, 0, 3, 0);
         EXPECT_EQ(services.PauseWait(&wait), 0);
       },
       [&] {
         // The timed wait of 3 ran on the pause thread until its frame count read -1. The call
         // returned 0, did not set m_bQuit and left thPause released.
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
         // Because a close was requested, no frame of the 100000 ran: m_bQuit is set and the count
         // is untouched. Both flags are cleared for the later rows.
         EXPECT_EQ(scene_->m_bQuit, 1);
         EXPECT_EQ(scene_->m_Wait.nFrames, 100000);
         scene_->m_bQuit = 0;
         scene_->m_bQuitRequest = 0;
       }},
      {"RemoveMessageById: only the message of that ID",
       [&] {
         presentation.Reset();
         cMessageSetup named;
         named.m_nCmdValue1 = 1;
         named.m_nCmdValue2 = 2;
         presentation.ShowMessage(named, scene_->ScreenEnv());
         presentation.ShowMessage(cMessageSetup{}, scene_->ScreenEnv());
         services.RemoveMessageById(2);
       },
       [&] {
         // The message set up with values 1 and 2 is the one removed by ID 2; the unnamed one,
         // with value 0, remains.
         ASSERT_EQ(presentation.m_MessageList.size(), 1u);
         EXPECT_EQ(presentation.m_MessageList.front().m_nCmdValue1, 0);
       }},
      {"RemoveShownMessage: the last one shown",
       [&] {
         presentation.Reset();
         presentation.ShowMessage(cMessageSetup{}, scene_->ScreenEnv());
         cMessageSetup later;
         later.m_nCmdValue1 = 1;
         later.m_nCmdValue2 = 7;
         presentation.ShowMessage(later, scene_->ScreenEnv());
         services.RemoveShownMessage();
       },
       [&] {
         // Only the later message is removed, as the last one shown; the earlier one stays.
         ASSERT_EQ(presentation.m_MessageList.size(), 1u);
         EXPECT_EQ(presentation.m_MessageList.front().m_nCmdValue1, 0);
       }},
      {"ClearEffects: the effect list emptied",
       [&] {
         presentation.AddEffect(EFFECTREQUEST{});
         services.ClearEffects();
       },
       [&] { EXPECT_TRUE(presentation.m_EffectList.empty()); }},
      {"AddEffect: appended",
       [&] {
         presentation.m_EffectList.clear();
         presentation.AddEffect(EFFECTREQUEST{});
         services.AddEffect(EFFECTREQUEST{});
       },
       [&] { EXPECT_EQ(presentation.m_EffectList.size(), 2u); }},
      {"ClearPictures: every picture and its surface",
       [&] {
         ASSERT_NE(presentation.ShowPicture(PICTUREREQUEST{}, scene_->ScreenEnv()), 0);
         services.ClearPictures();
       },
       [&] {
         EXPECT_TRUE(presentation.m_PictureList.empty());
         EXPECT_TRUE(g_PictureSD.empty());
       }},
      {"HidePicture: only the picture of that ID",
       [&] {
         PICTUREREQUEST named;
         named.bUseId = 1;
         named.nId = 1;
         ASSERT_NE(presentation.ShowPicture(named, scene_->ScreenEnv()), 0);
         ASSERT_NE(presentation.ShowPicture(PICTUREREQUEST{}, scene_->ScreenEnv()), 0);
         services.HidePicture(1);
       },
       [&] {
         // Only the picture with bUseId and ID 1 goes, along with its surface; one surface stays.
         // Clearing the rest lets the next row expect exactly one picture.
         ASSERT_EQ(presentation.m_PictureList.size(), 1u);
         EXPECT_EQ(presentation.m_PictureList.front().m_nCmdValue1, 0);
         EXPECT_EQ(g_PictureSD.size(), 1u);
         presentation.ClearPictures();
       }},
      {"ShowPicture: the presentation's picture, named by its handle for RemovePicture", [] {},
       [&] {
         const int32_t handle = services.ShowPicture(PICTUREREQUEST{});
         EXPECT_NE(handle, 0);
         EXPECT_EQ(scene_->m_Presentation.m_PictureList.size(), 1u);
         services.RemovePicture(handle);
         EXPECT_TRUE(scene_->m_Presentation.m_PictureList.empty());
       }},
      {"StartScreenEffect: the effect runs in its mode",
       [&] {
         presentation.m_ScrEffect.Clear();
         services.StartScreenEffect(1, 2, 1);
       },
       [&] {
         // Effect, mode and loop are stored as passed; starting effect 0 then stops it.
         EXPECT_EQ(presentation.m_ScrEffect.m_nEffect, 1);
         EXPECT_EQ(presentation.m_ScrEffect.m_nMode, 2);
         EXPECT_EQ(presentation.m_ScrEffect.m_bLoop, 1);
         services.StartScreenEffect(0, 0, 0);
         EXPECT_EQ(presentation.m_ScrEffect.m_nEffect, 0);
       }},
  };
  // Sent calls are drained before each request, so every check sees only its own sends. Sound 9
  // goes out as it is; project sound 1 comes out as 17, 16 slots above the system sounds.
  // RequestStageBgm(3, 1) sends WM_APP_BGM with 4 and 3.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TakeSent();
    row.request();
    row.check();
    // Only the close asks the window to close.
    EXPECT_TRUE(TakePosted().empty());
  }
}

// Three close requests still post a single WM_CLOSE of kCloseByProgram.
TEST_F(SceneServicesTest, AClosePostsOnceAndOfTheProgramsKind) {
  EnterStage("w01-1", 3, 2);
  for (int i = 0; i < 3; ++i) scene_->Services().RequestClose();
  EXPECT_EQ(TakePosted(), (std::vector<cWindowCall>{{WM_CLOSE, kCloseByProgram, 0}}));
}

}  // namespace
