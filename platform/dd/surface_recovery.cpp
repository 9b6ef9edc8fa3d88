/*
 * Brings surfaces back after a loss, on two paths, and forces such losses on request.
 * DDRestoreSurface serves the device path: it releases every non-system texture, calls the
 * font-lost hook, resets the device once it reports it can be reset, re-points the back buffer,
 * re-creates each listed surface and then calls the font-restore hook. DDRestore serves the
 * DirectDraw path: it restores the primary, the back buffer and each lost table surface, reloads
 * pictures or flags the others lost, and rewrites the palette at 8 bpp. Both paths share the hooks
 * that SetFontRestoreHooks stores.
 */
#include "platform/dd/surface_recovery.h"

#include <cstring>
#include <vector>

#include "core/log/ec_log.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/frame_presenter.h"
#include "platform/dd/device_config.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/palette.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_from_file.h"
#include "platform/dd/surface_list.h"

namespace {

// Called after the device surfaces are released and before the reset.
FontRestoreHook g_onFontsLost = nullptr;
// Called last on both restore paths, once the surfaces exist again.
FontRestoreHook g_restoreFonts = nullptr;

// Any name but an empty one or the single letter E names a picture file; file must not be null.
bool NamesPicture(const char* file) { return file[0] != '\0' && std::strcmp(file, "E") != 0; }

// The listed surfaces, taken before the walk: re-creating a mirrored sheet
// lists and unlists a temporary surface.
std::vector<DDSURFACEDATA*> ListedSurfaces() {
  std::vector<DDSURFACEDATA*> surfaces;
  g_DTSurfaceList.ForEach([&surfaces](DDSURFACEDATA& sd) { surfaces.push_back(&sd); });
  return surfaces;
}

// Failures are only logged: the walk goes on with the next surface.
void RecreateSurface(DDSURFACEDATA& sd) {
  const DTSURFACEDATA& dt = *sd.lpDT;
  if (NamesPicture(sd.szFileName)) {
    // The call is given a copy of the name, not sd's own buffer, which it also receives through
    // &sd.
    const std::string file = sd.szFileName;
    if (DDCreateSurfaceFromFile(&sd, file.c_str(), dt.bColorKey, g_nBpp.load(), sd.bSystemMemory, dt.nMemoryType,
                                sd.lpShareSD, 0, sd.nMirrorCellW, sd.nMirrorCellH, 1) != 0) {
      EcLog("Err");
    }
    return;
  }
  if (!DDCreateSurface(&sd, sd.nWidth, sd.nHeight, dt.bColorKey, sd.bSystemMemory, dt.nMemoryType, sd.lpShareSD, 1)) {
    EcLog("Err");
  }
  // A blank re-creation has no content to reload, so only it is flagged lost; a reloaded picture
  // is not.
  sd.bLost = 1;
}

// A surface with any null link in the chain never counts as lost.
bool IsLostDD(const DDSURFACEDATA& sd) {
  return sd.lpDDS && sd.lpDDS->lpDDSurface && sd.lpDDS->lpDDSurface->IsLost() == DDERR_SURFACELOST;
}

}  // namespace

void SetFontRestoreHooks(FontRestoreHook onLostDevice, FontRestoreHook restore) {
  g_onFontsLost = onLostDevice;
  g_restoreFonts = restore;
}

// Returns 1 when nothing was needed or the restore worked, and 0 when the device cannot be reset
// or Reset fails.
int32_t DDRestoreSurface() {
  EcLog("Restore In");
  if (lpDTCon == nullptr || lpDevice == nullptr) {
    EcLog("DDではDDRestoreSurfaceは未対応");
    return 1;
  }
  // A change of focus never loses this device: a re-activated full-screen
  // program asks for a restore with every surface intact, and releasing them
  // here would leave nothing to draw on.
  if (lpDevice->TestCooperativeLevel() == 0) {
    EcLog("Restore Out");
    return 1;
  }
  for (DDSURFACEDATA* sd : ListedSurfaces()) {
    // System-memory surfaces keep their texture and surface across the reset.
    if (sd->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM) continue;
    sd->lpDT->lpTexture.reset();
    sd->lpDT->lpSurface = nullptr;
  }
  if (g_onFontsLost != nullptr) g_onFontsLost();
  if (g_SDBackBuffer.lpDT) g_SDBackBuffer.lpDT->lpSurface = nullptr;
  // Still lost rather than resettable: returns with the surfaces released, to be tried again
  // later.
  if (lpDevice->TestCooperativeLevel() != D3DERR_DEVICENOTRESET) {
    EcLog("復旧失敗…リセット可能な状態ではありません…");
    return 0;
  }
  if (lpDevice->Reset() != 0) return 0;
  DDSetDefaultStates();
  if (g_SDBackBuffer.lpDT) g_SDBackBuffer.lpDT->lpSurface = &lpDevice->BackBuffer();
  // The list is taken afresh, and every listed surface is re-created, system-memory ones included.
  for (DDSURFACEDATA* sd : ListedSurfaces()) RecreateSurface(*sd);
  if (g_restoreFonts != nullptr) g_restoreFonts();
  // In full screen the window is also restored from a minimized state.
  if (g_bWindowMode.load() == 0 && DisplayWindow() != nullptr) SDL_RestoreWindow(DisplayWindow());
  EcLog("Restore Out");
  return 1;
}

bool DDRestore() {
  if (lpDTCon != nullptr) {
    EcLog("D3DではDDRestoreは未対応");
    return true;
  }
  // Nothing is done unless the primary itself is lost.
  if (!IsLostDD(g_SDPrimary)) return true;
  g_SDPrimary.lpDDS->lpDDSurface->Restore();
  if (IsLostDD(g_SDBackBuffer)) g_SDBackBuffer.lpDDS->lpDDSurface->Restore();
  for (int32_t i = 0; g_lpSurfaceTable != nullptr && i < g_nSurfaceCount; ++i) {
    DDSURFACEDATA& sd = g_lpSurfaceTable[i];
    if (!IsLostDD(sd)) continue;
    sd.lpDDS->lpDDSurface->Restore();
    // System-memory surfaces are restored but their contents are not reloaded.
    if (sd.bSystemMemory != 0) continue;
    if (NamesPicture(sd.szFileName)) DDReloadBitmap(&sd, g_nBpp.load());
    else sd.bLost = 1;
  }
  // All 256 entries are written back from the working copy.
  if (g_nBpp.load() == 8 && g_lpDDPalette != nullptr) g_lpDDPalette->SetEntries(0, 256, g_PaletteWork.data());
  if (g_restoreFonts != nullptr) g_restoreFonts();
  return true;
}

// The back buffer and every render target that has a surface are filled with 0.
void SimulateDeviceLoss() {
  if (lpDevice == nullptr) return;
  lpDevice->SimulateLoss();
  lpDevice->BackBuffer().FillRect(0, 0, lpDevice->BackBuffer().Width(), lpDevice->BackBuffer().Height(), 0);
  g_DTSurfaceList.ForEach([](DDSURFACEDATA& sd) {
    if (sd.lpDT->bRenderTarget != 0 && sd.lpDT->lpSurface != nullptr) {
      sd.lpDT->lpSurface->FillRect(0, 0, sd.lpDT->lpSurface->Width(), sd.lpDT->lpSurface->Height(), 0);
    }
  });
}

void SimulateDeviceResettable() {
  if (lpDevice != nullptr) lpDevice->SimulateResettable();
}

void SimulateDirectDrawLoss() { cDirectDrawSurface::SimulateLossOfAll(); }
