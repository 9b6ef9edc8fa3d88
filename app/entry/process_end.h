#pragma once
// The end of the process after WinMain. Normally main returns WinMain's code
// and the process ends in order. When the close left a worker running
// (WorkersLeftRunning, app/window/close_sequence.h), that order would free
// what the worker still uses, the thread objects' destructors would wait for
// it without end, and a leak check would count what it holds. The process
// then ends at once with the code instead: the window is gone and its
// placement saved, every file the program writes is replaced whole or not at
// all (records/io/atomic_file.h), and the report log is written line by line.
//
//   return EndProcess(WinMain(commandLine, show));

// Returns code when no worker was left running; otherwise does not return.
int EndProcess(int code);
