#pragma once
// cSceneManager: owns the six scenes and runs the game thread's frame step.
//
//   // thGame, once per pass while the program is active:
//   if (g_SceneManager.Frame() == 0) { PostMessage(g_hWnd, WM_CLOSE, 0, 0); return 1; }
//
// One frame: wait until it is due (DirectDraw), restore lost surfaces
// (DirectDraw), poll input record 0, make m_nScene's object the only scene
// object, run it, count and show the frame rate, present. A scene leaves by
// setting m_nScene in its FadeOut; the next frame deletes it and creates the
// next one, which is entered and shows its first fade frame on that same frame.
//
// Frame, SwitchScene, Present, RestoreLostSurfaces, RequestBgm and UpdateInput
// run on the game thread, or on the pause and ranking threads while the game
// thread waits for them; never two at a time.

#include <array>
#include <cstdint>

#include "core/containers/checked_list.h"
#include "core/containers/checked_vector.h"
#include "core/input/input_state.h"

class cScene;
class cSceneStagePlay;
struct DDSURFACEDATA;

// Frames averaged for the work time the FPS text shows.
inline constexpr int32_t kFpsWorkRing = 16;

class cSceneManager {
 public:
  cSceneManager() = default;
  // Deletes whatever scenes are left (ApplicationExit deleted them already).
  ~cSceneManager();
  cSceneManager(const cSceneManager&) = delete;
  cSceneManager& operator=(const cSceneManager&) = delete;

  // One frame; 0 only when lost DirectDraw surfaces could not be restored
  // (nothing is run or presented then).
  int32_t Frame();
  // Makes the scene of type the only scene object: the others are deleted, and
  // type's is created when missing. A type outside 0..5 leaves no scene.
  void SwitchScene(int32_t type);
  void DeleteScenes();
  // Shows the back buffer by the renderer's and the display's way.
  void Present();
  // DirectDraw: after a loss of the display, the screen, the program's own
  // pictures, every scene surface list and the digit sheets are brought back.
  // 0 when one could not be (the program must close), else 1.
  int32_t RestoreLostSurfaces();
  // Asks the window thread for the music of a menu kind (0 title, 1 world map,
  // 2 stage select, 3 options); the same looping music asked again goes on
  // without a request.
  void RequestBgm(int32_t bgmNumber, uint8_t loop, int32_t kind);
  // Polls input record 0 of inputs by the key configuration.
  void UpdateInput(cVector<cInput>& inputs);

  // The object of a scene type; null when it does not exist or type is not one.
  cScene* SceneOf(int32_t type) const;

  cScene* m_lpTitle = nullptr;
  cScene* m_lpWorldMap = nullptr;
  cScene* m_lpWorldMapMenu = nullptr;
  cScene* m_lpStageSelect = nullptr;
  cScene* m_lpOption = nullptr;
  cSceneStagePlay* m_lpStagePlay = nullptr;
  int32_t m_nScene = 0;      // the scene that runs; written by the scenes' FadeOut
  int32_t m_nNextScene = 0;  // chosen by a scene before its FadeOut
  int32_t m_nPrevScene = 0;  // the scene whose FadeOut ran last
  // The last title-menu choice: 0 new story, 1 continued story, 2 challenge,
  // 3 free play, 4 replay, 5 options, 6 quit.
  int32_t m_nGameMode = 0;
  int32_t m_nPlayMode = 0;    // per-mode settings: 0 story, 1 challenge, 2 free play, 3 replay
  int32_t m_nSelectRow = 0;   // the stage-select list's cursor row and first row,
  int32_t m_nSelectTop = 0;   // kept while that scene is deleted and made again
  int32_t m_bRanking = 0;     // rankings are on for the current mode
  int32_t m_nTargetFps = 0;   // 60, or the running stage's rate
  int32_t m_nFadeStep = 0;    // degrees per frame of the scene fades
  int32_t m_nLastBgm = 0;     // the last RequestBgm
  int32_t m_bLastBgmLoop = 0;

 private:
  void DeleteScene(cScene*& lpScene);
  void DeleteStagePlay();
  void CreateScene(int32_t type);
  void ShowFps(int32_t fps, uint32_t work);

  std::array<uint32_t, kFpsWorkRing> m_FrameWork{};  // ms of frame work, the last 16 frames
  int32_t m_nFrameWorkNext = 0;
  uint32_t m_nFrameWorkAverage = 0;  // of the last full ring; 0 until it first fills
};

extern cSceneManager g_SceneManager;

// DirectDraw: sleeps until the next frame at g_SceneManager.m_nTargetFps is due.
// Direct3D paces in its present instead.
void WaitFrame();

// One surface record: a lost DirectDraw surface gets its memory back; one in
// video memory is marked bLost for its owner and gets its picture again. False
// when the picture could not be read.
bool RestoreSurface(DDSURFACEDATA& sd);
// Every record in order; false at the first that fails, the rest left lost.
bool RestoreSurface(cVector<DDSURFACEDATA>& surfaces);
bool RestoreSurface(cList<DDSURFACEDATA>& surfaces);
