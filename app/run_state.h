#pragma once
// Program-wide state of the application shared between the window thread and
// the workers. It sits below the entry, the window, the scenes, the dialogs and
// the ranking display, so that all of them can read these flags without the
// lower rooms including the higher ones.

#include <atomic>
#include <cstdint>

// 1 from just before thGame starts; never cleared. The close saves the window
// placement only once it is set.
extern std::atomic<uint8_t> g_bRunning;
// The program is the active application (WM_ACTIVATEAPP's wParam). While 0 the
// game, wait and ranking loops only sleep. Written by the window thread only.
extern std::atomic<int32_t> g_bActive;
// The editor started the program for a test play (the show code 5).
extern int32_t g_bFromEditor;
// The display runs in a window (1) or full screen (0); decided at start-up.
extern int32_t g_bWindowed;
// DirectDraw full screen presents by blit instead of flip.
extern int32_t g_bBltPresent;
// This run was started on a stage file from System.ini or the command line.
// Written by the window thread at start-up, read later by every thread.
extern int32_t g_bFreeStage;

// Set to 1 by the window thread when the ranking-name dialog has closed.
extern std::atomic<int32_t> g_bNameDialogDone;
