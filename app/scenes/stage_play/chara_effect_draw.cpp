#include "app/scenes/stage_play/chara_effect_draw.h"

#include <algorithm>
#include <cstdlib>

#include "app/scenes/palette_animation.h"
#include "app/scenes/stage_play/stage_images.h"
#include "core/math/truncate.h"
#include "platform/dd/blend_table.h"
#include "platform/dd/blur_filter.h"
#include "platform/dd/circle_blit.h"
#include "platform/dd/color_change_blit.h"
#include "platform/dd/display_state.h"
#include "platform/dd/fill.h"
#include "platform/dd/lens_blit.h"
#include "platform/dd/mosaic_filter.h"
#include "platform/dd/palette.h"
#include "platform/dd/rotate_blit.h"
#include "platform/dd/surface_data.h"
#include "platform/dd/surface_tables.h"
#include "platform/dd/transition_blits.h"
#include "platform/dd/translucent_blit.h"
#include "platform/dd/wave_blit.h"
#include "records/database/database.h"
#include "stage/objects/game_object.h"

namespace chara_effect_draw {

constexpr int32_t kCell = 32;
constexpr int32_t kWorkVideo = 67;   // the rotation's copy in Direct3D
constexpr int32_t kWorkSystem = 68;  // the copies of the colour effects
constexpr int32_t kWorkTarget = 69;  // per-pixel results in Direct3D
constexpr int32_t kBlurColour = 31;  // 8 bits blur toward this palette colour
constexpr double kSqrt2 = 1.41421356237309504880;

DDSURFACEDATA* System(int32_t index) { return &g_SDTable[static_cast<std::size_t>(index)]; }

bool Backed(const DDSURFACEDATA* sd) { return sd != nullptr && sd->Pixels() != nullptr; }

// The fourth and fifth parameters of the entry's CharaEffect record (0 when
// the database no longer holds it).
int32_t Param(const CHARADRAW& entry, int32_t n) {
  const auto& effects = g_Database.m_CharaEffects;
  if (entry.nEffect <= 0 || entry.nEffect >= effects.VectorSize()) return 0;
  return effects.CheckedVectorAt(entry.nEffect).m_nParams[n];
}
int32_t P4(const CHARADRAW& entry) { return Param(entry, 3); }
int32_t P5(const CHARADRAW& entry) { return Param(entry, 4); }

// A product of data values held to the int range.
int32_t Times(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a * b, INT32_MIN, INT32_MAX));
}

// The graphic at (x, y) of lpSD at the chara's size: copied, or stretched
// from its cell at scale 1; with the tint's pair when blended.
void DrawGraphicAt(DDSURFACEDATA* lpSD, int32_t x, int32_t y, const cCharaCell& cell, int32_t flags) {
  if (cell.lpSheet == nullptr) return;
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  if (w <= 0 || h <= 0) return;
  if (!cell.Scaled()) {
    if (cell.bBlended != 0) {
      DDBltBlend(lpSD, x, y, w, h, cell.lpSheet, cell.nSrcX, cell.nSrcY, flags, &cell.pair);
    } else {
      DDBlt(lpSD, x, y, w, h, cell.lpSheet, cell.nSrcX, cell.nSrcY, flags);
    }
  } else if (cell.bBlended != 0) {
    DDStretchBltBlend(lpSD, x, y, w, h, cell.lpSheet, cell.nSrcX, cell.nSrcY, cell.nSide, cell.nSide, flags,
                      &cell.pair);
  } else {
    DDStretchBlt(lpSD, x, y, w, h, cell.lpSheet, cell.nSrcX, cell.nSrcY, cell.nSide, cell.nSide, flags);
  }
}

void DrawGraphic(DDSURFACEDATA* lpSD, const cCharaCell& cell) { DrawGraphicAt(lpSD, cell.rc.left, cell.rc.top, cell, 1); }

// Where an effect reads the chara's pixels: the sheet's cell, or a copy at
// the chara's size at (0, 0) of a work surface.
struct cSource {
  DDSURFACEDATA* lpSD = nullptr;
  int32_t sx = 0;
  int32_t sy = 0;
};

// The copy keeps the sheet's transparent pixels (drawn without the colour
// key), so the effect leaves them out as it would from the sheet.
// In Direct3D a work entry that shares another's texture (68 shows 67) is
// written through that texture.
cSource CopyInto(DDSURFACEDATA* work, const cCharaCell& cell) {
  DDResolveShareSD(&work);
  if (!Backed(work) || cell.lpSheet == nullptr) return {};
  DrawGraphicAt(work, 0, 0, cell, 0);
  return {work, 0, 0};
}

