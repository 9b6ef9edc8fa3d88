#pragma once
// The worker threads' common controls from the window thread: park all four
// around modal work (a dialog, the close question), and the game thread's loop.

#include <cstdint>

#include "core/thread/thread.h"

// cThread::Suspend of thGame, thPause, thRanking, thLoad, in that order; a
// thread object without a thread counts as parked.
void SuspendWorkers();
// The same, waiting for each park only until the deadline: true when all four
// are parked (or blocked, or not running) by then. The requests stand either
// way: a busy worker parks at its next safe point until ResumeWorkers.
bool SuspendWorkersUntil(cThread::Deadline deadline);
// cThread::Resume of the same four in the same order.
void ResumeWorkers();

// The body of thGame: its own queue first (WM_QUIT ends it, anything else is
// dropped), then one frame while the program is active, a 1 ms sleep while it
// is not. A frame that fails (frame returns 0) posts the program's close.
unsigned GameLoop(void* argument);
// GameLoop over any frame step (tests give a stand-in).
unsigned RunGameLoop(int32_t (*frame)());
