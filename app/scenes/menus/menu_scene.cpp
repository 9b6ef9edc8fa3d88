/*
 * Helpers the menu scenes share around global scene state: the command list a menu shows, the fade
 * steps on g_PaletteWork and g_Palette, loading and releasing g_SDTable pictures, the single work
 * surface kept in g_SDScene and g_BmpScene, and the hand-over to the next scene. When a load or a
 * surface creation fails, these helpers post WM_CLOSE to ask the window to close rather than
 * stopping the scene.
 */
#include "app/scenes/menus/menu_scene.h"

#include <vector>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/palette_animation.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_surfaces.h"
#include "core/thread/messages.h"
#include "platform/dd/blit.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/fill.h"
#include "platform/dd/palette.h"
#include "platform/dd/screen_fade.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_containers.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_from_file.h"
#include "platform/dd/surface_tables.h"

namespace {

constexpr uint32_t kSceneClearColour = 16;

void AskClose() { PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0); }

void ReleaseSceneSurfaces() {
  DDReleaseSurfaces_Vector(g_SDScene);
  g_SDScene.clear();
  g_BmpScene.clear();
}

}  // namespace

int32_t ListShownCommands(const cVector<cCmd>& menu, int32_t known, int32_t* lpCmd) {
  int32_t count = 0;
  // The loop is bounded by both known and the menu's size, so lpCmd receives at most known
  // entries.
  for (int32_t c = 0; c < known && c < menu.VectorSize(); ++c) {
    if (menu.CheckedVectorAt(c).bEnable != 0) lpCmd[count++] = c;
  }
  // With every entry disabled the list still has one row, command 0, so the cursor always has a
  // row to index.
  if (count == 0) lpCmd[count++] = 0;
  return count;
}

int32_t SceneFadeInStep() {
  return DDFadeIn(g_PaletteWork.data(), 0, 255, 0, 0, 0, g_SceneManager.m_nFadeStep, g_Palette.data(), 0);
}

int32_t SceneFadeOutStep() {
  return DDFadeOut(g_PaletteWork.data(), 0, 255, 0, 0, 0, g_SceneManager.m_nFadeStep, g_Palette.data(), 0);
}

bool ScenePaletteMode() { return lpDDCon != nullptr && g_nBpp.load() == 8; }

void LoadScenePictures(std::initializer_list<int32_t> pictures) {
  // The pictures are copied into a vector because DDLoadBitmapList takes a pointer and a count.
  const std::vector<int32_t> indices(pictures);
  if (!DDLoadBitmapList(g_SDTable.data(), indices.data(), static_cast<int32_t>(indices.size()))) AskClose();
}

void ReleaseScenePictures(std::initializer_list<int32_t> pictures) {
  for (int32_t k : pictures) {
    if (k >= 0 && k < static_cast<int32_t>(g_SDTable.size())) DDReleaseSurface(&g_SDTable[static_cast<std::size_t>(k)]);
  }
  ReleaseSceneSurfaces();
}

bool MakeSceneSurface(int32_t w, int32_t h, int32_t bColorKey) {
  ReleaseSceneSurfaces();
  // The container is emptied first so the new surface is the only one, at index 0 where
  // SceneSurface looks.
  if (!DDAddSurface_Vector(g_SDScene, g_BmpScene, w, h, bColorKey, 0, DTMEMORYTYPE_VIDEO_RT, nullptr)) {
    // Nothing is drawn into a surface that is not there.
    ReleaseSceneSurfaces();
    AskClose();
    return false;
  }
  return true;
}

DDSURFACEDATA* SceneSurface() { return g_SDScene.empty() ? nullptr : &g_SDScene.CheckedVectorAt(0); }

void ShowSceneSurface(const std::function<void()>& redraw) {
  DDSURFACEDATA* lpScreen = SceneSurface();
  if (lpScreen != nullptr) {
    if (lpScreen->bLost != 0) {
      redraw();
      // The flag is cleared after the redraw, so a lost surface is redrawn once rather than every
      // frame.
      lpScreen->bLost = 0;
    }
    DDBlt(&g_SDBackBuffer, 0, 0, lpScreen->nWidth, lpScreen->nHeight, lpScreen, 0, 0, 0);
  }
  AnimatePalette();
}

void ClearSceneScreen() { DDFillRect(&g_SDBackBuffer, 0, 0, 640, 480, kSceneClearColour); }

void LeaveScene(int32_t type) {
  g_MenuCursor.Reset();
  g_SceneManager.m_nPrevScene = type;
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}
