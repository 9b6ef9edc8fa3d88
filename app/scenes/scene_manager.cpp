/*
 * Runs the game thread's frame and keeps the scene objects. Frame waits until the frame is due,
 * restores lost DirectDraw surfaces and polls input. SwitchScene then deletes every scene but
 * m_nScene's and creates that one when missing, and the scene runs. Last the frame rate is
 * counted, optionally drawn, and the frame is presented. The stage-play scene is also published in
 * g_lpSceneStagePlay: it is set after creation and cleared before deletion. Present chooses among
 * the lpDTCon present, a blit and a flip.
 */
#include "app/scenes/scene_manager.h"

#include <cstring>
#include <exception>
#include <new>

#include "app/ini/system_ini.h"
#include "app/run_state.h"
#include "app/scenes/scene.h"
#include "app/scenes/scene_surfaces.h"
#include "app/scenes/scene_types.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "core/globals/global_order.h"
#include "core/log/ec_log.h"
#include "core/mesbox/error_mesbox.h"
#include "core/thread/messages.h"
#include "core/thread/park_gate.h"
#include "core/timing/fps_counter.h"
#include "core/timing/frame_rate_limiter.h"
#include "core/timing/stopwatch.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/fonts.h"
#include "platform/dd/present.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_from_file.h"
#include "platform/dd/surface_recovery.h"
#include "platform/dd/surface_tables.h"
#include "platform/input/input_poll.h"
#include "platform/input/key_config.h"
#include "records/stage/stage_globals.h"

VP_GLOBAL(kGlobalSceneManager, cSceneManager g_SceneManager);

namespace {

// Where the frame-rate text goes: ShowFps 2 plain in font 0, any other value in
// a framed box of font 1 fitted to the text.
constexpr int32_t kFpsTextX = 549;
constexpr int32_t kFpsTextY = 469;
constexpr int32_t kFpsBoxX = 495;
constexpr int32_t kFpsBoxY = 463;

bool IsLostDD(const DDSURFACEDATA& sd) {
  // A record with no surface counts as not lost.
  return sd.lpDDS && sd.lpDDS->lpDDSurface && sd.lpDDS->lpDDSurface->IsLost() == DDERR_SURFACELOST;
}

// An empty name or kEmptyBitmapName names no picture file.
bool NamesPicture(const char* file) { return file[0] != '\0' && std::strcmp(file, kEmptyBitmapName) != 0; }

template <class Surfaces>
bool RestoreEach(Surfaces& surfaces) {
  for (DDSURFACEDATA& sd : surfaces) {
    if (!RestoreSurface(sd)) return false;
  }
  return true;
}

// A stage faster than the display refreshes is blitted: a flip would hold it
// to the display's rate.
bool FastStagePlays(const cSceneManager& manager) { return manager.m_lpStagePlay != nullptr && g_Stage.m_nFps > 60; }

}  // namespace

cSceneManager::~cSceneManager() { DeleteScenes(); }

cScene* cSceneManager::SceneOf(int32_t type) const {
  switch (type) {
    case kSceneTitle: return m_lpTitle;
    case kSceneWorldMap: return m_lpWorldMap;
    case kSceneWorldMapMenu: return m_lpWorldMapMenu;
    case kSceneStageSelect: return m_lpStageSelect;
    case kSceneStagePlay: return m_lpStagePlay;
    case kSceneOption: return m_lpOption;
    default: return nullptr;
  }
}

// The pointer is cleared before the delete, so SceneOf already returns null while the scene is
// destroyed.
void cSceneManager::DeleteScene(cScene*& lpScene) {
  cScene* scene = lpScene;
  lpScene = nullptr;
  delete scene;
}

void cSceneManager::DeleteStagePlay() {
  cSceneStagePlay* scene = m_lpStagePlay;
  m_lpStagePlay = nullptr;
  // The simulation must never reach a deleted stage.
  if (scene != nullptr) g_lpSceneStagePlay = nullptr;
  delete scene;
}

