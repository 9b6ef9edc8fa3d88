#include "platform/ui/main_window.h"

#include <utility>

#include "core/globals/global_order.h"
#include "core/log/report_log.h"
#include "core/thread/window_queue.h"
#include "platform/dd/frame_presenter.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/sdl_message_box.h"
#include "platform/ui/window_pump.h"
#include "platform/ui/x11_connection_watch.h"
#include "platform/ui/x11_window_manager.h"

VP_GLOBAL(kGlobalMainWindow, cMainWindow g_MainWindow);

namespace main_window {

Uint32 WindowFlags(const cDisplayWindowSettings& settings) {
  Uint32 flags = settings.bHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (settings.nWindowMode == 0) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if ((MainWindowStyle(settings) & WS_THICKFRAME) != 0) flags |= SDL_WINDOW_RESIZABLE;
  return flags;
}

SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// Full screen where no window manager would carry out SDL's request (SDL
// would only take the display's size for a window left as it was): the window
// itself, borderless, over the display's bounds.
void CoverDisplay(SDL_Window* window) {
  int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
}

void UncoverDisplay(SDL_Window* window) {
  SDL_SetWindowSize(window, 640, 480);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace main_window

uint32_t MainWindowStyle(const cDisplayWindowSettings& settings) {
  if (settings.nWindowMode == 0) return WS_POPUP;
  const uint32_t style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  return settings.nWindowMode == 2 && settings.bDirect3D != 0 ? style | WS_THICKFRAME | WS_MAXIMIZEBOX : style;
}

cMainWindow::~cMainWindow() {
  // The global outlives SDL; a window still open at exit is SDL_Quit's.
}

void cMainWindow::OnCreate(WPARAM, LPARAM) {}

void cMainWindow::OnPaint() {}

LRESULT cMainWindow::HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = cWindow::HandleMessage(hWnd, message, wParam, lParam);
  if (message == WM_CREATE) OnCreate(wParam, lParam);
  return result;
}

bool cMainWindow::Create(const cDisplayWindowSettings& settings) {
  if (HasWindow()) return true;
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  m_bNoDisplay = FoundNoDisplay(SDL_GetHint(SDL_HINT_VIDEODRIVER), started ? SDL_GetCurrentVideoDriver() : nullptr);
  if (!started) {
    ReportLog("SDL video: %s", SDL_GetError());
    return false;
  }
  if (m_bNoDisplay) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The close box must reach the window procedure once, as WM_CLOSE, never as
  // a second quit event.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Full screen once the window exists: how depends on its display.
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                        main_window::WindowFlags(settings) & ~SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (window == nullptr) {
    ReportLog("SDL_CreateWindow: %s", SDL_GetError());
    return false;
  }
  m_lpRenderer = main_window::CreateRenderer(window, settings.bVSync != 0);
  if (m_lpRenderer == nullptr) {
    ReportLog("SDL_CreateRenderer: %s", SDL_GetError());
    SDL_DestroyWindow(window);
    return false;
  }
  // After the renderer: an OpenGL renderer makes the X window anew.
  WatchX11Display(window);
  SDL_RenderSetLogicalSize(m_lpRenderer, 640, 480);
  // An input method would swallow the letter keys the game reads; only a
  // dialog's edit switches text input on.
  SDL_StopTextInput();
  m_Host.SetWindow(window);
  SetFullScreen(settings.nWindowMode == 0);
  m_dwStyle = MainWindowStyle(settings);
  m_rcClient = m_rcRequested = RECT{0, 0, 640, 480};
  AttachHost(&m_Host);
  m_hWnd = g_hWnd;
  SetDisplayTarget(window, m_lpRenderer);
  SetMesBoxParentWindow(window);
  InstallWindowWake();
  g_hWnd->CallProc(WM_CREATE, 0, 0);
  return true;
}

void cMainWindow::ApplyDisplaySettings(const cDisplayWindowSettings& settings) {
  SDL_Window* window = m_Host.Window();
  if (window == nullptr) return;
  m_dwStyle = MainWindowStyle(settings);
  m_Host.ApplyStyle(m_dwStyle);
  SetFullScreen(settings.nWindowMode == 0);
  if (m_lpRenderer != nullptr && SDL_RenderSetVSync(m_lpRenderer, settings.bVSync != 0 ? 1 : 0) != 0) {
    ReportLog("SDL_RenderSetVSync: %s", SDL_GetError());
  }
  RefreshStyle();
}

void cMainWindow::SetFullScreen(bool fullScreen) {
  SDL_Window* window = m_Host.Window();
  const bool cover = fullScreen && LacksX11WindowManager(window);
  if (SDL_SetWindowFullscreen(window, fullScreen && !cover ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    ReportLog("SDL_SetWindowFullscreen: %s", SDL_GetError());
  }
  if (cover) main_window::CoverDisplay(window);
  else if (m_bCovering) {
    main_window::UncoverDisplay(window);
    m_Host.ApplyStyle(m_dwStyle);  // the cover took the border away
  }
  m_bCovering = cover;
}

void cMainWindow::Destroy() {
  if (!HasWindow()) return;
  g_hWnd->CallProc(WM_DESTROY, 0, 0);
  RemoveWindowWake();
  g_FramePresenter.Close();
  SetMesBoxParentWindow(nullptr);
  SetDisplayTarget(nullptr, nullptr);
  SDL_Renderer* renderer = std::exchange(m_lpRenderer, nullptr);
  SDL_Window* window = m_Host.Window();
  m_Host.SetWindow(nullptr);
  m_hWnd = nullptr;
  // After a lost window or server SDL is left as it is: hiding the window
  // waits for an event a dead connection never brings, and quitting the video
  // driver puts Xlib's exiting handlers back before its connections read the
  // errors of the loss. The process ends right after, which frees it all.
  if (DisplayLoss() != eDisplayLoss::Intact) return;
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
