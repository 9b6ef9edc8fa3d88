/*
 * Drives the screen tint one frame at a time. Set stores the new colour, amount and timing,
 * keeping the previous values so a restore fades out from the tint now on screen. Step takes the
 * alpha for the current pass from CurrentAlpha. It applies that alpha by drawing over the back
 * buffer under Direct3D, or by blending the palette under DirectDraw at 8 bits. The frame advances
 * only when not frozen.
 */
#include "app/scenes/presentation/screen_color.h"

#include <algorithm>

#include "core/math/truncate.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blend_table.h"
#include "platform/dd/change_color.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/fill.h"
#include "platform/dd/palette.h"
#include "platform/dd/palette_effects.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "platform/dd/translucent_blit.h"

namespace {

// The surface the tint's colour is filled into while the virtual back buffer
// is on (a screen effect owns the frame then).
constexpr std::size_t kTintWork = 67;

uint8_t ColourByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Tenths of a second to frames; a damaged file can hold any value.
int32_t DurationFrames(int32_t tenths) {
  const int64_t frames = static_cast<int64_t>(tenths) * 6;
  // Multiplied by 6 in 64 bits and clamped, so negatives become 0 and large values stay in range.
  // 10 tenths give 60 frames.
  return static_cast<int32_t>(std::clamp<int64_t>(frames, 0, INT32_MAX));
}

}  // namespace

void cScreenColor::Set(const std::array<int32_t, kScreenColorParams>& params) {
  const int32_t bRestore = params[4];
  if (bRestore != 0) {
    // A restore with nothing to fade is dropped: under Direct3D when no tint is running, and at 8
    // bits when no colour was ever set.
    if (lpDTCon != nullptr && m_bActive == 0) return;
    if (lpDTCon == nullptr && g_nBpp.load() == 8 && m_bSet == 0) return;
  }
  m_byPrevRed = m_byRed;
  m_byPrevGreen = m_byGreen;
  m_byPrevBlue = m_byBlue;
  m_nPrevAmount = m_nAmount;
  m_nPrevAlpha = m_nAlpha;

  m_byRed = ColourByte(params[0]);
  m_byGreen = ColourByte(params[1]);
  m_byBlue = ColourByte(params[2]);
  m_nAmount = std::clamp(params[3], 0, 100);
  m_bRestore = bRestore;
  m_nDuration = DurationFrames(params[5]);
  m_bBlink = params[6];
  m_nBlinkCount = params[7];
  m_bActive = 1;
  m_nFrame = 0;
  m_nBlinksDone = 0;

  if (m_bRestore == 0) {
    m_nAlpha = 0;
    m_bSet = 1;
  } else {
    // A restore starts from the tint now on screen. CurrentAlpha then fades from m_nPrevAlpha up
    // to 255.
    m_byRed = m_byPrevRed;
    m_byGreen = m_byPrevGreen;
    m_byBlue = m_byPrevBlue;
    m_nAmount = m_nPrevAmount;
    m_nAlpha = m_nPrevAlpha;
  }
}

int32_t cScreenColor::CurrentAlpha() const {
  // t runs from 0 to 1 over the pass. Amount 50 at frame 5 of 10 gives 255 - 25 * 2.55 = 191.25,
  // truncated to 191.
  const double t = m_nDuration == 0 ? 1.0 : static_cast<double>(m_nFrame) / m_nDuration;
  if (m_bBlink == 0 && m_bRestore != 0) {
    if (m_nDuration == 0) return 255;
    // Prev alpha 100 at frame 5 of 10 gives 100 + 0.5 * 155 = 177.5, truncated to 177.
    return TruncToInt(m_nPrevAlpha + t * (255 - m_nPrevAlpha));
  }
  // Amount 100 at the end must reach 0: 2.55 is slightly below its decimal
  // value, so the difference is taken before truncating.
  return TruncToInt(255 - (t * m_nAmount) * 2.55);
}

void cScreenColor::DrawDirect3D(int32_t alpha) const {
  if (lpDTCon->bVirBackBuffer != 0) {
    // With the virtual back buffer on, the colour is filled into the work surface and blended over
    // the whole 640x480 frame. Otherwise DDChangeColor tints the back buffer in place.
    DDSURFACEDATA* lpWork = &g_SDTable[kTintWork];
    const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(m_byRed) << 16) |
                            (static_cast<uint32_t>(m_byGreen) << 8) | m_byBlue;
    DDFillSurfaceRGB(lpWork, colour);
    DDBltTranslucent(&g_SDBackBuffer, 0, 0, 640, 480, lpWork, 0, 0, 0, g_BlendTable.data(), alpha);
  } else {
    DDChangeColor(&g_SDBackBuffer, 0, 0, 640, 480, alpha, m_byRed, m_byGreen, m_byBlue);
  }
}

void cScreenColor::BlendPalette(int32_t alpha) const {
  DDPalBlend(g_PaletteWork.data(), 0, 255, alpha, m_byRed, m_byGreen, m_byBlue, g_Palette.data());
  // Each frame blends from the untinted g_Palette into a work copy, so tints do not build up over
  // frames.
  if (g_lpDDPalette != nullptr) g_lpDDPalette->SetEntries(0, 256, g_PaletteWork.data());
}

void cScreenColor::Step(int32_t bFrozen) {
  if (m_bActive == 0) return;
  const bool bAdvance = bFrozen == 0;

  if (lpDTCon != nullptr) {
    if (m_bBlink != 0) {
      // In blink mode each pass fades in over the duration, then one frame at alpha 255 ends the
      // pass. With a count of 3, the tint stops after the third such frame.
      if (m_nFrame < m_nDuration) {
        m_nAlpha = CurrentAlpha();
        DrawDirect3D(m_nAlpha);
        if (bAdvance) ++m_nFrame;
      } else {
        m_nAlpha = 255;
        DrawDirect3D(m_nAlpha);
        if (bAdvance) {
          m_nFrame = 0;
          if (++m_nBlinksDone >= m_nBlinkCount) m_bActive = 0;
        }
      }
      return;
    }
    m_nAlpha = CurrentAlpha();
    DrawDirect3D(m_nAlpha);
    if (!bAdvance) return;
    if (m_nFrame < m_nDuration) {
      ++m_nFrame;
    } else if (m_bRestore != 0 || m_nAmount == 0) {
      m_bActive = 0;
    }
    return;
  }

  if (!bAdvance) return;
  // DirectDraw at depths other than 8 bits cannot tint, so the request ends at its first unfrozen
  // step.
  if (g_nBpp.load() != 8) {
    m_bActive = 0;
    return;
  }
  if (m_bBlink != 0) {
    if (m_nFrame < m_nDuration) {
      m_nAlpha = CurrentAlpha();
      BlendPalette(m_nAlpha);
      ++m_nFrame;
    } else {
      m_nAlpha = 255;
      // The blink's off frame puts back the untinted palette.
      if (g_lpDDPalette != nullptr) g_lpDDPalette->SetEntries(0, 256, g_Palette.data());
      m_nFrame = 0;
      if (++m_nBlinksDone >= m_nBlinkCount) m_bActive = 0;
    }
    return;
  }
  m_nAlpha = CurrentAlpha();
  BlendPalette(m_nAlpha);
  if (m_nFrame < m_nDuration) {
    ++m_nFrame;
  } else {
    // At 8 bits the tint ends after its last pass, and the last blended palette stays set.
    m_bActive = 0;
  }
}
