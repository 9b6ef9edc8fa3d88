/*
 * Creates and plays one effect animation. A creator checks the effect number, sets the drawn
 * rectangle and whether it is stretched, and BuildFrames gives the player a one-entry step table
 * for that record. Draw is then called once a frame. It advances the player unless the frame is
 * frozen, turns the stage position into a screen position by the scroll, and either blits or
 * stretches the record's pattern cell from g_EffectSD.
 */
#include "app/scenes/presentation/effect_obj.h"

#include <algorithm>

#include "app/scenes/presentation/play_screen_env.h"
#include "app/scenes/scene_surfaces.h"
#include "core/containers/bad_index_report.h"
#include "core/math/truncate.h"
#include "platform/dd/blit.h"
#include "records/database/database.h"
#include "records/database/runtime/anime_steps.h"
#include "stage/objects/stage_play.h"

namespace {

// The element size the bad-index line names for an Effect record.
constexpr int32_t kEffectRecordSize = 100;

}  // namespace

int32_t cEffectObj::CheckedEffect(int32_t nEffect) {
  const int32_t count = g_Database.m_Effects.VectorSize();
  // The 0x8000 test catches a request number that was negative as 16 bits, since CreateAtPoint
  // widens it through uint16_t and it can no longer be below 0.
  if ((nEffect & 0x8000) != 0 || nEffect < 0 || nEffect >= count) {
    ReportBadIndex(ContainerKind::Vector, nEffect, count, kEffectRecordSize);
    return 0;
  }
  return nEffect;
}

void cEffectObj::CreateAtPoint(const EFFECTREQUEST& request) {
  m_nEffect = CheckedEffect(static_cast<uint16_t>(request.nEffect));
  m_dX = request.dX;
  m_dY = request.dY;
  m_nWidth = request.nWidth;
  m_nHeight = request.nHeight;
  m_bFrozenAnim = request.bWait;
  m_Anime.Clear();
  const cEffect& record = g_Database.m_Effects.CheckedVectorAt(m_nEffect);
  // Either side differing scales: a height-only difference would otherwise
  // crop or overdraw the frame.
  m_bScaled = (record.m_nWidth != m_nWidth || record.m_nHeight != m_nHeight) ? 1 : 0;
  BuildFrames(m_nEffect);
}

void cEffectObj::CreateOnHit(int32_t nEffect, const DRECT& a, const DRECT& b, int32_t nScale, int32_t nJitterX,
                             int32_t nJitterY) {
  m_bFrozenAnim = 0;
  m_nEffect = CheckedEffect(nEffect);
  const cEffect& record = g_Database.m_Effects.CheckedVectorAt(m_nEffect);
  if (record.m_bScaleWithHit != 0 && nScale > 1) {
    m_bScaled = 1;
    // The product is taken in 64 bits and saturated. A scale of 3 on a 40-dot record gives 120,
    // and a huge scale stops at the int32 limit instead of wrapping.
    m_nWidth = SaturateInt32(static_cast<int64_t>(nScale) * record.m_nWidth);
    m_nHeight = SaturateInt32(static_cast<int64_t>(nScale) * record.m_nHeight);
  } else {
    m_bScaled = 0;
    m_nWidth = record.m_nWidth;
    m_nHeight = record.m_nHeight;
  }
  double left = std::max(a.left, b.left);
  double right = std::min(a.right, b.right);
  double top = std::max(a.top, b.top);
  double bottom = std::min(a.bottom, b.bottom);
  // Rectangles that do not overlap give an empty intersection. Zeroing it centres the effect on
  // (0, 0), moved only by the jitter.
  if (left > right || top > bottom) left = right = top = bottom = 0;
  // The centre of the overlap minus half the drawn size. For an overlap from 10 to 29 (20 dots
  // wide) and a 16-dot effect, x = 10 + 10 - 8 = 12, plus the jitter.
  m_dX = left + (TruncToInt(right - left + 1) >> 1) - (m_nWidth >> 1) + nJitterX;
  m_dY = top + (TruncToInt(bottom - top + 1) >> 1) - (m_nHeight >> 1) + nJitterY;
  BuildFrames(m_nEffect);
}

void cEffectObj::BuildFrames(int32_t nEffect) {
  cAnimeStepTable table;
  table.push_back(g_EffectSteps.CheckedVectorAt(nEffect));
  m_Anime.SetTable(table);
  m_Anime.SetSequence(0, 1);
  m_bShown = 0;
}

int32_t cEffectObj::Draw(DDSURFACEDATA* lpDstSD, int32_t bFrozen, const cPlayScreenEnv& env) {
  // Entry 0 is no effect (and a bad number's stand-in): it has no pictures.
  if (m_nEffect == 0) return 1;
  const cEffect& record = g_Database.m_Effects.CheckedVectorAt(m_nEffect);
  if (record.m_Frames.empty()) return 1;
  int32_t pattern = 0;
  if (bFrozen == 0 || m_bFrozenAnim != 0) {
    // The first frame that animates shows the frame the player starts on:
    // stepping first would cut every effect's first frame one short.
    if (m_bShown == 0) {
      m_bShown = 1;
      pattern = m_Anime.GetPattern();
    } else {
      pattern = m_Anime.Step();
    }
    if (pattern == kAnimeStepEnd) return 1;
  } else {
    pattern = m_Anime.GetPattern();
  }
  const double scrollX = env.ScrollPosX();
  const double scrollY = env.ScrollPosY();
  const int32_t x = TruncToInt(m_dX - scrollX);
  const int32_t y = TruncToInt(m_dY - scrollY);

  // The stage's pictures may not be loaded (a headless run): nothing to draw.
  const int32_t plain = 2 * (m_nEffect - 1);
  if (plain + 1 >= g_EffectSD.VectorSize()) return 0;
  // The pattern picks a cell along the horizontal strip, measured in the record's own width.
  // Pattern 2 of a 32-dot-wide record starts at sx = 64.
  const int32_t sx = SaturateInt32(static_cast<int64_t>(pattern) * record.m_nWidth);
  if (m_bScaled == 0) {
    DDBlt(lpDstSD, x, y, m_nWidth, m_nHeight, &g_EffectSD.CheckedVectorAt(plain), sx, 0, 1);
    return 0;
  }
  const bool bVideo = env.graphics.bDirectDraw != 0 && env.graphics.bVideoStretch != 0;
  // The source rectangle keeps the record's frame size, so the stretch maps one cell onto m_nWidth
  // x m_nHeight.
  DDStretchBlt(lpDstSD, x, y, m_nWidth, m_nHeight, &g_EffectSD.CheckedVectorAt(bVideo ? plain : plain + 1), sx, 0,
               record.m_nWidth, record.m_nHeight, 1);
  return 0;
}
