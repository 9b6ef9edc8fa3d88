// The ranking-name request: it ends when the dialog is done, at once when no
// window thread serves, and when the asking thread is told to stop.

#include "app/dialogs/ranking_name_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/thread/messages.h"
#include "core/thread/thread.h"
#include "core/thread/window_queue.h"
#include "tests/core/thread/window_fixture.h"

namespace {

class RankingNameRequestTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    g_bNameDialogDone = 1;  // left over from an earlier request
  }
  void TearDown() override {
    WindowFixture::TearDown();
    g_bNameDialogDone = 0;
  }
  int RankingNameRequests() {
    int n = 0;
    for (const RecordedMessage& m : Handled()) n += m.message == WM_APP_RANKING_NAME;
    return n;
  }
};

}  // namespace

TEST_F(RankingNameRequestTest, DialogFinishedInTheHandler) {
  std::atomic<int32_t> flagAtArrival{-1};
  onMessage_ = [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_APP_RANKING_NAME) {
      flagAtArrival = g_bNameDialogDone.load();
      g_bNameDialogDone = 1;
    }
    return 0;
  };
  EXPECT_EQ(RequestRankingName(), 1);
  EXPECT_EQ(flagAtArrival, 0);  // cleared before the send
  EXPECT_EQ(RankingNameRequests(), 1);
}

// A worker asks; the window thread takes the send and finishes the dialog
// later, as a nested dialog loop does.
TEST_F(RankingNameRequestTest, WorkerWaitsUntilTheDialogFinishesLater) {
  std::atomic<int> result{-1};
  std::thread worker([&] { result = RequestRankingName(); });
  ASSERT_TRUE(WaitUntil([&] { return RankingNameRequests() == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(result, -1);  // still waiting
  g_bNameDialogDone = 1;
  worker.join();
  EXPECT_EQ(result, 1);
}

TEST_F(RankingNameRequestTest, NoWindowThreadEndsTheWaitAtOnce) {
  ResetWindowQueue();  // nobody serves sends now
  std::atomic<int> result{-1};
  std::thread worker([&] { result = RequestRankingName(); });
  worker.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(RankingNameRequests(), 0);
}

TEST_F(RankingNameRequestTest, AskingThreadToldToStopEndsTheWait) {
  std::atomic<int> result{-1};
  cThread worker;
  ASSERT_EQ(worker.Start([&] { result = RequestRankingName(); }), 1);
  ASSERT_TRUE(WaitUntil([&] { return RankingNameRequests() == 1; }));
  worker.Exit();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(g_bNameDialogDone, 0);
}
