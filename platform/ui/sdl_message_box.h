#pragma once
// The message box presenter of the platform layer: the program's own box
// (message_box_dialog.h), drawn in the game window while the player can see
// that window and else in a small window of its own that takes the keyboard;
// SDL's message box where neither can be made, with the program's CP932 texts
// converted to UTF-8 and the box types mapped to buttons.

#include <SDL.h>

// Shows the box (owned by the parent window when one is set) and returns the id
// of the pressed button; closing the box without a button gives the type's safe
// default. kMesBoxNotShown when no box can be shown here (no display, the dummy or
// offscreen video driver, an SDL failure) and when boxes were ended because the
// program closes (message_box_end.h). Call on the window thread.
int ShowSdlMessageBox(const char* text, const char* caption, unsigned type);

// False where SDL could not show a box, or where one would never be seen.
bool SdlMessageBoxAvailable();

// The game window, which takes the boxes while it is on the screen (shown and
// not minimised); null for none.
void SetMesBoxParentWindow(SDL_Window* window);

// Tests: replaces SDL_ShowMessageBox (same contract) and the program's own
// box; null restores them. A replacement is used whether or not a display
// exists.
using SdlShowMessageBoxFn = int (*)(const SDL_MessageBoxData* data, int* buttonId);
void SetSdlShowMessageBoxFunction(SdlShowMessageBoxFn fn);

// The pressed button's id. On a real display and the window thread: in the
// game window when it is on the screen, else in a window of the box's own;
// SDL's box otherwise. kMesBoxNotShown as for ShowSdlMessageBox.
int ShowMessageBox(const char* text, const char* caption, unsigned type);

// The presenter MesBox uses: through DDMesBox on a full-screen display after the
// display set-up, else ShowMessageBox.
int PresentMesBox(const char* text, const char* caption, unsigned type);

// Makes MesBox show its boxes with PresentMesBox.
void InstallMesBoxPresenter();
