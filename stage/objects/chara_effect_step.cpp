/*
 * Records and steps how a chara is drawn. Each frame, StepDrawnChara advances the animation and,
 * unless the chara is hidden, refreshes its screen rectangle and appends a draw entry, then steps
 * the chara effect. StepDeathEffect does the same for a dead chara, and StepGauge does it for the
 * HP and SP gauges. The const Preview methods append the same entries without touching any state.
 * Effect stepping dispatches on the effect record's kind: wave kinds cycle a degree counter, blink
 * and translucent kinds flip a toggle each interval, and other kinds only call Step. A nonzero
 * result clears m_nEffect.
 */
#include <cstdint>
#include <initializer_list>

#include "records/database/chara_effect.h"
#include "records/database/database.h"
#include "records/settings/system_data.h"
#include "stage/objects/chara_base.h"
#include "stage/objects/chara_draw_list.h"
#include "stage/objects/stage_play.h"

namespace chara_effect_step {

constexpr int32_t kWaveDegrees = 360;
constexpr int32_t kGaugeFadeFrames = 60;

enum eEffectKind : int32_t {
  kKindNone = 0,
  kKindWaveH = 4,
  kKindWaveV = 5,
  kKindBlink = 6,
  kKindTranslucent = 14,
};

// The kind of the running effect's record; 0 (plain drawing) for an index the
// database does not hold or a kind the drawing does not know.
int32_t KindOf(const cCharaEffectState& effect) {
  // Index 0 and any index past the table map to kind none, so every later CheckedVectorAt on
  // m_nEffect in this file is reached only with an index inside the table.
  if (effect.m_nEffect <= 0 || effect.m_nEffect >= g_Database.m_CharaEffects.VectorSize()) return kKindNone;
  return g_Database.m_CharaEffects.CheckedVectorAt(effect.m_nEffect).KnownKind(cCharaEffect::kMaxKind);
}

// While paused the effect neither advances nor ends.
int32_t StepUnlessPaused(cCharaEffectState& effect, int32_t paused) { return paused ? 0 : effect.Step(); }

// The blink and translucent kinds: the first counter counts frames up to the
// record's interval, the second is the toggle that shows or hides the chara.
int32_t StepToggle(cCharaEffectState& effect, int32_t paused) {
  const int32_t interval = g_Database.m_CharaEffects.CheckedVectorAt(effect.m_nEffect).m_nParams[1];
  // The wrap runs before the pause test. With interval 3 the counter goes 1, 2, 3, and on the
  // fourth call it resets, the toggle flips and the counter becomes 1 again, so the toggle flips
  // every third call.
  if (effect.m_nCounter1 >= interval) {
    effect.m_nCounter1 = 0;
    effect.m_nCounter2 = effect.m_nCounter2 ? 0 : 1;
  }
  if (paused) return 0;
  ++effect.m_nCounter1;
  return effect.Step();
}

int32_t StepWave(cCharaEffectState& effect, int32_t paused) {
  if (paused) return 0;
  // Keeps the counter in 0..359: 359 steps to 360, which wraps to 0.
  if (++effect.m_nCounter1 >= kWaveDegrees) effect.m_nCounter1 = 0;
  return effect.Step();
}

// The state column of the effect's draw handler: 1 when the effect ended.
int32_t RunHandlerStep(cCharaEffectState& effect, int32_t paused) {
  switch (KindOf(effect)) {
    // Returning 0 leaves m_nEffect as it is, so an index outside the table is never cleared here.
    case kKindNone: return 0;
    case kKindWaveH:
    case kKindWaveV: return StepWave(effect, paused);
    case kKindBlink:
    case kKindTranslucent: return StepToggle(effect, paused);
    default: return StepUnlessPaused(effect, paused);
  }
}

}  // namespace chara_effect_step

