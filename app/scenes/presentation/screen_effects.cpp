/*
 * Distorts the finished frame with the running screen effect. RunScreenEffect looks up the
 * effect's record, picks a handler by the record's kind from g_ScrEffectHandlers and calls it once
 * a frame. Most handlers work the same way. TakeFrame copies the back buffer into a work surface
 * and fills the back buffer with colour 16. A distorting blit then draws the copy back while a
 * cAlphaOpOne sets alpha op 1 for that scope. Each handler then advances m_ScrEffect through
 * StepOverDuration or StepFromP1ToP2; a result of 1 ends the effect. m_nWork1 and m_nWork2 keep
 * each kind's own state from one frame to the next.
 */
#include "app/scenes/presentation/screen_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/scenes/presentation/play_screen_env.h"
#include "core/math/truncate.h"
#include "platform/dd/blit.h"
#include "platform/dd/circle_blit.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/draw_state.h"
#include "platform/dd/fill.h"
#include "platform/dd/lens_blit.h"
#include "platform/dd/mosaic_filter.h"
#include "platform/dd/rotate_blit.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "platform/dd/transition_blits.h"
#include "platform/dd/virtual_back_buffer.h"
#include "platform/dd/wave_blit.h"
#include "records/database/database.h"
#include "stage/objects/graphic_source.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/wave.h"

// RunScreenEffect indexes this table with record.KnownKind(cScrEffect::kMaxKind), so each
// handler's position is its kind's number and the order must not change.
const std::array<ScrEffectHandler, cScrEffect::kMaxKind + 1> g_ScrEffectHandlers = {
    &cPlayPresentation::ScrEffect_None,   &cPlayPresentation::ScrEffect_Move,   &cPlayPresentation::ScrEffect_ShakeX,
    &cPlayPresentation::ScrEffect_ShakeY, &cPlayPresentation::ScrEffect_SplitX, &cPlayPresentation::ScrEffect_SplitY,
    &cPlayPresentation::ScrEffect_WaveX,  &cPlayPresentation::ScrEffect_WaveY,  &cPlayPresentation::ScrEffect_Blink,
    &cPlayPresentation::ScrEffect_Rotate, &cPlayPresentation::ScrEffect_Circle, &cPlayPresentation::ScrEffect_Zoom,
    &cPlayPresentation::ScrEffect_Lens,   &cPlayPresentation::ScrEffect_Mosaic,
};

namespace {

// The frame size every handler assumes for the back buffer and its copy.
constexpr int32_t kEffectFrameW = 640;
constexpr int32_t kEffectFrameH = 480;
// The colour index TakeFrame fills the back buffer with, seen wherever the distorted copy does not
// reach.
constexpr uint32_t kUncovered = 16;
// g_SDTable entries used as work surfaces; 68 is taken by rotation, lens and mosaic.
constexpr std::size_t kWorkFrame = 67;
constexpr std::size_t kWorkRotate = 68;

// The centre of hero 0's screen rectangle; the screen's without a hero.
void HeroCentre(const cPlayScreenEnv& env, int32_t* cx, int32_t* cy) {
  // Without a hero the frame centre is used: (320, 240).
  if (g_Heroes.empty()) {
    *cx = kEffectFrameW / 2;
    *cy = kEffectFrameH / 2;
    return;
  }
  const cHero& hero = g_Heroes.front();
  // The rectangle is placed by env's current axes, so the centre follows where the hero is drawn.
  const cScreenRect rc = hero.ScreenRectNow(env.AxisX(), env.AxisY());
  *cx = rc.left + hero.m_nGraphicW / 2;
  *cy = rc.top + hero.m_nGraphicH / 2;
}

// The farthest a point is from the screen's edges.
int32_t FarthestEdge(int32_t cx, int32_t cy) {
  // The distances are worked in 64 bits so a centre far off the frame cannot overflow, and the
  // result is capped to INT32_MAX. For example, (100, 50) gives x = max(100, 540) = 540 and y =
  // max(50, 430) = 430, so the result is 540.
  const int64_t x = std::max<int64_t>(std::llabs(cx), std::llabs(static_cast<int64_t>(kEffectFrameW) - cx));
  const int64_t y = std::max<int64_t>(std::llabs(cy), std::llabs(static_cast<int64_t>(kEffectFrameH) - cy));
  return static_cast<int32_t>(std::min<int64_t>(std::max(x, y), INT32_MAX));
}

// Scope guard: it sets alpha op 1 for the blits inside its scope and resets it on leaving that
// scope. Copying is deleted so the reset runs once.
class cAlphaOpOne {
 public:
  cAlphaOpOne() { DDSetAlphaOp(1); }
  ~cAlphaOpOne() { DDResetAlphaOp(); }
  cAlphaOpOne(const cAlphaOpOne&) = delete;
  cAlphaOpOne& operator=(const cAlphaOpOne&) = delete;
};

}  // namespace

