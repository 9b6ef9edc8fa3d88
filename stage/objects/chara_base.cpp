/*
 * Base behaviour of every chara: setting it up for play from a definition, sizing its hit box,
 * building its animation from a database anime set, keeping its links with other charas and shots,
 * moving it by its centre, copying it and handing its state to a visitor. Links are kept on both
 * sides: a target slot or parent id held by one chara is mirrored as a CHARALINK in the other's
 * m_TargetedBy, so ReleaseTargetLinks, run when the registered chara is destroyed, can clear every
 * reference to it. Copies relink their flows, which point into the definition they were copied
 * with.
 */
#include "stage/objects/chara_base.h"

#include <cassert>

#include "records/database/database.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/flow_cmd_state.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/stage_play.h"
#include "stage/objects/state_visitor.h"
#include "stage/script/flow_handover.h"

namespace chara_base {

// Sight bytes are in half blocks.
constexpr int32_t kSightUnit = 16;

// resize alone would keep the old values of elements already there; the fill zeroes every one.
template <class T>
void ResizeAndZero(cVector<T>& vector, int32_t count) {
  vector.resize(static_cast<std::size_t>(count));
  vector.FillVector(T{});
}

// A linear search keeps each link listed once however often the same pair is linked.
template <class T>
void AddOnce(cVector<T>& vector, const T& entry) {
  for (const T& existing : vector) {
    if (existing == entry) return;
  }
  vector.push_back(entry);
}

// Erases every equal entry, not only the first.
template <class T>
void RemoveAll(cVector<T>& vector, const T& entry) {
  std::erase(vector, entry);
}

// The blink, translucent and wave counters (m_nCounter1, m_nCounter2) are the
// drawing's: a blink's toggle flips in the frozen passes of a pause, which a
// replay does not repeat, so they stay out of the state.
void VisitEffectState(cStateVisitor& visitor, cCharaEffectState& effect) {
  // Only the effect's play values are visited, grouped under m_CharaEffect.
  visitor.Group("m_CharaEffect", [&] {
    visitor.Value("m_nRecord", effect.m_nRecord);
    visitor.Value("m_bReversed", effect.m_bReversed);
    visitor.Value("m_nEffect", effect.m_nEffect);
    visitor.Value("m_nMode", effect.m_nMode);
    visitor.Value("m_bLoop", effect.m_bLoop);
    visitor.Value("m_nCleared", effect.m_nCleared);
    visitor.Value("m_nStart", effect.m_nStart);
    visitor.Value("m_nEnd", effect.m_nEnd);
    visitor.Value("m_dValue", effect.m_dValue);
    visitor.Value("m_dStep", effect.m_dStep);
    visitor.Value("m_dElapsed", effect.m_dElapsed);
    visitor.Value("m_nDuration", effect.m_nDuration);
  });
}

}  // namespace chara_base

cCharaBase::cCharaBase() = default;

// The copied flows still point into the source's definition until RelinkFlows runs.
cCharaBase::cCharaBase(const cCharaBase& other) : cCharaBaseFields(other) { RelinkFlows(); }

cCharaBase& cCharaBase::operator=(const cCharaBase& other) {
  cCharaBaseFields::operator=(other);
  RelinkFlows();
  return *this;
}

cCharaBase::~cCharaBase() {
  // Only the chara a stage list holds releases its links: a temporary copy
  // shares them, and so does a copy left behind when a list moves its
  // elements (it has the same id as the registered one).
  if (m_bTemporaryCopy || g_lpSceneStagePlay == nullptr) return;
  // The lookup by id gives the registered chara; any other object with that id, at another
  // address, leaves the links alone.
  if (g_lpSceneStagePlay->FindCharaById(m_nId) != this) return;
  ReleaseTargetLinks();
}

