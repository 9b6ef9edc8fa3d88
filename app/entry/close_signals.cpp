#include "app/entry/close_signals.h"

#include <signal.h>

#include <atomic>
#include <thread>

#include "app/run_state.h"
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
    // A repeated signal while the close runs must not start a second one; the
    // close sequence ignores later WM_CLOSE anyway, this keeps the queue short.
    if (g_closesPosted.fetch_add(1) == 0) RequestClose();
    // Before the game runs, the window thread may sit in a box (the restart
    // question, a start-up failure) where no close reaches it: the box gives
    // its safe answer and start-up ends.
    if (g_bRunning.load() == 0) EndMessageBoxes();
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
