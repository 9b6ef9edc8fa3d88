#include "platform/ui/x11_window_manager.h"

#include <SDL_syswm.h>

namespace x11_window_manager {

// The one window a window's property names; 0 when it names none.
Window NamedWindow(Display* display, Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) ==
          Success &&
      data != nullptr && type == XA_WINDOW && format == 32 && items == 1) {
    named = *reinterpret_cast<const Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return named;
}

}  // namespace x11_window_manager

bool LacksX11WindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Window child = x11_window_manager::NamedWindow(display, DefaultRootWindow(display), check);
  // A manager that has ended leaves the root's property behind; its check
  // window names itself only while it runs.
  return child == 0 || x11_window_manager::NamedWindow(display, child, check) != child;
}
