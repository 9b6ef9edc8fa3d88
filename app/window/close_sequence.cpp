#include "app/window/close_sequence.h"

#include <algorithm>

#include "app/entry/game_loop.h"
#include "app/ini/system_ini.h"
#include "app/run_state.h"
#include "app/window/worker_stop.h"
#include "core/globals/worker_threads.h"
#include "core/log/ec_log.h"
#include "core/log/report_log.h"
#include "core/mesbox/mesbox.h"
#include "core/thread/thread_queue.h"
#include "platform/sound/bgm_manager.h"
#include "platform/ui/confirm_exit.h"
#include "platform/ui/dialog.h"
#include "platform/ui/main_window.h"
#include "records/stage/load_stage_file.h"

cCloseHooks g_CloseHooks;

namespace {

// The question waits this long for the workers to park (the scene is read
// parked); one busy past it is asked about as a scene past the title.
constexpr auto kParkForQuestion = std::chrono::milliseconds(500);
// A save of the window thread's own this slow puts the whole close off: the
// report log says so, since the workers' bound only starts after it.
constexpr auto kSlowOwnSave = std::chrono::milliseconds(1000);
// A close put off for a waiting stage comes back at the deadline at the
// latest; the workers then still get this long to stop, or a busy machine
// would leave behind workers that were about to end.
constexpr auto kStopAfterPutOff = std::chrono::milliseconds(1000);

// Window thread only.
struct cCloseState {
  bool bClosed = false;
  bool bStartupClose = false;
  int nRequestDepth = 0;
  bool bDeferred = false;
  WPARAM nDeferredKind = kCloseByProgram;
  // The quit question is open; a program's close came while it was.
  bool bAsking = false;
  bool bCloseUnasked = false;
  // The close was put off for a stage waiting on thPause, until the deadline.
  bool bPutOff = false;
  cThread::Deadline deadline;
  bool bWorkersLeft = false;
};
cCloseState g_close;

// Whether the user wants to quit. The question runs its own loop, which takes
// the closes posted meanwhile: the user's is answered by it, as its Escape is;
// the program's ends it and closes without asking.
bool AskQuit() {
  g_close.bAsking = true;
  const bool yes = ConfirmExit(&g_MainWindow);
  const bool closeUnasked = g_close.bCloseUnasked;
  g_close.bAsking = false;
  g_close.bCloseUnasked = false;
  return yes || closeUnasked;
}

int32_t CurrentScene() { return g_CloseHooks.lpCurrentScene != nullptr ? g_CloseHooks.lpCurrentScene() : 0; }

// The user's close asks in a window, past the title, when the editor did not
// start the program. The scene belongs to the workers: it is read parked, and
// they stay parked while the user is asked. A game thread that does not park
// in time is busy in a scene (a long stage set-up), not at the title; it parks
// at its next safe point while the question is open.
bool UserConfirmsClose() {
  if (g_bFromEditor != 0 || g_bWindowed == 0) return true;
  const bool parked = SuspendWorkersUntil(std::chrono::steady_clock::now() + kParkForQuestion);
  const bool close = (parked && CurrentScene() == 0) || AskQuit();
  ResumeWorkers();
  return close;
}

void SavePlacement() {
  if (g_SystemIni.WindowMode == 0 || g_bRunning.load() == 0 || g_CloseHooks.lpSavePlacement == nullptr) return;
  if (!g_MainWindow.HasWindow() || g_MainWindow.IsIconic()) return;
  int32_t pos[2] = {0, 0};
  g_MainWindow.GetWindowPos(pos);
  const RECT& client = g_MainWindow.m_rcClient;
  const auto start = std::chrono::steady_clock::now();
  g_CloseHooks.lpSavePlacement(pos[0], pos[1], client.right - client.left, client.bottom - client.top,
                               g_MainWindow.IsZoomed() ? 1 : 0);
  const auto took = std::chrono::steady_clock::now() - start;
  if (took >= kSlowOwnSave) {
    ReportLog("Close: the window placement took %lld ms to save; the workers' time to stop begins after it",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  }
}

// A stage waiting on thPause is asked to end first; it posts the close again
// once the wait is over. That repeat must not be needed: a close of its own
// follows at the deadline. True when the close was put off so.
bool PutOffForWaitingStage() {
  if (g_close.bPutOff || !thPause.IsHeld()) return false;
  // Parked, the stage cannot end its wait or go away meanwhile; workers that
  // do not park in time are busy, so no stage waits.
  const bool parked = SuspendWorkersUntil(g_close.deadline);
  const bool waiting = parked && thPause.IsHeld();
  if (waiting) {
    EcLog("WM_CLOSE thPause.m_hThread");
    if (g_CloseHooks.lpStagePlayQuit != nullptr) g_CloseHooks.lpStagePlayQuit();
  }
  ResumeWorkers();
  if (!waiting) return false;
  g_close.bPutOff = true;
  PostThreadMessage(thPause.GetThreadId(), WM_QUIT, 0, 0);
  PostMessageAt(g_hWnd, WM_CLOSE, kCloseByProgram, 0, g_close.deadline);
  return true;
}

void StopEverything() {
  g_close.bClosed = true;
  EcLog("WM_CLOSE 成功！");
  g_Bgm.Stop();
  StopStageLoads();
  const cWorkerToStop workers[] = {{&thPause, "thPause"}, {&thRanking, "thRanking"}, {&thGame, "thGame"}};
  if (!StopWorkers(workers, g_close.deadline, g_CloseHooks.bounds)) g_close.bWorkersLeft = true;
  EcLog("thPause.Exit()");
  EcLog("thGame.Exit()");
  g_MainWindow.Destroy();
}

}  // namespace

LRESULT OnMainWindowClose(WPARAM kind) {
  if (g_close.bClosed) return 0;
  if (g_bRunning.load() == 0) {
    // WinMain's start-up looks for this after every step and ends there.
    g_close.bStartupClose = true;
    EndModalDialogs();
    return 0;
  }
  // A close that asks nobody is certain: nothing is asked of anybody from
  // here on, and every box gets its safe answer unshown (a close from
  // outside must not wait for a person).
  if (kind != kCloseByUser) EndMesBoxes();
  if (g_close.bAsking) {
    if (kind != kCloseByUser) g_close.bCloseUnasked = true;
    EndModalDialogs();
    return 0;
  }
  if (g_close.nRequestDepth > 0) {
    // The close box in a dialog is the dialog's own (it cancels it); what
    // reaches this point was posted before or during the dialog.
    // A program's close wins over the user's: it never asks.
    if (!g_close.bDeferred || kind == kCloseByProgram) g_close.nDeferredKind = kind;
    g_close.bDeferred = true;
    EndModalDialogs();
    return 0;
  }
  if (TopModalDialog() != nullptr) {
    // A box a worker asked for runs its loop here: it gives its safe answer,
    // and the loop beneath takes the close once the box has gone.
    EndModalDialogs();
    PostMessage(g_hWnd, WM_CLOSE, kind, 0);
    return 0;
  }
  if (kind == kCloseByUser && !g_close.bPutOff && !UserConfirmsClose()) return 0;
  EndMesBoxes();

  if (!g_close.bPutOff) {
    // The workers' time starts after the window thread's own save: slow
    // storage there must not use it up before they are even asked.
    SavePlacement();
    g_close.deadline = std::chrono::steady_clock::now() + g_CloseHooks.bounds.stop;
  } else {
    g_close.deadline = std::max(g_close.deadline, std::chrono::steady_clock::now() + kStopAfterPutOff);
  }
  if (PutOffForWaitingStage()) return 0;
  StopEverything();
  return 0;
}

bool WorkersLeftRunning() { return g_close.bWorkersLeft; }

bool CloseRequestedDuringStartup() { return g_close.bStartupClose; }

bool HasClosed() { return g_close.bClosed; }

cNestedRequestScope::cNestedRequestScope() { ++g_close.nRequestDepth; }

cNestedRequestScope::~cNestedRequestScope() {
  if (--g_close.nRequestDepth > 0 || !g_close.bDeferred) return;
  const WPARAM kind = g_close.nDeferredKind;
  g_close.bDeferred = false;
  g_close.nDeferredKind = kCloseByProgram;
  PostMessage(g_hWnd, WM_CLOSE, kind, 0);
}

void ResetCloseSequence() {
  g_close = cCloseState{};
  AllowMesBoxes();
}
