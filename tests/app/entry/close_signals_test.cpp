// The close signals become one program close posted to the window.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/entry/close_signals.h"
#include "core/thread/messages.h"

namespace {

// In its own process: the signals must be blocked in every thread, which a
// test process with threads of earlier tests cannot promise.
void TakeSignalsAndExitWithTheCloseCount() {
  ResetWindowQueue();
  SetWindowThread();
  BlockCloseSignals();
  StartCloseSignalWatcher();
  kill(getpid(), SIGTERM);
  MSG msg;
  if (!GetMessage(&msg, g_hWnd) || msg.message != WM_CLOSE || msg.wParam != 0) std::_Exit(10);
  // Later signals while the close runs add nothing to the queue.
  kill(getpid(), SIGINT);
  kill(getpid(), SIGHUP);
  for (int i = 0; i < 200 && CloseSignalsTaken() < 3; ++i) usleep(1000);
  if (CloseSignalsTaken() != 3) std::_Exit(11);
  usleep(20000);
  if (PeekMessage(&msg, g_hWnd, true)) std::_Exit(12);
  std::_Exit(0);
}

TEST(CloseSignalsDeathTest, EachSignalPostsOneCloseAtMostOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(TakeSignalsAndExitWithTheCloseCount(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
