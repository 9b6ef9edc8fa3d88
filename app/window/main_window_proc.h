#pragma once
// The main window's procedure: installed with SetWindowProc before the window
// is created, so WM_CREATE reaches it. It keeps the activation state that
// freezes the game in the background, the client rectangle the window
// present uses, Escape as the user's close, the close itself
// (close_sequence.h) and the workers' private requests (app_requests.h).

#include "core/thread/messages.h"

LRESULT MainWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
