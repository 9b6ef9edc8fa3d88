#pragma once
// The EC log (EC_Game.txt): the same line interface as the report log behind a
// switch. Start-up switches it off, so in a normal run nothing reaches it.

#include "core/thread/messages.h"

// Sets the switch and the file (a data path, kept in the host's spelling). The
// first write after this creates the file anew.
void SetEcLog(int enable, const char* path);
bool IsEcLogEnabled();
// Tools: keeps the log on whatever SetEcLog says (the harness's --ec-log).
void ForceEcLogOn(bool on);

// Writes text as it stands (a per cent sign is text) and a line end; 1 when
// written, 0 when switched off or the file cannot be opened.
int EcLogText(const char* text);
void EcLogString(const char* text);
void EcLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// EcLog, then post WM_CLOSE to window whether or not the log is on.
void EcLogClose(HWND window, const char* format, ...) __attribute__((format(printf, 2, 3)));