DDSURFACEDATA* EffectWork() {
  DDSURFACEDATA* work = ResolveSurface(g_lpCharaEffectWork);
  return work != nullptr ? work : System(kWorkSystem);
}

DDSURFACEDATA* LensWork() {
  DDSURFACEDATA* work = ResolveSurface(g_lpLensWork);
  return work != nullptr ? work : System(kWorkSystem);
}

// The sheet itself when it can be read as it is; a copy (at the chara's
// size, tinted) when the chara is scaled or tinted.
cSource SourceOf(const cCharaCell& cell, DDSURFACEDATA* work) {
  if (cell.Scaled() || cell.bBlended != 0) return CopyInto(work, cell);
  return {cell.lpSheet, cell.nSrcX, cell.nSrcY};
}

// The effect's value, and times the giant scale for a scaled chara.
int32_t Value(const CHARADRAW& entry) { return TruncToInt(entry.dEffectValue); }
int32_t ScaledValue(const CHARADRAW& entry, const cCharaCell& cell) {
  return cell.Scaled() ? TruncToInt(cell.nScale * entry.dEffectValue) : Value(entry);
}
int32_t ScaledParam(int32_t param, const cCharaCell& cell) { return cell.Scaled() ? Times(cell.nScale, param) : param; }

void EffectNone(DDSURFACEDATA* lpSD, const CHARADRAW&, const cCharaCell& cell) { DrawGraphic(lpSD, cell); }

void EffectBurst(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  const cSource src = SourceOf(cell, EffectWork());
  if (src.lpSD == nullptr) return;
  DDBltSplit(lpSD, cell.rc.left, cell.rc.top, cell.Width(), cell.Height(), src.lpSD, src.sx, src.sy,
             ScaledValue(entry, cell), 1);
}

// Stripes of ceil(h / p4) dots; a count of 0 or below (damaged data) is one
// stripe, the graphic drawn whole.
void EffectSplit(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell, int32_t bVertical) {
  const cSource src = SourceOf(cell, EffectWork());
  if (src.lpSD == nullptr) return;
  const int32_t count = P4(entry);
  const int32_t h = cell.Height();
  const int32_t stripe = count > 0 ? (h + count - 1) / count : 0;
  DDBltStripe(lpSD, cell.rc.left, cell.rc.top, cell.Width(), h, stripe, ScaledValue(entry, cell), src.lpSD, src.sx,
              src.sy, 1, bVertical);
}
void EffectSplitH(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  EffectSplit(lpSD, entry, cell, 0);
}
void EffectSplitV(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  EffectSplit(lpSD, entry, cell, 1);
}

void EffectWave(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell, int32_t bVertical) {
  const cSource src = SourceOf(cell, EffectWork());
  if (src.lpSD == nullptr) return;
  const double amplitude = cell.Scaled() ? cell.nScale * entry.dEffectValue : entry.dEffectValue;
  DDBltWave(lpSD, cell.rc.left, cell.rc.top, cell.Width(), cell.Height(), P4(entry), amplitude, entry.nEffectCounter,
            ScaledParam(P5(entry), cell), src.lpSD, src.sx, src.sy, 1, bVertical);
}
void EffectWaveH(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  EffectWave(lpSD, entry, cell, 0);
}
void EffectWaveV(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  EffectWave(lpSD, entry, cell, 1);
}

void EffectBlink(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  if (entry.nEffectToggle == 1) DrawGraphic(lpSD, cell);
}

// Turned about the graphic's centre. A scaled or tinted chara is turned from
// its copy (the Direct3D copy in video memory, so the device turns it).
void EffectRotate(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  const cSource src = SourceOf(cell, System(cell.bDirectDraw != 0 ? kWorkSystem : kWorkVideo));
  if (src.lpSD == nullptr) return;
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  DDBltRotate(lpSD, cell.rc.left + (w >> 1), cell.rc.top + (h >> 1), w, h, w >> 1, h >> 1, Value(entry), src.lpSD,
              src.sx, src.sy, 1);
}