int32_t SplitStripe(int32_t side, int32_t count) {
  if (count < 1) return 0;
  // This is division rounded up, in 64 bits. Side 480 with count 7 gives (480 + 6) / 7 = 69, so 7
  // stripes cover the side.
  return static_cast<int32_t>((static_cast<int64_t>(side) + count - 1) / count);
}

void cPlayPresentation::RunScreenEffect(int32_t bFrozen, const cPlayScreenEnv& env) {
  // Effect 0 means that no effect runs.
  if (m_ScrEffect.m_nEffect == 0) return;
  const cScrEffect& record = g_Database.m_ScrEffects.CheckedVectorAt(m_ScrEffect.m_nEffect);
  const ScrEffectHandler handler =
      g_ScrEffectHandlers[static_cast<std::size_t>(record.KnownKind(cScrEffect::kMaxKind))];
  // A result of 1 ends the effect. m_nEffect is cleared, so the next frame returns early, and the
  // virtual back buffer is turned off.
  if ((this->*handler)(bFrozen, env) == 1) {
    m_ScrEffect.m_nEffect = 0;
    DDSetVirBackBuffer(0);
  }
}

// The fill must come after the copy, or the copy would hold only colour 16.
DDSURFACEDATA* cPlayPresentation::TakeFrame(DDSURFACEDATA* lpWorkSD) {
  DDBlt(lpWorkSD, 0, 0, kEffectFrameW, kEffectFrameH, &g_SDBackBuffer, 0, 0, 0);
  DDFillRect(&g_SDBackBuffer, 0, 0, kEffectFrameW, kEffectFrameH, kUncovered);
  return lpWorkSD;
}

int32_t cPlayPresentation::StepScreenEffect(int32_t bFrozen, int32_t start, int32_t end) {
  // A frozen frame never advances, and 0 keeps the effect running. Otherwise Step's result is
  // passed on, and 1 ends the effect.
  if (bFrozen != 0) return 0;
  return m_ScrEffect.Step(start, end, m_ScrEffect.m_dStep);
}

int32_t cPlayPresentation::StepOverDuration(int32_t bFrozen) {
  // Steps across 0..m_nDuration; Move, Shake and Blink use it.
  return StepScreenEffect(bFrozen, 0, m_ScrEffect.m_nDuration);
}

int32_t cPlayPresentation::StepFromP1ToP2(int32_t bFrozen) {
  // Steps between the record's parameters 1 and 2; the kinds that read m_dValue use it.
  return StepScreenEffect(bFrozen, m_ScrEffect.Param(1), m_ScrEffect.Param(2));
}

int32_t cPlayPresentation::ScrEffect_None(int32_t, const cPlayScreenEnv&) {
  // Kind 0 draws nothing and never ends. It only turns the virtual back buffer off when lpDTCon
  // reports it on.
  if (lpDTCon != nullptr && lpDTCon->bVirBackBuffer != 0) DDSetVirBackBuffer(0);
  return 0;
}

int32_t cPlayPresentation::ScrEffect_Move(int32_t bFrozen, const cPlayScreenEnv&) {
  // The copy is drawn back at (m_nWork1, m_nWork2), the offset computed on the previous unfrozen
  // frame.
  DDSURFACEDATA* lpWork = TakeFrame(&g_SDTable[kWorkFrame]);
  {
    cAlphaOpOne op;
    DDBlt(&g_SDBackBuffer, m_ScrEffect.m_nWork1, m_ScrEffect.m_nWork2, kEffectFrameW, kEffectFrameH, lpWork, 0, 0, 0);
  }
  // A frozen frame keeps its offset.
  if (bFrozen != 0) return 0;
  // A run without duration ends at this step from its start point.
  const int32_t duration = m_ScrEffect.m_nDuration;
  if (duration > 0) {
    // Linear interpolation from (Param 1, Param 2) to (Param 3, Param 4) by m_dValue / duration.
    // From (0, 0) to (100, 40) with a value of 30 out of 60, the offset is (50, 20).
    const double t = m_ScrEffect.m_dValue / duration;
    const int32_t x0 = m_ScrEffect.Param(1);
    const int32_t y0 = m_ScrEffect.Param(2);
    m_ScrEffect.m_nWork1 = TruncToInt(x0 + (static_cast<double>(m_ScrEffect.Param(3)) - x0) * t);
    m_ScrEffect.m_nWork2 = TruncToInt(y0 + (static_cast<double>(m_ScrEffect.Param(4)) - y0) * t);
  }
  return StepOverDuration(bFrozen);
}

