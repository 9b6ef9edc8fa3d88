// Font: creation, release and the rebuild after a loss.
#include "platform/dd/font.h"

#include <algorithm>
#include <new>

#include "core/log/ec_log.h"
#include "core/thread/messages.h"
#include "platform/dd/device_config.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/fonts.h"
#include "platform/dd/palette.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_recovery.h"

namespace {

// In Direct3D mode a surface counts as present with either a texture or a store pointer.
bool HasDirectDrawSurface(const DDSURFACEDATA& sd) { return sd.lpDDS && sd.lpDDS->lpDDSurface; }
bool HasTexture(const DDSURFACEDATA& sd) { return sd.lpDT && (sd.lpDT->lpTexture || sd.lpDT->lpSurface != nullptr); }

bool IsSurfaceLost(const DDSURFACEDATA& sd) {
  return HasDirectDrawSurface(sd) && sd.lpDDS->lpDDSurface->IsLost() == DDERR_SURFACELOST;
}

void RestoreIfLost(DDSURFACEDATA& sd) {
  if (IsSurfaceLost(sd)) sd.lpDDS->lpDDSurface->Restore();
}

// A 16-bit display palette holds channel values in the pixel format's ranges.
uint32_t ScaledChannel(uint32_t v, int32_t channel) {
  // With a 5-bit channel, max 31: 31 becomes 255 and 16 becomes 131; a zero max leaves the value
  // as it is.
  const int32_t max = g_PixelChannels.nMax[channel];
  return max > 0 ? v * 255u / static_cast<uint32_t>(max) : v;
}

// Removes every occurrence, so the destructor and Release never leave a dead font listed.
void Unlist(Font* font) { std::erase(g_FontList, font); }

}  // namespace

Font::~Font() { Unlist(this); }

// The face is chosen by the mode at the time of the call.
cGlyphFace* Font::Face() const { return lpDTCon != nullptr ? lpFont.get() : hFont.get(); }

void Font::ComputeColor() {
  // Only the low byte of nColor indexes the palette.
  const PALETTEENTRY e = g_Palette[static_cast<std::size_t>(nColor & 0xFF)];
  uint32_t r = e.peRed, g = e.peGreen, b = e.peBlue;
  if (lpDTCon != nullptr) {
    dwColor = 0xFF000000u | r << 16 | g << 8 | b;
    return;
  }
  // DirectDraw packs red in the low byte and blue in bits 16 to 23, scaling the channels first at
  // 16 bpp.
  if (g_nBpp.load() == 16) {
    r = ScaledChannel(r, kChRed);
    g = ScaledChannel(g, kChGreen);
    b = ScaledChannel(b, kChBlue);
  }
  dwColor = r | g << 8 | b << 16;
}

