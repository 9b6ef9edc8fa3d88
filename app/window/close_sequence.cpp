#include "app/window/close_sequence.h"

#include "app/entry/game_loop.h"
#include "app/ini/system_ini.h"
#include "app/run_state.h"
#include "core/globals/worker_threads.h"
#include "core/log/ec_log.h"
#include "core/thread/thread_queue.h"
#include "platform/sound/bgm_manager.h"
#include "platform/ui/confirm_exit.h"
#include "platform/ui/dialog.h"
#include "platform/ui/main_window.h"
#include "records/stage/load_stage_file.h"

cCloseHooks g_CloseHooks;

namespace {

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

void SavePlacement() {
  if (g_SystemIni.WindowMode == 0 || g_bRunning.load() == 0 || g_CloseHooks.lpSavePlacement == nullptr) return;
  if (!g_MainWindow.HasWindow() || g_MainWindow.IsIconic()) return;
  int32_t pos[2] = {0, 0};
  g_MainWindow.GetWindowPos(pos);
  const RECT& client = g_MainWindow.m_rcClient;
  g_CloseHooks.lpSavePlacement(pos[0], pos[1], client.right - client.left, client.bottom - client.top,
                               g_MainWindow.IsZoomed() ? 1 : 0);
}

void StopEverything() {
  g_close.bClosed = true;
  EcLog("WM_CLOSE 成功！");
  g_Bgm.Stop();
  StopStageLoads();
  thPause.Exit();
  thRanking.Exit();
  EcLog("thPause.Exit()");
  thGame.Exit();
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

  // The scene type belongs to the workers: read it parked, and keep them
  // parked while the user is asked.
  SuspendWorkers();
  const bool ask = kind == kCloseByUser && g_bFromEditor == 0 && g_bWindowed != 0 && CurrentScene() != 0;
  const bool close = !ask || AskQuit();
  ResumeWorkers();
  if (!close) return 0;

  SavePlacement();

  SuspendWorkers();
  if (thPause.IsHeld()) {
    EcLog("WM_CLOSE thPause.m_hThread");
    if (g_CloseHooks.lpStagePlayQuit != nullptr) g_CloseHooks.lpStagePlayQuit();
    ResumeWorkers();
    PostThreadMessage(thPause.GetThreadId(), WM_QUIT, 0, 0);
    return 0;
  }
  ResumeWorkers();
  StopEverything();
  return 0;
}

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

void ResetCloseSequence() { g_close = cCloseState{}; }
