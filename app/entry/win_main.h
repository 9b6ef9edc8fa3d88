#pragma once
// The program's entry on the window thread: the lock of the project, the
// report log, the hidden main window, start-up, the game thread, the message
// pump until WM_QUIT, and shutdown. Returns the exit code: 0 after a normal
// close (and after the user chose to quit at start-up), 1 after a failed
// start.

#include <cstdint>

int WinMain(const char* lpCmdLine, int nCmdShow);

// The pump's idle point: waits up to timeoutMs (without end when negative)
// for an SDL event; posts and sends to the window wake it. The pump waits 1 ms
// while the program is active (the handed-off frames must be presented) and
// without end while it is not. A whole-program harness replaces it to turn
// its clock while the window thread is idle; null restores SDL's wait.
using PumpWait = void (*)(int32_t timeoutMs);
void SetPumpWait(PumpWait wait);

// The message pump until WM_QUIT; its code.
int RunMessagePump();