// Brings every play field back to its start; the link lists are emptied here, and
// LinkHeroAndParent fills target slot 0 and the parent afterwards.
void cCharaBase::Reset(const cCharaDef* lpDef, double homeX, double homeY, int16_t index) {
  m_nIndex = index;

  m_TargetedBy.clear();
  m_ShotLinks.clear();
  // Every slot becomes kNoLink whatever the previous size was.
  m_Targets.resize(kCharaTargetSlots);
  m_Targets.FillVector(kNoLink);
  m_nParentId = kNoLink;
  m_nFlowSerial = 0;

  // The three flow-flag tables get kFlowFlagCount zeroed entries each.
  chara_base::ResizeAndZero(m_FlowFlagBusy, kFlowFlagCount);
  chara_base::ResizeAndZero(m_FlowFlagRelease, kFlowFlagCount);
  chara_base::ResizeAndZero(m_FlowFlagFrame, kFlowFlagCount);

  m_bFlagReleasePending = 0;
  m_bFlowDeletePending = 0;
  m_dHomeX = homeX;
  m_dHomeY = homeY;
  m_dPushVX = m_dPushVY = 0;
  m_bPushed = 0;
  m_dPushVYPrev = 0;
  m_bMoveDisabled = 0;
  m_nWallSide = -1;
  m_bInAir = 1;
  m_bJumpHit = m_bJumpRising = m_bJumpLocked = 0;
  m_nNoFloorSteps = 0;
  m_nFloorBlock = m_nLastFloorBlock = m_nPrevFloorBlock = kNoLink;
  m_nPostureFrames = 0;
  m_bHoldScreenPos = m_nHoldMode = m_nHoldScreenX = m_nHoldScreenY = 0;
  m_bDead = 0;
  m_nDeathFrames = 0;
  m_bContactLeft = m_bContactRight = m_bContactTop = m_bContactBottom = 0;
  m_bSolidPushed = 0;
  m_bRiding = 0;
  m_nRiddenId = 0;
  m_nHp = m_nSp = 0;
  m_HpGauge = GAUGEANIM{};
  m_SpGauge = GAUGEANIM{};
  chara_base::ResizeAndZero(m_Vars, kCharaVarCount);

  // With no definition m_Def keeps what it held, HP and SP stay 0, and the fields below are
  // derived from that earlier m_Def.
  if (lpDef != nullptr) {
    m_Def = *lpDef;
    // The flows may now hold other triggers behind the same addresses.
    m_nFlowTriggers = kFlowTriggersUnknown;
    m_nHp = m_Def.m_nMaxHp;
    m_nSp = m_Def.m_nMaxSp;
  }

  m_bVanish = 0;
  m_bTransparentNow = 0;
  m_bFollowScroll = m_Def.m_bAutoScrollSync;
  // A sight of 3 gives 48 dots.
  m_nSightDots = m_Def.m_nSight * chara_base::kSightUnit;
  // Before a stage is built there are no sub-steps to spread the friction
  // over; 0 instead of a division by zero.
  m_dFriction = g_Stage.m_dSubSteps2 > 0 ? m_Def.m_nStop * 0.01 / g_Stage.m_dSubSteps2 : 0;

  m_CharaEffect.Clear();
  // A start effect of 0 starts nothing; the effect is cleared either way.
  if (m_Def.m_nStartEffect != 0) {
    m_CharaEffect.Start(m_Def.m_nStartEffect, m_Def.m_nStartEffectMode,
                        static_cast<uint8_t>(m_Def.m_bStartEffectLoop));
  }

  m_nInvincible = 0;
  m_Immunities.clear();
  // Forced, so the animation table is rebuilt from m_Def's set even when the number has not
  // changed; the extra players are dropped after it.
  SetAnimeSet(m_Def.m_nAnimeSet, 1);
  m_AnimePlayers.clear();
  m_bParentAttack = 0;
  m_nParentFlowId = 0;
}

// Places the box about dot 16 horizontally, and vertically about dot 16 or with its bottom at dot
// 32, less the graphic offsets: width 20, height 24 and offsets 0 give an x offset of 6 and a y
// offset of 8 bottom-aligned or 4 centred. Current and base values get the same numbers.
void cCharaBase::SetHitBox(int32_t bottomAligned, int32_t width, int32_t height) {
  const int32_t offsetX = 16 - m_nGraphicOffsetX - (width >> 1);
  const int32_t offsetY = bottomAligned ? 32 - m_nGraphicOffsetY - height : 16 - m_nGraphicOffsetY - (height >> 1);
  m_HitBox.nOffsetX = m_HitBox.nOffsetXBase = offsetX;
  m_HitBox.nOffsetY = m_HitBox.nOffsetYBase = offsetY;
  m_HitBox.nWidth = m_HitBox.nWidthBase = width;
  m_HitBox.nHeight = m_HitBox.nHeightBase = height;
}

