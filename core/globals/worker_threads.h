#pragma once
// The program's four worker thread objects, and the start hand-shake every
// starter of one sends. Each holds no thread until started; destroying one at
// exit ends a thread it still holds (cThread::Exit).

#include "core/thread/thread.h"

extern cThread thGame;     // the frame loop
extern cThread thPause;    // the wait screen over a frozen stage
extern cThread thRanking;  // the ranking display after name entry
extern cThread thLoad;     // the load of one stage file

// One WM_APP_THREAD_START to a thread just started; its queue exists since
// Start returned, so the post is kept (its loop drops it). False only when the
// thread has already ended.
bool PostThreadStart(const cThread& thread);
