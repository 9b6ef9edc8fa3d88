#pragma once
// The keyboard for a small window of the program's own (a box shown while the
// game window is not on the screen). Under X with no window manager nobody
// gives a new window the keyboard, nor gives it back when the window goes: it
// would stay with the window that had it (a running copy's game window, whose
// player would then answer another copy's question there), and once the box
// had gone it would go to nobody at all. Under a window manager the window
// asks the manager for the keyboard and takes it as well, in case the manager
// only raises it.
//
//   cKeyboardLoan loan;
//   loan.ShowTaking(window);   // a hidden window: shown, with the keyboard
//   ...                        // the box's keys
//   loan.GiveBack();           // before the window is destroyed
//
// Outside X (Wayland) the window is shown and raised, and the rest is left to
// the compositor.

#include <SDL.h>

class cKeyboardLoan {
 public:
  cKeyboardLoan() = default;
  cKeyboardLoan(const cKeyboardLoan&) = delete;
  cKeyboardLoan& operator=(const cKeyboardLoan&) = delete;

  // Notes who has the keyboard, shows the window and gives it the keyboard.
  // Window thread.
  void ShowTaking(SDL_Window* window);
  // The keyboard back to the window that had it, while this window still has
  // it (a person who clicked elsewhere meanwhile keeps their choice); to the
  // window under the pointer when that one has gone or none had it.
  void GiveBack();

 private:
  SDL_Window* m_lpWindow = nullptr;
  unsigned long m_nPrevious = 0;  // the X window that had the keyboard
  int m_nPreviousRevert = 0;
  bool m_bNoted = false;
};
