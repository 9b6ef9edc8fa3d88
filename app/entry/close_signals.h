#pragma once
// The signals that ask a desktop program to close (SIGTERM from a session
// end or a second copy's restart, SIGINT, SIGHUP) become the program's own
// close: no question, the placement saved, every thread joined. They are
// blocked in every thread, which is why BlockCloseSignals must run before any
// thread starts; one watcher thread takes them with sigwait and posts the
// close to the window.

// Blocks the close signals in the calling thread and every thread it starts.
void BlockCloseSignals();
// Starts the watcher; each signal it takes posts WM_CLOSE (kind 0) to the
// window. Once a close has been posted, further signals post nothing more
// (the report log notes them). Each signal also ends the open message box and
// every later one (EndMessageBoxes): a close from outside asks nobody. The
// watcher runs until the process ends.
void StartCloseSignalWatcher();
// Tests: how many closes the watcher has posted so far.
int CloseSignalsTaken();
