#pragma once
// The message box drawn inside the game window: a dialog over the frozen last
// frame, centred in it, with the caption in its title bar, the text in lines
// of at most kMessageBoxTextWidth dots and the type's buttons in a row below.
// It opens no window of its own, so the keyboard stays with the game window
// whatever the window manager (or none) does with new windows, and its loop
// takes every key while it is open, so none of them reaches the game. While
// the game window is not on the screen the same box shows in a small window
// of its own that takes the keyboard (dialog_window.h).
//
//   int answer = ShowMessageBoxInWindow("終了しますか？\n", "終了確認", MB_YESNO);
//   // Return: IDYES (the default button); Escape: IDNO (the safe answer)
//
// Return presses the focused button, which is the type's default one until
// Tab, Shift+Tab or an arrow key moves the focus (Right and Down to the next
// button, Left and Up back); Space presses it too. Escape, the window's close
// box and the program's own close give the safe answer (MesBoxSafeDefault).

#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template.h"

constexpr int32_t kMessageBoxTextWidth = 560;

class cMessageBoxDialog : public cDialog {
 public:
  cMessageBoxDialog(const char* text, const char* caption, unsigned type);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  const cDialogTemplate* Template() const override { return &m_Template; }
  // Boxes ended because the program closes (message_box_end.h).
  bool IsCalledOff() const override;

 private:
  unsigned m_nType;
  cDialogTemplate m_Template;
};

// Window thread: shows the box and returns the pressed button's id, or the
// safe answer when it was closed without one.
int ShowMessageBoxInWindow(const char* text, const char* caption, unsigned type);

// The same in a window of its own. kMesBoxNotShown where no such window can
// be made, and when boxes were ended because the program closes.
int ShowMessageBoxInOwnWindow(const char* text, const char* caption, unsigned type);
