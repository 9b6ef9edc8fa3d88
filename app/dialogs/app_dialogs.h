#pragma once
// The application's dialogs as the main window and start-up call them.

#include <cstdint>
#include <string>

#include "app/dialogs/file_select_dialog.h"

// Start-up's renderer choice. System.ini's Direct3D 0 or 1 stands; 2 or more
// takes Boot.dat's choice, asked with cBootDialog unless Boot.dat says not to
// ask. Sets Direct3D to the renderer to use and logs it with where it came
// from. False when the user cancelled, which ends start-up without a failure.
bool RunBootDialog();
// Tests: replaces the renderer question (a stand-in that cancels, say); null
// restores the program's.
void SetBootDialogForTests(bool (*dialog)());

// Runs the file selection of kind (cFileSelectDialog). path: in, the
// suggested name for saving; out, the chosen data path (empty after a
// cancelled open, the suggestion after a cancelled save). 1 when a file was
// chosen, else 0.
int32_t RunFileSelectDialog(int32_t kind, std::string& path);

// The ranking name entry (cRankNameDialog); 1 when OK was pressed (the dialog
// wrote the name), 0 when closed.
int32_t RunRankNameDialog();
