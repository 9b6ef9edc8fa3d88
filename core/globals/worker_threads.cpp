/*
 * Defines the four worker thread objects, each through VP_GLOBAL with its own key, and the start
 * message sent to a thread just started.
 */
#include "core/globals/worker_threads.h"

#include "core/globals/global_order.h"
#include "core/thread/messages.h"
#include "core/thread/thread_queue.h"

VP_GLOBAL(kGlobalThGame, cThread thGame);
VP_GLOBAL(kGlobalThPause, cThread thPause);
VP_GLOBAL(kGlobalThRanking, cThread thRanking);
VP_GLOBAL(kGlobalThLoad, cThread thLoad);

// The message goes to the thread's id, not to a window, so only that thread's own loop receives
// it.
bool PostThreadStart(const cThread& thread) {
  return PostThreadMessage(thread.GetThreadId(), WM_APP_THREAD_START, 0, 0);
}
