// The harness's virtual clock: sleepers wake only when the clock is moved,
// earliest first, right across the 32-bit wrap; a held clock never moves but
// for the sleeps of a stopping thread; a shut-down clock lets every sleep go.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tools/gamerun/virtual_clock.h"

namespace {

// Polls done up to 5000 times, 1 ms apart, then checks once more and returns whether it became
// true; sleepers register on other threads, so the tests wait for that before moving the clock.
bool WaitForClock(const std::function<bool()>& done) {
  for (int i = 0; i < 5000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

TEST(VirtualClockTest, SleepersWakeEarliestFirstOnlyWhenTheClockMoves) {
  cVirtualClock clock(100);
  std::atomic<int> sleepers{0};
  // The hook counts each thread that starts sleeping; waiting for 2 ensures both sleeps are
  // registered before any advance.
  clock.SetSleeperHook([&] { ++sleepers; });
  std::vector<uint32_t> woke(2, 0);
  std::thread longer([&] {
    clock.Sleep(16, nullptr);
    woke[0] = clock.Now();
  });
  std::thread shorter([&] {
    clock.Sleep(5, nullptr);
    woke[1] = clock.Now();
  });
  ASSERT_TRUE(WaitForClock([&] { return sleepers == 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(clock.Now(), 100u) << "real time does not move it";
  // The first advance goes to the earliest wake, 100 + 5 = 105, so only the shorter sleeper
  // returns.
  ASSERT_TRUE(clock.AdvanceToNextWake());
  shorter.join();
  EXPECT_EQ(woke[1], 105u);
  ASSERT_TRUE(WaitForClock([&] { return clock.AdvanceToNextWake(); }));
  longer.join();
  EXPECT_EQ(woke[0], 116u);
  // Elapsed counts from the start tick: 116 - 100 = 16.
  EXPECT_EQ(clock.Elapsed(), 16u);
  EXPECT_FALSE(clock.AdvanceToNextWake()) << "nobody sleeps";
  EXPECT_FALSE(clock.HasSleeper());
  // With no sleeper left, Advance moves the clock directly: 116 + 4 = 120.
  clock.Advance(4);
  EXPECT_EQ(clock.Now(), 120u);
}

TEST(VirtualClockTest, TheTickWrapsWhileTheElapsedTimeGoesOn) {
  // The start is 6 below 2^32, so 16 ticks later Now wraps to 16 - 6 = 10, while Elapsed still
  // reads 16.
  cVirtualClock clock(4294967290u);
  std::thread sleeper([&] { clock.Sleep(16, nullptr); });
  ASSERT_TRUE(WaitForClock([&] { return clock.AdvanceToNextWake(); }));
  sleeper.join();
  EXPECT_EQ(clock.Now(), 10u);
  EXPECT_EQ(clock.Elapsed(), 16u);
}

TEST(VirtualClockTest, AHeldClockMovesOnlyForAStoppingThreadAndShutDownSleepsReturn) {
  cVirtualClock clock(0);
  clock.Hold();
  std::atomic<bool> abandon{false};
  std::atomic<bool> returned{false};
  std::thread sleeper([&] {
    clock.Sleep(1, [&] { return abandon.load(); });
    returned = true;
  });
  ASSERT_TRUE(WaitForClock([&] { return clock.HasSleeper(); }));
  EXPECT_FALSE(clock.AdvanceToNextWake());
  // On a held clock neither AdvanceToNextWake nor Advance(5) releases the sleeper; only its stop
  // predicate turning true does.
  clock.Advance(5);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(returned);
  abandon = true;
  sleeper.join();
  EXPECT_EQ(clock.Elapsed(), 1u) << "a stopping thread's sleep passes even on a held clock";

  std::thread late([&] { clock.Sleep(1000, nullptr); });
  ASSERT_TRUE(WaitForClock([&] { return clock.HasSleeper(); }));
  // Shutdown releases the 1000-tick sleeper without adding to Elapsed, and any later Sleep returns
  // at once, so Elapsed stays 1.
  clock.Shutdown();
  late.join();
  clock.Sleep(1000, nullptr);  // returns at once after the shutdown
  EXPECT_EQ(clock.Elapsed(), 1u);
}

}  // namespace
