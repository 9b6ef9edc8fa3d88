#include "platform/ui/keyboard_loan.h"

#include <SDL_syswm.h>

#include "platform/ui/x11_window_manager.h"

namespace keyboard_loan {

bool g_failed = false;

int NoteFailure(Display*, XErrorEvent*) {
  g_failed = true;
  return 0;
}

// A focus request fails when its window has gone or is not viewable yet. Its
// error is caught here: the program's handler would log it as a fault, and
// before the game window exists Xlib's own would end the program.
bool GuardedSetFocus(Display* display, Window window, int revert) {
  XSync(display, False);  // earlier errors go to the handler they belong to
  g_failed = false;
  XErrorHandler previous = XSetErrorHandler(NoteFailure);
  XSetInputFocus(display, window, revert, CurrentTime);
  XSync(display, False);
  XSetErrorHandler(previous);
  return !g_failed;
}

// Asks the window manager to make the window the active one: a manager
// that sets the keyboard itself when a window goes would otherwise give it to
// whoever it chooses (evilwm: nobody, the root). Sent before the box's window
// goes, so the manager has made its choice by then.
void AskManagerToActivate(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  // As the user's own choice: the box goes because the user answered it,
  // and managers that refuse an application's request (evilwm) follow it.
  event.xclient.data.l[0] = 2;
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
  XFlush(display);
}

bool X11Window(SDL_Window* window, Display** display, Window* xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *xwindow = info.info.x11.window;
  return true;
}

}  // namespace keyboard_loan

void cKeyboardLoan::ShowTaking(SDL_Window* window) {
  m_lpWindow = window;
  Display* display = nullptr;
  Window xwindow = 0;
  const bool x11 = keyboard_loan::X11Window(window, &display, &xwindow);
  if (x11) {
    Window focus = 0;
    int revert = RevertToPointerRoot;
    XGetInputFocus(display, &focus, &revert);
    m_nPrevious = focus;
    m_nPreviousRevert = revert;
    m_bNoted = true;
  }
  // Shown, SDL gives the window the keyboard itself where no window manager
  // runs; raising asks a manager for it.
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  if (x11) keyboard_loan::GuardedSetFocus(display, xwindow, RevertToPointerRoot);
}

void cKeyboardLoan::GiveBack() {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!m_bNoted || !keyboard_loan::X11Window(m_lpWindow, &display, &xwindow)) return;
  m_bNoted = false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus != xwindow) return;
  const bool hadWindow = m_nPrevious != None && m_nPrevious != PointerRoot;
  if (!hadWindow || !keyboard_loan::GuardedSetFocus(display, m_nPrevious, m_nPreviousRevert)) {
    keyboard_loan::GuardedSetFocus(display, PointerRoot, RevertToPointerRoot);
    return;
  }
  if (!LacksX11WindowManager(m_lpWindow)) keyboard_loan::AskManagerToActivate(display, m_nPrevious);
}
