// The main window's queue: posts, sends across threads, quit, and the close
// request that may come before the window thread exists.

#include <atomic>
#include <thread>

#include "core/thread/messages.h"
#include "window_fixture.h"

namespace {

using WindowQueueTest = WindowFixture;

TEST_F(WindowQueueTest, PostedMessagesComeOutInOrderAndPeekWithoutRemoveKeepsThem) {
  ASSERT_TRUE(PostMessage(g_hWnd, WM_APP_BGM, 1, 2));
  ASSERT_TRUE(PostMessage(g_hWnd, WM_APP_OPEN_STAGE, 3, 4));
  MSG msg;
  // The last argument chooses removal: false leaves the message for the next peek.
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, false));
  EXPECT_EQ(msg.message, WM_APP_BGM);
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, true));
  EXPECT_EQ(msg.message, WM_APP_BGM);
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_EQ(msg.lParam, 2);
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, true));
  EXPECT_EQ(msg.message, WM_APP_OPEN_STAGE);
  EXPECT_FALSE(PeekMessage(&msg, g_hWnd, true));
  // A null window is refused.
  EXPECT_FALSE(PostMessage(nullptr, WM_CLOSE, 0, 0));
}

TEST_F(WindowQueueTest, PumpDispatchesPostsUntilQuitAndDoesNotDispatchTheQuit) {
  PostMessage(g_hWnd, WM_APP_BGM, 7, 0);
  // PumpMessages handles queued posts and returns true while no quit is seen. Once a quit is seen
  // it returns false. Neither the quit nor the post queued behind it is handled, so only the first
  // post is recorded.
  EXPECT_TRUE(PumpMessages());
  PostQuitMessage(0);
  PostMessage(g_hWnd, WM_APP_OPEN_REPLAY, 0, 0);
  EXPECT_FALSE(PumpMessages());
  auto handled = Handled();
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].message, WM_APP_BGM);
  EXPECT_EQ(handled[0].wParam, 7u);
}

// A post for later joins the others only once its time has come, also for a
// window thread waiting in GetMessage meanwhile.
TEST_F(WindowQueueTest, APostForLaterComesOnlyOnceItsTimeHasCome) {
  const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  // WM_CLOSE is held back until due, so the plain post made after it comes out first.
  ASSERT_TRUE(PostMessageAt(g_hWnd, WM_CLOSE, 0, 0, due));
  PostMessage(g_hWnd, WM_APP_BGM, 1, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, true));
  EXPECT_EQ(msg.message, WM_APP_BGM);
  // The close is not due yet, so even a peek that removes nothing finds no message.
  EXPECT_FALSE(PeekMessage(&msg, g_hWnd, false));
  // GetMessage blocks until the due time, then returns the WM_CLOSE.
  ASSERT_TRUE(GetMessage(&msg, g_hWnd));
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_GE(std::chrono::steady_clock::now(), due);
  EXPECT_FALSE(PostMessageAt(nullptr, WM_CLOSE, 0, 0, due));
}

TEST(WindowQueueEarlyClose, CloseRequestedBeforeTheWindowThreadExistsIsKept) {
  Watchdog watchdog;
  // With no window thread set, RequestClose from another thread must keep the WM_CLOSE. GetMessage
  // then gets it once SetWindowThread has run.
  ResetWindowQueue();
  std::thread requester([] { RequestClose(); });
  requester.join();
  SetWindowThread();
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, g_hWnd));
  EXPECT_EQ(msg.message, WM_CLOSE);
  ResetWindowQueue();
}

TEST_F(WindowQueueTest, SendFromTheWindowThreadIsADirectCall) {
  onMessage_ = [](UINT, WPARAM wParam, LPARAM) -> LRESULT { return wParam * 2; };
  // On the window thread, SendMessage calls the procedure directly: 21 * 2 = 42.
  EXPECT_EQ(SendMessage(g_hWnd, WM_APP_OPEN_STAGE, 21, 0), 42);
  auto handled = Handled();
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].thread, std::this_thread::get_id());
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, g_hWnd, true)) << "a direct call leaves nothing queued";
}

TEST_F(WindowQueueTest, SendFromAWorkerRunsOnTheWindowThreadAndReturnsItsResult) {
  onMessage_ = [](UINT, WPARAM wParam, LPARAM lParam) -> LRESULT { return wParam + lParam; };
  std::atomic<LRESULT> result{-1};
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    // Handled on the test thread while WaitUntil runs, giving 40 + 2.
    result = SendMessage(g_hWnd, WM_APP_SAVE_REPLAY, 40, 2);
    returned = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_EQ(result, 42);
  auto handled = Handled();
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].thread, std::this_thread::get_id());
}

