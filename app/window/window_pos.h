#pragma once
// cWindowPos: where the main window was when the program last closed in a
// window, kept in user_data\Window.dat. The close writes it; start-up reads it
// and places the window there.
//
// The file is the record alone: int32 data version, int32 field count 5, the five
// int32 members in declaration order, int32 string count 0.
//
//   if (g_WindowPos.Load(g_PathTable[kPathWindow], usableBounds)) { /* move there */ }
//   ...
//   g_WindowPos.Set(x, y, width, height, zoomed);
//   SaveWindowPos();   // at the close; leaves a newer version's file alone

#include <cstdint>
#include <string_view>

#include "platform/dd/device_config.h"
#include "records/record/record.h"

// The client size a placement falls back to when its own cannot be used.
inline constexpr int32_t kWindowPosDefaultWidth = 640;
inline constexpr int32_t kWindowPosDefaultHeight = 480;

class cWindowPos : public cRecordOf<cWindowPos> {
 public:
  int32_t m_nX = 0;          // the window's left on the screen
  int32_t m_nY = 0;          // the window's top on the screen
  int32_t m_nWidth = 0;      // client area
  int32_t m_nHeight = 0;     // client area
  int32_t m_bMaximised = 0;  // 1 when the window was maximised

  // All five 0.
  cWindowPos();

  void RegisterFields(int32_t nVersion) override;

  void Set(int32_t x, int32_t y, int32_t width, int32_t height, int32_t maximised);

  // Loads the file at a data path, then fits the placement into bounds (the usable
  // area of the window's display): a size below 1 or larger than bounds becomes
  // 640 x 480, and the position is pulled inside bounds as a window of that size
  // (ClampIntoArea), so a placement saved on a bigger or another display never
  // puts the window out of sight. 1 when loaded; 0 leaves the record unchanged.
  // The frame a window manager adds is not known before it has framed the
  // window: start-up fits the whole window again once it shows
  // (cWindow::PlaceInWorkArea).
  int Load(std::string_view path, const RECT& bounds);

  // The fit of Load on the values already held.
  void FitInto(const RECT& bounds);
};

extern cWindowPos g_WindowPos;

// Writes the placement to a data path, unless the file there was written by a
// newer version of the program: that file is left as it is, since this version
// could not read it back and would lose what it holds, and the report log says
// so. 1 when written; 0 when left alone or the save failed.
int SaveWindowPos(cWindowPos& pos, std::string_view path);
// g_WindowPos to user_data\Window.dat.
int SaveWindowPos();