// Turned about the graphic's centre; in DirectDraw a scaled chara is turned
// at its cell's size into the effect work (a square the turned cell fits in,
// cleared first) and that square is stretched over the chara, so the turn
// runs on the small cell and the stretch keeps its dots square.
void EffectRotateA(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  if (cell.bDirectDraw == 0 || !cell.Scaled() || cell.lpSheet == nullptr) {
    EffectRotate(lpSD, entry, cell);
    return;
  }
  DDSURFACEDATA* work = EffectWork();
  DDResolveShareSD(&work);
  if (!Backed(work)) return;
  const int32_t side = TruncToInt(kSqrt2 * cell.nSide);
  const int32_t shown = TruncToInt(kSqrt2 * cell.Width());
  DDFillRect(work, 0, 0, side, side, 0);
  DDBltRotate(work, side >> 1, side >> 1, cell.nSide, cell.nSide, cell.nSide >> 1, cell.nSide >> 1, Value(entry),
              cell.lpSheet, cell.nSrcX, cell.nSrcY, 0);
  const int32_t cx = cell.rc.left + cell.Width() / 2;
  const int32_t cy = cell.rc.top + cell.Height() / 2;
  DDStretchBlt(lpSD, cx - shown / 2, cy - shown / 2, shown, shown, work, 0, 0, side, side, 1);
}

// A card turning about its vertical axis: the facing's sheet in front, the
// opposite facing's behind.
void EffectRotateDepth(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  if (cell.lpSheet == nullptr) return;
  DDSURFACEDATA* back = cell.lpReverse != nullptr ? cell.lpReverse : cell.lpSheet;
  DDBltFlip(lpSD, cell.rc.left, cell.rc.top, cell.Width(), cell.Height(), cell.lpSheet, cell.nSrcX, cell.nSrcY, back,
            cell.nSrcX, cell.nSrcY, cell.nSide, cell.nSide, 1, Value(entry), 0);
}

void EffectCircle(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  const bool direct = cell.bDirectDraw != 0 && !cell.Scaled() && cell.bBlended == 0;
  const cSource src = direct ? cSource{cell.lpSheet, cell.nSrcX, cell.nSrcY} : CopyInto(EffectWork(), cell);
  if (src.lpSD == nullptr) return;
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  DDBltCircle(lpSD, cell.rc.left + w / 2, cell.rc.top + h / 2, w / 2, h / 2, ScaledValue(entry, cell),
              ScaledParam(P4(entry), cell), src.lpSD, src.sx + w / 2, src.sy + h / 2, 1);
}

// Grown by e dots on each axis and moved up and left by half of it, so it
// stays about centred; a value that shrinks it to nothing draws nothing.
void EffectEnlarge(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  int32_t e = 0;
  cSource src;
  int32_t sw = 0, sh = 0;
  if (cell.Scaled()) {
    e = TruncToInt((entry.dEffectValue - 32) * cell.nScale) >> 1;
    src = CopyInto(EffectWork(), cell);
    sw = w;
    sh = h;
  } else {
    e = TruncToInt(entry.dEffectValue - 32);
    src = {cell.lpSheet, cell.nSrcX, cell.nSrcY};
    sw = cell.nSide;
    sh = cell.nSide;
  }
  if (src.lpSD == nullptr) return;
  const int64_t dw = static_cast<int64_t>(w) + e;
  const int64_t dh = static_cast<int64_t>(h) + e;
  if (dw <= 0 || dh <= 0 || dw > INT32_MAX || dh > INT32_MAX) return;
  const int32_t x = cell.rc.left - (e >> 1);
  const int32_t y = cell.rc.top - (e >> 1);
  if (!cell.Scaled() && cell.bBlended != 0) {
    DDStretchBltBlend(lpSD, x, y, static_cast<int32_t>(dw), static_cast<int32_t>(dh), src.lpSD, src.sx, src.sy, sw,
                      sh, 1, &cell.pair);
  } else {
    DDStretchBlt(lpSD, x, y, static_cast<int32_t>(dw), static_cast<int32_t>(dh), src.lpSD, src.sx, src.sy, sw, sh, 1);
  }
}

// Fills the part of the rectangle [x0, x1) x [y0, y1) that lies on sd.
void ClearClipped(DDSURFACEDATA* sd, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  x0 = std::max<int64_t>(x0, 0);
  y0 = std::max<int64_t>(y0, 0);
  x1 = std::min<int64_t>(x1, sd->nWidth);
  y1 = std::min<int64_t>(y1, sd->nHeight);
  if (x1 <= x0 || y1 <= y0) return;
  DDFillRect(sd, static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
             static_cast<int32_t>(y1 - y0), 0);
}

// Beyond this reach a lens's sizes would leave the int range.
constexpr int64_t kLensMaxReach = int64_t{1} << 28;

