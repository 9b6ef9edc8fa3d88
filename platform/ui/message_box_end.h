#pragma once
// Ending the message box that is open when the program is asked to close.
// SDL shows its box in a process of its own (a fork on X11, a dialog program
// on Wayland), and the thread that shows it waits for that process and looks
// at nothing else, so a close asked from outside would wait for a person to
// answer. EndMessageBoxes ends the open box's process, which makes the box
// give its safe answer, and every box asked after it answers at once
// (EndMesBoxes).

// Any thread. Returns once no box is open, or after a few seconds when the
// open box has no process it could end.
void EndMessageBoxes();
bool MessageBoxesEnded();
// Tests: boxes are shown again.
void AllowMessageBoxes();

// Around the showing of one box, on the thread that shows it: the box's
// processes are that thread's children.
class cOpenMessageBox {
 public:
  cOpenMessageBox();
  ~cOpenMessageBox();
  cOpenMessageBox(const cOpenMessageBox&) = delete;
  cOpenMessageBox& operator=(const cOpenMessageBox&) = delete;
};
