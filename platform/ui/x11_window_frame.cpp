#include "platform/ui/x11_window_frame.h"

#include <SDL_syswm.h>

#include "platform/ui/x11_connection_watch.h"

namespace x11_window_frame {

// The frame as the window manager states it (_NET_FRAME_EXTENTS: left,
// right, top, bottom); false when it states none.
bool StatedFrame(Display* display, Window window, cFrameExtents* frame) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  const bool stated = XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &items,
                                         &after, &data) == Success &&
                      data != nullptr && type == XA_CARDINAL && format == 32 && items == 4;
  if (stated) {
    const long* sides = reinterpret_cast<const long*>(data);
    *frame = cFrameExtents{static_cast<int32_t>(sides[0]), static_cast<int32_t>(sides[2]),
                           static_cast<int32_t>(sides[1]), static_cast<int32_t>(sides[3])};
  }
  if (data != nullptr) XFree(data);
  return stated;
}

// The window's ancestor just below the root: the frame a reparenting window
// manager made, or the window itself; 0 when the server cannot tell.
Window TopLevel(Display* display, Window window) {
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

// The frame measured from the window that holds the client area, for a
// window manager that does not state it: its outer edges, border included.
bool MeasuredFrame(Display* display, Window window, const XWindowAttributes& client, POINT at, cFrameExtents* frame) {
  const Window top = TopLevel(display, window);
  XWindowAttributes outer{};
  if (top == 0 || XGetWindowAttributes(display, top, &outer) == 0) return false;
  const int right = outer.x + outer.width + 2 * outer.border_width;
  const int bottom = outer.y + outer.height + 2 * outer.border_width;
  *frame = cFrameExtents{at.x - outer.x, at.y - outer.y, right - (at.x + client.width),
                         bottom - (at.y + client.height)};
  return true;
}

}  // namespace x11_window_frame

bool QueryX11Placement(SDL_Window* window, cX11Placement* placement) {
  namespace frame = x11_window_frame;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // Once the window or the connection has gone the server has nothing to tell.
  if (DisplayLoss() != eDisplayLoss::Intact) return false;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  XWindowAttributes client{};
  if (XGetWindowAttributes(display, xwindow, &client) == 0) return false;
  Window child = 0;
  cX11Placement now;
  if (XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &now.ptClient.x, &now.ptClient.y,
                            &child) == 0) {
    return false;
  }
  now.bMapped = client.map_state != IsUnmapped;
  // A hidden window has been given back by its manager, which may leave its
  // last statement behind.
  const bool stated = now.bMapped && frame::StatedFrame(display, xwindow, &now.frame);
  if (!stated && !frame::MeasuredFrame(display, xwindow, client, now.ptClient, &now.frame)) return false;
  *placement = now;
  return true;
}