void cCharaBase::SetAnimeSet(int16_t animeSet, int32_t force) {
  // Without force, asking for the set already in use keeps its animation where it is.
  if (!force && animeSet == m_Def.m_nAnimeSet) return;
  m_Def.m_nAnimeSet = animeSet;
  m_Anime.Clear();
  const cAnimeSet& set = g_Database.m_AnimeSets.CheckedVectorAt(animeSet);
  cAnimeStepTable table;
  // One step list per animation of the set; a frame of duration 3 lasts 3 x kFramesPerTenth
  // frames, and the closing kAnimeStepLoop step makes the sequence repeat.
  table.resize(set.m_Animes.size());
  for (int32_t i = 0; i < set.m_Animes.VectorSize(); ++i) {
    cAnimeStepList& steps = table.CheckedVectorAt(i);
    for (const cAnimeFrame& frame : set.m_Animes.CheckedVectorAt(i).m_Frames) {
      steps.push_back({frame.m_nPattern, frame.m_nDuration * kFramesPerTenth, 1});
    }
    steps.push_back({kAnimeStepLoop, 0, 1});
  }
  m_Anime.SetTable(table);
  m_Anime.m_nSequence = 0;
  m_Anime.m_nStep = 0;
}

void cCharaBase::LinkHeroAndParent(int32_t parentId) {
  // Target slot 0 is the first hero, or kNoLink when there are no heroes; the hero records the
  // link as {id, 0} once.
  cCharaBase* hero = g_Heroes.empty() ? nullptr : &g_Heroes.front();
  m_Targets.CheckedVectorAt(0) = hero != nullptr ? hero->m_nId : kNoLink;
  if (hero != nullptr) chara_base::AddOnce(hero->m_TargetedBy, CHARALINK{m_nId, 0});

  // A parent that no longer exists is no parent: a slot naming a chara that
  // does not hold the back-reference could never be cleared.
  cCharaBase* parent = parentId == kNoLink ? nullptr : FindCharaById(parentId);
  m_nParentId = parent != nullptr ? parentId : kNoLink;
  if (parent != nullptr) chara_base::AddOnce(parent->m_TargetedBy, CHARALINK{m_nId, kLinkSlotParent});
}

// Undoes both sides of every link: others' slots and parent ids that name this chara, this chara's
// entries in the m_TargetedBy of those it targets and of its parent, and the shots that home on it
// or were fired by it.
void cCharaBase::ReleaseTargetLinks() {
  for (const CHARALINK& link : m_TargetedBy) {
    cCharaBase* other = FindCharaById(link.nCharaId);
    // A chara already gone has nothing to clear.
    if (other == nullptr) continue;
    if (link.nSlot == kLinkSlotParent) {
      other->m_nParentId = kNoLink;
    } else {
      other->m_Targets.CheckedVectorAt(link.nSlot) = kNoLink;
    }
  }
  m_TargetedBy.clear();

  // The slot is part of the link, so only the entry for that slot goes: a chara named in two slots
  // is listed twice.
  for (int32_t slot = 0; slot < m_Targets.VectorSize(); ++slot) {
    int32_t& target = m_Targets.CheckedVectorAt(slot);
    if (target == kNoLink) continue;
    if (cCharaBase* other = FindCharaById(target)) chara_base::RemoveAll(other->m_TargetedBy, CHARALINK{m_nId, slot});
    target = kNoLink;
  }

  if (m_nParentId != kNoLink) {
    if (cCharaBase* parent = FindCharaById(m_nParentId)) {
      chara_base::RemoveAll(parent->m_TargetedBy, CHARALINK{m_nId, kLinkSlotParent});
    }
    m_nParentId = kNoLink;
  }

  for (const SHOTLINK& link : m_ShotLinks) {
    // Without a play scene no shot can be found, and the link is skipped.
    cShot* shot = g_lpSceneStagePlay != nullptr ? g_lpSceneStagePlay->FindShotById(link.nShotId) : nullptr;
    if (shot == nullptr) continue;
    if (link.nKind == kShotLinkHoming) shot->m_lpTarget = kNoLink;
    if (link.nKind == kShotLinkOwner) shot->m_lpShooter = kNoLink;
  }
  m_ShotLinks.clear();
}

