/*
 * Runs each worker on a std::thread around a shared State holding its id, park gate, thread queue
 * and save marks. Run installs these as the thread's current ones, runs the body, then removes
 * them and marks the state ended. Start, Wait, Suspend and Stop each work on the snapshot that
 * Held returns. Release joins and drops the state only while it is still the one held, so a Wait
 * and a Stop racing on two threads let the thread go once. Stopping is done with WM_QUIT on the
 * thread's queue, posted again while the worker still runs.
 */
#include "core/thread/thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/log/ec_log.h"
#include "core/log/report_log.h"
#include "core/thread/messages.h"
#include "core/thread/park_gate.h"
#include "core/thread/save_mark.h"
#include "core/thread/thread_queue.h"

namespace {

// The poll from which Exit reports a thread that does not end.
constexpr int kExitPollsBeforeReport = 200;
// With 1 ms polls, the report at poll 200 comes after about 200 ms of waiting.
constexpr int kExitPollMilliseconds = 1;

std::uint32_t NextThreadId() {
  static std::atomic<std::uint32_t> next{1};
  std::uint32_t id = next.fetch_add(1);
  // After 2^32 starts the counter wraps; the single fetch that returns 0 is skipped by taking the
  // next one.
  return id != 0 ? id : next.fetch_add(1);  // 0 means "no thread"
}

}  // namespace

namespace {
// The state of the cThread running the calling thread; null on other threads.
thread_local const void* t_currentState = nullptr;
}  // namespace

struct cThread::State {
  std::uint32_t id = 0;
  cParkGate gate;
  std::shared_ptr<cThreadQueue> queue = std::make_shared<cThreadQueue>();
  std::shared_ptr<cSaveMarks> saves = std::make_shared<cSaveMarks>();
  std::atomic<bool> ended{false};
  std::mutex mutex;
  std::condition_variable endedChanged;
  std::thread thread;

  // Only Run sets t_currentState, so this is true only on the worker itself.
  bool IsSelf() const { return t_currentState == this; }

  void Run(const std::function<void()>& body) {
    t_currentState = this;
    SetCurrentParkGate(&gate);
    SetCurrentThreadQueue(queue.get());
    SetCurrentSaveMarks(saves);
    try {
      body();
    } catch (...) {
      // A worker must not take the process down; its caller sees it ended.
      ReportLogBoth("thread %u ended by an exception", static_cast<unsigned>(id));
    }
    SetCurrentParkGate(nullptr);
    SetCurrentThreadQueue(nullptr);
    SetCurrentSaveMarks(nullptr);
    t_currentState = nullptr;
    // Both are done before ended is set, so once a waiter sees ended, the queue is unregistered
    // and the gate no longer makes RequestPark wait.
    UnregisterThreadQueue(id);
    gate.SetRunning(false);
    {
      std::lock_guard lock(mutex);
      ended = true;
    }
    endedChanged.notify_all();
    // A window thread waiting for this end in WaitServingSends looks again at once instead of at
    // its next poll.
    WakeWindowThread();
  }
};

cThread::~cThread() { Exit(); }

std::shared_ptr<cThread::State> cThread::Held() const {
  std::lock_guard lock(m_HandleMutex);
  return m_hThread;
}

int cThread::Start(ThreadProc proc, void* argument) {
  if (!proc) return 0;
  return Start([proc, argument] { proc(argument); });
}

int cThread::Start(std::function<void()> body) {
  if (!body) return 0;
  if (const std::shared_ptr<State> held = Held()) {
    // A thread that has ended is joined and dropped first, so the object can be started again.
    if (!held->ended) return 0;
    Release(held);
  }
  // The hook may empty the body, and the next check refuses an empty one as a failed start.
  if (m_StartHook && !m_StartHook(body)) return 0;
  if (!body) return 0;
  auto state = std::make_shared<State>();
  state->id = NextThreadId();
  // Registered before the thread exists, so a thread message posted right after Start returns is
  // kept.
  RegisterThreadQueue(state->id, state->queue);
  state->gate.SetRunning(true);
  // Held before the thread runs, so the thread may use its own object at once.
  std::lock_guard lock(m_HandleMutex);
  m_dwThreadId = state->id;
  m_hThread = state;
  try {
    state->thread = std::thread([state, body = std::move(body)] { state->Run(body); });
  } catch (...) {
    // If no std::thread could be made, the registration and the handle are undone, leaving the
    // object as it was before the start.
    UnregisterThreadQueue(state->id);
    m_hThread.reset();
    m_dwThreadId = 0;
    return 0;
  }
  return 1;
}

