/*
 * Answers the simulation's requests for the stage-play scene, mostly by forwarding each one. Sound
 * effects go to the global sound calls, and music and close requests go to the window as messages.
 * The frame rate and the music memory are written into the scene manager. Messages, pictures,
 * effects and screen colour go to the scene's presentation. A wait copies the given WAITDATA into
 * the scene and blocks in the scene's pause thread, while the pause key, the replay keys and
 * play-screen drawing are handed back to the scene's own methods. Every answer reaches the scene
 * through the m_Scene reference, so the services object must not outlive its scene.
 */
#include "app/scenes/stage_play/scene_stage_services.h"

#include "app/scenes/stage_play/stage_drawing.h"
#include "app/scenes/stage_play/stage_images.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"

#include "app/ini/system_ini.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "core/mesbox/error_mesbox.h"
#include "core/thread/messages.h"
#include "core/thread/sound_request.h"
#include "core/timing/tick_source.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/device_records.h"
#include "platform/dd/dd_objects.h"
#include "platform/dd/display_state.h"
#include "platform/dd/palette.h"
#include "platform/dd/surface_tables.h"
#include "platform/dd/virtual_back_buffer.h"

void cSceneStageServices::PlaySE(int32_t n) { ::PlaySE(n); }

void cSceneStageServices::PlayProjectSE(int32_t n) { ::PlayProjectSE(n); }

void cSceneStageServices::RequestStageBgm(int32_t n, int32_t /*value*/) {
  // The play state has already kept n and value in the save data; the window
  // thread reads them back when it starts the music.
  SendMessage(g_hWnd, WM_APP_BGM, 4, n);
}

// The scene manager reads m_nTargetFps when it paces frames, so a change takes effect from the
// manager's next frame.
void cSceneStageServices::SetTargetFps(int32_t fps) { g_SceneManager.m_nTargetFps = fps; }

void cSceneStageServices::RequestClose() {
  // Asked again on every frame while the program winds down; one close is enough,
  // and it is the program's own, which is never asked about.
  if (m_Scene.m_bCloseSent != 0) return;
  m_Scene.m_bCloseSent = 1;
  PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
}

uint32_t cSceneStageServices::TickCount() { return GetTickCount32(); }

void cSceneStageServices::AddHitEffect(int32_t nEffect, const DRECT& a, const DRECT& b, int32_t nScale,
                                       int32_t nJitterX, int32_t nJitterY) {
  m_Scene.m_Presentation.AddHitEffect(nEffect, a, b, nScale, nJitterX, nJitterY);
}

void cSceneStageServices::ShowErrorMessage(const std::string& text) { ErrMesBox(text.c_str()); }

void cSceneStageServices::RebuildDarkness() {
  // Without a hero there is no sight size to build from, so the darkness surfaces are left as they
  // are.
  if (g_Heroes.empty()) return;
  const cHero& hero = g_Heroes.front();
  BuildDarknessSurfaces(hero.m_nSightDots, hero.m_Def.m_nSightShape);
}

void cSceneStageServices::SetScreenColor(const std::array<int32_t, kScreenColorParams>& params) {
  m_Scene.m_Presentation.SetScreenColor(params);
}

void cSceneStageServices::ShowDebugMessage(const std::string& text) { DebugMesBoxF("%s", text.c_str()); }

void cSceneStageServices::ClearLastBgmRequest() {
  g_SceneManager.m_nLastBgm = 0;
  g_SceneManager.m_bLastBgmLoop = 0;
}

// The wait counter and both draw lists are cleared along with the presentation, so a frozen frame
// after a rebuild shows nothing left from the previous build.
void cSceneStageServices::ResetPresentation() {
  m_Scene.m_Wait.nCount = 0;
  m_Scene.m_FrameDraw.Clear();
  m_Scene.m_PreviewDraw.Clear();
  m_Scene.m_Presentation.Reset();
}

void cSceneStageServices::ResetMenuCursor() { g_MenuCursor.Reset(); }

void cSceneStageServices::ResetDisplayPalette() {
  // Only an 8-bit display with lpDDCon set has a palette to put back: the working palette becomes
  // the stage palette again, and all 256 entries are written to the palette object when one
  // exists.
  if (lpDDCon == nullptr || g_nBpp != 8) return;
  g_PaletteWork = g_Palette;
  if (g_lpDDPalette != nullptr) g_lpDDPalette->SetEntries(0, 256, g_PaletteWork.data());
}

void cSceneStageServices::SetVirBackBuffer(int32_t bOn) { DDSetVirBackBuffer(bOn); }

int32_t cSceneStageServices::CheckPauseKey() { return m_Scene.CheckPauseKey(); }

int32_t cSceneStageServices::CheckReplaySaveKeys() { return m_Scene.CheckReplayKeys(); }

void cSceneStageServices::DrawPlayScreen(int32_t bNoHide, int32_t bFrozen, int32_t bTimeSound, int32_t bHint) {
  m_Scene.DrawFrame(bNoHide, bFrozen, bTimeSound, bHint);
}

void cSceneStageServices::ShowMessage(const cMessageSetup& setup) {
  // The screen environment is taken fresh on each call, so the message is laid out for the stage
  // and display as they stand now.
  m_Scene.m_Presentation.ShowMessage(setup, m_Scene.ScreenEnv());
}

// A null lpWait reruns the scene's m_Wait as it stands. The answer is RunPauseWait's: 1 when a
// button ended the wait, and 0 on a timeout or when the program is closing, in which case m_bQuit
// is set.
int32_t cSceneStageServices::PauseWait(const WAITDATA* lpWait) {
  if (lpWait != nullptr) m_Scene.m_Wait = *lpWait;
  return m_Scene.RunPauseWait();
}

void cSceneStageServices::RemoveMessageById(int32_t id) { m_Scene.m_Presentation.RemoveMessageById(id); }

void cSceneStageServices::RemoveShownMessage() { m_Scene.m_Presentation.RemoveShownMessage(); }

void cSceneStageServices::ClearEffects() { m_Scene.m_Presentation.ClearEffects(); }

void cSceneStageServices::AddEffect(const EFFECTREQUEST& effect) { m_Scene.m_Presentation.AddEffect(effect); }

void cSceneStageServices::ClearPictures() { m_Scene.m_Presentation.ClearPictures(); }

void cSceneStageServices::HidePicture(int32_t id) { m_Scene.m_Presentation.HidePicture(id); }

int32_t cSceneStageServices::ShowPicture(const PICTUREREQUEST& picture) {
  return m_Scene.m_Presentation.ShowPicture(picture, m_Scene.ScreenEnv());
}

void cSceneStageServices::RemovePicture(int32_t handle) { m_Scene.m_Presentation.RemovePicture(handle); }

void cSceneStageServices::StartScreenEffect(int32_t n, int32_t mode, int32_t loop) {
  m_Scene.m_Presentation.StartScreenEffect(n, mode, loop);
}
