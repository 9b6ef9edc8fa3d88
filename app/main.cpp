// Entry point of the player. The project folder is the current directory.
#include <SDL.h>

#include <iostream>
#include <optional>

#include "app/entry/close_signals.h"
#include "app/entry/command_line.h"
#include "app/entry/process_end.h"
#include "app/entry/win_main.h"
#include "core/thread/messages.h"
#include "platform/dd/display_report_source.h"
#include "platform/ui/sdl_message_box.h"

int main(int argc, char** argv) {
  const std::optional<cCommandLine> line = ParseCommandLine(argc, argv, std::cerr);
  if (!line) return kExitCommandLine;
  // Before any thread starts, so every thread inherits the blocked set and
  // only the watcher takes the signals; SDL must not install its own.
  BlockCloseSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SetWindowThread();
  InstallMesBoxPresenter();
  InstallDisplayReportSource();
  StartCloseSignalWatcher();
  return EndProcess(WinMain(line->strStageFile.c_str(), line->nCmdShow));
}
