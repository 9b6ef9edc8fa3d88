#include "app/window/worker_stop.h"

#include <algorithm>

#include "core/log/report_log.h"

namespace {

using Clock = std::chrono::steady_clock;

long long Ms(Clock::duration duration) {
  return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

// How long the stop waits for one worker, asked at every poll: until the
// deadline; past it, while the worker is inside a save, until the save's
// deadline; once that save has landed, bounds.afterSave more. What happened
// is kept for the report log.
class cStopWait {
 public:
  cStopWait(const cWorkerToStop& worker, Clock::time_point deadline, Clock::time_point saveDeadline,
            const cStopBounds& bounds)
      : m_Worker(worker), m_Deadline(deadline), m_SaveDeadline(saveDeadline), m_Bounds(bounds) {}

  bool KeepWaiting() {
    const Clock::time_point now = Clock::now();
    if (now < m_Deadline) return true;
    if (m_Worker.thread->IsSaving()) {
      if (!m_bWaitedForSave) {
        m_bWaitedForSave = true;
        // Written at once: should the save never end, the log says why the close took so long.
        ReportLog("Close: %s is inside a save at the end of the workers' %lld ms to stop; the close waits up to "
                  "%lld ms more for it",
                  m_Worker.name, Ms(m_Bounds.stop), Ms(m_Bounds.save));
      }
      m_bLanded = false;
      return now < m_SaveDeadline;
    }
    if (!m_bWaitedForSave) return false;
    if (!m_bLanded) {
      m_bLanded = true;
      m_LandedAt = now;
    }
    return now < m_LandedAt + m_Bounds.afterSave;
  }

  bool WaitedForSave() const { return m_bWaitedForSave; }

  void Report(bool ended) const {
    if (!m_bWaitedForSave) {
      if (!ended) {
        ReportLog("Close: %s has not ended %lld ms after the workers were asked to stop; the program ends without it",
                  m_Worker.name, Ms(m_Bounds.stop));
      }
    } else if (ended) {
      ReportLog("Close: %s ended after its save, %lld ms past the workers' bound", m_Worker.name,
                Ms(Clock::now() - m_Deadline));
    } else if (m_bLanded) {
      ReportLog("Close: %s has landed its save but not ended %lld ms after it; the program ends without it",
                m_Worker.name, Ms(m_Bounds.afterSave));
    } else {
      ReportLog("Close: %s is still inside a save at the end of the %lld ms more it had; the program ends without "
                "it, and the file it saves keeps its old content",
                m_Worker.name, Ms(m_Bounds.save));
    }
  }

 private:
  const cWorkerToStop& m_Worker;
  Clock::time_point m_Deadline;
  Clock::time_point m_SaveDeadline;
  const cStopBounds& m_Bounds;
  bool m_bWaitedForSave = false;
  bool m_bLanded = false;
  Clock::time_point m_LandedAt;
};

}  // namespace

bool StopWorkers(std::span<const cWorkerToStop> workers, cThread::Deadline deadline, const cStopBounds& bounds) {
  // One longer bound for every save, counted from the workers' own.
  const Clock::time_point saveDeadline = deadline + bounds.save;
  bool allEnded = true;
  for (const cWorkerToStop& worker : workers) {
    cStopWait wait(worker, deadline, saveDeadline, bounds);
    const bool ended = worker.thread->ExitWhile([&wait] { return wait.KeepWaiting(); });
    wait.Report(ended);
    allEnded = allEnded && ended;
    if (wait.WaitedForSave()) deadline = std::max(deadline, Clock::now() + bounds.afterSave);
  }
  return allEnded;
}
