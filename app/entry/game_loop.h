#pragma once
// The worker threads' common controls from the window thread: park all four
// around modal work (a dialog, the close question), and the start hand-shake.

#include "core/thread/thread.h"

// cThread::Suspend of thGame, thPause, thRanking, thLoad, in that order; a
// thread object without a thread counts as parked.
void SuspendWorkers();
// cThread::Resume of the same four in the same order.
void ResumeWorkers();
// One WM_APP_THREAD_START to a thread just started; its queue exists since
// Start returned, so the post is kept (its loop drops it). False only when the
// thread has already ended.
bool PostThreadStart(const cThread& thread);
