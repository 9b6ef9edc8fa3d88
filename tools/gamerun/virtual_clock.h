#pragma once
// The harness's clock: a 32-bit tick that moves only when the host says so.
// Threads sleeping in it wait until the host moves the clock to their wake
// time; the host moves it only while its window thread is idle, and then to
// the earliest wake time, so the ticks every thread sees depend on the
// program's own steps and never on the host's speed.
//
//   stepping thread:  clock.Sleep(16, [] { return ThreadQuitRequested(); });
//   window thread:    if (clock.AdvanceToNextWake()) ...  // a sleeper woke

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

class cVirtualClock {
 public:
  explicit cVirtualClock(uint32_t startTick = 0) : start_(startTick) {}

  // The tick: the start plus the milliseconds gone by, wrapping at 2^32.
  uint32_t Now() const;
  // Milliseconds gone by since the start (never wraps).
  uint64_t Elapsed() const;

  // Waits until the clock has moved by ms, or until abandon() (looked at every
  // few real milliseconds), which then moves the clock to the wake time even
  // when held, or until Shutdown. A sleep of 0 returns at once.
  void Sleep(unsigned ms, const std::function<bool()>& abandon);
  // Whether a thread sleeps in the clock now.
  bool HasSleeper() const;
  // Moves the clock to the earliest wake time and wakes those sleepers; false
  // when nobody sleeps or the clock is held.
  bool AdvanceToNextWake();
  // Moves the clock by ms at once (a sleep of the thread that moves it).
  void Advance(unsigned ms);
  // Stops the clock for good: sleepers stay asleep until abandoned.
  void Hold();
  bool IsHeld() const;
  // Every sleep returns, now and from now on.
  void Shutdown();

  // Called (outside the lock) whenever a sleeper starts waiting.
  void SetSleeperHook(std::function<void()> hook) { sleeperHook_ = std::move(hook); }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  const uint32_t start_;
  uint64_t elapsed_ = 0;
  std::multimap<uint64_t, int> wakes_;  // wake time -> count of sleepers
  bool held_ = false;
  bool shutdown_ = false;
  std::function<void()> sleeperHook_;
};
