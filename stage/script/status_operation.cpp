/*
 * Carries out a status-operation flow command. ExecStatusOperation reads the operand described by
 * parameters 6 to 13, then applies operator P5 either to a variable (P0 1) or to an object's
 * status (P0 0), where P3 chooses the system values or a chara. Each write goes through
 * ApplyStatusOp within a clamping range. Some chara statuses need work after the write: HP and SP
 * are capped at their maxima, a target other than the given chara at low HP sets the play's kill
 * flag, sight rebuilds darkness and stop recomputes friction.
 */
#include "stage/script/status_operation.h"

#include <optional>

#include "records/save/save_data.h"
#include "records/script/flow_cmd.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/chara_base.h"
#include "stage/objects/stage_play.h"
#include "stage/script/script_math.h"
#include "stage/script/status_op.h"
#include "stage/script/status_operand.h"
#include "stage/services/stage_services.h"

namespace status_operation {

// Parameter n, 0 where the command has fewer.
int32_t Param(const cFlowCmd& cmd, int32_t n) {
  return n < cmd.m_Params.VectorSize() ? cmd.m_Params.CheckedVectorAt(n) : 0;
}

// Only the low byte counts: 256 reads as off, 257 as on.
bool ByteSwitch(const cFlowCmd& cmd, int32_t n) { return static_cast<int8_t>(Param(cmd, n)) != 0; }

// Width 1 writes a byte, 2 a short, and any other width a 32-bit int, each clamped to nMin..nMax.
void ApplyToSlot(const STATUSSLOT& slot, int32_t operand, int32_t op) {
  switch (slot.nWidth) {
    case 1: ApplyStatusOpByte(static_cast<int8_t*>(slot.lpStorage), operand, op, slot.nMin, slot.nMax); break;
    case 2: ApplyStatusOpShort(static_cast<int16_t*>(slot.lpStorage), operand, op, slot.nMin, slot.nMax); break;
    default: ApplyStatusOp(static_cast<int32_t*>(slot.lpStorage), operand, op, slot.nMin, slot.nMax); break;
  }
}

void OperateSystem(cStagePlay& play, int32_t system, int32_t operand, int32_t op, bool percent) {
  struct cTarget {
    int32_t* lpValue;
    int32_t nMin;
    int32_t nMax;
  };
  // Indexed by P4: 0 remaining time, 1 and 2 the auto-scroll speeds, 3 score, 4 lives, each with
  // its own range.
  const cTarget targets[] = {{&play.m_nRemainTime, 0, 999},
                             {&g_Stage.m_nAutoScrollSpeedX, -480, 480},
                             {&g_Stage.m_nAutoScrollSpeedY, -480, 480},
                             {&g_SaveData.m_nScore, 0, 999999},
                             {&g_SaveData.m_nLives, 0, 99}};
  if (system < 0 || system > 4) return;
  // Infinite lives are left untouched, so no operation overwrites that value.
  if (system == 4 && g_SaveData.m_nLives == kInfiniteLives) return;
  const cTarget& target = targets[system];
  if (percent) operand = PercentOfInt(operand, *target.lpValue);
  ApplyStatusOp(target.lpValue, operand, op, target.nMin, target.nMax);
  // The new speed is handed to the matching scroll, together with its on/off flag from g_Stage.
  if (system == 1) play.m_ScrollX.SetAutoScroll(g_Stage.m_bAutoScrollX, g_Stage.m_nAutoScrollSpeedX);
  if (system == 2) play.m_ScrollY.SetAutoScroll(g_Stage.m_bAutoScrollY, g_Stage.m_nAutoScrollSpeedY);
}

// HP (status 1) or SP (2) through their change functions.
void OperateHpSp(cStagePlay& play, cCharaBase& target, const cCharaBase* lpGiven, int32_t status, int32_t operand,
                 int32_t op, const cFlowCmd& cmd) {
  const bool hp = status == 1;
  const int32_t current = hp ? target.m_nHp : target.m_nSp;
  const int32_t max = hp ? target.m_Def.m_nMaxHp : target.m_Def.m_nMaxSp;
  // P15 picks the percent base for HP and SP: 1 the maximum, 2 the current value, anything else
  // none; the P14 switch is not read here.
  switch (Param(cmd, 15)) {
    case 1: operand = PercentOfInt(operand, max); break;
    case 2: operand = PercentOfInt(operand, current); break;
    default: break;
  }
  // The operation runs on a copy clamped to 0..999999, and only the difference reaches ChangeHp or
  // ChangeSp: 30 HP with a result of 10 gives a delta of -20, taken in 64 bits before saturating.
  int32_t t = current;
  ApplyStatusOp(&t, operand, op, 0, 999999);
  const int32_t delta = SaturateToInt(int64_t{t} - current);
  if (hp) {
    target.ChangeHp(delta, 1, Param(cmd, 16));
    if (&target != lpGiven && target.m_nHp <= 0) play.m_bKill = 1;
  } else {
    target.ChangeSp(delta, Param(cmd, 16));
  }
}

void OperateChara(cStagePlay& play, cCharaBase& target, const cCharaBase* lpGiven, int32_t operand, int32_t op,
                  const cFlowCmd& cmd) {
  const int32_t status = Param(cmd, 4);
  if (status == 1 || status == 2) {
    OperateHpSp(play, target, lpGiven, status, operand, op, cmd);
    return;
  }
  // Sight is left alone for a chara whose m_nControl is nonzero.
  if (status == kCharaStatusSight && target.m_nControl != 0) return;
  // P2 is passed on to pick the slot; null storage means there is no slot, and nothing changes.
  const STATUSSLOT slot = CharaStatusSlot(target, status, Param(cmd, 2));
  if (slot.lpStorage == nullptr) return;
  // Here the percent base is the slot's current value.
  if (ByteSwitch(cmd, 14)) operand = PercentOfInt(operand, ReadStatusSlot(slot));
  ApplyToSlot(slot, operand, op);
  switch (status) {
    // After status 3 or 4, current HP or SP is cut back to its maximum; status 3 also sets the
    // kill flag for a target other than the given chara with HP below 1.
    case 3:
      if (target.m_nHp > target.m_Def.m_nMaxHp) target.m_nHp = target.m_Def.m_nMaxHp;
      if (&target != lpGiven && target.m_nHp < 1) play.m_bKill = 1;
      break;
    case 4:
      if (target.m_nSp > target.m_Def.m_nMaxSp) target.m_nSp = target.m_Def.m_nMaxSp;
      break;
    case kCharaStatusSight:
      // Sight dots and friction are recomputed from the definition after the write, and darkness
      // is rebuilt for the new sight.
      target.m_nSightDots = cCharaBase::SightDots(target.m_Def.m_nSight);
      play.Services().RebuildDarkness();
      break;
    case kCharaStatusStop: target.m_dFriction = cCharaBase::StopToFriction(target.m_Def.m_nStop); break;
    default: break;
  }
}

}  // namespace status_operation

