#include "app/entry/close_signals.h"

#include <signal.h>

#include <atomic>
#include <thread>

#include "core/log/report_log.h"
#include "core/thread/messages.h"
#include "platform/ui/message_box_end.h"

namespace {

std::atomic<int> g_closesPosted{0};
std::atomic<bool> g_watcherStarted{false};

sigset_t CloseSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

void WatchCloseSignals() {
  const sigset_t set = CloseSignalSet();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    // A repeated signal while the close runs must not start a second one: the
    // close already under way ends the program within its bound, and going
    // faster could only cut short a save a worker is finishing.
    if (g_closesPosted.fetch_add(1) == 0) {
      RequestClose();
    } else {
      ReportLog("Close: signal %d again; the close under way goes on", signal);
    }
    // Nobody is asked any more: the open box gives its safe answer (the
    // window thread may sit in one, where no close reaches it: the restart
    // question, a start-up failure, SDL's box over a minimised window), and
    // every later box answers at once.
    EndMessageBoxes();
  }
}

}  // namespace

void BlockCloseSignals() {
  const sigset_t set = CloseSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void StartCloseSignalWatcher() {
  if (g_watcherStarted.exchange(true)) return;
  // Detached: it waits in sigwait for the life of the process, and the
  // process ends without waiting for it.
  std::thread(WatchCloseSignals).detach();
}

int CloseSignalsTaken() { return g_closesPosted.load(); }