void cCharaBase::AppendDrawEntry(int32_t kind, int32_t pattern, const cScreenRect& rc, cCharaDrawList& draw) const {
  const cCharaBase& chara = *this;
  CHARADRAW entry;
  entry.nKind = kind;
  entry.nCharaId = chara.m_nId;
  entry.nPattern = pattern;
  entry.nSource = chara.m_Def.m_nGraphicSource;
  entry.nGraphic = chara.m_nGraphicNo;
  entry.nCell = chara.GetGraphicCell(&entry.nTintGroup);
  entry.rcScreen = rc;
  entry.nScale = chara.m_Def.m_nGiant;
  entry.nEffectKind = chara_effect_step::KindOf(chara.m_CharaEffect);
  entry.dEffectValue = chara.m_CharaEffect.m_dValue;
  entry.nEffectCounter = chara.m_CharaEffect.m_nCounter1;
  entry.nEffectToggle = chara.m_CharaEffect.m_nCounter2;
  // -1 means no mark; only a living chara with m_nMarkShow == 1 carries one.
  entry.nMark = kind == kDrawLivingChara && chara.m_Def.m_nMarkShow == 1 ? chara.m_Def.m_nMark : -1;
  entry.nLayer = chara.m_Def.m_nZ;
  entry.nFacing = chara.m_nFacing == 1 ? 1 : 0;
  // The index goes out only with a known kind, so the draw sees either both or neither.
  entry.nEffect = entry.nEffectKind != 0 ? chara.m_CharaEffect.m_nEffect : 0;
  draw.Entries.push_back(entry);
}

// A held position replaces the rectangle with one of the graphic's size: held X 100 and width 32
// give left 100 and right 131.
cScreenRect cCharaBase::HeldScreenRect(cScreenRect rc) const {
  if (m_bHoldScreenPos) {
    rc.left = m_nHoldScreenX;
    rc.right = m_nHoldScreenX + m_nGraphicW - 1;
    rc.top = m_nHoldScreenY;
    rc.bottom = m_nHoldScreenY + m_nGraphicH - 1;
  }
  return rc;
}

bool cCharaBase::IsHiddenNow() const { return m_bTransparentNow || m_Def.m_bTransparent; }

void cCharaBase::PreviewDrawnChara(cCharaDrawList& draw) const {
  if (IsHiddenNow()) return;
  AppendDrawEntry(kDrawLivingChara, CurrentPattern(), HeldScreenRect(ScreenRectNow()), draw);
}

void cCharaBase::PreviewDeathEffect(const cScreenRect& rc, cCharaDrawList& draw) const {
  if (m_CharaEffect.m_nEffect != 0) AppendDrawEntry(kDrawDeadChara, 0, rc, draw);
}

// The adds stack: a flying, invincible chara gets both m_nPatternAdd3 and m_nPatternAdd1.
// *lpTintGroup is written on every call, so it must not be null.
int32_t cCharaBase::GetGraphicCell(int32_t* lpTintGroup) const {
  const cAnimeSet& set = g_Database.m_AnimeSets.CheckedVectorAt(m_Def.m_nAnimeSet);
  int32_t cell = m_Def.m_nGraphicCell;
  if (m_Def.m_nFly != 0) cell += set.m_nPatternAdd3;
  if (m_Def.m_bBlockChara != 0) cell += set.m_nPatternAdd2;
  const bool invincible = m_Def.m_nInvincible != 0;
  if (invincible) cell += set.m_nPatternAdd1;
  // The tint table holds groups 1..9 (0 is none): any other group is drawn
  // plain rather than read past the table.
  const int32_t group = m_Def.m_nInvincibleLook;
  const bool tinted = invincible && g_SystemData.m_bSwitch287 != 0 && group > 0 && group < kTintGroupCount;
  *lpTintGroup = tinted ? group : 0;
  return cell;
}

void cCharaBase::StepCharaEffect(int32_t paused) {
  // A nonzero handler result ends the effect by clearing its index.
  if (chara_effect_step::RunHandlerStep(m_CharaEffect, paused)) m_CharaEffect.m_nEffect = 0;
}

