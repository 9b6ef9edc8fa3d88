// cThread: start and wait, the cooperative stop through the thread queue, the park
// gate that stands in for suspension, and neither of them deadlocking against a
// worker blocked in a send to the window.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "core/log/report_log.h"
#include "core/thread/messages.h"
#include "core/thread/park_gate.h"
#include "core/thread/thread.h"
#include "core/thread/thread_queue.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace {

using ThreadTest = WindowFixture;

// A procedure in the (void*) form that Start also takes. It bumps the atomic counter passed as its
// argument.
unsigned AddOne(void* argument) {
  ++*static_cast<std::atomic<int>*>(argument);
  return 0;
}

// A worker of the usual shape: safe point at the top of each round, some work
// that must not be seen half done, and a look at its queue.
struct LoopingWorker {
  // rounds counts finished rounds. inWork is true only between the park point and the end of a
  // round's work, so a worker parked correctly always shows false.
  std::atomic<int> rounds{0};
  std::atomic<bool> inWork{false};

  void Run() {
    // The loop ends once ThreadQuitRequested sees the quit that Exit sends. ParkPoint is the one
    // place where Suspend may hold the worker.
    while (!ThreadQuitRequested()) {
      ParkPoint();
      inWork = true;
      // The yield widens the span where inWork is true, so a park outside ParkPoint would be
      // caught.
      std::this_thread::yield();
      inWork = false;
      ++rounds;
    }
  }
};

TEST_F(ThreadTest, StartRunsTheProcedureAndWaitLetsTheEndedThreadGo) {
  std::atomic<int> value{0};
  cThread thread;
  ASSERT_EQ(thread.Start(AddOne, &value), 1);
  // While a thread runs, the object holds it and reports a nonzero id. Wait clears both.
  EXPECT_TRUE(thread.IsHeld());
  EXPECT_NE(thread.GetThreadId(), 0u);
  thread.Wait();
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(thread.IsHeld());
  EXPECT_EQ(thread.GetThreadId(), 0u);
}

TEST_F(ThreadTest, AnObjectWithoutAThreadAnswersAtOnce) {
  cThread thread;
  // With no thread, Suspend and Resume return true at once, and Wait and Exit return. Start with a
  // null procedure returns 0.
  EXPECT_TRUE(thread.Suspend());
  EXPECT_TRUE(thread.Resume());
  thread.Wait();
  thread.Exit();
  EXPECT_FALSE(thread.IsHeld());
  EXPECT_EQ(thread.Start(nullptr, nullptr), 0);
}

TEST_F(ThreadTest, StartRefusesWhileItsThreadRunsAndRestartsOnceItEnded) {
  std::atomic<bool> release{false};
  cThread thread;
  // The first body blocks until release is set, so the second Start finds it still running.
  ASSERT_EQ(thread.Start([&] { WaitUntilWithoutServing([&] { return release.load(); }); }), 1);
  EXPECT_EQ(thread.Start([] {}), 0) << "the running thread would be lost";
  release = true;
  // HasEnded turns true once the body returns, without any Wait. Start may then run a new thread
  // on the same object.
  ASSERT_TRUE(WaitUntil([&] { return thread.HasEnded(); }));
  std::atomic<int> value{0};
  ASSERT_EQ(thread.Start(AddOne, &value), 1);
  thread.Wait();
  EXPECT_EQ(value, 1);
}

TEST_F(ThreadTest, AStartHookRefusesTheStartOrWrapsTheBody) {
  cThread thread;
  std::atomic<int> value{0};
  int asked = 0;
  // The hook is asked once per Start and gets the body by reference. Returning false refuses the
  // start.
  thread.SetStartHook([&](std::function<void()>&) {
    ++asked;
    return false;
  });
  EXPECT_EQ(thread.Start(AddOne, &value), 0);
  EXPECT_FALSE(thread.IsHeld()) << "a refused start is no start";
  EXPECT_EQ(asked, 1);
  std::string order;
  thread.SetStartHook([&](std::function<void()>& body) {
    // The old body is copied into inner before body is reassigned, so the wrapper calls the old
    // body rather than itself.
    body = [&order, inner = body] {
      order += "hook ";
      inner();
    };
    return true;
  });
  ASSERT_EQ(thread.Start([&] { order += "body"; }), 1);
  thread.Wait();
  EXPECT_EQ(order, "hook body");
  // nullptr removes the hook, so AddOne runs as given.
  thread.SetStartHook(nullptr);
  ASSERT_EQ(thread.Start(AddOne, &value), 1);
  thread.Wait();
  EXPECT_EQ(value, 1);
}

