// The game thread's loop: frames only while active, its queue before every
// frame, and a failed frame closing the program.

#include <gtest/gtest.h>

#include <atomic>

#include "app/entry/game_loop.h"
#include "app/run_state.h"
#include "core/globals/worker_threads.h"
#include "core/thread/messages.h"
#include "core/thread/park_gate.h"
#include "core/thread/thread.h"
#include "core/thread/thread_queue.h"

namespace {

// g_frames counts calls to StandInFrame. g_failAt is the call number that returns 0; with -1, no
// call fails.
std::atomic<int> g_frames{0};
std::atomic<int> g_failAt{-1};

// With g_failAt at 3, calls 1 and 2 return 1 and call 3 returns 0. The loop then stops with
// g_frames at 3.
int32_t StandInFrame() {
  const int frame = g_frames.fetch_add(1) + 1;
  ParkingSleep(1);
  return frame == g_failAt.load() ? 0 : 1;
}

class GameLoopTest : public testing::Test {
 protected:
  // The test thread becomes the window thread, so a close the loop posts can be read by
  // PeekMessage here. g_bActive starts at 0, so no frames run until a test sets it.
  void SetUp() override {
    ResetWindowQueue();
    SetWindowThread();
    g_frames = 0;
    g_failAt = -1;
    g_bActive = 0;
  }
  void TearDown() override {
    // The loop is ended before the flags and the queue are reset under it.
    thread.Exit();
    g_bActive = 0;
    ResetWindowQueue();
  }
  void Start() {
    ASSERT_EQ(thread.Start([](void*) { return RunGameLoop(StandInFrame); }, nullptr), 1);
  }
  static void WaitFor(const std::function<bool()>& done) {
    // WaitFor polls for up to about 5 s, then returns anyway. The caller's EXPECT reports a
    // timeout.
    for (int i = 0; i < 5000 && !done(); ++i) ParkingSleep(1);
  }
  cThread thread;
};

TEST_F(GameLoopTest, InactiveNoFramesThenFramesAndAForeignMessageChangesNothing) {
  Start();
  EXPECT_TRUE(PostThreadStart(thread));
  ParkingSleep(30);
  EXPECT_EQ(g_frames.load(), 0) << "no frame before the first activation";
  // This message id is unknown to the loop. The loop must keep running, and nothing may be passed
  // on to the window.
  EXPECT_TRUE(PostThreadMessage(thread.GetThreadId(), 0x1234, 5, 6));
  g_bActive = 1;
  WaitFor([] { return g_frames.load() >= 5; });
  EXPECT_GE(g_frames.load(), 5);
  g_bActive = 0;
  ParkingSleep(5);
  const int frames = g_frames.load();
  ParkingSleep(30);
  EXPECT_EQ(g_frames.load(), frames) << "inactive again: the loop only sleeps";
  EXPECT_FALSE(thread.HasEnded());
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, g_hWnd, false)) << "nothing reached the window";
}

TEST_F(GameLoopTest, AFailedFrameClosesTheProgramAndEndsTheLoop) {
  g_failAt = 3;
  g_bActive = 1;
  Start();
  WaitFor([this] { return thread.HasEnded(); });
  EXPECT_TRUE(thread.HasEnded());
  EXPECT_EQ(g_frames.load(), 3);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, true));
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_EQ(msg.wParam, kCloseByProgram);
}

TEST_F(GameLoopTest, QuitEndsTheLoopBetweenFrames) {
  g_bActive = 1;
  Start();
  WaitFor([] { return g_frames.load() >= 2; });
  // Exit ends the loop between frames, leaving the thread no longer held.
  thread.Exit();
  EXPECT_FALSE(thread.IsHeld());
}

}  // namespace
