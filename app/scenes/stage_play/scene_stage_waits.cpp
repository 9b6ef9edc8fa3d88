// The waits of a stage: thPause redraws the frozen screen while a message,
// a timed wait or an extra-life notice holds the game; thRanking shows the
// ranking tables after a registration. The game thread is blocked in
// cThread::Wait meanwhile and touches nothing.
//
// A close while a wait runs: the window thread sets m_bQuitRequest (with
// the workers parked) and posts WM_QUIT to thPause; the loop ends, and the
// game thread takes the request into m_bQuit. Once the program is closing no
// wait starts at all.

#include "app/run_state.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/stage_play/scene_stage_links.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "app/scenes/stage_play_quit.h"
#include "core/globals/worker_threads.h"
#include "core/input/input_state.h"
#include "core/thread/messages.h"
#include "core/thread/park_gate.h"
#include "core/thread/sound_request.h"
#include "core/thread/thread_queue.h"
#include "core/timing/tick_source.h"
#include "platform/input/menu_filters.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"

namespace stage_wait_parts {

// A close asked while a wait runs ends it at the latest after this long.
constexpr uint32_t kQuitGraceMs = 2000;

constexpr int16_t kWaitDecide = 1;
constexpr int16_t kWaitTableSwitch = 8;

// 1 when a worker should stop: its WM_QUIT taken or posted.
bool TakeQuit() {
  MSG msg;
  while (PeekThreadMessage(&msg, true)) {
    if (msg.message == WM_QUIT) return true;
  }
  return ThreadQuitRequested();
}

// Game thread: no wait outlives a close, and none begins once it was asked.
bool ProgramClosing(const cSceneStagePlay& scene) { return scene.m_bQuitRequest.load() != 0 || ThreadQuitRequested(); }

}  // namespace stage_wait_parts

using namespace stage_wait_parts;

void SetStagePlayQuit() {
  if (g_lpSceneStagePlay == nullptr) return;
  // Every stage of the program is its scene's.
  static_cast<cSceneStagePlay*>(g_lpSceneStagePlay)->m_bQuitRequest.store(1);
}

void cSceneStagePlay::TakeQuitRequest() {
  if (m_bQuitRequest.load() != 0) m_bQuit = 1;
}

int32_t cSceneStagePlay::RunPauseWait() {
  if (ProgramClosing(*this)) {
    m_bQuit = 1;
    return 0;
  }
  int32_t bButton = 0;
  // The wait redraws what the frozen pass before it drew.
  m_lpDrawSource = &m_FrameDraw;
  if (thPause.Start([this, &bButton] { bButton = PauseLoop(); }) != 0) {
    PostThreadStart(thPause);
    thPause.Wait();
  }
  m_lpDrawSource = nullptr;
  TakeQuitRequest();
  while (g_bActive.load() == 0 && m_bQuit == 0 && !ProgramClosing(*this)) ParkingSleep(1);
  return m_bQuit != 0 ? 0 : bButton;
}

void cSceneStagePlay::RunRankingWait() {
  if (ProgramClosing(*this)) {
    m_bQuit = 1;
    return;
  }
  if (thRanking.Start([this] { RankingLoop(); }) != 0) {
    PostThreadStart(thRanking);
    thRanking.Wait();
  }
  TakeQuitRequest();
}

int32_t cSceneStagePlay::PauseLoop() {
  if (m_bQuitRequest.load() != 0) return 0;
  // The wait reads its own copy of the input, fresh: a key held into the
  // wait is not a press.
  cVector<cInput> inputs = g_InputList;
  cInput& input = inputs.CheckedVectorAt(0);
  input.ClearHistory();
  input.ResetPressHistory();
  input.ResetDirection();
  input.ClearButtons();
  bool bQuitSeen = false;
  uint32_t quitAt = 0;
  for (;;) {
    if (TakeQuit()) return 0;
    if (g_bActive.load() == 0) {
      ParkingSleep(1);
      continue;
    }
    if (m_bQuitRequest.load() != 0) {
      const uint32_t now = GetTickCount32();
      if (!bQuitSeen) {
        bQuitSeen = true;
        quitAt = now;
      } else if (TicksBetween(quitAt, now) >= kQuitGraceMs) {
        return 0;
      }
      ParkingSleep(1);
      continue;
    }
    // A pass's start is the worker's safe point: a frame that is always due
    // (rate 0, or frames slower than the rate) never sleeps.
    ParkPoint();
    WaitFrame();
    if (g_SceneManager.RestoreLostSurfaces() == 0) PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
    g_SceneManager.UpdateInput(inputs);
    input.PushHistory();
    EdgeButtons(input, 0);
    if (CheckReplayKeys() != 0) continue;
    if (m_Wait.nKeyDelay > 0) {
      --m_Wait.nKeyDelay;
    } else if (m_Wait.bKeyWait != 0) {
      // A button already held a frame ago is the one that led here.
      if ((input.GetPastState(1, 1) & kWaitDecide) == 0 && (input.wButton & kWaitDecide) != 0) {
        ::PlaySE(m_Wait.nMode == 1 ? 12 : 1);
        return 1;
      }
    } else if (--m_Wait.nFrames < 0) {
      return 0;
    }
    Draw(0, 1, 0, 1);
    g_SceneManager.Present();
  }
}

int32_t cSceneStagePlay::RankingLoop() {
  const int32_t playMode = g_SceneManager.m_nPlayMode;
  g_SaveData.StepSelection(playMode, 0);
  cInput& input = g_InputList.CheckedVectorAt(0);
  for (;;) {
    if (TakeQuit() || m_bQuitRequest.load() != 0) return 1;
    if (g_bActive.load() == 0) {
      ParkingSleep(1);
      continue;
    }
    ParkPoint();  // as in PauseLoop
    WaitFrame();
    if (g_SceneManager.RestoreLostSurfaces() == 0) PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
    g_SceneManager.UpdateInput(g_InputList);
    EdgeButtons(input, 0);
    RepeatDirection(input);
    if ((input.wButton & kWaitDecide) != 0) {
      ::PlaySE(1);
      return 1;
    }
    if ((input.wButton & kWaitTableSwitch) != 0 && g_SystemData.CountEnabled(playMode) > 1) {
      ::PlaySE(6);
      g_SaveData.StepSelection(playMode, 1);
    }
    Draw(0, 1, 0, 1);
    DrawRankingTableOf(*this);
    g_SceneManager.Present();
  }
}