// Globals, because the hook lambda captures nothing.
std::atomic<int> g_HookedSleeps{0};
std::atomic<unsigned> g_HookedLength{0};

TEST_F(ThreadTest, TheParkingSleepHookTakesTheSleepAfterTheSafePoint) {
  // The hook is called with the length in place of the real sleep, so the hour-long sleeps return
  // at once.
  SetParkingSleepHook([](unsigned ms) {
    ++g_HookedSleeps;
    g_HookedLength = ms;
  });
  std::atomic<int> sleeps{0};
  cThread thread;
  ASSERT_EQ(thread.Start([&] {
    while (!ThreadQuitRequested()) {
      // An hour each: only the hook lets this loop go round.
      ParkingSleep(3600000);
      ++sleeps;
    }
  }), 1);
  ASSERT_TRUE(WaitUntil([&] { return sleeps > 2; }));
  // Suspend returns true only once the worker is held at the safe point inside ParkingSleep.
  EXPECT_TRUE(thread.Suspend()) << "the sleep's safe point parks the worker";
  const int parkedAt = sleeps;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // After 5 ms the count has not moved, so the worker did not go round while suspended.
  EXPECT_EQ(sleeps, parkedAt);
  thread.Resume();
  thread.Exit();
  SetParkingSleepHook(nullptr);
  // Each counted round follows a ParkingSleep, and the test expects each one to have gone through
  // the hook.
  EXPECT_GE(g_HookedSleeps, sleeps.load());
  EXPECT_EQ(g_HookedLength, 3600000u);
}

TEST_F(ThreadTest, ThreadMessagePostedRightAfterStartIsKept) {
  std::atomic<UINT> seen{0};
  cThread thread;
  ASSERT_EQ(thread.Start([&] {
    MSG msg;
    // The worker polls its own queue until something arrives. The post made right after Start must
    // not be lost, even if it comes before the worker's first look.
    WaitUntilWithoutServing([&] { return PeekThreadMessage(&msg, true); });
    seen = msg.message;
  }), 1);
  const std::uint32_t id = thread.GetThreadId();
  EXPECT_TRUE(PostThreadMessage(id, WM_APP_THREAD_START, 0, 0));
  thread.Wait();
  EXPECT_EQ(seen, WM_APP_THREAD_START);
  // Once Wait returned, posting to the old id fails.
  EXPECT_FALSE(PostThreadMessage(id, WM_APP_THREAD_START, 0, 0)) << "the thread has ended";
  MSG msg;
  // The test thread was not started by cThread, so it has no thread queue to peek.
  EXPECT_FALSE(PeekThreadMessage(&msg, true)) << "the test thread has no thread queue";
}

TEST_F(ThreadTest, ExitStopsAThreadThatPollsItsQueue) {
  LoopingWorker worker;
  cThread thread;
  ASSERT_EQ(thread.Start([&] { worker.Run(); }), 1);
  ASSERT_TRUE(WaitUntil([&] { return worker.rounds > 0; }));
  // Exit returns only after the worker has ended, and the object no longer holds it.
  thread.Exit();
  EXPECT_FALSE(thread.IsHeld());
}

TEST_F(ThreadTest, ExitReachesAnOuterLoopAfterAnInnerLoopTookTheQuit) {
  std::atomic<int> quitsTaken{0};
  cThread thread;
  ASSERT_EQ(thread.Start([&] {
    // The inner loop takes its WM_QUIT and returns; the outer loop looks again.
    for (int loop = 0; loop < 2; ++loop) {
      MSG msg;
      while (!(PeekThreadMessage(&msg, true) && msg.message == WM_QUIT)) std::this_thread::yield();
      // Reaching 2 shows Exit posted the quit again after the inner loop had taken the first one.
      // Otherwise the outer loop would never end.
      ++quitsTaken;
    }
  }), 1);
  thread.Exit();
  EXPECT_EQ(quitsTaken, 2);
}

TEST_F(ThreadTest, ExitOfASlowThreadLogsFromTheTwoHundredthPollAndKeepsWaiting) {
  TempDir dir;
  ASSERT_EQ(OpenReportLog(dir.file("Report_Game.txt").c_str()), 1);
  // Ends only after 205 quits: each poll of Exit puts at most one back, so Exit has
  // polled well past 200 times, and the thread was still let end by itself.
  std::atomic<int> quitsTaken{0};
  cThread thread;
  ASSERT_EQ(thread.Start([&] {
    MSG msg;
    while (quitsTaken < 205) {
      if (PeekThreadMessage(&msg, true) && msg.message == WM_QUIT) ++quitsTaken;
      std::this_thread::yield();
    }
  }), 1);
  thread.Exit();
  EXPECT_EQ(quitsTaken, 205);
  const std::string log = ReadFileBytes(dir.file("Report_Game.txt"));
  // The line appears once Exit has polled 200 times without the thread ending. quitsTaken reaching
  // 205 shows Exit kept waiting after that.
  EXPECT_NE(log.find("has not ended after 200 polls"), std::string::npos) << log;
}

