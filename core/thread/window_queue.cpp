/*
 * Keeps the window queue under one mutex and one condition variable, over three lists: posted
 * messages, timed posts that move into the posted list once due, and pending sends. A send from
 * another thread queues a shared PendingCall and sleeps until the owner thread runs it in
 * ServeOneLocked or StopServingLocked refuses it. The owner serves sends in every Peek, Get and
 * WaitServingSends. When the owner takes WM_QUIT, serving ends and every waiting send is refused,
 * so no sender stays blocked on a window thread that has left its loop.
 */
#include "core/thread/window_queue.h"

#include <algorithm>
#include <optional>

#include "core/thread/park_gate.h"

struct cWindowQueue::PendingCall {
  // Refused marks a send dropped by StopServingLocked; its sender returns false with the result
  // still 0.
  enum class State { Waiting, Done, Refused };
  std::function<LRESULT()> fn;
  LRESULT result = 0;
  State state = State::Waiting;
};

void cWindowQueue::SetOwnerThread() {
  std::lock_guard lock(mutex_);
  owner_ = std::this_thread::get_id();
  serving_ = true;
  quit_ = false;
}

bool cWindowQueue::IsOwnerThread() const {
  std::lock_guard lock(mutex_);
  return owner_ == std::this_thread::get_id();
}

bool cWindowQueue::IsServing() const {
  std::lock_guard lock(mutex_);
  return serving_;
}

bool cWindowQueue::HasQuit() const {
  std::lock_guard lock(mutex_);
  return quit_;
}

void cWindowQueue::SetProc(WindowProc proc) {
  std::lock_guard lock(mutex_);
  proc_ = std::move(proc);
}

WindowProc cWindowQueue::Proc() const {
  std::lock_guard lock(mutex_);
  return proc_;
}

LRESULT cWindowQueue::CallProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowProc proc;
  {
    std::lock_guard lock(mutex_);
    proc = proc_;
  }
  // The procedure is copied under the lock and called outside it, so it may replace the procedure
  // or post without deadlocking.
  return proc ? proc(this, msg, wParam, lParam) : 0;
}

void cWindowQueue::SetWakeHook(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  wakeHook_ = std::move(hook);
}

void cWindowQueue::RunWakeHook() {
  std::function<void()> hook;
  {
    std::lock_guard lock(mutex_);
    hook = wakeHook_;
  }
  if (hook) hook();
}

void cWindowQueue::Post(const MSG& msg) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(msg);
  }
  changed_.notify_all();
  RunWakeHook();
}

void cWindowQueue::PostAt(const MSG& msg, std::chrono::steady_clock::time_point due) {
  {
    std::lock_guard lock(mutex_);
    timed_.push_back({msg, due});
  }
  // A waiter in Get looks again and waits no longer than the new time.
  changed_.notify_all();
}

void cWindowQueue::PostDueLocked() {
  if (timed_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  // In the order they were posted, as posts of one time are.
  std::erase_if(timed_, [&](const TimedPost& post) {
    if (post.due > now) return false;
    posted_.push_back(post.msg);
    return true;
  });
}

bool cWindowQueue::CallServed(const std::function<LRESULT()>& fn, LRESULT* result) {
  // Shared, so the waiting sender and the serving thread each keep the call alive, whichever of
  // them finishes last.
  auto call = std::make_shared<PendingCall>();
  {
    std::lock_guard lock(mutex_);
    // Refused before anything is queued when no owner is registered yet or it has quit.
    if (!serving_) return false;
    if (owner_ == std::this_thread::get_id()) {
      // On the owner thread the call runs directly, outside the lock, as a send to itself.
      call.reset();
    } else {
      call->fn = fn;
      calls_.push_back(call);
    }
  }
  if (!call) {
    *result = fn();
    return true;
  }
  changed_.notify_all();
  RunWakeHook();
  // Declared before the lock, so it is destroyed after the lock is released: the sender counts as
  // blocked while waiting, and if a park still stands it parks on the way out without holding the
  // queue's mutex.
  cBlockedScope blocked;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return call->state != PendingCall::State::Waiting; });
  *result = call->result;
  return call->state == PendingCall::State::Done;
}

