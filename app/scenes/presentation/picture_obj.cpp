/*
 * Turns a picture request into per-frame draw state and draws one frame of it at a time. Setup
 * copies the request and fixes the drawn size. Draw counts down timed pictures, asks Place for a
 * screen position, then blits, stretching only when the size was scaled. Place chooses the
 * position by m_nPosMode and passes the result to ApplyLatch. Modes 1 and 2 may go through
 * PosFromChara, which keeps the chara's last centre in m_dCentreX/Y.
 */
#include "app/scenes/presentation/picture_obj.h"

#include <cmath>

#include "app/scenes/presentation/latched_position.h"
#include "app/scenes/presentation/play_screen_env.h"
#include "core/math/truncate.h"
#include "platform/dd/blit.h"
#include "platform/dd/surface_data.h"
#include "stage/objects/chara_base.h"
#include "stage/objects/stage_play.h"

namespace {


// Scaled with std::round before truncating, so side 50 at 75 percent gives 37.5, which rounds to
// 38.
int32_t ScaledSide(int32_t side, int32_t percent) {
  return TruncToInt(std::round(static_cast<double>(side) * percent * 0.01));
}

}  // namespace

void cPictureObj::Setup(const PICTUREREQUEST& request, int32_t w, int32_t h) {
  m_nPicture = static_cast<int16_t>(request.nPicture);
  m_nPosMode = request.nPosMode;
  m_nX = request.nBlockX;
  m_nY = request.nBlockY;
  m_nOffsetX = request.nDotX;
  m_nOffsetY = request.nDotY;
  m_nWidth = ScaledSide(w, request.nPercent);
  m_nHeight = ScaledSide(h, request.nPercent);
  // Only exactly 100 uses the plain DDBlt. Any other percent goes through DDStretchBlt, even one
  // that leaves the size unchanged, such as 101 on a side of 10.
  m_bScaled = request.nPercent != 100 ? 1 : 0;
  m_nLevel = request.nLevel;
  m_nDurationMode = request.nDurationMode;
  m_nRemaining = request.nFrames;
  m_bCountWhileFrozen = request.bStopGame;
  m_nCharaId = request.nCharaId;
  m_bStay = request.nStay;
  m_bLatched = 0;
  m_nCmdValue1 = request.bUseId;
  m_nCmdValue2 = request.nId;
}

void cPictureObj::PosFromChara(int32_t* x, int32_t* y, const cPlayScreenEnv& env) {
  if (env.lpPlay != nullptr) {
    // When the chara is not found, the stored centre keeps its old value, so the picture stays
    // where the chara was last seen.
    if (const cCharaBase* lpChara = env.lpPlay->FindCharaById(m_nCharaId)) {
      const cScreenRect rc = lpChara->ScreenRectNow(env.AxisX(), env.AxisY());
      // The centre is kept in stage dots. For example, rect left 100, graphic width 32 and scroll
      // 200 give 100 + 16 + 200 = 316.
      m_dCentreX = rc.left + lpChara->m_nGraphicW / 2 + env.ScrollX();
      m_dCentreY = rc.top + lpChara->m_nGraphicH / 2 + env.ScrollY();
    }
  }
  *x = TruncToInt(m_dCentreX - m_nWidth / 2) + m_nOffsetX;
  *y = TruncToInt(m_dCentreY - m_nHeight / 2) + m_nOffsetY;
}

bool cPictureObj::Place(int32_t* x, int32_t* y, const cPlayScreenEnv& env) {
  const double scrollX = env.ScrollPosX();
  const double scrollY = env.ScrollPosY();
  switch (m_nPosMode) {
    case 0:
      *x = 320 - m_nWidth / 2 + m_nOffsetX;
      *y = 240 - m_nHeight / 2 + m_nOffsetY;
      break;
    case 1:
    case 2: {
      int32_t sx = m_nX;
      int32_t sy = m_nY;
      if (env.bFollowCharaPictures != 0) PosFromChara(&sx, &sy, env);
      *x = sx - env.ScrollX();
      *y = sy - env.ScrollY();
      break;
    }
    case 3:
      *x = m_nX * 32 + m_nOffsetX;
      *y = m_nY * 32 + m_nOffsetY;
      break;
    case 4:
      *x = TruncToInt((m_nX + kCameraMarginBlocks) * 32.0 + m_nOffsetX - scrollX);
      *y = TruncToInt((m_nY + kCameraMarginBlocks) * 32.0 + m_nOffsetY - scrollY);
      break;
    default:
      return false;
  }
  // Tells ApplyLatch whether the position is fixed on the screen (modes 0 and 3) or moves with the
  // stage scroll.
  const bool bScreenPlaced = m_nPosMode == 0 || m_nPosMode == 3;
  ApplyLatch(x, y, bScreenPlaced, m_bStay, {m_bLatched, m_nLatchedX, m_nLatchedY}, scrollX, scrollY);
  return true;
}

int32_t cPictureObj::Draw(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpPictureSD, int32_t bFrozen,
                          const cPlayScreenEnv& env) {
  // Only timed pictures count down, and while frozen only when the request asked for it. With 3
  // frames remaining, the picture draws three times and ends on the fourth call.
  if (m_nDurationMode == 2 && (bFrozen == 0 || m_bCountWhileFrozen != 0)) {
    if (--m_nRemaining < 0) return 1;
  }
  int32_t x = 0;
  int32_t y = 0;
  // An unknown position mode or a null surface skips the blit but keeps the picture alive.
  if (!Place(&x, &y, env) || lpPictureSD == nullptr) return 0;
  if (m_bScaled != 0) {
    DDStretchBlt(lpDstSD, x, y, m_nWidth, m_nHeight, lpPictureSD, 0, 0, lpPictureSD->nWidth, lpPictureSD->nHeight, 1);
  } else {
    DDBlt(lpDstSD, x, y, m_nWidth, m_nHeight, lpPictureSD, 0, 0, 1);
  }
  return 0;
}
