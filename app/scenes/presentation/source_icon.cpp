/*
 * Draws a graphic's 16 x 16 icon at (x, y). SourceIcon names the cell and its surface, the
 * resolver or ResolveSystemSurfaceRef finds that surface, and the cell is stretched when bStretch
 * is set.
 */
#include "app/scenes/presentation/source_icon.h"

#include "platform/dd/blit.h"

void DrawSourceIcon(DDSURFACEDATA* lpDstSD, int32_t x, int32_t y, int32_t source, int32_t g, int32_t p,
                    SurfaceResolver resolve) {
  const ICONSOURCE icon = SourceIcon(source, g, p);
  if (icon.bValid == 0) return;
  DDSURFACEDATA* lpSrcSD = resolve != nullptr ? resolve(icon.surface) : ResolveSystemSurfaceRef(icon.surface);
  if (lpSrcSD == nullptr) return;
  if (icon.bStretch != 0) {
    DDStretchBlt(lpDstSD, x, y, 16, 16, lpSrcSD, icon.nX, icon.nY, icon.nW, icon.nH, 1);
  } else {
    DDBlt(lpDstSD, x, y, 16, 16, lpSrcSD, icon.nX, icon.nY, 1);
  }
}