int32_t cPlayPresentation::ShakeEffect(int32_t bFrozen, int32_t bVertical) {
  DDSURFACEDATA* lpWork = &g_SDTable[kWorkFrame];
  // The offset is the integer part of the displacement, so 2.7 draws 2 pixels over.
  const int32_t d = TruncToInt(m_ScrEffect.m_dDisplacement);
  if (bVertical != 0) {
    TakeFrame(lpWork);
    cAlphaOpOne op;
    DDBlt(&g_SDBackBuffer, 0, d, kEffectFrameW, kEffectFrameH, lpWork, 0, 0, 0);
  } else {
    // Only the strip the moved frame leaves uncovered.
    DDBlt(lpWork, 0, 0, kEffectFrameW, kEffectFrameH, &g_SDBackBuffer, 0, 0, 0);
    // A positive d moves the frame right and fills the left d + 1 columns. d = -3 fills the 4
    // columns from x 636.
    if (d >= 0) {
      DDFillRect(&g_SDBackBuffer, 0, 0, d + 1, kEffectFrameH, kUncovered);
    } else {
      DDFillRect(&g_SDBackBuffer, kEffectFrameW + d - 1, 0, 1 - d, kEffectFrameH, kUncovered);
    }
    cAlphaOpOne op;
    DDBlt(&g_SDBackBuffer, d, 0, kEffectFrameW, kEffectFrameH, lpWork, 0, 0, 0);
  }
  if (bFrozen != 0) return 0;
  const int32_t duration = m_ScrEffect.m_nDuration;
  // A duration of 0 leaves the displacement where it is and keeps the division below from dividing
  // by zero.
  if (duration > 0) {
    const double amplitude = m_ScrEffect.Param(1);
    // Amplitude 10, Param 2 = 3 and duration 60 give 10 * 3 * 4 / (60 * 6) = 0.333 a frame, so a
    // sweep from 0 to 10 takes 30 frames.
    const double speed = amplitude * m_ScrEffect.Param(2) * 4.0 / (static_cast<double>(duration) * 6.0);
    double& dis = m_ScrEffect.m_dDisplacement;
    // m_nWork1 is the direction: 0 rises toward +amplitude and 1 falls toward -amplitude. Each
    // limit is clamped and flips the direction.
    if (m_ScrEffect.m_nWork1 == 0) {
      dis += speed;
      if (dis >= amplitude) {
        dis = amplitude;
        m_ScrEffect.m_nWork1 = 1;
      }
    } else {
      dis -= speed;
      if (dis <= -amplitude) {
        dis = -amplitude;
        m_ScrEffect.m_nWork1 = 0;
      }
    }
  }
  return StepOverDuration(bFrozen);
}

int32_t cPlayPresentation::ScrEffect_ShakeX(int32_t bFrozen, const cPlayScreenEnv&) { return ShakeEffect(bFrozen, 0); }
int32_t cPlayPresentation::ScrEffect_ShakeY(int32_t bFrozen, const cPlayScreenEnv&) { return ShakeEffect(bFrozen, 1); }

int32_t cPlayPresentation::SplitEffect(int32_t bFrozen, int32_t bVertical) {
  DDSURFACEDATA* lpWork = TakeFrame(&g_SDTable[kWorkFrame]);
  // The split axis's side is the width for the vertical kind and the height otherwise, shared
  // among Param 3 stripes.
  const int32_t stripe = SplitStripe(bVertical != 0 ? kEffectFrameW : kEffectFrameH, m_ScrEffect.Param(3));
  {
    cAlphaOpOne op;
    // m_dValue is passed truncated.
    DDBltStripe(&g_SDBackBuffer, 0, 0, kEffectFrameW, kEffectFrameH, stripe, TruncToInt(m_ScrEffect.m_dValue), lpWork, 0, 0,
                0, bVertical);
  }
  return StepFromP1ToP2(bFrozen);
}

