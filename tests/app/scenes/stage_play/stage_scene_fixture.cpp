/*
 * Runs the stage-play scene against the sample project on an in-memory display. The project is
 * written once per suite. Each test then switches into that folder, links the program's picture
 * tables, records message boxes and window-thread sends, runs data start-up and installs a virtual
 * clock. TearDown clears the hooks, scene and globals SetUp touched and restores the saved
 * settings and folder. Tests call EnterStage or EnterLoaded, then RunFrame or RunWhilePhase, and
 * read the recorded traffic with the Take methods.
 */
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

#include "app/run_state.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "app/startup/data_startup.h"
#include "app/scenes/run_start.h"
#include "core/mesbox/mesbox.h"
#include "core/globals/worker_threads.h"
#include "core/input/input_state.h"
#include "core/thread/park_gate.h"
#include "core/thread/window_queue.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/device_config.h"
#include "platform/dd/frame_handoff.h"
#include "platform/dd/link_bitmap_tables.h"
#include "platform/dd/surface_tables.h"
#include "core/timing/tick_source.h"
#include "platform/input/key_state_table.h"
#include "stage/objects/stage_play.h"
#include "tools/sample/sample_project.h"

namespace fs = std::filesystem;

// Kept on the heap so the folder outlives every test in the suite; the error is stored for SetUp
// to report.
void StageSceneTest::SetUpTestSuite() {
  s_Dir = new TempDir();
  std::string error;
  s_bWritten = WriteSampleProject(s_Dir->path() / "sample", error);
  s_strError = error;
}

void StageSceneTest::TearDownTestSuite() {
  delete s_Dir;
  s_Dir = nullptr;
}

void StageSceneTest::SetUp() {
  // If the project could not be written, every test stops here and shows the reason.
  ASSERT_TRUE(s_bWritten) << s_strError;
  savedSystem_ = g_SystemData;
  savedOption_ = g_OptionData;
  savedSave_ = g_SaveData;
  // Stage paths are relative to the sample folder, so the current folder moves there until
  // TearDown.
  previous_ = fs::current_path();
  fs::current_path(s_Dir->path() / "sample");
  display_ = std::make_unique<ScopedDisplay>(mode_);
  ASSERT_TRUE(display_->ok());
  // The program's picture table, as start-up hands it to the display.
  g_lpSurfaceTable = g_SDTable.data();
  g_lpBitmapTable = g_BitmapTable.data();
  g_nSurfaceCount = kBitmapCount;
  LinkBitmapTables();
  // Records each box as "caption: text" and answers IDOK, so no dialog waits for input;
  // EnterLoaded prints them on failure.
  SetMesBoxAnswerer([this](const std::string& text, const std::string& caption, unsigned) {
    boxes_.push_back(caption + ": " + text);
    return IDOK;
  });
  // Runs after the tables are linked and the answerer is set, so start-up finds its pictures and
  // its messages are recorded.
  ASSERT_TRUE(RunDataStartup().bOk);
  SetWindowThread();
  // Every message sent to the window thread is recorded and answered with 0.
  SetWindowProc([this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    sent_.push_back({msg, wParam, lParam});
    return 0;
  });
  // Virtual time: the clock stands still except where the program sleeps,
  // and a sleep only moves it on.
  s_Clock = 5000;
  SetTickSource([] { return s_Clock.load(); });
  SetParkingSleepHook([](unsigned milliseconds) { s_Clock += milliseconds; });
  KeyStates().ClearAll();
  g_bActive = 1;
  g_bFreeStage = 0;
  g_bFromEditor = 0;
  g_SceneManager.m_nPrevScene = 0;
  g_SceneManager.m_nNextScene = 0;
  g_SceneManager.m_nTargetFps = 60;
  g_SceneManager.m_nFadeStep = 10;
  g_SceneManager.m_bRanking = 0;
  g_MenuCursor.Reset();
}

