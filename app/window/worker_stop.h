#pragma once
// The close's stop of the workers. Each is asked in turn to stop, all within
// one bound that starts once the window thread's own saves are done: a
// worker busy past it (a fault, a stage set-up of many seconds) cannot be
// killed, and the program must end all the same, so it is left running and
// the program ends without it. Every file is replaced whole or not at all,
// so such a worker loses at most the save it would have begun.
//
// A worker inside a save at the bound (core/thread/save_mark.h) is not left
// there: abandoned between its temporary and the rename, the save made just
// before the close would be lost. It gets a longer bound of its own to land
// the save, then a short while to come round to its stop. A save that never
// ends (a storage that hangs) is left at that longer bound. The report log
// says which worker was waited for, how long, and which was left.
//
//   const cWorkerToStop workers[] = {{&thPause, "thPause"}, {&thGame, "thGame"}};
//   const bool allEnded = StopWorkers(workers, std::chrono::steady_clock::now() + bounds.stop, bounds);

#include <span>

#include "core/thread/thread.h"

struct cStopBounds {
  // What every worker has, from the start of the stop.
  std::chrono::milliseconds stop{3000};
  // What a worker inside a save at the end of stop has more for the save. A
  // local disk lands a save in milliseconds; slow storage (a network folder,
  // a disk busy with other writes) takes seconds for one flush. It also keeps
  // a whole close well below the time after which a session's end kills a
  // program that does not end (90 s under systemd).
  std::chrono::milliseconds save{10000};
  // Once its save has landed, what the worker has to end; the workers after
  // it, whose bound has gone by meanwhile, get as much.
  std::chrono::milliseconds afterSave{1000};
};

struct cWorkerToStop {
  cThread* thread;
  const char* name;
};

// Stops the workers in order, all within deadline (the start of the stop plus
// bounds.stop). A worker inside a save at the deadline gets bounds.save more
// to land it, then bounds.afterSave to end; the workers after it get that
// much as well. True when all have ended; false when one was left running.
bool StopWorkers(std::span<const cWorkerToStop> workers, cThread::Deadline deadline, const cStopBounds& bounds);