int32_t cPlayPresentation::ScrEffect_SplitX(int32_t bFrozen, const cPlayScreenEnv&) { return SplitEffect(bFrozen, 0); }
int32_t cPlayPresentation::ScrEffect_SplitY(int32_t bFrozen, const cPlayScreenEnv&) { return SplitEffect(bFrozen, 1); }

int32_t cPlayPresentation::WaveEffect(int32_t bFrozen, int32_t bVertical) {
  DDSURFACEDATA* lpWork = TakeFrame(&g_SDTable[kWorkFrame]);
  {
    cAlphaOpOne op;
    DDBltWave(&g_SDBackBuffer, 0, 0, kEffectFrameW, kEffectFrameH, m_ScrEffect.Param(3), m_ScrEffect.m_dValue,
              m_ScrEffect.m_nWork1, m_ScrEffect.Param(4), lpWork, 0, 0, 0, bVertical);
  }
  // m_nWork1 is the wave's phase. It moves one step each unfrozen frame and wraps to 0..359.
  if (bFrozen == 0 && ++m_ScrEffect.m_nWork1 >= 360) m_ScrEffect.m_nWork1 = 0;
  return StepFromP1ToP2(bFrozen);
}

int32_t cPlayPresentation::ScrEffect_WaveX(int32_t bFrozen, const cPlayScreenEnv&) { return WaveEffect(bFrozen, 0); }
int32_t cPlayPresentation::ScrEffect_WaveY(int32_t bFrozen, const cPlayScreenEnv&) { return WaveEffect(bFrozen, 1); }

int32_t cPlayPresentation::ScrEffect_Blink(int32_t bFrozen, const cPlayScreenEnv& env) {
  DDSURFACEDATA* lpWork = TakeFrame(&g_SDTable[kWorkFrame]);
  {
    cAlphaOpOne op;
    DDBlt(&g_SDBackBuffer, 0, 0, kEffectFrameW, kEffectFrameH, lpWork, 0, 0, 0);
  }
  // Phase 0: the background layers cover the stage.
  if (m_ScrEffect.m_nWork2 == 0 && env.drawLayers) env.drawLayers();
  // m_nWork1 counts frames. Every Param 1 frames it resets and m_nWork2 toggles. With Param 1 = 5,
  // the layers are drawn for 5 frames and then left out for 5.
  if (bFrozen == 0 && ++m_ScrEffect.m_nWork1 >= m_ScrEffect.Param(1)) {
    m_ScrEffect.m_nWork1 = 0;
    m_ScrEffect.m_nWork2 = m_ScrEffect.m_nWork2 == 0 ? 1 : 0;
  }
  return StepOverDuration(bFrozen);
}

int32_t cPlayPresentation::ScrEffect_Rotate(int32_t bFrozen, const cPlayScreenEnv&) {
  DDSURFACEDATA* lpWork = TakeFrame(&g_SDTable[kWorkRotate]);
  {
    cAlphaOpOne op;
    // The rotation is about the frame centre, by the integer part of m_dValue.
    DDBltRotate(&g_SDBackBuffer, kEffectFrameW / 2, kEffectFrameH / 2, kEffectFrameW, kEffectFrameH, kEffectFrameW / 2, kEffectFrameH / 2,
                TruncToInt(m_ScrEffect.m_dValue), lpWork, 0, 0, 0);
  }
  return StepFromP1ToP2(bFrozen);
}

int32_t cPlayPresentation::ScrEffect_Circle(int32_t bFrozen, const cPlayScreenEnv& env) {
  DDSURFACEDATA* lpWork = TakeFrame(&g_SDTable[kWorkFrame]);
  int32_t cx = 0;
  int32_t cy = 0;
  // The circle is centred on hero 0. extent, the largest axis distance from that centre to an
  // edge, is passed as both sizes.
  HeroCentre(env, &cx, &cy);
  const int32_t extent = FarthestEdge(cx, cy);
  {
    cAlphaOpOne op;
    DDBltCircle(&g_SDBackBuffer, cx, cy, extent, extent, TruncToInt(m_ScrEffect.m_dValue), m_ScrEffect.Param(3),
                lpWork, cx, cy, 0);
  }
  return StepFromP1ToP2(bFrozen);
}

