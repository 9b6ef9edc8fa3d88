#pragma once
// Where an X window and the frame a window manager put around it are, as the
// X server has them now. SDL keeps a position of its own, built from the
// events it has read, and that one can be far off: a ConfigureNotify sent
// while the window was still a child of the root, and read after a window
// manager (evilwm) has put the window into its frame, is turned into screen
// coordinates through the frame and counts the position twice.
//
//   cX11Placement now;
//   if (QueryX11Placement(window, &now)) saved = now.Outer();

#include <SDL.h>

#include "platform/ui/window_host.h"

struct cX11Placement {
  POINT ptClient{};     // the client area's top-left on the root window
  cFrameExtents frame;  // the window manager's frame around it; 0 without one
  bool bMapped = false;
  // The frame's top-left: where the window is, as the user sees it.
  POINT Outer() const { return POINT{ptClient.x - frame.left, ptClient.y - frame.top}; }
};

// False for a window of another video driver, and when the server cannot tell
// (the window or the connection has gone). Window thread.
bool QueryX11Placement(SDL_Window* window, cX11Placement* placement);
