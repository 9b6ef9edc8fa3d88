#pragma once
// The display mode start-up asks for: window or full screen, colour depth and
// vertical sync, from System.ini's four display keys, the project's colour mode
// and full-screen depths, and the desktop's depth. A pure decision, so every
// combination can be checked without a display.

#include <cstdint>

struct cScreenModeRequest {
  int32_t nDirect3D = 0;            // System.ini Direct3D as start-up settled it: 0 DirectDraw
  int32_t nWindowMode = 0;          // System.ini WindowMode
  int32_t nBpp = 0;                 // System.ini Bpp: 0 automatic
  int32_t nVSync = 0;               // System.ini VSync: 2 or more automatic
  int32_t nColourMode = 0;          // cSystemData::m_nColourMode: 0 palette index 0 is clear, else RGB
  int32_t nFullScreenDepthD3D = 0;  // cSystemData::m_nFullScreenDepthD3D
  int32_t nFullScreenDepthDD = 0;   // cSystemData::m_nFullScreenDepthDD
  int32_t nDesktopBpp = 0;          // the desktop's depth (g_nDesktopBpp)
};

enum class eScreenModeError {
  None,
  WindowDepth,  // a window whose 16 or 32 bits differ from the desktop's
  Settings,     // a depth the renderer or the mode cannot use
};

struct cScreenMode {
  eScreenModeError nError = eScreenModeError::None;
  int32_t bWindowed = 0;   // g_bWindowed
  int32_t nBpp = 0;        // the depth chosen, written back into System.ini's Bpp
  int32_t nVSync = 0;      // 0 or 1 once automatic is resolved (any other value as given)
  bool bResizable = false; // a window the user may resize (Direct3D, WindowMode 2)
};

cScreenMode DecideScreenMode(const cScreenModeRequest& request);

// The error box's text (CP932) for a refused mode; null for None.
const char* ScreenModeErrorText(eScreenModeError error);