int32_t cPlayPresentation::ScrEffect_Zoom(int32_t bFrozen, const cPlayScreenEnv& env) {
  // The chara effects' work surface is used when env resolves it; otherwise entry 67.
  DDSURFACEDATA* lpWork = env.Resolve(g_lpCharaEffectWork);
  if (lpWork == nullptr) lpWork = &g_SDTable[kWorkFrame];
  TakeFrame(lpWork);
  // m_dValue 640 gives z 1, the unscaled frame; 1280 gives z 2.
  const double z = m_ScrEffect.m_dValue * 0.0015625;
  {
    cAlphaOpOne op;
    // When zooming in, a 640/z by 480/z window is stretched over the frame. At z 2 with the hero
    // at (100, 300), the 320 x 240 window clamps to (0, 180).
    if (z >= 1) {
      // A window of the frame around the hero, kept inside the screen.
      const int32_t w = TruncToInt(kEffectFrameW / z);
      const int32_t h = TruncToInt(kEffectFrameH / z);
      int32_t cx = 0;
      int32_t cy = 0;
      HeroCentre(env, &cx, &cy);
      const int32_t sx = std::clamp(cx - w / 2, 0, kEffectFrameW - w);
      const int32_t sy = std::clamp(cy - h / 2, 0, kEffectFrameH - h);
      DDStretchBlt(&g_SDBackBuffer, 0, 0, kEffectFrameW, kEffectFrameH, lpWork, sx, sy, w, h, 0);
    } else {
      // When zooming out, the frame shrinks into a centred w x h over the colour 16 fill; z 0.5
      // gives 320 x 240 at (160, 120). A size of 0 draws nothing.
      const int32_t w = TruncToInt(kEffectFrameW * z);
      const int32_t h = TruncToInt(kEffectFrameH * z);
      if (w > 0 && h > 0) {
        DDStretchBlt(&g_SDBackBuffer, (kEffectFrameW - w) / 2, (kEffectFrameH - h) / 2, w, h, lpWork, 0, 0, kEffectFrameW, kEffectFrameH,
                     0);
      }
    }
  }
  return StepFromP1ToP2(bFrozen);
}

int32_t cPlayPresentation::ScrEffect_Lens(int32_t bFrozen, const cPlayScreenEnv& env) {
  DDSURFACEDATA* lpWork = &g_SDTable[kWorkRotate];
  int32_t cx = 0;
  int32_t cy = 0;
  HeroCentre(env, &cx, &cy);
  cx += m_ScrEffect.Param(3);
  cy += m_ScrEffect.Param(4);
  // The radius is the farthest edge times g_dSqrt2. A centre of (320, 240) gives 320 and then r =
  // 452.
  const int32_t r = TruncToInt(g_dSqrt2 * FarthestEdge(cx, cy));
  // The lens reads beyond the frame where its square does: that part is
  // cleared first.
  const int64_t side = static_cast<int64_t>(r) * (g_nBpp.load() == 16 ? 4 : 2);
  const int32_t l = static_cast<int32_t>(std::min<int64_t>(side, INT32_MAX));
  DDFillRect(lpWork, 0, 0, std::min(l, lpWork->nWidth), std::min(l, lpWork->nHeight), 0);
  // The copy comes after the clear, so the frame's 640 x 480 lands on the cleared area; in the
  // other order the clear would erase it.
  TakeFrame(lpWork);
  {
    cAlphaOpOne op;
    DDBltLens(&g_SDBackBuffer, cx, cy, r, TruncToInt(m_ScrEffect.m_dValue), lpWork, cx, cy, 0, 0);
  }
  return StepFromP1ToP2(bFrozen);
}

int32_t cPlayPresentation::ScrEffect_Mosaic(int32_t bFrozen, const cPlayScreenEnv&) {
  DDSURFACEDATA* lpWork = TakeFrame(&g_SDTable[kWorkRotate]);
  {
    cAlphaOpOne op;
    DDMosaic(&g_SDBackBuffer, 0, 0, kEffectFrameW, kEffectFrameH, TruncToInt(m_ScrEffect.m_dValue), lpWork, 0, 0, 0);
  }
  return StepFromP1ToP2(bFrozen);
}