bool cThread::IsHeld() const { return Held() != nullptr; }

bool cThread::HasEnded() const {
  const std::shared_ptr<State> held = Held();
  return held && held->ended;
}

bool cThread::IsSaving() const {
  const std::shared_ptr<State> held = Held();
  return held && held->saves->Any();
}

std::uint32_t cThread::GetThreadId() const {
  std::lock_guard lock(m_HandleMutex);
  return m_dwThreadId;
}

bool cThread::WaitEnded(State& state, int milliseconds) {
  const auto limit = std::chrono::milliseconds(milliseconds);
  if (IsWindowThread()) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    WaitServingSends([&] {
      // With a negative limit only ended counts; the deadline is computed but never consulted.
      return state.ended || (milliseconds >= 0 && std::chrono::steady_clock::now() >= deadline);
    });
    return state.ended;
  }
  // On a worker the wait counts as blocked, so a park request on the waiting thread is answered at
  // once.
  cBlockedScope blocked;
  std::unique_lock lock(state.mutex);
  auto ended = [&] { return state.ended.load(); };
  if (milliseconds < 0) {
    state.endedChanged.wait(lock, ended);
    return true;
  }
  return state.endedChanged.wait_for(lock, limit, ended);
}

void cThread::Release(const std::shared_ptr<State>& state) {
  // The game thread may wait for a worker that the window thread's close
  // ends at the same time: whoever comes first lets it go, once.
  std::lock_guard lock(m_HandleMutex);
  if (m_hThread != state) return;
  if (state->thread.joinable()) {
    // A thread releasing itself cannot join its own std::thread, so it detaches; its lambda's copy
    // of the State keeps it alive until the thread returns.
    if (state->IsSelf()) {
      state->thread.detach();
    } else {
      state->thread.join();
    }
  }
  m_hThread.reset();
  m_dwThreadId = 0;
}

void cThread::Wait() {
  const std::shared_ptr<State> held = Held();
  if (!held || held->IsSelf()) return;  // a thread cannot outlive its own wait
  WaitEnded(*held, -1);
  Release(held);
}

bool cThread::Suspend() {
  const std::shared_ptr<State> held = Held();
  if (!held) return true;
  if (held->IsSelf()) {
    // Counts its own request and parks now; it returns only after another thread's Resume brings
    // the count back to zero.
    held->gate.AddParkRequest();
    held->gate.ParkHere();
    return true;
  }
  held->gate.RequestPark();
  return true;
}

bool cThread::SuspendUntil(Deadline deadline) {
  const std::shared_ptr<State> held = Held();
  if (!held) return true;
  if (held->IsSelf()) return Suspend();
  return held->gate.RequestParkUntil(deadline);
}

bool cThread::Resume() {
  if (const std::shared_ptr<State> held = Held()) held->gate.Release();
  return true;
}

void cThread::Exit() { Stop(nullptr); }

bool cThread::ExitUntil(Deadline deadline) {
  return ExitWhile([deadline] { return std::chrono::steady_clock::now() < deadline; });
}

bool cThread::ExitWhile(const std::function<bool()>& keepWaiting) { return Stop(&keepWaiting); }

bool cThread::Stop(const std::function<bool()>* keepWaiting) {
  const std::shared_ptr<State> held = Held();
  if (!held) return true;
  cThreadQueue& queue = *held->queue;
  const MSG quit{WM_QUIT, 0, 0};
  if (held->IsSelf()) {
    queue.Post(quit);  // it returns at its next look at its queue
    return false;
  }
  // Parks are dropped first: a parked worker would never reach its queue and take the quit.
  held->gate.ReleaseAll();
  EcLog("Exit A");
  queue.Post(quit);
  EcLog("Exit B");
  EcLog("Exit C");
  for (int polls = 1; !WaitEnded(*held, kExitPollMilliseconds); ++polls) {
    // Keep one quit waiting, for a worker whose inner loop took the first one.
    if (!queue.Contains(WM_QUIT)) queue.Post(quit);
    // When the caller's predicate ends the wait, the state stays held and the quit stays queued.
    if (keepWaiting != nullptr && !(*keepWaiting)()) return false;
    // The test is for equality, so the report is written once even though polling goes on.
    if (polls == kExitPollsBeforeReport) {
      ReportLogBoth("thread %u has not ended after %d polls; still waiting for it",
                    static_cast<unsigned>(held->id), polls);
    }
  }
  EcLog("Exit D");
  Release(held);
  EcLog("Exit E");
  return true;
}