void cSceneManager::SwitchScene(int32_t type) {
  if (type != kSceneTitle) DeleteScene(m_lpTitle);
  if (type != kSceneWorldMapMenu) DeleteScene(m_lpWorldMapMenu);
  if (type != kSceneWorldMap) DeleteScene(m_lpWorldMap);
  if (type != kSceneStageSelect) DeleteScene(m_lpStageSelect);
  if (type != kSceneStagePlay) DeleteStagePlay();
  if (type != kSceneOption) DeleteScene(m_lpOption);
  // A switch to an existing scene deletes nothing of it and creates nothing. An out-of-range type
  // ends with no scene at all.
  if (type < 0 || type >= kSceneTypeCount || SceneOf(type) != nullptr) return;
  try {
    CreateScene(type);
  } catch (const std::bad_alloc&) {
    OutOfMemoryClose();
  }
}

void cSceneManager::CreateScene(int32_t type) {
  const cSceneCreators& creators = SceneCreators();
  // A null creator leaves the scene null, so Frame runs nothing that frame.
  const auto make = [](cScene* (*create)()) { return create != nullptr ? create() : nullptr; };
  switch (type) {
    case kSceneTitle: m_lpTitle = make(creators.lpTitle); break;
    case kSceneWorldMap: m_lpWorldMap = make(creators.lpWorldMap); break;
    case kSceneWorldMapMenu: m_lpWorldMapMenu = make(creators.lpWorldMapMenu); break;
    case kSceneStageSelect: m_lpStageSelect = make(creators.lpStageSelect); break;
    case kSceneStagePlay:
      if (creators.lpStagePlay != nullptr) m_lpStagePlay = creators.lpStagePlay();
      if (m_lpStagePlay != nullptr) g_lpSceneStagePlay = m_lpStagePlay;
      break;
    case kSceneOption: m_lpOption = make(creators.lpOption); break;
    default: break;
  }
}

void cSceneManager::DeleteScenes() {
  DeleteScene(m_lpTitle);
  DeleteScene(m_lpWorldMapMenu);
  DeleteScene(m_lpWorldMap);
  DeleteScene(m_lpStageSelect);
  DeleteStagePlay();
  DeleteScene(m_lpOption);
}

int32_t cSceneManager::Frame() {
  WaitFrame();
  BeginFrameWork();
  // A failed restore returns 0 before input, the scene or the present.
  if (lpDDCon != nullptr && RestoreLostSurfaces() == 0) return 0;
  UpdateInput(g_InputList);
  try {
    SwitchScene(m_nScene);
  } catch (const std::exception& error) {
    EcLogClose(g_hWnd, "%s", error.what());
  }
  if (cScene* scene = SceneOf(m_nScene)) scene->Run();
  const int32_t fps = CountFps(1);
  const uint32_t work = FrameWorkTime(true);
  // The stage-play scene receives the counted rate after it has run.
  if (m_lpStagePlay != nullptr) m_lpStagePlay->m_nFps = fps;
  if (g_SystemIni.ShowFps != 0) ShowFps(fps, work);
  Present();
  return 1;
}

void cSceneManager::ShowFps(int32_t fps, uint32_t work) {
  m_FrameWork[static_cast<std::size_t>(m_nFrameWorkNext)] = work;
  // Every 16 frames the ring is summed and shifted right by 4, which is the mean. Times summing to
  // 272 give 17. Between fills the last mean is shown.
  if (++m_nFrameWorkNext == kFpsWorkRing) {
    m_nFrameWorkNext = 0;
    uint32_t sum = 0;
    for (const uint32_t ms : m_FrameWork) sum += ms;
    m_nFrameWorkAverage = sum >> 4;
  }
  const int32_t average = static_cast<int32_t>(m_nFrameWorkAverage);
  if (g_SystemIni.ShowFps == 2) {
    g_Fonts[0].DrawTextF(&g_SDBackBuffer, kFpsTextX, kFpsTextY, "FPS%2d(%2d)", fps, average);
  } else {
    g_Fonts[1].DrawTextBoxF(&g_SDBackBuffer, kFpsBoxX, kFpsBoxY, 0, 0, "FPS%2d(%2d)", fps, average);
  }
}

