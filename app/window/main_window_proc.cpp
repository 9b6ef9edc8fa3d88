#include "app/window/main_window_proc.h"

#include "app/run_state.h"
#include "app/window/app_requests.h"
#include "app/window/close_sequence.h"
#include "app/window/editor_link.h"
#include "core/log/ec_log.h"
#include "platform/dd/device_config.h"
#include "platform/dd/device_records.h"
#include "platform/input/virtual_keys.h"
#include "platform/ui/main_window.h"

namespace {

// The client area in screen coordinates, where the window present draws.
void KeepClientRect() {
  int32_t pos[2] = {0, 0};
  g_MainWindow.GetWindowPos(pos);
  RECT client;
  if (!g_MainWindow.GetClientRect(&client)) return;
  const int32_t left = pos[0] + g_MainWindow.m_Extents.left;
  const int32_t top = pos[1] + g_MainWindow.m_Extents.top;
  g_rcClient = RECT{left, top, left + client.right - client.left, top + client.bottom - client.top};
}

void OnActivateApp(WPARAM active) {
  // A full-screen Direct3D device may have lost its surfaces while away.
  if (g_bActive.load() == 0 && active != 0 && lpDevice != nullptr && g_bWindowed == 0) {
    SendMessage(g_hWnd, WM_APP_RESTORE_DEVICE, 0, 0);
  }
  g_bActive.store(active != 0 ? 1 : 0);
}

void OnDestroy() {
  EcLog("WM_DESTROY");
  g_MainWindow.m_hWnd = nullptr;
  // After a failed start WinMain has told the editor already.
  if (g_bFromEditor != 0 && HasClosed()) NotifyEditorEnd(1);
  PostQuitMessage(0);
}

}  // namespace

LRESULT MainWndProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  g_MainWindow.UpdateMouse(0, 7);
  switch (message) {
    case WM_CREATE: g_MainWindow.m_bInitialized = 1; return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_MOVE: KeepClientRect(); return 0;
    case WM_SIZE:
      g_MainWindow.RefreshStyle();
      KeepClientRect();
      return 0;
    case WM_CLOSE: return OnMainWindowClose(wParam);
    case WM_ACTIVATEAPP: OnActivateApp(wParam); return 0;
    case WM_KEYDOWN:
      // Only a fresh press: a held key's repeats would ask again at once
      // after "No".
      if (wParam == VK_ESCAPE && (lParam & kKeyWasDownBit) == 0) PostMessage(g_hWnd, WM_CLOSE, kCloseByUser, 0);
      return 0;
    default: HandleAppRequest(message, wParam, lParam); return 0;
  }
}