void StageSceneTest::TearDown() {
  // Hooks a test left behind would reach into the next test's scene.
  g_PlayFrameHook = nullptr;
  g_FrameHandoff.SetPostHook(nullptr);
  thPause.SetStartHook({});
  thRanking.SetStartHook({});
  scene_.reset();
  g_lpSceneStagePlay = nullptr;
  // The scene manager as the program starts it: a test after this one paces
  // its frames on its own clock, and a rate left at 60 would wait for ever.
  g_SceneManager.m_nTargetFps = 0;
  g_SceneManager.m_nFadeStep = 0;
  g_SceneManager.m_nGameMode = 0;
  g_SceneManager.m_nPlayMode = 0;
  g_SceneManager.m_nPrevScene = 0;
  g_SceneManager.m_nNextScene = 0;
  g_SceneManager.m_bRanking = 0;
  KeyStates().ClearAll();
  SetParkingSleepHook(nullptr);
  ResetTickSource();
  ResetWindowQueue();
  SetMesBoxAnswerer({});
  display_.reset();
  g_lpSurfaceTable = nullptr;
  g_lpBitmapTable = nullptr;
  g_nSurfaceCount = 0;
  g_bFreeStage = 0;
  g_bFromEditor = 0;
  g_SystemData = savedSystem_;
  g_OptionData = savedOption_;
  g_SaveData = savedSave_;
  // Restored last, after everything that may still read the sample folder.
  fs::current_path(previous_);
}

void StageSceneTest::EnterStage(const std::string& stage, int32_t gameMode, int32_t playMode,
                                const std::function<void()>& shape) {
  scene_.reset();
  // StartFreePlay must return 1; on failure the stage name is shown.
  ASSERT_EQ(StartFreePlay("data\\stg4\\" + stage + ".stg4", 1), 1) << stage;
  // Runs between loading and entry, so the new scene's Enter sees its changes.
  if (shape) shape();
  EnterLoaded(gameMode, playMode);
}

void StageSceneTest::EnterLoaded(int32_t gameMode, int32_t playMode) {
  scene_.reset();
  g_SceneManager.m_nGameMode = gameMode;
  g_SceneManager.m_nPlayMode = playMode;
  scene_ = std::make_unique<cSceneStagePlay>();
  g_lpSceneStagePlay = scene_.get();
  scene_->Enter();
  // The phase is set to fade-in after Enter, so every test starts from the same phase.
  scene_->m_nPhase = kStageFadeIn;
  std::string shown;
  for (const std::string& box : boxes_) shown += box + "\n";
  ASSERT_EQ(scene_->m_bEnterFailed, 0) << shown;
  // The sends and posts made while entering are discarded, so tests see only what later frames
  // produce.
  TakeSent();
  TakePosted();
}

void StageSceneTest::RunFrame(int16_t dir, int16_t buttons) {
  cInput& input = g_InputList.CheckedVectorAt(0);
  input.wDir = dir;
  input.wButton = buttons;
  // Maps directions to numeric-keypad numbers around 5: left gives 4, right 6, up 2, down 8, and
  // up plus left (5) gives 5 - 1 - 3 = 1.
  input.nKeypad = 5 - ((dir & 1) != 0 ? 1 : 0) + ((dir & 2) != 0 ? 1 : 0) - ((dir & 4) != 0 ? 3 : 0) +
                  ((dir & 8) != 0 ? 3 : 0);
  scene_->Run();
}

int32_t StageSceneTest::RunWhilePhase(int32_t phase, int32_t limit) {
  int32_t frames = 0;
  // The limit stops a phase that never ends; a result equal to limit means the phase may not have
  // changed.
  while (scene_->m_nPhase == phase && frames < limit) {
    RunFrame();
    ++frames;
  }
  return frames;
}

std::vector<cWindowCall> StageSceneTest::TakeSent() {
  std::vector<cWindowCall> sent;
  // Swapping hands back the record and leaves sent_ empty.
  sent.swap(sent_);
  return sent;
}

std::vector<cWindowCall> StageSceneTest::TakePosted() {
  std::vector<cWindowCall> posted;
  MSG msg;
  while (g_hWnd->Peek(&msg, true)) posted.push_back({msg.message, msg.wParam, msg.lParam});
  return posted;
}

std::vector<int32_t> StageSceneTest::TakeSounds() {
  std::vector<int32_t> sounds;
  // Takes all sends, so the ones that are not sounds are dropped; wParam carries the sound number.
  for (const cWindowCall& call : TakeSent()) {
    if (call.msg == WM_APP_PLAY_SOUND) sounds.push_back(static_cast<int32_t>(call.wParam));
  }
  return sounds;
}