void cWindowQueue::ServeOneLocked(std::unique_lock<std::mutex>& lock) {
  std::shared_ptr<PendingCall> call = calls_.front();
  calls_.pop_front();
  // Unlocked while fn runs, so fn may post, send to itself or pump a nested loop.
  lock.unlock();
  LRESULT result = call->fn();
  lock.lock();
  call->result = result;
  call->state = PendingCall::State::Done;
  changed_.notify_all();
}

int cWindowQueue::PendingSends() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(calls_.size());
}

int cWindowQueue::ServeSends() {
  std::unique_lock lock(mutex_);
  if (owner_ != std::this_thread::get_id()) return 0;
  int served = 0;
  while (!calls_.empty()) {
    ServeOneLocked(lock);
    ++served;
  }
  return served;
}

bool cWindowQueue::TakePostedLocked(MSG* msg, bool remove) {
  PostDueLocked();
  if (posted_.empty()) return false;
  *msg = posted_.front();
  if (!remove) return true;
  posted_.pop_front();
  // Only the owner's removal of WM_QUIT ends serving; a look without remove leaves the quit queued
  // and serving goes on.
  if (msg->message == WM_QUIT && owner_ == std::this_thread::get_id()) {
    quit_ = true;
    StopServingLocked();
  }
  return true;
}

bool cWindowQueue::Peek(MSG* msg, bool remove) {
  ServeSends();
  std::lock_guard lock(mutex_);
  return TakePostedLocked(msg, remove);
}

bool cWindowQueue::Get(MSG* msg) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Sends come before posted messages, one per pass, and the check runs again after each because
    // the lock was dropped.
    if (owner_ == std::this_thread::get_id() && !calls_.empty()) {
      ServeOneLocked(lock);
      continue;
    }
    if (TakePostedLocked(msg, true)) return msg->message != WM_QUIT;
    // With no timed posts the wait has no bound; otherwise it ends at the earliest due time, so
    // that post is moved across when it falls due.
    if (timed_.empty()) {
      changed_.wait(lock);
    } else {
      const auto first = std::min_element(timed_.begin(), timed_.end(), [](const TimedPost& a, const TimedPost& b) {
        return a.due < b.due;
      });
      changed_.wait_until(lock, first->due);
    }
  }
}

void cWindowQueue::WaitServingSends(const std::function<bool()>& done,
                                    std::chrono::milliseconds pollInterval) {
  // Off the window thread nothing is served; the waiter only waits, so it counts
  // as parked.
  std::optional<cBlockedScope> blocked;
  if (!IsOwnerThread()) blocked.emplace();
  for (;;) {
    ServeSends();
    if (done()) return;
    std::unique_lock lock(mutex_);
    // Only the owner wakes early for a new send; any other waiter checks done() again once per
    // interval.
    bool serve = owner_ == std::this_thread::get_id();
    changed_.wait_for(lock, pollInterval, [&] { return serve && !calls_.empty(); });
  }
}

void cWindowQueue::Wake() {
  std::lock_guard lock(mutex_);
  changed_.notify_all();
}

void cWindowQueue::StopServingLocked() {
  serving_ = false;
  // Each refused sender wakes on the notify below and its CallServed returns false.
  for (const auto& call : calls_) call->state = PendingCall::State::Refused;
  calls_.clear();
  changed_.notify_all();
}

void cWindowQueue::StopServing() {
  std::lock_guard lock(mutex_);
  StopServingLocked();
}

void cWindowQueue::Reset() {
  std::lock_guard lock(mutex_);
  StopServingLocked();
  posted_.clear();
  timed_.clear();
  quit_ = false;
  // A default thread id matches no thread, so no caller is the owner until SetOwnerThread runs.
  owner_ = std::thread::id();
  proc_ = nullptr;
  wakeHook_ = nullptr;
}