TEST_F(WindowQueueTest, GetMessageServesSendsWhileItWaitsForAPost) {
  std::thread worker([] {
    SendMessage(g_hWnd, WM_APP_BGM, 1, 0);
    PostMessage(g_hWnd, WM_APP_OPEN_REPLAY, 0, 0);
  });
  MSG msg;
  // The worker posts only after its send returns, so GetMessage must serve the send while it
  // waits. Otherwise neither thread would go on.
  ASSERT_TRUE(GetMessage(&msg, g_hWnd));
  worker.join();
  EXPECT_EQ(msg.message, WM_APP_OPEN_REPLAY);
  EXPECT_EQ(handledCount_, 1);
}

TEST_F(WindowQueueTest, SendAfterQuitReturnsZeroWithoutBlocking) {
  onMessage_ = [](UINT, WPARAM, LPARAM) -> LRESULT { return 5; };
  PostQuitMessage(0);
  MSG msg;
  // GetMessage returns false on the quit. After that, a send returns 0 without reaching the
  // procedure.
  EXPECT_FALSE(GetMessage(&msg, g_hWnd));
  LRESULT result = -1;
  std::thread worker([&] { result = SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 1, 0); });
  worker.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(handledCount_, 0);
}

TEST_F(WindowQueueTest, SendStillWaitingWhenServingStopsReturnsZero) {
  LRESULT result = -1;
  std::thread worker([&] { result = SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 1, 0); });
  ASSERT_TRUE(WaitUntilWithoutServing([] { return g_hWnd->PendingSends() == 1; }));
  // StopServing releases a send that is already waiting with 0, and the procedure is never called.
  g_hWnd->StopServing();
  worker.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(handledCount_, 0);
}

TEST(WindowQueueNoWindowThread, SendReturnsZeroAndCallOnWindowThreadRunsOnTheCaller) {
  Watchdog watchdog;
  // With no window thread, SendMessage returns 0 without calling the procedure. CallOnWindowThread
  // runs its function on the calling worker and returns its result.
  ResetWindowQueue();
  std::atomic<int> calls{0};
  SetWindowProc([&](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return ++calls; });
  LRESULT sent = -1;
  LRESULT called = -1;
  std::thread::id ranOn;
  std::thread worker([&] {
    sent = SendMessage(g_hWnd, WM_APP_BGM, 0, 0);
    called = CallOnWindowThread([&]() -> LRESULT {
      ranOn = std::this_thread::get_id();
      return 9;
    });
  });
  const std::thread::id workerId = worker.get_id();
  worker.join();
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(called, 9);
  EXPECT_EQ(ranOn, workerId);
  ResetWindowQueue();
}

TEST_F(WindowQueueTest, CallOnWindowThreadFromAWorkerRunsOnTheWindowThread) {
  std::thread::id ranOn;
  std::atomic<LRESULT> result{0};
  std::thread worker([&] {
    // With a window thread present, the function runs on the test thread and its 17 is returned to
    // the worker.
    result = CallOnWindowThread([&]() -> LRESULT {
      ranOn = std::this_thread::get_id();
      return 17;
    });
  });
  ASSERT_TRUE(WaitUntil([&] { return result.load() != 0; }));
  worker.join();
  EXPECT_EQ(result, 17);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(WindowQueueTest, AProcedureMaySendToItselfAndPostWhileHandlingASend) {
  // While handling the worker's send, the procedure posts and sends to itself. The inner send is a
  // direct call returning 10, plus 1 gives 11, and the posted WM_APP_BGM stays queued.
  onMessage_ = [](UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
    if (msg == WM_APP_OPEN_STAGE) {
      PostMessage(g_hWnd, WM_APP_BGM, 0, 0);
      return SendMessage(g_hWnd, WM_APP_PLAY_SOUND, wParam, 0) + 1;
    }
    return static_cast<LRESULT>(wParam);
  };
  std::atomic<LRESULT> result{0};
  std::thread worker([&] { result = SendMessage(g_hWnd, WM_APP_OPEN_STAGE, 10, 0); });
  ASSERT_TRUE(WaitUntil([&] { return result.load() != 0; }));
  worker.join();
  EXPECT_EQ(result, 11);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, true));
  EXPECT_EQ(msg.message, WM_APP_BGM);
}

}  // namespace