void ExecStatusOperation(cStagePlay& play, cCharaBase* lpChara, const cFlowCmd& cmd) {
  using status_operation::Param;
  // An empty result from ReadStatusOperand ends the command with nothing changed.
  STATUSOPERAND source;
  source.nSource = Param(cmd, 6);
  source.nConstant = Param(cmd, 7);
  source.nRandomA = Param(cmd, 8);
  source.nRandomB = Param(cmd, 9);
  source.nVarKind = Param(cmd, 10);
  source.nIndex = Param(cmd, 11);
  source.nObject = Param(cmd, 12);
  source.nStatus = Param(cmd, 13);
  const std::optional<int32_t> operand = ReadStatusOperand(play, lpChara, source);
  if (!operand) return;
  const int32_t op = Param(cmd, 5);
  const bool percent = status_operation::ByteSwitch(cmd, 14);

  // A variable target takes P1 kind 0 or 1 with index P2, clamped to -999999..999999; other kinds
  // do nothing.
  if (Param(cmd, 0) == 1) {
    const int32_t kind = Param(cmd, 1);
    int32_t* lpVar = kind == 0 || kind == 1 ? StatusVariable(play, kind, Param(cmd, 2)) : nullptr;
    if (lpVar == nullptr) return;
    ApplyStatusOp(lpVar, percent ? PercentOfInt(*operand, *lpVar) : *operand, op, -999999, 999999);
    return;
  }
  // Any P0 other than 0 or 1 is ignored.
  if (Param(cmd, 0) != 0) return;
  if (Param(cmd, 3) == kStatusObjectSystem) {
    status_operation::OperateSystem(play, Param(cmd, 4), *operand, op, percent);
    return;
  }
  // P3 names the object, resolved against the given chara; without one, nothing changes.
  cCharaBase* lpTarget = StatusObjectChara(play, lpChara, Param(cmd, 3));
  if (lpTarget == nullptr) return;
  // The skip switch spares a chara invincible by its definition (state 1 or
  // 2), not one blinking through the frames after a hit.
  if (status_operation::ByteSwitch(cmd, 17) && lpTarget->m_Def.m_nInvincible != 0) return;
  status_operation::OperateChara(play, *lpTarget, lpChara, *operand, op, cmd);
}
