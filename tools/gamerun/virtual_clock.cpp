#include "tools/gamerun/virtual_clock.h"

uint32_t cVirtualClock::Now() const {
  std::lock_guard lock(mutex_);
  return static_cast<uint32_t>(start_ + elapsed_);
}

uint64_t cVirtualClock::Elapsed() const {
  std::lock_guard lock(mutex_);
  return elapsed_;
}

void cVirtualClock::Sleep(unsigned ms, const std::function<bool()>& abandon) {
  if (ms == 0) return;
  std::multimap<uint64_t, int>::iterator entry;
  uint64_t wake;
  {
    std::lock_guard lock(mutex_);
    if (shutdown_) return;
    wake = elapsed_ + ms;
    entry = wakes_.emplace(wake, 0);
  }
  if (sleeperHook_) sleeperHook_();
  std::unique_lock lock(mutex_);
  while (elapsed_ < wake && !shutdown_) {
    changed_.wait_for(lock, std::chrono::milliseconds(2));
    if (elapsed_ >= wake || shutdown_) break;
    lock.unlock();
    const bool leave = abandon && abandon();
    lock.lock();
    if (leave) {
      // A thread that is stopping sleeps its time out whatever holds the
      // clock: its waiting loops must end, and no frame of it counts any more.
      if (elapsed_ < wake) elapsed_ = wake;
      changed_.notify_all();
      break;
    }
  }
  wakes_.erase(entry);
}

bool cVirtualClock::HasSleeper() const {
  std::lock_guard lock(mutex_);
  return !wakes_.empty();
}

bool cVirtualClock::AdvanceToNextWake() {
  {
    std::lock_guard lock(mutex_);
    if (held_ || shutdown_ || wakes_.empty()) return false;
    const uint64_t next = wakes_.begin()->first;
    // A sleeper already due is on its way out; moving on would leave it behind.
    if (next <= elapsed_) return false;
    elapsed_ = next;
  }
  changed_.notify_all();
  return true;
}

void cVirtualClock::Advance(unsigned ms) {
  {
    std::lock_guard lock(mutex_);
    if (held_) return;
    elapsed_ += ms;
  }
  changed_.notify_all();
}

void cVirtualClock::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

bool cVirtualClock::IsHeld() const {
  std::lock_guard lock(mutex_);
  return held_;
}

void cVirtualClock::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
  }
  changed_.notify_all();
}