TEST_F(ThreadTest, SuspendReturnsOnlyOnceParkedAndResumeLetsItGoOn) {
  LoopingWorker worker;
  cThread thread;
  ASSERT_EQ(thread.Start([&] { worker.Run(); }), 1);
  for (int round = 0; round < 3; ++round) {
    // inWork being false proves the worker stopped at ParkPoint, not in the middle of its work.
    ASSERT_TRUE(thread.Suspend());
    EXPECT_FALSE(worker.inWork) << "parked only at its safe point";
    const int frozen = worker.rounds;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(worker.rounds, frozen) << "a parked worker does not run";
    ASSERT_TRUE(thread.Resume());
    // After Resume the rounds go on again.
    ASSERT_TRUE(WaitUntil([&] { return worker.rounds > frozen; }));
  }
  thread.Exit();
}

TEST_F(ThreadTest, SuspendRequestsNestAndExitReleasesAParkedThread) {
  LoopingWorker worker;
  cThread thread;
  ASSERT_EQ(thread.Start([&] { worker.Run(); }), 1);
  // Two Suspends need two Resumes, so this worker stays parked. Exit must still end it.
  thread.Suspend();
  thread.Suspend();
  thread.Resume();
  const int frozen = worker.rounds;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(worker.rounds, frozen) << "one Resume for two Suspends keeps it parked";
  thread.Exit();
  EXPECT_FALSE(thread.IsHeld());
}

