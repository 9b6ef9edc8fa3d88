#pragma once
// A window of its own for a dialog shown while the game window is not on the
// screen: before it is shown in start-up, and in a second copy's question,
// before there is one. The window is the dialog's rectangle of its layer,
// borderless (the dialog draws its own caption), centred on the display, and
// it takes the keyboard when it shows and gives it back when it goes
// (keyboard_loan.h), so Return and Escape answer the dialog whatever the
// window manager (or none) does with new windows.
//
//   cDialogWindow window;
//   if (window.Open("二重起動")) {
//     box.ShowInOwnWindow(&window);
//     box.DoModal(0);
//   }
//
// SDL's video may not be running yet (the second copy asks before its game
// window exists): the window starts it and stops it again.

#include <SDL.h>

#include <string>

#include "platform/ui/dialog_layer.h"
#include "platform/ui/keyboard_loan.h"

class cDialogWindow {
 public:
  cDialogWindow() = default;
  ~cDialogWindow();
  cDialogWindow(const cDialogWindow&) = delete;
  cDialogWindow& operator=(const cDialogWindow&) = delete;

  // Readies SDL's video for a window with the title. False where no window
  // could be seen (no display, a headless video driver).
  bool Open(const std::string& titleUtf8);
  // Shows the rectangle of the layer (frame coordinates); the first call
  // makes the window at its size and shows it with the keyboard. False when
  // the window cannot be made: nobody will see the dialog. Window thread.
  bool Present(const cDialogLayer& layer, const RECT& rect);
  // Whether the dialog takes the event: not the pointer over another window,
  // nor this window's focus, moves and sizes, which are no business of the
  // game window's. Pointer positions over this window become frame
  // coordinates, as the game window's are.
  bool Adopt(SDL_Event& event) const;
  // Whether the window was shown (until it is destroyed).
  bool WasShown() const { return m_bShown; }

 private:
  bool Make(int32_t width, int32_t height);
  void Close();

  bool m_bVideo = false;
  std::string m_strTitle;
  SDL_Window* m_lpWindow = nullptr;
  SDL_Renderer* m_lpRenderer = nullptr;
  Uint32 m_nWindowId = 0;
  bool m_bShown = false;
  POINT m_ptOrigin;  // the window's top-left dot in frame coordinates
  cKeyboardLoan m_Keyboard;
};
