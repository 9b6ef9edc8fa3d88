#pragma once
// A worker thread object. Workers are never suspended or killed from outside:
// Suspend asks the worker to park at its next safe point (ParkPoint, ParkingSleep,
// or a send to the window, which counts as parked), and Exit asks it to stop
// through its thread queue (WM_QUIT) and waits until it has returned.

#include <condition_variable>  // also std::chrono
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

using ThreadProc = unsigned (*)(void* argument);

class cThread {
 public:
  cThread() = default;
  ~cThread();  // Exit
  cThread(const cThread&) = delete;
  cThread& operator=(const cThread&) = delete;

  // Starts a thread running proc(argument); 1, or 0 when none could be started.
  // The thread's queue exists before Start returns, so a thread message posted
  // right after is kept. An object still holding a running thread refuses (0).
  int Start(ThreadProc proc, void* argument);
  int Start(std::function<void()> body);

  // Waits until the thread has ended by itself, then lets it go. On the window
  // thread, sends are served meanwhile; on a worker the wait counts as parked.
  void Wait();

  // Asks the thread to park and returns once it is parked, blocked in a send, or
  // not running. Requests nest; each Suspend needs one Resume. True when no thread
  // is held or the request was made. From the thread itself it parks at once and
  // returns after the matching Resume.
  bool Suspend();
  bool Resume();

  using Deadline = std::chrono::steady_clock::time_point;
  // As Suspend, waiting for the park only until the deadline: true when the
  // thread is parked, blocked in a send or not running by then. The request
  // stands either way (a busy thread parks at its next safe point) and needs
  // its Resume.
  bool SuspendUntil(Deadline deadline);

  // Stops the thread: releases every park, posts WM_QUIT to its queue and waits
  // until it has returned, then lets it go. Nothing when no thread is held. A
  // thread that never looks at its queue is waited for without end (it is never
  // killed); from the 200th poll on this is logged once.
  void Exit();
  // As Exit, waiting only until the deadline: true when the thread has ended
  // and was let go. False when it still runs: the object then still holds it,
  // its quit stays posted, and nothing here waits for it any more. The owner
  // of a thread left so must end the process without its orderly end: this
  // object's destructor would wait for the thread without end.
  bool ExitUntil(Deadline deadline);
  // As ExitUntil, the end of the wait the caller's: keepWaiting is asked at
  // every poll (each millisecond) and the wait ends, the thread left as
  // ExitUntil leaves it, once it answers false. The close waits so for a
  // worker inside a save past its bound.
  bool ExitWhile(const std::function<bool()>& keepWaiting);

  // Tests: consulted by each later Start on the starting thread before a thread
  // is made. It may refuse the start (false: Start returns 0, as when no thread
  // could be made) or wrap the body the thread will run. Empty removes it.
  using StartHook = std::function<bool(std::function<void()>& body)>;
  void SetStartHook(StartHook hook) { m_StartHook = std::move(hook); }

  bool IsHeld() const;
  // Whether the held thread's procedure has returned (false when none is held).
  bool HasEnded() const;
  // Whether the held thread is inside a save that replaces a file (a
  // cSaveMark lives on it, core/thread/save_mark.h); false when none is held.
  bool IsSaving() const;
  std::uint32_t GetThreadId() const;

 private:
  struct State;
  std::shared_ptr<State> Held() const;
  // Waits up to the given number of milliseconds (without end when negative) for
  // the thread to end; true when it has.
  static bool WaitEnded(State& state, int milliseconds);
  // Lets the thread go when it is still the one held.
  void Release(const std::shared_ptr<State>& state);
  // Exit's work, without end when keepWaiting is null; true when the thread ended.
  bool Stop(const std::function<bool()>* keepWaiting);

  // Wait and Exit may run on two threads at once (the game thread waiting for
  // a worker that the window thread's close ends).
  mutable std::mutex m_HandleMutex;
  std::uint32_t m_dwThreadId = 0;
  std::shared_ptr<State> m_hThread;
  StartHook m_StartHook;
};
