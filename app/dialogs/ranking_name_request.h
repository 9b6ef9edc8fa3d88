#pragma once
// The game thread's request for the ranking-name dialog. The stage end (a
// registration with name entry) and the options scene (the fixed name) ask the
// window thread to run the dialog and wait until it has finished:
//
//   if (RequestRankingName()) { /* the bound name holds what was typed */ }
//
// The window thread's handler of WM_APP_RANKING_NAME runs the dialog with the
// workers parked, so the name it writes is read safely once this returns.

#include "app/run_state.h"  // g_bNameDialogDone

// Clears g_bNameDialogDone, sends WM_APP_RANKING_NAME to the main window and
// waits until the flag is set. 1 when the dialog finished; 0 when the wait
// ended otherwise: the window thread no longer serves (it has quit), or the
// calling thread was asked to stop. A worker therefore never waits for ever.
int RequestRankingName();