// With d = newScale - oldScale, the box formula moves y by -d x m_nGraphicHBase + d x
// m_nGraphicOffsetYBase, the other by -d x m_nHeightBase: from scale 1 to 2 with 32 and 4 the
// first moves y by -28; the result goes through ClampY.
void cCharaBase::AdjustYForScale(int32_t newScale, int32_t oldScale, int32_t flag) {
  if (newScale == oldScale) return;
  const double d = static_cast<double>(newScale) - oldScale;
  // With m_bLegacy831 set, m_bLegacy261 alone decides and flag is ignored.
  const bool boxFormula = g_SystemData.m_bLegacy831 ? !g_SystemData.m_bLegacy261 : flag != 0;
  if (boxFormula) {
    m_dY = m_dY - d * m_nGraphicHBase + d * m_nGraphicOffsetYBase;
  } else {
    m_dY = m_dY - d * m_nHeightBase;
  }
  ClampY();
}

// The centre is the screen rect's left plus half the graphic width: left 100 and width 32 give
// 116, so x = 120 moves m_dX by +4 before ClampX.
void cCharaBase::SetCenterX(int32_t x) {
  const int32_t centre = m_rcScreen.left + (m_nGraphicW >> 1);
  m_dX += static_cast<double>(x) - centre;
  ClampX();
}

void cCharaBase::SetCenterY(int32_t y) {
  const int32_t centre = m_rcScreen.top + (m_nGraphicH >> 1);
  m_dY += static_cast<double>(y) - centre;
  ClampY();
}

// X first, each axis clamped on its own.
void cCharaBase::SetCenter(int32_t x, int32_t y) {
  SetCenterX(x);
  SetCenterY(y);
}

namespace chara_base {

// Zeroes the flow command's velocities; a null state skips only this.
void StopCommand(cFlowCmdState* lpState) {
  if (lpState == nullptr) return;
  lpState->m_dVX = 0;
  lpState->m_dVY = 0;
}

}  // namespace chara_base

void cCharaBase::SetCenterAndStop(int32_t x, int32_t y, cFlowCmdState* lpState) {
  SetCenter(x, y);
  chara_base::StopCommand(lpState);
}

void cCharaBase::SetCenterXAndStop(int32_t x, cFlowCmdState* lpState) {
  SetCenterX(x);
  chara_base::StopCommand(lpState);
}

void cCharaBase::SetCenterYAndStop(int32_t y, cFlowCmdState* lpState) {
  SetCenterY(y);
  chara_base::StopCommand(lpState);
}

// Copies every field of other but three that stay this object's own: the temporary-copy flag the
// destructor decides by, the move-disabled flag and the anime priority. Copying itself does
// nothing.
void cCharaBase::CopyFrom(const cCharaBase& other) {
  if (&other == this) return;
  const int32_t temporaryCopy = m_bTemporaryCopy;
  const int32_t moveDisabled = m_bMoveDisabled;
  const int32_t animePriority = m_nAnimePriority;
  cCharaBase::operator=(other);
  m_bTemporaryCopy = temporaryCopy;
  m_bMoveDisabled = moveDisabled;
  m_nAnimePriority = animePriority;
  // The flows are set once more through CopyFlows, which asserts the flow list may change and
  // relinks them.
  CopyFlows(other.m_Flows);
}

void cCharaBase::CopyFlows(const cVector<cFlowInstance>& flows) {
  // Checked only where assert is compiled in.
  assert(FlowListMayChange(*this));
  m_Flows = flows;
  // The copies point into the source's definition until relinked.
  RelinkFlows();
}

// Defaults of the base: no carried item, clamps and moves return 0, no flow pass ends the chara,
// and a jump step does nothing; cChara overrides each.
cItem* cCharaBase::GetCarriedItem() { return nullptr; }
int32_t cCharaBase::ClampX() { return 0; }
int32_t cCharaBase::ClampY() { return 0; }
int32_t cCharaBase::MoveX() { return 0; }
int32_t cCharaBase::MoveY() { return 0; }
int32_t cCharaBase::RunFlows(int32_t) { return 0; }
void cCharaBase::StepJump(cFlowCmdState&) {}