// The lens's middle lies (s p4, s p5) from the graphic's centre and its
// radius g reaches past the graphic from there, so a far middle makes a lens
// larger than any work surface. Only what the lens reads is held: the graphic
// at (0, 0) of the lens work with the circle it reads cleared around it (the
// lens reads its source no further from the middle than it draws). In
// Direct3D the lens goes through work 69, which holds only the part of its
// 2g x 2g square that lies on the destination.
void EffectLens(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  DDSURFACEDATA* lens = LensWork();
  if (!Backed(lens) || cell.lpSheet == nullptr) return;
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  const int64_t dx = Times(cell.nScale, P4(entry));
  const int64_t dy = Times(cell.nScale, P5(entry));
  const int64_t reach = std::max(std::llabs(dx), std::llabs(dy)) + w / 2;
  if (reach > kLensMaxReach) return;
  const int32_t g = TruncToInt(kSqrt2 * static_cast<double>(reach));
  const auto scx = static_cast<int32_t>(w / 2 + dx);
  const auto scy = static_cast<int32_t>(h / 2 + dy);
  ClearClipped(lens, int64_t{scx} - g, int64_t{scy} - g, int64_t{scx} + g + 1, int64_t{scy} + g + 1);
  cCharaCell plain = cell;
  plain.bBlended = 0;
  DrawGraphicAt(lens, 0, 0, plain, 0);
  const int32_t strength = ScaledValue(entry, cell);
  const auto cx = static_cast<int32_t>(cell.rc.left + w / 2 + dx);
  const auto cy = static_cast<int32_t>(cell.rc.top + h / 2 + dy);
  if (cell.bDirectDraw != 0) {
    DDBltLens(lpSD, cx, cy, g, strength, lens, scx, scy, 1, 0);
    return;
  }
  DDSURFACEDATA* target = System(kWorkTarget);
  if (!Backed(target)) return;
  const int64_t x0 = std::max<int64_t>(int64_t{cx} - g, 0);
  const int64_t y0 = std::max<int64_t>(int64_t{cy} - g, 0);
  const int64_t x1 = std::min<int64_t>({int64_t{cx} + g, lpSD->nWidth, x0 + target->nWidth});
  const int64_t y1 = std::min<int64_t>({int64_t{cy} + g, lpSD->nHeight, y0 + target->nHeight});
  if (x1 <= x0 || y1 <= y0) return;
  const auto tw = static_cast<int32_t>(x1 - x0);
  const auto th = static_cast<int32_t>(y1 - y0);
  DDFillRect(target, 0, 0, tw, th, 0);
  DDBltLens(target, static_cast<int32_t>(cx - x0), static_cast<int32_t>(cy - y0), g, strength, lens, scx, scy, 1, 1);
  const auto left = static_cast<int32_t>(x0);
  const auto top = static_cast<int32_t>(y0);
  if (cell.bBlended != 0) {
    DDBltBlend(lpSD, left, top, tw, th, target, 0, 0, 1, &cell.pair);
  } else {
    DDBlt(lpSD, left, top, tw, th, target, 0, 0, 1);
  }
}

void EffectColorChange(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  const cSource src = SourceOf(cell, System(kWorkSystem));
  if (src.lpSD == nullptr) return;
  DDBltColorChange(lpSD, cell.rc.left, cell.rc.top, cell.Width(), cell.Height(), src.lpSD, src.sx, src.sy, 1,
                   g_PaletteWork.data(), g_BlendTable.data(), P4(entry), Value(entry));
}

void EffectTranslucent(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  if (entry.nEffectToggle != 0) return;
  const cSource src = SourceOf(cell, System(kWorkSystem));
  if (src.lpSD == nullptr) return;
  DDBltHalfTranslucent(lpSD, cell.rc.left, cell.rc.top, cell.Width(), cell.Height(), src.lpSD, src.sx, src.sy, 1,
                       g_BlendTable.data());
}