void WaitFrame() {
  // Only DirectDraw without lpDTCon sleeps here, looping until FrameRateDue reports the frame at
  // m_nTargetFps.
  if (lpDDCon == nullptr || lpDTCon != nullptr) return;
  while (!FrameRateDue(g_SceneManager.m_nTargetFps)) ParkingSleep(1);
}

void cSceneManager::Present() {
  if (lpDTCon != nullptr) {
    // A lost device in a window is restored by the window thread at once; in
    // full screen the next activation of the program restores it.
    if (DDPresent(m_nTargetFps, 0, nullptr) == 0 && g_bWindowMode.load() != 0) {
      SendMessage(g_hWnd, WM_APP_RESTORE_DEVICE, 0, 0);
    }
    return;
  }
  if (lpDDCon == nullptr) return;
  // The present hands the frame to the window thread and never waits for the
  // display's vertical blank.
  if (g_bWindowMode.load() != 0) {
    DDBltToPrimary();
  } else if (g_bBltPresent == 0 && !FastStagePlays(*this)) {
    DDFlipPrimary();
  } else {
    DDBltToPrimary();
  }
}

bool RestoreSurface(DDSURFACEDATA& sd) {
  if (!IsLostDD(sd)) return true;
  sd.lpDDS->lpDDSurface->Restore();
  // A system-memory surface is neither marked bLost nor reloaded.
  if (sd.bSystemMemory != 0) return true;
  sd.bLost = 1;
  // A surface made by size has no picture to read: its owner redraws it.
  if (!NamesPicture(sd.szFileName)) return true;
  return DDReloadBitmap(&sd, g_nBpp.load());
}

bool RestoreSurface(cVector<DDSURFACEDATA>& surfaces) { return RestoreEach(surfaces); }

bool RestoreSurface(cList<DDSURFACEDATA>& surfaces) { return RestoreEach(surfaces); }

int32_t cSceneManager::RestoreLostSurfaces() {
  // Direct3D restores its device on the window thread.
  if (lpDTCon != nullptr) return 1;
  // Only a lost primary surface starts the restore; otherwise 1 is returned at once.
  if (!IsLostDD(g_SDPrimary)) return 1;
  if (!DDRestore()) return 0;
  // The lists are restored in this order and the restore stops at the first failure, which makes
  // Frame return 0.
  if (!RestoreSurface(g_CharaExcSD) || !RestoreSurface(g_EffectSD) || !RestoreSurface(g_SwordSD) ||
      !RestoreSurface(g_PictureSD) || !RestoreSurface(g_SDScene) || !RestoreSurface(Off_Msg)) {
    return 0;
  }
  for (std::size_t i = 0; i < g_SDNumbers.size(); ++i) {
    DDSURFACEDATA& sheet = g_SDNumbers[i];
    if (!IsLostDD(sheet)) continue;
    sheet.lpDDS->lpDDSurface->Restore();
    // A video-memory digit sheet is redrawn from font i with DrawDigitSheet rather than reloaded.
    if (sheet.bSystemMemory == 0) DrawDigitSheet(&sheet, &g_Fonts[i]);
  }
  if (!Off_Msg.empty()) EcLog("if ( !RestoreSurface(Off_Msg) ) Off_Msg[0].bLost = %d", Off_Msg.front().bLost);
  return 1;
}

void cSceneManager::RequestBgm(int32_t bgmNumber, uint8_t loop, int32_t kind) {
  // Only the same nonzero number asked to loop again after a looping request is skipped. Asking
  // twice for music 3 looping sends once.
  if (bgmNumber != 0 && loop != 0 && bgmNumber == m_nLastBgm && m_bLastBgmLoop != 0) return;
  m_nLastBgm = bgmNumber;
  m_bLastBgmLoop = loop;
  SendMessage(g_hWnd, WM_APP_BGM, static_cast<WPARAM>(kind), 0);
}

void cSceneManager::UpdateInput(cVector<cInput>& inputs) {
  cInput& input = inputs.CheckedVectorAt(0);
  // A custom key configuration is polled through PollConfigured, and the joystick poll is used
  // otherwise; both fill input record 0.
  if (g_KeyConfig.bCustom != 0) {
    PollConfigured(input, 1, 60);
  } else {
    PollJoystick(input, 0, 3, 60);
  }
}
