// The window's close while a stage waits on a worker (the pause thread's key
// wait, the ranking display), at pacings that never make the worker sleep: a
// frame rate of 0, which is always due, and frames that take longer than the
// rate allows. The close first parks every worker; a worker loop that only
// parks while it sleeps would hold the close, and with it the program, for
// ever.
//
// The game thread runs the wait as in play; the test's thread is the window
// thread and runs the real close. A watchdog bounds the close: when it has
// not ended in time, the worker's present hook starts to park, which lets the
// stuck close go on, and the case fails instead of hanging the suite.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "app/run_state.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/stage_play_quit.h"
#include "app/window/close_sequence.h"
#include "core/globals/worker_threads.h"
#include "core/thread/park_gate.h"
#include "core/timing/frame_pacer.h"
#include "core/timing/frame_rate_limiter.h"
#include "core/timing/wait_data.h"
#include "platform/dd/frame_handoff.h"
#include "records/stage/load_stage_file.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

namespace {

// How long the close and the end of the wait may take. Either ends at the
// worker's next pass; a close that never gets the worker parked never ends.
constexpr auto kCloseBound = std::chrono::seconds(1);
// Presents the worker makes before the close comes.
constexpr int32_t kPresentsBeforeClose = 3;
// A frame at 60 per second has 16 ms; these take longer.
constexpr uint32_t kSlowFrameMs = 40;

enum class eWaitKind { PauseKeyWait, Ranking };

class SceneWaitsCloseTest : public StageSceneTest, public ::testing::WithParamInterface<cDisplayMode> {
 protected:
  SceneWaitsCloseTest() { mode_ = GetParam(); }

  void SetUp() override {
    StageSceneTest::SetUp();
    s_nPresents = 0;
    s_bSlowFrames = false;
    s_bRescue = false;
    g_FrameHandoff.SetPostHook(&SceneWaitsCloseTest::OnPresent);
    ResetCloseSequence();
    g_CloseHooks = {};
    g_CloseHooks.lpStagePlayQuit = SetStagePlayQuit;
    g_bRunning = 1;
  }

  void TearDown() override {
    thGame.Exit();
    thPause.Exit();
    thRanking.Exit();
    g_bRunning = 0;
    g_CloseHooks = {};
    ResetCloseSequence();
    AllowStageLoads();
    ResetFramePacer();
    ResetFrameRateLimiter();
    StageSceneTest::TearDown();
  }

  // The worker, after each present: its frame's time passes on the virtual
  // clock; once the watchdog has given up on the close it parks here.
  static void OnPresent(uint64_t) {
    if (s_bSlowFrames.load()) s_Clock += kSlowFrameMs;
    s_nPresents.fetch_add(1);
    if (s_bRescue.load()) ParkPoint();
  }

  // Runs the close on this (the window) thread and waits for the game
  // thread to be done with its wait; false when the watchdog had to step in.
  bool CloseEndsTheWait() {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    std::thread watchdog([&] {
      std::unique_lock lock(mutex);
      if (!changed.wait_for(lock, kCloseBound, [&] { return done; })) s_bRescue = true;
    });
    OnMainWindowClose(kCloseByProgram);
    thGame.Wait();
    {
      std::lock_guard lock(mutex);
      done = true;
    }
    changed.notify_all();
    watchdog.join();
    return !s_bRescue.load();
  }

  inline static std::atomic<int32_t> s_nPresents{0};
  inline static std::atomic<bool> s_bSlowFrames{false};
  inline static std::atomic<bool> s_bRescue{false};
};

TEST_P(SceneWaitsCloseTest, ACloseEndsAWaitWhoseFramesAreAlwaysDue) {
  const struct {
    const char* what;
    eWaitKind kind;
    int32_t rate;
    bool slow;
  } rows[] = {
      {"a key wait at rate 0", eWaitKind::PauseKeyWait, 0, false},
      {"a key wait whose frames outlast the rate", eWaitKind::PauseKeyWait, 60, true},
      {"the ranking display at rate 0", eWaitKind::Ranking, 0, false},
      {"the ranking display whose frames outlast the rate", eWaitKind::Ranking, 60, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The close before stopped the stage loads along with the rest.
    ResetCloseSequence();
    AllowStageLoads();
    ASSERT_NO_FATAL_FAILURE(EnterStage("w01-1", 3, 2));
    ResetFramePacer();
    ResetFrameRateLimiter();
    g_SceneManager.m_nTargetFps = row.rate;
    s_bSlowFrames = row.slow;
    s_bRescue = false;
    s_nPresents = 0;

    // No key comes: the wait would go on for ever.
    WAITDATA wait;
    wait.Set(2, 1, 0, 0);
    std::atomic<int32_t> answer{-1};
    const eWaitKind kind = row.kind;
    ASSERT_EQ(thGame.Start([this, kind, &wait, &answer] {
      if (kind == eWaitKind::PauseKeyWait) {
        answer = scene_->Services().PauseWait(&wait);
      } else {
        scene_->RunRankingWait();
      }
    }),
              1);
    WaitServingSends([] { return s_nPresents.load() >= kPresentsBeforeClose; });

    EXPECT_TRUE(CloseEndsTheWait()) << "the close waited for a worker that never parked";
    EXPECT_FALSE(thPause.IsHeld());
    EXPECT_FALSE(thRanking.IsHeld());
    if (row.kind == eWaitKind::PauseKeyWait) {
      // The stage takes the close and posts it again once its wait is over.
      EXPECT_EQ(answer.load(), 0);
      EXPECT_EQ(scene_->m_bQuit, 1);
      EXPECT_FALSE(HasClosed());
    } else {
      // Without a pause wait the close stops every worker at once.
      EXPECT_TRUE(HasClosed());
    }
    TakePosted();
    TakeSent();
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, SceneWaitsCloseTest,
                         ::testing::Values(cDisplayMode{1, 32, 1}, cDisplayMode{0, 32, 1}),
                         [](const ::testing::TestParamInfo<cDisplayMode>& info) {
                           return info.param.bDirect3D != 0 ? std::string("Direct3D") : std::string("DirectDraw");
                         });

}  // namespace