// The per-pixel filters (mosaic, blur): straight from the sheet in DirectDraw
// when unscaled; else from a copy in the lens work, and a tinted chara
// through work 69, which is then put on the screen with its pair.
template <typename Filter>
void EffectFiltered(DDSURFACEDATA* lpSD, const cCharaCell& cell, Filter filter) {
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  if (cell.bDirectDraw != 0 && !cell.Scaled()) {
    if (cell.lpSheet != nullptr) filter(lpSD, cell.rc.left, cell.rc.top, cell.lpSheet, cell.nSrcX, cell.nSrcY);
    return;
  }
  cCharaCell plain = cell;
  plain.bBlended = 0;
  const cSource src = CopyInto(LensWork(), plain);
  if (src.lpSD == nullptr) return;
  if (cell.bBlended == 0) {
    filter(lpSD, cell.rc.left, cell.rc.top, src.lpSD, 0, 0);
    return;
  }
  DDSURFACEDATA* target = System(kWorkTarget);
  if (!Backed(target)) return;
  DDFillRect(target, 0, 0, 2 * w, 2 * h, 0);
  filter(target, 0, 0, src.lpSD, 0, 0);
  DDBltBlend(lpSD, cell.rc.left, cell.rc.top, w, h, target, 0, 0, 1, &cell.pair);
}

void EffectMosaic(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  const int32_t n = Value(entry);
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  EffectFiltered(lpSD, cell, [&](DDSURFACEDATA* dst, int32_t x, int32_t y, DDSURFACEDATA* src, int32_t sx, int32_t sy) {
    DDMosaic(dst, x, y, w, h, n, src, sx, sy, 1);
  });
}

// At 8 bits a blur cannot mix colours: the chara is pulled toward colour 31.
void EffectBlur(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  const int32_t n = Value(entry);
  if (g_nBpp.load() == 8) {
    const cSource src = SourceOf(cell, System(kWorkSystem));
    if (src.lpSD == nullptr) return;
    DDBltColorChange(lpSD, cell.rc.left, cell.rc.top, cell.Width(), cell.Height(), src.lpSD, src.sx, src.sy, 1,
                     g_PaletteWork.data(), g_BlendTable.data(), kBlurColour, n);
    return;
  }
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  EffectFiltered(lpSD, cell, [&](DDSURFACEDATA* dst, int32_t x, int32_t y, DDSURFACEDATA* src, int32_t sx, int32_t sy) {
    DDBlur(dst, x, y, w, h, n, n, src, sx, sy, 1);
  });
}

}  // namespace chara_effect_draw

cCharaCell CharaCellOf(const CHARADRAW& entry, const cGraphicEnv& env) {
  cGameObject owner;
  owner.m_nFacing = entry.nFacing;
  GRAPHICSRC src;
  ResolveGraphicSource(&src, kGraphicOwnerChara, entry.nSource, entry.nGraphic, entry.nCell, &owner, entry.nPattern,
                       env);
  cCharaCell cell;
  cell.lpSheet = ResolveSurface(src.chosenOwn);
  cell.lpReverse = ResolveSurface(src.chosenOpp);
  cell.nSrcX = src.nSrcX;
  cell.nSrcY = src.nSrcY;
  cell.nSide = chara_effect_draw::kCell * (src.bCellSize != 0 ? src.nCellSize : 1);
  cell.rc = entry.rcScreen;
  cell.nScale = std::max(entry.nScale, 1);
  cell.bDirectDraw = env.bDirectDraw;
  if (env.bDirectDraw == 0 && entry.nTintGroup > 0 && entry.nTintGroup < kTintGroupCount) {
    const cAnimTint& tint = g_AnimTintTable[static_cast<std::size_t>(entry.nTintGroup)];
    cell.bBlended = 1;
    cell.pair = {tint.dwColor, tint.nColorOp};
  }
  return cell;
}

const std::array<CharaEffectDrawFn, kCharaEffectKinds> g_CharaEffectDrawTable = {
    chara_effect_draw::EffectNone,        chara_effect_draw::EffectBurst,       chara_effect_draw::EffectSplitH,
    chara_effect_draw::EffectSplitV,      chara_effect_draw::EffectWaveH,       chara_effect_draw::EffectWaveV,
    chara_effect_draw::EffectBlink,       chara_effect_draw::EffectRotateA,     chara_effect_draw::EffectRotate,
    chara_effect_draw::EffectRotateDepth, chara_effect_draw::EffectCircle,      chara_effect_draw::EffectEnlarge,
    chara_effect_draw::EffectLens,        chara_effect_draw::EffectColorChange, chara_effect_draw::EffectTranslucent,
    chara_effect_draw::EffectMosaic,      chara_effect_draw::EffectBlur,
};

void DrawCharaWithEffect(DDSURFACEDATA* lpSD, const CHARADRAW& entry, const cCharaCell& cell) {
  const int32_t kind = entry.nEffectKind >= 0 && entry.nEffectKind < kCharaEffectKinds ? entry.nEffectKind : 0;
  g_CharaEffectDrawTable[static_cast<std::size_t>(kind)](lpSD, entry, cell);
}