// Hands each play field to the visitor under its own name, the object part first.
void cCharaBase::VisitState(cStateVisitor& visitor) {
  cGameObject::VisitState(visitor);
  // Visited, so a restored copy keeps the flag the destructor decides by.
  visitor.Value("m_bTemporaryCopy", m_bTemporaryCopy);
  visitor.List("m_Targets", m_Targets);
  visitor.Value("m_nParentId", m_nParentId);
  visitor.List("m_TargetedBy", m_TargetedBy);
  visitor.List("m_ShotLinks", m_ShotLinks);
  visitor.Value("m_bParentAttack", m_bParentAttack);
  visitor.Value("m_nParentFlowId", m_nParentFlowId);
  visitor.Record("m_Def", m_Def);
  visitor.Value("m_nFlowSerial", m_nFlowSerial);
  visitor.List("m_Flows", m_Flows);
  visitor.List("m_FlowFlagBusy", m_FlowFlagBusy);
  visitor.List("m_FlowFlagRelease", m_FlowFlagRelease);
  visitor.List("m_FlowFlagFrame", m_FlowFlagFrame);
  visitor.Value("m_bFlagReleasePending", m_bFlagReleasePending);
  visitor.Value("m_bFlowDeletePending", m_bFlowDeletePending);
  visitor.Value("m_dHomeX", m_dHomeX);
  visitor.Value("m_dHomeY", m_dHomeY);
  visitor.Value("m_bAnimeChosen", m_bAnimeChosen);
  visitor.Value("m_nAnimeChosen", m_nAnimeChosen);
  visitor.Value("m_nAnimePriority", m_nAnimePriority);
  visitor.Value("m_dPushVX", m_dPushVX);
  visitor.Value("m_dPushVY", m_dPushVY);
  visitor.Value("m_bPushed", m_bPushed);
  visitor.Value("m_dPushVYPrev", m_dPushVYPrev);
  visitor.Value("m_bMoveDisabled", m_bMoveDisabled);
  visitor.Value("m_nWallSide", m_nWallSide);
  visitor.Value("m_bInAir", m_bInAir);
  visitor.Value("m_bJumpHit", m_bJumpHit);
  visitor.Value("m_bJumpRising", m_bJumpRising);
  visitor.Value("m_bJumpLocked", m_bJumpLocked);
  visitor.Value("m_nNoFloorSteps", m_nNoFloorSteps);
  visitor.Value("m_nFloorBlock", m_nFloorBlock);
  visitor.Value("m_nLastFloorBlock", m_nLastFloorBlock);
  visitor.Value("m_nPrevFloorBlock", m_nPrevFloorBlock);
  visitor.Value("m_nPostureFrames", m_nPostureFrames);
  visitor.Value("m_bHoldScreenPos", m_bHoldScreenPos);
  visitor.Value("m_nHoldMode", m_nHoldMode);
  visitor.Value("m_nHoldScreenX", m_nHoldScreenX);
  visitor.Value("m_nHoldScreenY", m_nHoldScreenY);
  visitor.Value("m_bDead", m_bDead);
  visitor.Value("m_nDeathFrames", m_nDeathFrames);
  visitor.Value("m_bContactLeft", m_bContactLeft);
  visitor.Value("m_bContactRight", m_bContactRight);
  visitor.Value("m_bContactTop", m_bContactTop);
  visitor.Value("m_bContactBottom", m_bContactBottom);
  visitor.Value("m_bSolidPushed", m_bSolidPushed);
  visitor.Value("m_bRiding", m_bRiding);
  visitor.Value("m_nRiddenId", m_nRiddenId);
  visitor.Group("m_RiddenPos", [&] {
    visitor.Value("left", m_RiddenPos.left);
    visitor.Value("top", m_RiddenPos.top);
    visitor.Value("right", m_RiddenPos.right);
    visitor.Value("bottom", m_RiddenPos.bottom);
  });
  visitor.Value("m_dSavedX", m_dSavedX);
  visitor.Value("m_dSavedY", m_dSavedY);
  visitor.Value("m_dSavedRight", m_dSavedRight);
  visitor.Value("m_dSavedBottom", m_dSavedBottom);
  visitor.Value("m_nHp", m_nHp);
  visitor.Object("m_HpGauge", m_HpGauge);
  visitor.Value("m_nSp", m_nSp);
  visitor.Object("m_SpGauge", m_SpGauge);
  visitor.List("m_Vars", m_Vars);
  visitor.Value("m_nInvincible", m_nInvincible);
  visitor.List("m_Immunities", m_Immunities);
  visitor.List("m_AnimePlayers", m_AnimePlayers);
  chara_base::VisitEffectState(visitor, m_CharaEffect);
  visitor.Value("m_bVanish", m_bVanish);
  visitor.Value("m_bHeroActive", m_bHeroActive);
  visitor.Value("m_nSightDots", m_nSightDots);
  visitor.Value("m_bTransparentNow", m_bTransparentNow);
  visitor.Object("m_HitBox", m_HitBox);
  visitor.Object("m_AttackBox", m_AttackBox);
}
