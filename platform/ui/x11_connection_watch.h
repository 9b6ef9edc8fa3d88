#pragma once
// Under X the window and the connection can go away without the program being
// asked: another client destroys the window (a window manager's kill, a tool's
// window close), or the server ends with the session. Xlib's own handlers then
// call exit on whichever thread noticed, and static objects are destroyed
// under the running workers. The handlers installed here only note the loss
// (and the report-log line naming it); the window thread takes the note on its
// next turn and closes as any close of the program does, so the workers stop
// first and the files already written stay as they are.
//
// Other X errors are logged and survived: a request that failed on a live
// window is no reason to end the program.

#include <SDL.h>

enum class eDisplayLoss { Intact, Window, Connection };

// Installs the handlers for the window's X display. Under another video
// driver (the dummy driver of the tests) nothing is installed. Window thread,
// right after the window is made.
void WatchX11Display(SDL_Window* window);

// The worst loss noted so far; any thread.
eDisplayLoss DisplayLoss();

// Window thread: true once for each loss not yet acted on.
bool TakeDisplayLossNotice();
