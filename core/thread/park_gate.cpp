/*
 * Implements parking by cooperation. A controller counts park requests and waits on one condition
 * variable until the worker is parked, blocked or not running. The worker stops only when it
 * reaches ParkHere, and it stays there until the count is back at zero. Each thread's gate pointer
 * and the process-wide sleep hook are statics here. cBlockedScope brackets a wait on another
 * thread: the controller's wait is answered during it, and on leaving, the worker checks again
 * whether a park is asked for.
 */
#include "core/thread/park_gate.h"

#include <atomic>
#include <thread>

namespace {
thread_local cParkGate* t_currentGate = nullptr;
std::atomic<ParkingSleepHook> g_sleepHook{nullptr};
}  // namespace

bool cParkGate::IsStillLocked() const {
  return parked_ || blockedDepth_ > 0 || !running_;
}

void cParkGate::RequestPark() {
  std::unique_lock lock(mutex_);
  ++parkRequests_;
  // The request is counted under the lock before waiting, so a worker that reaches ParkHere
  // meanwhile sees it and parks.
  changed_.wait(lock, [this] { return IsStillLocked(); });
}

bool cParkGate::RequestParkUntil(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  ++parkRequests_;
  return changed_.wait_until(lock, deadline, [this] { return IsStillLocked(); });
}

void cParkGate::AddParkRequest() {
  std::lock_guard lock(mutex_);
  ++parkRequests_;
}

void cParkGate::Release() {
  std::lock_guard lock(mutex_);
  // Kept from going below zero, so an extra Release, or one after ReleaseAll, cannot cancel a
  // later request in advance.
  if (parkRequests_ > 0) --parkRequests_;
  changed_.notify_all();
}

void cParkGate::ReleaseAll() {
  std::lock_guard lock(mutex_);
  parkRequests_ = 0;
  changed_.notify_all();
}

bool cParkGate::IsParkRequested() const {
  std::lock_guard lock(mutex_);
  return parkRequests_ > 0;
}

void cParkGate::ParkHere() {
  std::unique_lock lock(mutex_);
  if (parkRequests_ == 0) return;
  parked_ = true;
  changed_.notify_all();
  // parked_ is set before the notify, so a waiting RequestPark can return; the worker stays until
  // every nested request is released.
  changed_.wait(lock, [this] { return parkRequests_ == 0; });
  parked_ = false;
}

void cParkGate::EnterBlocked() {
  std::lock_guard lock(mutex_);
  ++blockedDepth_;
  changed_.notify_all();
}

void cParkGate::LeaveBlocked() {
  bool outermost;
  {
    std::lock_guard lock(mutex_);
    if (blockedDepth_ > 0) --blockedDepth_;
    outermost = blockedDepth_ == 0;
  }
  // Coming back from a send while a park is asked for: stop here, as a thread
  // suspended during the send would not have run on.
  if (outermost) ParkHere();
}

void cParkGate::SetRunning(bool running) {
  std::lock_guard lock(mutex_);
  running_ = running;
  changed_.notify_all();
}

cParkGate* CurrentParkGate() { return t_currentGate; }

void SetCurrentParkGate(cParkGate* gate) { t_currentGate = gate; }

void ParkPoint() {
  if (cParkGate* gate = CurrentParkGate()) gate->ParkHere();
}

void ParkingSleep(unsigned milliseconds) {
  ParkPoint();
  if (ParkingSleepHook hook = g_sleepHook.load()) {
    hook(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetParkingSleepHook(ParkingSleepHook hook) { g_sleepHook = hook; }

cBlockedScope::cBlockedScope() : gate_(CurrentParkGate()) {
  if (gate_) gate_->EnterBlocked();
}

cBlockedScope::~cBlockedScope() {
  if (gate_) gate_->LeaveBlocked();
}
