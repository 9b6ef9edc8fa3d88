#pragma once
// The one cursor every menu moves. It keeps a stack of cursor states, one per
// open menu level, so a sub-menu can open and close without losing the
// position in the menu below it.
//
//   g_MenuCursor.Reset();                                   // a menu scene starts
//   g_MenuCursor.Move(input.wDir, 192, 240, 0, 32, 1, 7);   // one column of 7 rows
//   PlayCursorSound(input.wDir, 2, 0);                      // the vertical moves sound
//   g_MenuCursor.Push(1);                                   // a sub-menu opens where it is
//   g_MenuCursor.Pop(1);                                    // back to the parent's state
//
// The direction words are cInput::wDir: bit 1 left, 2 right, 4 up, 8 down.
// Scenes read and write the fields of *lpCur directly.

#include <cstdint>

#include "core/containers/checked_vector.h"

// One cursor state.
struct CURSORDATA {
  int32_t nCol = 0;
  int32_t nRow = 0;  // the list index in a one-column menu
  int32_t nX = 0;    // where the scene draws its cursor image
  int32_t nY = 0;
};

class cMenuCursor {
 public:
  CURSORDATA* lpCur = nullptr;   // the top of vStack
  CURSORDATA* lpPrev = nullptr;  // the state below it (the menu that opened it); null at depth 1
  cVector<CURSORDATA> vStack;    // bottom first

  // Starts with one state of all zeros, as after Reset.
  cMenuCursor();
  // The pointers point into the object's own stack.
  cMenuCursor(const cMenuCursor&) = delete;
  cMenuCursor& operator=(const cMenuCursor&) = delete;

  // Exactly one state, all zeros.
  void Reset();
  // Opens a level. Mode 1 starts it as a copy of the state below; any other
  // mode starts it at zeros.
  void Push(int32_t mode);
  // Closes the current level; nothing at depth 1. The state below is cleared
  // (mode 0), takes over the closed level's fields (mode 2), or keeps what it
  // had when the level opened (1 and any other mode).
  void Pop(int32_t mode);
  // Grid movement with wrap-around, then nX = x0 + dx * nCol, nY = y0 + dy * nRow.
  // A negative count changes nothing; with a count of 0 that index stays 0.
  void Move(int16_t wDir, int32_t x0, int32_t y0, int32_t dx, int32_t dy, int32_t columns,
            int32_t rows);
  // Movement in a scrolled list of count entries of which visible show from
  // *lpFirst; the ends stop the cursor. The index is nRow (vertical) or nCol.
  // With paging, right and left move a page of visible - 1 rows. The moving
  // coordinate becomes origin + step * (index - first), the other one fixed.
  void MoveInList(int16_t wDir, int32_t bVertical, int32_t* lpFirst, int32_t origin, int32_t step,
                  int32_t fixed, int32_t visible, int32_t count, int32_t bPaging);

 private:
  // lpCur and lpPrev from vStack, after every change of it.
  void Repoint();
};

extern cMenuCursor g_MenuCursor;

// Plays sound slot slot once for each selected axis on which wDir shows a move:
// axes bit 1 the horizontal (left or right), bit 2 the vertical (up or down).
// A diagonal with axes 3 plays it twice. Plays directly, on the calling thread.
void PlayCursorSound(int16_t wDir, int32_t axes, int32_t slot);
