#include "app/startup/screen_mode.h"

namespace {

int32_t FullScreenDepth(const cScreenModeRequest& r) {
  if (r.nDirect3D != 0) return r.nFullScreenDepthD3D == 1 ? 16 : 32;
  switch (r.nFullScreenDepthDD) {
    case 1: return 16;
    // 256 colours need palette index 0 as the clear colour; an RGB one needs more bits.
    case 2: return r.nColourMode == 0 ? 8 : 32;
    default: return 32;
  }
}

bool DepthAllowed(const cScreenModeRequest& r, int32_t bpp, bool windowed) {
  if (bpp == 16 || bpp == 32) return true;
  return bpp == 8 && r.nDirect3D == 0 && r.nColourMode == 0 && !windowed;
}

}  // namespace

cScreenMode DecideScreenMode(const cScreenModeRequest& r) {
  cScreenMode mode;
  const bool direct3D = r.nDirect3D != 0;
  mode.bWindowed = r.nWindowMode != 0 ? 1 : 0;
  mode.nVSync = r.nVSync;
  if (direct3D) {
    if (r.nVSync >= 2) mode.nVSync = 1;
  } else if (mode.bWindowed) {
    // A DirectDraw window presents by blit, which cannot wait for the retrace.
    mode.nVSync = 0;
  } else if (r.nVSync >= 2) {
    // Automatic in DirectDraw full screen is off on every system this runs on.
    mode.nVSync = 0;
  }

  if (r.nBpp != 0) {
    mode.nBpp = r.nBpp;
  } else {
    mode.nBpp = mode.bWindowed ? r.nDesktopBpp : FullScreenDepth(r);
  }

  const bool windowed = mode.bWindowed != 0;
  if (!DepthAllowed(r, mode.nBpp, windowed) || (windowed && mode.nBpp != r.nDesktopBpp)) {
    mode.nError = windowed && (mode.nBpp == 16 || mode.nBpp == 32) ? eScreenModeError::WindowDepth
                                                                    : eScreenModeError::Settings;
    return mode;
  }
  mode.bResizable = direct3D && r.nWindowMode == 2;
  return mode;
}

const char* ScreenModeErrorText(eScreenModeError error) {
  switch (error) {
    case eScreenModeError::WindowDepth:
      return "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
    case eScreenModeError::Settings:
      return "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
    case eScreenModeError::None:
      break;
  }
  return nullptr;
}
