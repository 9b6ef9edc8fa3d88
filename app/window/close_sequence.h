#pragma once
// The main window's close (WM_CLOSE). wParam says who asks: the user's close
// (kCloseByUser: Escape, the close box) asks first, in a window, outside the
// title and when the editor did not start the program; every other close
// never asks. Then the placement is saved (a window, after start-up), and
// either a stage waiting on thPause is asked to end (it posts the close again
// once the wait is over) or the music stops, every worker is stopped and
// joined and the window is destroyed.
//
// A close from outside (a signal, the session's end) must end the program
// without anybody's answer and without waiting for ever on a worker. From the
// moment a close is certain (a close that never asks, or Yes to the question)
// no box is shown any more: each gets its safe answer unshown, logged
// (EndMesBoxes). Once the placement is saved the workers have a few seconds
// in all, for the stage's repeat of the close as well: a worker still running
// after that (a fault, a stage set-up of many seconds) is left running, the
// report log says so, the window is destroyed all the same and the program
// ends without it (WorkersLeftRunning). A worker inside a save then gets
// longer to land it (app/window/worker_stop.h). Waiting for the workers to
// park has a bound as well: the question waits half a second for them, then
// asks anyway.
//
// A close that arrives while a private request runs its dialog cannot stop
// the game thread, which is blocked in that very request: the dialog ends as
// its cancel does, and the close is posted again once the request is done.
// One that arrives while a box a worker asked for is open ends the box with
// its safe answer and is posted again for the loop beneath. While the quit
// question is open, the user's close is answered by it as its Escape is (No),
// and the program's ends it and closes without asking.
// Before start-up has finished a close only marks start-up as ended. After the
// close has run, later closes do nothing.

#include <cstdint>

#include "app/window/worker_stop.h"
#include "core/thread/messages.h"

// What the close needs of the scenes and of the placement record. The
// program's are set before the window exists; tests set their own. A null
// entry does nothing (the scene reads as the title).
struct cCloseHooks {
  int32_t (*lpCurrentScene)() = nullptr;  // read with the workers parked
  void (*lpStagePlayQuit)() = nullptr;    // called with the workers parked
  // The window's placement (left, top, client width and height, maximised)
  // to its file; called on a close in window mode after start-up, not while
  // the window is minimised.
  void (*lpSavePlacement)(int32_t x, int32_t y, int32_t width, int32_t height, int32_t maximised) = nullptr;
  // How long the workers are waited for; tests shorten a bound they wait out.
  cStopBounds bounds;
};
extern cCloseHooks g_CloseHooks;

LRESULT OnMainWindowClose(WPARAM kind);

// A close arrived before start-up finished (g_bRunning 0).
bool CloseRequestedDuringStartup();
// The close has stopped the threads and destroyed the window (or is doing so).
bool HasClosed();
// The close destroyed the window with a worker still running: nothing the
// worker may use can be released, and the process must end without its
// orderly end (app/entry/process_end.h).
bool WorkersLeftRunning();

// Around a private request that may run a nested loop (a dialog). The end of
// the outermost scope posts a close that arrived meanwhile.
class cNestedRequestScope {
 public:
  cNestedRequestScope();
  ~cNestedRequestScope();
  cNestedRequestScope(const cNestedRequestScope&) = delete;
  cNestedRequestScope& operator=(const cNestedRequestScope&) = delete;
};

// Tests: back to a program that has not closed, whose boxes show.
void ResetCloseSequence();
