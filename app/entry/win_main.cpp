#include "app/entry/win_main.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "app/entry/close_signals.h"
#include "app/entry/command_line.h"
#include "app/entry/game_loop.h"
#include "app/entry/instance_lock.h"
#include "app/entry/no_display.h"
#include "app/run_state.h"
#include "app/scenes/run_start.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/stage_play_quit.h"
#include "app/startup/application_init.h"
#include "app/window/app_requests.h"
#include "app/window/close_sequence.h"
#include "app/window/editor_link.h"
#include "app/window/main_window_proc.h"
#include "app/window/window_pos.h"
#include "core/globals/worker_threads.h"
#include "core/log/ec_log.h"
#include "core/log/report_log.h"
#include "core/log/system_report.h"
#include "core/mesbox/error_mesbox.h"
#include "core/path/path_relative.h"
#include "core/text/cp932.h"
#include "platform/ui/main_window.h"
#include "platform/ui/window_pump.h"
#include "platform/ui/window_registry.h"
#include "platform/ui/x11_connection_watch.h"

namespace {

std::atomic<PumpWait> g_pumpWait{nullptr};

constexpr int32_t kInactiveWaitMs = 100;

void SdlWait(int32_t timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

// The scenes and the placement record as the close and the requests need them.
void InstallProgramHooks() {
  g_CloseHooks.lpCurrentScene = [] { return g_SceneManager.m_nScene; };
  g_CloseHooks.lpStagePlayQuit = SetStagePlayQuit;
  g_CloseHooks.lpSavePlacement = [](int32_t x, int32_t y, int32_t width, int32_t height, int32_t maximised) {
    g_WindowPos.Set(x, y, width, height, maximised);
    SaveWindowPos();  // a failure changes nothing for the close
  };
  g_AppRequestHooks.lpStartFreePlay = [](std::string_view path) { return StartFreePlay(path, 0); };
}

bool OpenLogs() {
  std::string logPath = "Report_Game.txt";
  PathToAbsolute(logPath);
  if (!OpenReportLog(logPath.c_str())) {
    std::fprintf(stderr, "game: cannot create %s\n", Cp932ToUtf8Lossy(logPath).c_str());
    return false;
  }
  ReportLog("App : ver %s", "836");
  WriteSystemReport();
  return true;
}

int FailedStart() {
  if (g_bFromEditor != 0) NotifyEditorEnd(0);
  ApplicationExit();
  return 1;
}

}  // namespace

void SetPumpWait(PumpWait wait) { g_pumpWait.store(wait); }

int RunMessagePump() {
  cWindowPump pump;
  for (;;) {
    const PumpWait wait = g_pumpWait.load();
    // Bounded even in the background: once the X connection is gone nothing
    // wakes SDL's wait, which would go round without returning.
    const int32_t timeoutMs = g_bActive.load() != 0 ? 1 : kInactiveWaitMs;
    (wait != nullptr ? wait : SdlWait)(timeoutMs);
    if (!pump.Turn()) return pump.ExitCode();
  }
}

int WinMain(const char* lpCmdLine, int nCmdShow) {
  SetEcLog(0, "EC_Game.txt");
  // Before the report log: a second copy must not empty the first one's.
  cInstanceLock lock;
  if (lock.Acquire(".") == eInstanceLock::Quit) return 0;
  if (!OpenLogs()) return 1;
  g_bFromEditor = nCmdShow == kShowFromEditor ? 1 : 0;

  SetWindowProc(MainWndProc);
  g_MainWindow.Setup(nullptr, &g_WindowRegistry);
  if (!g_MainWindow.Create(cDisplayWindowSettings{1, 1, 1, true})) {
    // Before anything waits on the window: the editor's link, the renderer
    // choice, the game thread. The lock goes with this return.
    if (g_MainWindow.NoDisplay()) return SayNoDisplay();
    ErrMesBox("ウインドウが生成出来ません！");
    return 1;
  }
  g_MainWindow.CenterOnDesktop();
  if (g_bFromEditor != 0) NotifyEditorStart();
  InstallProgramHooks();

  if (!ApplicationInit(lpCmdLine, nCmdShow)) {
    // The user's cancel and a close asked from outside end start-up as a
    // normal close ends the program.
    if (ApplicationInitCancelled() || CloseSignalsTaken() > 0) {
      if (g_bFromEditor != 0) NotifyEditorEnd(0);
      ApplicationExit();
      return 0;
    }
    return FailedStart();
  }
  g_bRunning = 1;
  if (thGame.Start(GameLoop, nullptr) == 0) {
    ReportLog("Start-up: the game thread could not be started");
    return FailedStart();
  }
  PostThreadStart(thGame);
  const int code = RunMessagePump();
  // A worker the close left running may still use what this would release.
  if (!WorkersLeftRunning()) ApplicationExit();
  return DisplayLoss() == eDisplayLoss::Connection ? 1 : code;
}
