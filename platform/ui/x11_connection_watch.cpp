#include "platform/ui/x11_connection_watch.h"

#include <SDL_syswm.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "core/log/report_log.h"

namespace x11_connection_watch {

// Written from Xlib's handlers, which may run on any thread that made an X
// call, and read by the window thread.
std::atomic<int> g_loss{static_cast<int>(eDisplayLoss::Intact)};
std::atomic<int> g_noticed{static_cast<int>(eDisplayLoss::Intact)};
std::atomic<Display*> g_display{nullptr};
std::atomic<unsigned long> g_window{0};
std::atomic<int> g_errorsLogged{0};

// A server that keeps refusing one request would fill the log.
constexpr int kErrorsLogged = 8;

// Records a loss at most once per kind; a worse loss replaces a lesser one.
// True when this call recorded it.
bool NoteLoss(eDisplayLoss loss) {
  int seen = g_loss.load();
  while (seen < static_cast<int>(loss)) {
    if (g_loss.compare_exchange_weak(seen, static_cast<int>(loss))) return true;
  }
  return false;
}

bool IsLostWindowError(const XErrorEvent& error) {
  const bool badWindow = error.error_code == BadWindow || error.error_code == BadDrawable;
  return badWindow && error.resourceid == g_window.load();
}

// Xlib forbids requests on the display from here: note and log only.
int OnXError(Display*, XErrorEvent* error) {
  if (IsLostWindowError(*error)) {
    if (NoteLoss(eDisplayLoss::Window)) ReportLog("Display : the window was destroyed by another X client; closing");
    return 0;
  }
  if (g_errorsLogged.fetch_add(1) < kErrorsLogged) {
    ReportLog("Display : X error %d on request %d.%d, resource 0x%lx", error->error_code, error->request_code,
              error->minor_code, error->resourceid);
  }
  return 0;
}

int OnXIoError(Display* display) {
  if (NoteLoss(eDisplayLoss::Connection)) ReportLog("Display : the connection to the X server was lost; closing");
  // The window's display has an exit handler that returns as well: Xlib's
  // calls on it fail from now on, and the window thread closes in order.
  if (display == g_display.load()) return 0;
  // Any other connection (SDL opens one of its own) still has Xlib's exit
  // handler, which would run the static destructors under the live workers.
  // Nothing is half-written (every save is a rename), so end here at once.
  ReportLog("Display : a second X connection was lost first; ending at once");
  _exit(1);
}

void OnXIoErrorExit(Display*, void*) {}

}  // namespace x11_connection_watch

void WatchX11Display(SDL_Window* window) {
  namespace watch = x11_connection_watch;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watch::g_window = info.info.x11.window;
  watch::g_display = info.info.x11.display;
  // A write to a server that has gone raises SIGPIPE, which would end the
  // program before Xlib could report the lost connection.
  signal(SIGPIPE, SIG_IGN);
  // Process-wide: they also replace SDL's, which only chain to Xlib's exit.
  XSetErrorHandler(watch::OnXError);
  XSetIOErrorHandler(watch::OnXIoError);
  XSetIOErrorExitHandler(info.info.x11.display, watch::OnXIoErrorExit, nullptr);
}

eDisplayLoss DisplayLoss() { return static_cast<eDisplayLoss>(x11_connection_watch::g_loss.load()); }

bool TakeDisplayLossNotice() {
  const int loss = x11_connection_watch::g_loss.load();
  return x11_connection_watch::g_noticed.exchange(loss) != loss;
}
