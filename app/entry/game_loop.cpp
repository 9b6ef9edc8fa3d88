#include "app/entry/game_loop.h"

#include "core/globals/worker_threads.h"
#include "core/thread/thread_queue.h"

void SuspendWorkers() {
  thGame.Suspend();
  thPause.Suspend();
  thRanking.Suspend();
  thLoad.Suspend();
}

void ResumeWorkers() {
  thGame.Resume();
  thPause.Resume();
  thRanking.Resume();
  thLoad.Resume();
}

bool PostThreadStart(const cThread& thread) {
  return PostThreadMessage(thread.GetThreadId(), WM_APP_THREAD_START, 0, 0);
}
