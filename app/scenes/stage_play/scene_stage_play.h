#pragma once
// cSceneStagePlay: the scene in which a stage is played (scene type 4). It is
// one object with the simulation's half (cStagePlay), so g_lpSceneStagePlay,
// which the simulation reads, points at it while it exists; the scene manager
// sets it when it creates the scene, and whichever of the manager and the
// destructor runs first clears it.
//
// Phases: 0 fade-in, 1 the start banners, 2 play, 3 the pause menu, 4 the
// result of a clear, 5 the continue prompt after a death, 6 game over,
// 7 fade-out. Every frame of phase 2 is exactly one cStagePlay::PhasePlay,
// the call the stage runner makes, so a run in the program and its replay
// step alike; the scene acts on the frame's result only after it returned.
//
// The requests of the simulation are answered by m_Services; the waits of a
// message, an effect or an extra-life notice run on thPause, the ranking
// display on thRanking, while the game thread waits for them.

#include <atomic>
#include <cstdint>
#include <string>

#include "app/scenes/presentation/play_presentation.h"
#include "app/scenes/presentation/play_screen_env.h"
#include "app/scenes/scene.h"
#include "app/scenes/stage_play/scene_stage_services.h"
#include "core/containers/checked_vector.h"
#include "core/timing/wait_data.h"
#include "records/menu/cmd.h"
#include "stage/objects/chara_draw_list.h"
#include "stage/objects/stage_play.h"

class cInput;

// Menu positions of the scene: 0 the pause menu, 1 the continue prompt (their
// x is centred again every frame), 2 the ranking display of the ranking thread.
struct MENUPOS {
  int32_t x = 0;
  int32_t y = 0;
};
inline constexpr int32_t kStageMenuPositions = 3;
extern MENUPOS g_MenuPos[kStageMenuPositions];

// The scene's phases (indices of m_Phase).
enum eStagePhase : int32_t {
  kStageFadeIn = 0,
  kStageReady = 1,
  kStagePlay = 2,
  kStagePause = 3,
  kStageResult = 4,
  kStageContinue = 5,
  kStageGameOver = 6,
  kStageFadeOut = 7,
};

// Results of a run: score, time left, clear time, HP, SP.
inline constexpr int32_t kRunResults = 5;
// A banner shows for this many frames.
inline constexpr int32_t kBannerFrames = 79;
// The result phase takes its decide once its counter has reached this.
inline constexpr int32_t kResultReadyCount = 200;
// Extra lives given at one clear at most: lives never pass 99, so more
// notices would only hold the game.
inline constexpr int32_t kMaxExtraLifeNotices = 99;
// Frames of one extra-life notice.
inline constexpr int32_t kExtraLifeNoticeFrames = 30;

class cSceneStagePlay : public cScene, public cStagePlay {
 public:
  cSceneStagePlay();
  ~cSceneStagePlay() override;

  // The frame: Enter on the first one, then the running phase. The scene reads
  // its own input (no menu filters before the play step).
  int32_t Run() override;
  void Enter() override;
  int32_t FadeIn() override;
  int32_t FadeOut() override;

  int32_t PhaseReady();
  // Phase 2: exactly one cStagePlay::PhasePlay, then its result applied.
  int32_t PhasePlay();
  int32_t PhasePause();
  int32_t PhaseResult();
  int32_t PhaseContinue();
  int32_t PhaseGameOver();

  // The play screen into g_SDBackBuffer. bNoHide 0 lets the pause menu hide
  // the stage (a project setting); bFrozen draws a still picture; bTimeSound
  // lets the time sound its warning; bHint draws the test-play hint line.
  void Draw(int32_t bNoHide, int32_t bFrozen, int32_t bTimeSound, int32_t bHint);
  // What Draw draws the objects from: the frame's own list in a play frame,
  // else the preview of the state as it stands.
  const cCharaDrawList& DrawSource() const { return m_lpDrawSource != nullptr ? *m_lpDrawSource : m_PreviewDraw; }
  // Draw from the play frame's own list (the frame's DrawPlayScreen).
  void DrawFrame(int32_t bNoHide, int32_t bFrozen, int32_t bTimeSound, int32_t bHint);