// A thread busy past the deadline (it neither parks nor looks at its queue):
// the bounded park and stop give up then, the park request standing and the
// thread still held; once it goes on, it parks, and a later Exit ends it.
TEST_F(ThreadTest, BoundedSuspendAndExitGiveUpOnABusyThreadAtTheirDeadline) {
  std::atomic<bool> busy{true};
  LoopingWorker worker;
  cThread thread;
  ASSERT_EQ(thread.Start([&] {
    while (busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    worker.Run();
  }), 1);
  const auto soon = [] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(50); };
  // The worker sleeps without ever reaching a park point, so the 50 ms pass and SuspendUntil
  // returns false. The request still stands.
  EXPECT_FALSE(thread.SuspendUntil(soon()));
  busy = false;
  // Once busy is cleared, the worker parks at the first ParkPoint of its first round, so rounds
  // stays 0.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(worker.rounds, 0) << "the request stood: it parked at its first safe point";
  // The worker is already parked, so this returns true and makes two standing requests. That is
  // why two Resumes follow.
  EXPECT_TRUE(thread.SuspendUntil(soon())) << "parked";
  thread.Resume();
  thread.Resume();
  ASSERT_TRUE(WaitUntil([&] { return worker.rounds > 0; }));

  cThread stuck;
  std::atomic<bool> letGo{false};
  ASSERT_EQ(stuck.Start([&] {
    while (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }), 1);
  // ExitUntil gives up at its deadline and the thread stays held. The plain Exit after letGo waits
  // until the thread ends.
  EXPECT_FALSE(stuck.ExitUntil(soon()));
  EXPECT_TRUE(stuck.IsHeld());
  letGo = true;
  stuck.Exit();
  EXPECT_FALSE(stuck.IsHeld());
  // thread is back in Run and sees the quit, so it ends well within 50 ms.
  EXPECT_TRUE(thread.ExitUntil(soon()));
  EXPECT_FALSE(thread.IsHeld());
}

TEST_F(ThreadTest, AThreadSuspendingItselfParksUntilResumed) {
  std::atomic<bool> parked{false};
  std::atomic<bool> resumed{false};
  cThread thread;
  ASSERT_EQ(thread.Start([&] {
    parked = true;
    // The worker suspends itself and stays parked here until the test thread resumes it.
    thread.Suspend();
    resumed = true;
  }), 1);
  ASSERT_TRUE(WaitUntil([&] { return parked.load(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(resumed);
  thread.Resume();
  thread.Wait();
  EXPECT_TRUE(resumed);
}

TEST_F(ThreadTest, AWorkerBlockedInASendCountsAsParkedAndParksWhenTheSendReturns) {
  std::atomic<bool> sent{false};
  cThread thread;
  ASSERT_EQ(thread.Start([&] {
    SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 3, 0);
    sent = true;
    while (!ThreadQuitRequested()) ParkingSleep(1);
  }), 1);
  ASSERT_TRUE(WaitUntilWithoutServing([] { return g_hWnd->PendingSends() == 1; }));
  // A worker blocked in a send counts as parked, so Suspend returns without the worker reaching a
  // park point.
  ASSERT_TRUE(thread.Suspend()) << "the window thread did not serve, yet Suspend returned";
  // Unlike WaitUntilWithoutServing, this wait lets the pending send be handled.
  ASSERT_TRUE(WaitUntil([&] { return handledCount_ == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // sent staying false shows the worker parked as soon as the send returned.
  EXPECT_FALSE(sent) << "back from the send while suspended, it parks";
  thread.Resume();
  ASSERT_TRUE(WaitUntil([&] { return sent.load(); }));
  thread.Exit();
}

TEST_F(ThreadTest, ExitOnTheWindowThreadServesTheSendsOfTheStoppingWorker) {
  std::atomic<int> sends{0};
  cThread thread;
  ASSERT_EQ(thread.Start([&] {
    // Keeps sending after the quit was posted: it only looks at its queue later.
    while (!ThreadQuitRequested()) {
      // Exit runs on the window thread and each send waits for it. Exit must therefore serve these
      // sends, or both threads would wait on each other.
      SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 1, 0);
      ++sends;
    }
    for (int i = 0; i < 3; ++i) SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 2, 0);
  }), 1);
  ASSERT_TRUE(WaitUntilWithoutServing([] { return g_hWnd->PendingSends() == 1; }));
  thread.Exit();
  EXPECT_FALSE(thread.IsHeld());
  // Every send made in the loop, plus the three made after the quit, was handled during Exit.
  EXPECT_EQ(handledCount_, sends + 3);
}

TEST_F(ThreadTest, WaitOnTheWindowThreadServesSendsOfTheWorkerItWaitsFor) {
  // The procedure answers wParam + 1, so the send of 41 gets 42. The send is served while Wait
  // blocks on the window thread.
  onMessage_ = [](UINT, WPARAM wParam, LPARAM) -> LRESULT { return wParam + 1; };
  std::atomic<LRESULT> answer{0};
  cThread thread;
  ASSERT_EQ(thread.Start([&] { answer = SendMessage(g_hWnd, WM_APP_OPEN_STAGE, 41, 0); }), 1);
  thread.Wait();
  EXPECT_EQ(answer, 42);
}

// The two ways a worker waits for something another thread finishes.
struct WorkerWait {
  const char* name;
  // Each wait sets waiting just before blocking and returns once release is set.
  void (*wait)(std::atomic<bool>& release, std::atomic<bool>& waiting);
};

const WorkerWait kWorkerWaits[] = {
    {"cThread::Wait on a helper thread",
     [](std::atomic<bool>& release, std::atomic<bool>& waiting) {
       cThread helper;
       // The worker waits on a helper thread of its own, so the worker is the one waiting on
       // another thread.
       helper.Start([&] { WaitUntilWithoutServing([&] { return release.load(); }); });
       waiting = true;
       helper.Wait();
     }},
    {"WaitServingSends off the window thread",
     [](std::atomic<bool>& release, std::atomic<bool>& waiting) {
       waiting = true;
       WaitServingSends([&] { return release.load(); });
     }},
};

TEST_F(ThreadTest, AWorkerWaitingForAnotherThreadCountsAsParkedAndParksWhenTheWaitEnds) {
  for (const WorkerWait& kind : kWorkerWaits) {
    SCOPED_TRACE(kind.name);
    std::atomic<bool> release{false};
    std::atomic<bool> waiting{false};
    std::atomic<bool> waited{false};
    cThread worker;
    ASSERT_EQ(worker.Start([&] {
      kind.wait(release, waiting);
      waited = true;
    }), 1);
    ASSERT_TRUE(WaitUntilWithoutServing([&] { return waiting.load(); }));
    // The worker is still inside its wait, which counts as parked, so Suspend returns true.
    ASSERT_TRUE(worker.Suspend());
    release = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // release ends the wait while the worker is suspended. It parks before setting waited.
    EXPECT_FALSE(waited) << "the wait ended while suspended: it parks before going on";
    worker.Resume();
    worker.Wait();
    EXPECT_TRUE(waited);
  }
}

}  // namespace
