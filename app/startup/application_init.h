#pragma once
// Start-up and shutdown on the window thread. ApplicationInit brings the
// program from the hidden main window to the first frame: the project data,
// System.ini, the renderer choice, the screen mode, the display, palette,
// fonts, input, options, music and sound, and the first scene. Each step that
// ends start-up has said why (a box, or one report-log line where the step
// shows none). ApplicationExit releases whatever exists, after any partial
// start.

// True when the program can run. lpCmdLine: the stage file of the command
// line (CP932 data path), empty for none.
bool ApplicationInit(const char* lpCmdLine, int nCmdShow);
// After a false ApplicationInit: the user chose to quit (a cancelled renderer
// dialog), which is no failure.
bool ApplicationInitCancelled();
void ApplicationExit();
