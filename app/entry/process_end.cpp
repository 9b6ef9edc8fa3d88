/*
 * With a worker still running, flushes all streams and exits at once.
 */
#include "app/entry/process_end.h"

#include <cstdio>
#include <cstdlib>

#include "app/window/close_sequence.h"

int EndProcess(int code) {
  if (!WorkersLeftRunning()) return code;
  std::fflush(nullptr);
  std::_Exit(code);
}