bool Font::CreateFace(const char* face) {
  const bool direct3D = lpDTCon != nullptr;
  const bool hasWork = direct3D ? HasTexture(Work) : HasDirectDrawSurface(Work);
  // The work surface is made only when missing, so creating again reuses it. In Direct3D mode a
  // failure to make it is ignored.
  const bool workMade = hasWork || DDCreateSurface(&Work, g_nScreenWidth, g_nScreenHeight, 1, 0,
                                                   DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
  if (direct3D) {
    lpFont = OpenGlyphFace(face, nFontHeight);
    lpSprite = lpFont.get();
    // Each create takes the next serial from the context's counter.
    nSerial = lpDTCon->nFontSerial++;
    return true;
  }
  hFont = OpenGlyphFace(face, nFontHeight);
  // The face is opened before the work-surface check, so a failure still leaves hFont set.
  if (!workMade) {
    EcLogClose(g_hWnd, "DDCreateSurface Font::Work");
    return false;
  }
  if (lpDDCon != nullptr) nSerial = lpDDCon->nFontSerial++;
  return true;
}

bool Font::Create(const char* face, int32_t glyphWidth, int32_t glyphHeight, int32_t advance, int32_t lineHeight,
                  int32_t color, DDSURFACEDATA* lpWindow, int32_t frameWidth, int32_t frameColor,
                  DDSURFACEDATA* lpSymbol, int32_t fontCache) {
  nFontWidth = glyphWidth;
  nFontHeight = glyphHeight;
  nAdvance = advance;
  nLineHeight = lineHeight;
  nColor = color;
  ComputeColor();
  lpWindowSD = lpWindow;
  nFrameWidth = frameWidth;
  nFrameColor = frameColor;
  lpSymbolSD = lpSymbol;
  bSymbol = lpSymbol != nullptr ? 1 : 0;
  // A null face is passed on as an empty string.
  if (!CreateFace(face != nullptr ? face : "")) return false;
  // Listed once however often it is created: the recovery must not rebuild a
  // font twice, nor one released since.
  if (std::find(g_FontList.begin(), g_FontList.end(), this) == g_FontList.end()) g_FontList.push_back(this);
  // Installed on every create.
  SetFontRestoreHooks(FontsOnLostDevice, RestoreFonts);
  bFontCache = fontCache;
  CreateCaches();
  return true;
}

void Font::CreateCaches() {
  if (bFontCache == 0) {
    DestroyCaches();
    return;
  }
  // Caching needs both spacing values; without them it is switched off for this font.
  if (nAdvance == 0 || nLineHeight == 0) {
    EcLog("※フォントクラスで文字間が未設定！");
    bFontCache = 0;
    DestroyCaches();
    return;
  }
  // Caches are always rebuilt from nothing, sized from the spacing and, for the full cache, the
  // screen size and mode.
  DestroyCaches();
  const FASTFONTGEOMETRY half = HalfCacheGeometry();
  m_lpFastFont_Half.reset(new (std::nothrow) FastFont(kFastFontHalf, nAdvance, nLineHeight, half.nColumns, half.nRows));
  if (!m_lpFastFont_Half) {
    EcLogClose(g_hWnd, "m_lpFastFont_Half Err");
    return;
  }
  const FASTFONTGEOMETRY full =
      FullCacheGeometry(lpDTCon != nullptr ? 1 : 0, nAdvance, nLineHeight, g_nScreenWidth, g_nScreenHeight);
  m_lpFastFont_FullAdd.reset(new (std::nothrow) FastFont(kFastFontFull, nAdvance, nLineHeight, full.nColumns, full.nRows));
  // If this allocation fails the half cache stays and neither cache is built.
  if (!m_lpFastFont_FullAdd) {
    EcLogClose(g_hWnd, "m_lpFastFont_FullAdd Err");
    return;
  }
  BuildHalfCache();
  BuildFullCache(0);
}

void Font::DestroyCaches() {
  m_lpFastFont_Half.reset();
  m_lpFastFont_FullAdd.reset();
}

void Font::Release() {
  lpSprite = nullptr;
  lpFont.reset();
  hFont.reset();
  DestroyCaches();
  DDReleaseSurface(&Work);
  // The window and symbol sheets belong to whoever created the font and may
  // go before it: a released font draws no window from a freed surface.
  lpWindowSD = nullptr;
  lpSymbolSD = nullptr;
  bSymbol = 0;
  // Taken off the recovery's list: a restore after this would rebuild caches
  // that no longer exist.
  Unlist(this);
}

void Font::Restore() {
  if (lpDTCon != nullptr) {
    RestoreDirect3D();
  } else {
    RestoreDirectDraw();
  }
}

void Font::RestoreDirect3D() {
  // Direct3D rebuilds only a cache marked lost and then clears the mark.
  if (m_lpFastFont_Half && m_lpFastFont_Half->Surface.bLost != 0) {
    BuildHalfCache();
    m_lpFastFont_Half->Surface.bLost = 0;
  }
  if (m_lpFastFont_FullAdd && m_lpFastFont_FullAdd->Surface.bLost != 0) {
    BuildFullCache(1);
    m_lpFastFont_FullAdd->Surface.bLost = 0;
  }
}

void Font::RestoreDirectDraw() {
  RestoreIfLost(Work);
  // DirectDraw rebuilds each cache whose surface exists, lost or not, after restoring it if it was
  // lost.
  if (m_lpFastFont_Half && HasDirectDrawSurface(m_lpFastFont_Half->Surface)) {
    RestoreIfLost(m_lpFastFont_Half->Surface);
    BuildHalfCache();
  }
  if (m_lpFastFont_FullAdd && HasDirectDrawSurface(m_lpFastFont_FullAdd->Surface)) {
    RestoreIfLost(m_lpFastFont_FullAdd->Surface);
    BuildFullCache(1);
  }
}
