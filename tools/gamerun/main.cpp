// build/gamerun DIR SCRIPT [--out OUTDIR] [--frames N] [--clock-start T]
//               [--ec-log] [--fail STEP] [-- ARGS...]
//
// Runs the whole program in this process on project folder DIR under SDL's
// dummy drivers, scripted by SCRIPT, and prints JSON lines (see
// gamerun_host.h). The program is started the way app/main.cpp starts it,
// with the harness's pump wait, editor link and clocks in place.

#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/entry/close_signals.h"
#include "app/entry/command_line.h"
#include "app/entry/process_end.h"
#include "app/entry/win_main.h"
#include "app/scenes/scene.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "app/window/editor_link.h"
#include "core/thread/messages.h"
#include "platform/dd/display_report_source.h"
#include "platform/ui/sdl_message_box.h"
#include "records/io/atomic_file.h"
#include "records/save/save_time.h"
#include "tools/gamerun/gamerun_host.h"
#include "tools/gamerun/gamerun_run.h"

namespace {

// Every notification to the editor becomes an editor line.
class cRecordingEditorLink : public cEditorLink {
 public:
  void Send(int32_t dwData, int32_t value, int32_t window) override {
    if (cGamerunHost* host = cGamerunHost::Current()) host->EditorNotification(dwData, value, window);
  }
};

// Save times and replay names read a fixed moment: Saturday 2000-01-01 00:00:00.
SAVETIME FixedLocalTime() {
  SAVETIME time;
  time.wYear = 2000;
  time.wMonth = 1;
  time.wDayOfWeek = 6;
  time.wDay = 1;
  return time;
}

// Only one scene object exists after a frame's switch: the one that ran it.
cSceneProbe ProbeScenes() {
  cSceneProbe probe;
  for (int32_t type = 0; type < kSceneTypeCount; ++type) {
    if (const cScene* scene = g_SceneManager.SceneOf(type)) {
      probe.nRunning = type;
      probe.nPhase = scene->m_nPhase;
      break;
    }
  }
  probe.nScene = g_SceneManager.m_nScene;
  probe.nPrev = g_SceneManager.m_nPrevScene;
  probe.nGameMode = g_SceneManager.m_nGameMode;
  probe.nPlayMode = g_SceneManager.m_nPlayMode;
  return probe;
}

void NoteRecordWrite(const std::string& hostPath, bool ok) {
  if (cGamerunHost* host = cGamerunHost::Current()) host->FileWritten(hostPath, ok);
}

int RunGame(const std::vector<std::string>& args) {
  SetWindowThread();
  InstallMesBoxPresenter();
  InstallDisplayReportSource();
  StartCloseSignalWatcher();
  SetEditorLink(std::make_unique<cRecordingEditorLink>());
  SetLocalTimeSource(&FixedLocalTime);
  SetPumpWait(&GamerunIdleWait);
  std::vector<const char*> argv = {"game"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const auto command = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), std::cerr);
  if (!command) return kExitCommandLine;
  return WinMain(command->strStageFile.c_str(), command->nCmdShow);
}

}  // namespace

int main(int argc, char** argv) {
  // As the game's own main: the close signals are blocked before any thread
  // starts (the harness's watch is one), and SDL leaves them alone.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  BlockCloseSignals();
  SetGamerunSceneProbe(&ProbeScenes);
  SetAtomicWriteObserver(&NoteRecordWrite);
  // After the exit line: a worker the close left running ends with the process.
  const int status = RunGamerun(std::vector<std::string>(argv + 1, argv + argc), &RunGame, std::cout, std::cerr);
  std::cout.flush();
  return EndProcess(status);
}