  // Space held: sound 4, the phase and step to resume are kept; 1.
  int32_t CheckPauseKey();
  // The per-run reset (entry from another scene).
  void ResetGame();
  // 1 when a life could be taken (FreeStage runs and infinite lives always
  // can), 0 when none was left.
  int32_t TakeLife();
  // The death's end outside replay playback: a life, then a restart, the
  // continue prompt or game over.
  void EndDeath();
  // The frame's result of cStagePlay::PhasePlay applied to the phases.
  void ApplyPlayEnd(int32_t nPlayEnd);

  // What the presentation reads of this stage and the display.
  cPlayScreenEnv ScreenEnv() const;

  // The stage end.
  void OnStageClear();
  void TallyScore();
  int32_t NextStageExists(std::string& name, int32_t n);
  int32_t IsLastStage(int32_t n);
  void EnterRanking();
  // The next scene type: 0 title, 1 world map, 3 stage select, 4 this scene again.
  int32_t FinishStage();

  // The waits: thPause runs PauseLoop over m_Wait until it ends; 1 when a
  // button ended it. Once the program is closing no thread starts, m_bQuit
  // is set and the answer is 0.
  int32_t RunPauseWait();
  // thRanking shows the ranking tables until decide.
  void RunRankingWait();
  // The bodies of thPause and thRanking.
  int32_t PauseLoop();
  int32_t RankingLoop();
  // The replay save keys of this frame: nonzero when one saved.
  int32_t CheckReplayKeys();
  // A close asked by the window reaches the game thread: m_bQuit set when a
  // wait ends.
  void TakeQuitRequest();

  int32_t m_nSavedPhase = 0;
  int32_t m_nSavedStep = 0;
  // Messages, effect animations, pictures, the screen effect and colour.
  cPlayPresentation m_Presentation;
  WAITDATA m_Wait;
  int32_t m_nBannerCount = 0;
  int32_t m_nBannerCount2 = 0;
  int32_t m_nFps = 0;  // frames counted in the last full second; the manager writes it each frame
  int32_t m_bRanked = 0;
  cVector<int32_t> m_RankPos = cVector<int32_t>(kRunResults, -1);
  cVector<int32_t> m_RankValue = cVector<int32_t>(kRunResults, 0);
  std::string m_strRankName;
  int32_t m_bRankEntered = 0;
  cVector<cCmd> m_PauseMenu;

  cCharaDrawList m_FrameDraw;    // what this play frame's pass drew
  cCharaDrawList m_PreviewDraw;  // the state as it stands, for the scene's frozen frames
  // The window thread's half of m_bQuit: a close while a wait runs.
  std::atomic<int32_t> m_bQuitRequest{0};
  int32_t m_bCloseSent = 0;    // RequestClose posted its close already
  int32_t m_bEnterFailed = 0;  // nothing was built: the scene shows black frames
  // The four result totals as the last build found them, which a pause-menu
  // retry puts back (the retry's save-data restore keeps them).
  int32_t m_SavedResults[4] = {};

  cSceneStageServices m_Services;

 private:
  // The build of every SetStage of the scene, with the run's facts and the
  // totals a retry comes back to; false when nothing was built.
  bool Build(int32_t bLoadStage, int32_t bRestartBgm);
  void RestoreSavedResults();
  void RebuildPauseMenu();
  void DrawHint();
  // The cursor cell of Accessory.bmp at the cursor's position.
  void DrawMenuCursor();

  const cCharaDrawList* m_lpDrawSource = nullptr;
};

// The game's scene object as the creation table makes it.
cSceneStagePlay* CreateSceneStagePlay();

// Tests and the game runner: called with the play state right after every
// cStagePlay::PhasePlay of phase 2 (with its result) and after every build of
// the scene (with -1), before the scene acts on it. Null: nothing.
using PlayFrameHook = void (*)(cSceneStagePlay& scene, int32_t nPlayEnd);
extern PlayFrameHook g_PlayFrameHook;
