/*
 * Parks and releases the four worker threads as a group, and runs the game thread's loop. The loop
 * empties its own message queue before each frame and sleeps while the program is inactive.
 */
#include "app/entry/game_loop.h"

#include "app/run_state.h"
#include "app/scenes/scene_manager.h"
#include "core/globals/worker_threads.h"
#include "core/log/ec_log.h"
#include "core/thread/park_gate.h"
#include "core/thread/thread_queue.h"

void SuspendWorkers() {
  thGame.Suspend();
  thPause.Suspend();
  thRanking.Suspend();
  thLoad.Suspend();
}

bool SuspendWorkersUntil(cThread::Deadline deadline) {
  // Every request is made, also after one that timed out: ResumeWorkers
  // releases all four.
  bool parked = thGame.SuspendUntil(deadline);
  // The suspend call comes before &&, so it runs even when parked is already false.
  parked = thPause.SuspendUntil(deadline) && parked;
  parked = thRanking.SuspendUntil(deadline) && parked;
  return thLoad.SuspendUntil(deadline) && parked;
}

void ResumeWorkers() {
  thGame.Resume();
  thPause.Resume();
  thRanking.Resume();
  thLoad.Resume();
}

unsigned RunGameLoop(int32_t (*frame)()) {
  for (;;) {
    MSG msg;
    if (PeekThreadMessage(&msg, true)) {
      if (msg.message == WM_QUIT) {
        EcLog("GameLoop WM_QUIT!");
        return 1;
      }
      // Going back to peek means every queued message is taken before the next frame or sleep.
      continue;
    }
    if (g_bActive.load() == 0) {
      ParkingSleep(1);
      continue;
    }
    // A frame's start is the workers' safe point.
    ParkPoint();
    if (frame() == 0) {
      // The window receives the close marked as the program's own, and this loop returns without
      // waiting for WM_QUIT.
      PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
      return 1;
    }
  }
}

unsigned GameLoop(void*) {
  return RunGameLoop([] { return g_SceneManager.Frame(); });
}