int32_t cCharaBase::StepDrawnChara(int32_t paused, cCharaDrawList* lpDraw) {
  // The animation steps even while hidden, so the pattern keeps time.
  const int32_t pattern = StepAnimation(paused);
  if (IsHiddenNow()) {
    StepCharaEffect(paused);  // unseen, it still ends on time
    return pattern;
  }
  UpdateScreenRect();
  // The held rectangle is stored, so the gauge and hint passes that read m_rcScreen draw at it
  // too.
  m_rcScreen = HeldScreenRect(m_rcScreen);
  if (lpDraw != nullptr) AppendDrawEntry(kDrawLivingChara, pattern, m_rcScreen, *lpDraw);
  StepCharaEffect(paused);
  return pattern;
}

int32_t cCharaBase::StepDeathEffect(int32_t paused, cCharaDrawList* lpDraw) {
  const bool hasEffect = m_CharaEffect.m_nEffect != 0;
  // Only a death effect shows the dead chara.
  if (hasEffect && lpDraw != nullptr) AppendDrawEntry(kDrawDeadChara, 0, m_rcScreen, *lpDraw);
  // A nonzero m_nControl finishes at once without an effect, or when the effect ends. Otherwise
  // the chara waits out the effect, then counts frames: with a target of 60 fps it returns 1 on
  // the 61st unpaused frame, and on the first if there is no play scene.
  if (m_nControl != 0) {
    if (!hasEffect) return 1;
    const int32_t over = chara_effect_step::RunHandlerStep(m_CharaEffect, paused);
    if (over) m_CharaEffect.m_nEffect = 0;
    return over;
  }
  if (hasEffect) {
    StepCharaEffect(paused);
    return 0;
  }
  if (paused) return 0;
  ++m_nDeathFrames;
  const int32_t fps = g_lpSceneStagePlay != nullptr ? g_lpSceneStagePlay->m_nTargetFps : 0;
  return m_nDeathFrames > fps ? 1 : 0;
}

void cCharaBase::AppendGaugeEntry(const GAUGEANIM& gauge, const cScreenRect& rc, cCharaDrawList& draw) const {
  // The gauge is told apart by address, so it must be m_HpGauge or m_SpGauge itself; anything else
  // is drawn as SP.
  const bool hp = &gauge == &m_HpGauge;
  CHARADRAW entry;
  entry.nKind = hp ? kDrawHpGauge : kDrawSpGauge;
  entry.nCharaId = m_nId;
  entry.rcScreen = rc;
  entry.Gauge = gauge;
  entry.nValue = hp ? m_nHp : m_nSp;
  entry.nMax = hp ? m_Def.m_nMaxHp : m_Def.m_nMaxSp;
  entry.nLayer = m_Def.m_nZ;
  draw.Entries.push_back(entry);
}

// A dead chara's gauges hide even with frames left.
bool cCharaBase::IsGaugeShown(const GAUGEANIM& gauge) const { return gauge.nFrames > 0 && !m_bDead; }

void cCharaBase::StepGauge(GAUGEANIM& gauge, cCharaDrawList* lpDraw) const {
  if (!IsGaugeShown(gauge)) return;
  // The entry is appended before the decrement, so it shows the values from before this step.
  if (lpDraw != nullptr) AppendGaugeEntry(gauge, m_rcScreen, *lpDraw);
  --gauge.nFrames;
  // Starting at 100 frames, dChange shrinks by dChangeStep down to frame 60, then stays 0 for the
  // last 60 frames.
  if (gauge.nFrames < chara_effect_step::kGaugeFadeFrames) {
    gauge.dChange = 0;
  } else {
    gauge.dChange -= gauge.dChangeStep;
  }
}

void cCharaBase::PreviewGauges(const cScreenRect& rc, cCharaDrawList& draw) const {
  // A preview draws with the current values and decrements nothing.
  for (const GAUGEANIM* gauge : {&m_HpGauge, &m_SpGauge}) {
    if (IsGaugeShown(*gauge)) AppendGaugeEntry(*gauge, rc, draw);
  }
}
