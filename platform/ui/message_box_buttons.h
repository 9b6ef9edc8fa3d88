#pragma once
// The buttons of each message box type, shared by the box drawn in the game
// window and SDL's own box: their ids and labels left to right, the button
// Return presses, and the answer Escape gives.

#include <span>

struct cMessageBoxButton {
  int id;
  const char* label;
};

// The type's buttons (its low four bits); an unknown type is an OK box.
std::span<const cMessageBoxButton> MessageBoxButtons(unsigned type);

// Where Return starts: the type's default button (MB_DEFBUTTONn), the first
// one when the type has no such button.
int MessageBoxDefaultIndex(unsigned type);
