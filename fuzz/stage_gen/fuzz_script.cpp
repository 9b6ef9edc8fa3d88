#include "fuzz/stage_gen/fuzz_script.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "fuzz/stage_gen/fuzz_code.h"
#include "records/save/save_data.h"
#include "records/script/cmd_kind_table.h"
#include "records/script/condition_tables.h"
#include "records/script/cond_list.h"
#include "records/script/direction_codes.h"
#include "records/script/ed_move.h"
#include "records/script/ed_shot.h"
#include "records/script/key_cond.h"
#include "records/script/param_desc.h"
#include "stage/objects/chara_base.h"
#include "stage/script/cmd_param_table.h"

namespace {

// Inclusive range of one parameter.
struct cSpan {
  int32_t lo;
  int32_t hi;
};

// How a number is drawn: inside the range a run of a few hundred frames
// keeps to, where the objects it names or places meet, and one time in
// kEndsShare at an end of the range the editor offers for it. Numbers whose
// two ranges are one draw no choice of ends (and no byte for it).
struct cNumber {
  cSpan run;
  cSpan editor;
  constexpr cNumber(int32_t lo, int32_t hi) : run{lo, hi}, editor{lo, hi} {}
  constexpr cNumber(cSpan inRun, cSpan inEditor) : run(inRun), editor(inEditor) {}
};
constexpr int32_t kEndsShare = 5;

int32_t Draw(cFuzzBytes& in, const cNumber& number) {
  const bool bEnds = number.editor.lo != number.run.lo || number.editor.hi != number.run.hi;
  if (bEnds && in.Chance(kEndsShare)) return in.Chance(2) ? number.editor.lo : number.editor.hi;
  return in.Range(number.run.lo, number.run.hi);
}
int16_t DrawShort(cFuzzBytes& in, const cNumber& number) { return static_cast<int16_t>(Draw(in, number)); }
int8_t DrawSmall(cFuzzBytes& in, const cNumber& number) { return static_cast<int8_t>(Draw(in, number)); }

// Variables a script names: the common and stage variables it draws are
// mostly a few of their 1000, so that writes and reads meet.
constexpr cNumber kVariable = {{1, 8}, {1, kVarCount - 1}};
constexpr cSpan kCharaVariable = {1, kCharaVarCount - 1};
// Members of a formation, and the clones of a shot's formations.
constexpr cNumber kCount = {{1, 3}, {1, 127}};
constexpr cNumber kClones = {{0, 1}, {0, 20}};
// Offsets, positions and angles in the editor's units.
constexpr cNumber kDots = {{-32, 32}, {-640, 640}};
constexpr cNumber kShotOffset = {{-64, 64}, {-640, 640}};
constexpr cNumber kShotOffsetPerClone = {{-16, 16}, {-640, 640}};
constexpr cNumber kAngle = {{-360, 360}, {-7200, 7200}};
constexpr cNumber kAnglePerClone = {{-30, 30}, {-7200, 7200}};
constexpr cNumber kScreenDots = {{-50, 50}, {-999, 999}};
constexpr cNumber kMapCell = {{0, 20}, {0, 511}};
constexpr cNumber kMapRow = {{0, 15}, {0, 511}};
constexpr cNumber kZoom = {{1, 200}, {1, 1000}};
constexpr cNumber kBigValue = {{-5, 5}, {-999999, 999999}};
// IDs a script names or carries.
constexpr cNumber kFlowId = {{0, kFuzzFlowIds}, {0, kFlowIdLast}};
constexpr cNumber kCharaId = {{0, kFuzzCharaIds}, {0, kCharaIdLast}};
constexpr int32_t kCommands = 40;

// The parameters of each flow kind (the item kinds from 2 on use those of
// kind + 15), by position; kinds with parameters that depend on each other or
// on the project are drawn in DrawParams instead. Durations and counts are
// kept short (a run lasts a few hundred frames), and numbers the editor lets
// reach far draw its ends one time in kEndsShare.
const std::array<std::vector<cNumber>, kCommands>& ParamSpans() {
  static const std::array<std::vector<cNumber>, kCommands> spans = [] {
    std::array<std::vector<cNumber>, kCommands> s;
    s[kFlowCmdFacing] = {{0, 11}};
    // Height mode, unit, height (half blocks), two switches.
    s[kFlowCmdJump] = {{0, 2}, {0, 1}, {1, 8}, {0, 1}, {0, 1}};
    // Operation, scope, flow ID, whose flows.
    s[kFlowCmdFlowOperation] = {{0, 5}, {0, 2}, {0, kFuzzFlowIds}, {0, 4}};
    // Next (by number, path ...), number, map switch and place, start
    // switch, place and facing.
    s[kFlowCmdStageClear] = {{0, 3}, {1, 99}, {0, 1}, {{0, 9}, {0, 999}}, {{0, 9}, {0, 999}}, {0, 1},
                             {{0, 20}, {0, 999}}, {{0, 14}, {0, 999}}, {0, 2}};
    s[kFlowCmdGameWait] = {{0, 3}};
    s[kFlowCmdMessage] = {{0, 8}, {0, 20}, {0, 15}, {{-99, 99}, {-999, 999}}, {{-99, 99}, {-999, 999}},
                          {0, 1}, {0, 2}, {0, 20}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {{0, 3}, {0, 999}},
                          {0, 1}, {0, 1}, {0, 1}, {0, 1}};
    // Slot, whom, side, any side, search range, five filters, chara ID,
    // variable filter (switch, variable, value, compare), when none found.
    s[kFlowCmdSetTarget] = {{0, 3}, {0, 10}, {0, 7}, {0, 1}, {0, 2}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1},
                            {{0, 9}, {0, 99}}, {0, 1}, {kCharaVariable.lo, kCharaVariable.hi}, kBigValue, {0, 7},
                            {0, 1}};
    // What, side, range.
    s[kFlowCmdVanish] = {{0, 5}, {0, 7}, {0, 1}};
    s[kFlowCmdGraphic] = {{0, 4}, {1, 119}, {{0, 3}, {-999, 999}}};
    s[kFlowCmdCharaEffect] = {{0, 0}, {0, 2}, {0, 1}};
    s[kFlowCmdScrEffect] = {{0, 0}, {0, 2}, {0, 1}};
    s[kFlowCmdEffect] = {{0, 0}, {0, 4}, kMapCell, kMapRow, kScreenDots, kScreenDots, kZoom, {0, 1}};
    s[kFlowCmdPicture] = {{0, 0}, {0, 4}, kMapCell, kMapRow, kScreenDots, kScreenDots, {0, 3}, kZoom,
                          {0, 2}, {0, 20}, {0, 1}, {0, 1}, {0, 1}, {{0, 3}, {0, 999}}, {0, 1}};
    s[kFlowCmdScreenColor] = {{0, 255}, {0, 255}, {0, 255}, {0, 100}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
    s[kFlowCmdBackground] = {{1, 8}, {0, 1}};
    s[kFlowCmdBgm] = {{0, 0}, {0, 1}};
    // Repeats, commands repeated.
    s[kFlowCmdLoop] = {{0, 3}, {0, 3}};
    return s;
  }();
  return spans;
}

// Parameters that name a database entry: the kind and the list.
struct cDatabaseParam {
  int32_t nKind;
  eDatabaseList list;
};
constexpr cDatabaseParam kDatabaseParams[] = {
    {kFlowCmdAnimeSet, eDatabaseList::AnimeSet}, {kFlowCmdAnime, eDatabaseList::Anime},
    {kFlowCmdEffect, eDatabaseList::Effect},     {kFlowCmdCharaEffect, eDatabaseList::CharaEffect},
    {kFlowCmdScrEffect, eDatabaseList::ScrEffect}, {kFlowCmdPicture, eDatabaseList::Picture},
    {kFlowCmdSound, eDatabaseList::Sound},       {kFlowCmdBgm, eDatabaseList::Bgm},
};

// Kinds whose commands reach other charas, objects and blocks.
constexpr int8_t kActingKinds[] = {kFlowCmdSummonBlock, kFlowCmdSummonChara, kFlowCmdSummonItem, kFlowCmdFlowOperation,
                                   kFlowCmdWarp,        kFlowCmdSetTarget,   kFlowCmdVanish,     kFlowCmdGetItem};

// Triggers that fire with no hero near: every frame, before the start, by an
// operation, and on the blocks a chara walks or falls onto.
constexpr int8_t kSelfTriggers[] = {kTriggerAlways, kTriggerByOperation, kTriggerBeforeStart, kTriggerTouchBlock,
                                    kTriggerBlockBelow};

// The steps of a chain (DrawChain): kinds that make objects, charas (what a
// target set finds) half the time; whom a target set after a chara summon
// looks for one time in two (the newest child, a child by filters); and
// kinds that act on the chara of a target slot.
constexpr int8_t kMakingKinds[] = {kFlowCmdSummonChara, kFlowCmdSummonChara, kFlowCmdSummonItem, kFlowCmdSummonBlock};
enum : int32_t { kWhomNewestChild = 5, kWhomChildByFilters = 6 };  // a target set's P1
constexpr int32_t kChildWhom[] = {kWhomNewestChild, kWhomChildByFilters};

// A call (DrawCall): whom its target set looks for (over every side), and
// the target set's filters: P9 and P10 by chara ID; P5 to P8 and P11 would
// pass over the chara called.
enum : int32_t { kWhomNearest = 2, kWhomFirstInGroup = 3 };
constexpr int32_t kCallWhom[] = {kWhomNearest, kWhomFirstInGroup};
enum : int32_t { kTargetAnySide = 3, kTargetFirstFilter = 5, kTargetByCharaId = 9, kTargetCharaId = 10,
                 kTargetByVariable = 11 };
// "フローの変更"'s verb that only deletes.
enum : int32_t { kChangeFlowsDelete = 2 };
// The flow operation's start, and its flow ID parameter.
enum : int32_t { kOpStart = 0, kFlowOpFlowId = 2 };
constexpr int8_t kTargetActingKinds[] = {kFlowCmdFlowOperation, kFlowCmdStatus, kFlowCmdWarp, kFlowCmdHomingMove,
                                         kFlowCmdShot};

// The next stage of a stage clear by path: a stage of the sample.
constexpr const char* kStagePath = "data\\stg4\\f01-1.stg4";

int32_t Last(const cFuzzScriptWorld& world, eDatabaseList list) {
  return static_cast<int32_t>(world.context.ListSize(list)) - 1;
}

int32_t PaletteLast(const cFuzzScriptWorld& world, int32_t palette, uint32_t cPaletteSizes::*member) {
  const cPaletteSizes* sizes = world.context.Palette(palette);
  return sizes == nullptr ? 0 : static_cast<int32_t>(sizes->*member) - 1;
}

// One of the stage palette's parts drawn with scripts (its last ones).
int32_t DrawnPart(cFuzzBytes& in, const cFuzzScriptWorld& world, uint32_t cPaletteSizes::*member) {
  const int32_t last = PaletteLast(world, kStagePalette, member);
  return in.Range(std::max(1, last - static_cast<int32_t>(world.drawn.*member) + 1), last);
}

// A part of palette (1 and up): one time in two, of the stage palette, one
// of the parts drawn with scripts; the project's own parts seldom act on
// others or carry flow IDs.
int32_t PartIndex(cFuzzBytes& in, const cFuzzScriptWorld& world, int32_t palette, uint32_t cPaletteSizes::*member) {
  const bool bDrawn = palette == kStagePalette && world.drawn.*member > 0;
  if (bDrawn && in.Chance(2)) return DrawnPart(in, world, member);
  return in.Range(1, PaletteLast(world, palette, member));
}

template <class T, std::size_t N>
T Pick(cFuzzBytes& in, const T (&choices)[N]) {
  return choices[in.Range(0, static_cast<int32_t>(N) - 1)];
}

int16_t Short(cFuzzBytes& in, int32_t lo, int32_t hi) { return static_cast<int16_t>(in.Range(lo, hi)); }
int8_t Small(cFuzzBytes& in, int32_t lo, int32_t hi) { return static_cast<int8_t>(in.Range(lo, hi)); }

// "ステータスの操作": what is changed (a variable, a chara status or a system
// value) and by what; the status numbers follow the owner.
void DrawStatusParams(cFuzzBytes& in, cVector<int32_t>& p) {
  const auto status = [&](int32_t owner) {
    return in.Range(0, owner == kSubjectSystem ? static_cast<int32_t>(kSystemValues.size()) - 1
                                               : static_cast<int32_t>(kCharaStatuses.size()) - 1);
  };
  p.CheckedVectorAt(0) = in.Range(0, 1);
  p.CheckedVectorAt(1) = in.Range(0, 1);
  p.CheckedVectorAt(2) = Draw(in, kVariable);
  p.CheckedVectorAt(3) = in.Range(0, kSubjectSystem);
  p.CheckedVectorAt(4) = status(p.CheckedVectorAt(3));
  p.CheckedVectorAt(5) = in.Range(0, 6);
  p.CheckedVectorAt(6) = in.Range(0, 3);
  p.CheckedVectorAt(7) = Draw(in, {{-100, 100}, {-999999, 999999}});
  p.CheckedVectorAt(8) = Draw(in, {{-50, 0}, {-999999, 999999}});
  p.CheckedVectorAt(9) = Draw(in, {{0, 50}, {-999999, 999999}});
  p.CheckedVectorAt(10) = in.Range(0, 1);
  p.CheckedVectorAt(11) = Draw(in, kVariable);
  p.CheckedVectorAt(12) = in.Range(0, kSubjectSystem);
  p.CheckedVectorAt(13) = status(p.CheckedVectorAt(12));
  for (int32_t i = 14; i < p.VectorSize(); ++i) p.CheckedVectorAt(i) = in.Range(0, i == 14 || i == 15 ? 2 : 1);
}

// "ステータスの操作2": subject, state flag and a value inside the flag's range
// (the system: an auto-scroll switch).
void DrawStatus2Params(cFuzzBytes& in, cVector<int32_t>& p) {
  p.CheckedVectorAt(0) = in.Range(0, kSubjectSystem);
  if (p.CheckedVectorAt(0) == kSubjectSystem) {
    p.CheckedVectorAt(1) = in.Range(0, 1);
    p.CheckedVectorAt(2) = in.Range(0, 1);
  } else {
    p.CheckedVectorAt(1) = in.Range(0, static_cast<int32_t>(kStateFlags.size()) - 1);
    const STATEFLAGDESC& flag = kStateFlags[static_cast<std::size_t>(p.CheckedVectorAt(1))];
    // A giant of 10 fills the screen; 4 is enough to meet every scale rule.
    p.CheckedVectorAt(2) = in.Range(flag.nMin, std::min(flag.nMax, 4));
  }
  p.CheckedVectorAt(3) = in.Range(0, 1);
  p.CheckedVectorAt(4) = in.Range(0, 1);
}

// "アレンジ": a link aimed at a row of the parameter table, with an operand
// variable of its scope.
void DrawArrangeParams(cFuzzBytes& in, cVector<int32_t>& p) {
  std::vector<int32_t> linkable;
  for (int32_t i = 0; i < g_CmdParamTable.VectorSize(); ++i) {
    if (!g_CmdParamTable.CheckedVectorAt(i).empty()) linkable.push_back(i);
  }
  if (linkable.empty()) return;
  const int32_t index = linkable[static_cast<std::size_t>(in.Range(0, static_cast<int32_t>(linkable.size()) - 1))];
  p.CheckedVectorAt(0) = index;
  p.CheckedVectorAt(1) = in.Range(0, g_CmdParamTable.CheckedVectorAt(index).VectorSize() - 1);
  p.CheckedVectorAt(2) = in.Range(0, 6);
  p.CheckedVectorAt(3) = in.Range(0, 2);
  p.CheckedVectorAt(4) = p.CheckedVectorAt(3) == 2 ? in.Range(kCharaVariable.lo, kCharaVariable.hi) : Draw(in, kVariable);
}

// The parameters of flow kind (the shared form of an item kind).
void DrawParams(cFuzzBytes& in, const cFuzzScriptWorld& world, int32_t kind, cFlowCmd& cmd) {
  cVector<int32_t>& p = cmd.m_Params;
  switch (kind) {
    case kFlowCmdStatus: DrawStatusParams(in, p); return;
    case kFlowCmdStatus2: DrawStatus2Params(in, p); return;
    case kFlowCmdArrange: DrawArrangeParams(in, p); return;
    case kFlowCmdGetItem: {
      const int32_t palette = in.Range(kCommonPalette, kStagePalette);
      p.CheckedVectorAt(0) = palette;
      p.CheckedVectorAt(1) = PartIndex(in, world, palette, &cPaletteSizes::nItems);
      return;
    }
    default: break;
  }
  const std::vector<cNumber>& spans = ParamSpans()[static_cast<std::size_t>(kind)];
  for (int32_t i = 0; i < p.VectorSize() && i < static_cast<int32_t>(spans.size()); ++i) {
    p.CheckedVectorAt(i) = Draw(in, spans[static_cast<std::size_t>(i)]);
  }
  // IDs that flows and charas of the stage carry.
  if (kind == kFlowCmdFlowOperation) p.CheckedVectorAt(kFlowOpFlowId) = FuzzFlowId(in, world);
  if (kind == kFlowCmdSetTarget) p.CheckedVectorAt(kTargetCharaId) = FuzzCharaId(in, world);
  for (const cDatabaseParam& param : kDatabaseParams) {
    if (param.nKind == kind && !p.empty()) p.CheckedVectorAt(0) = in.Range(0, Last(world, param.list));
  }
  // Source 4 is the chara-exclusive bitmaps: the graphic names one of them.
  if (kind == kFlowCmdGraphic && p.CheckedVectorAt(0) == 4) {
    p.CheckedVectorAt(1) = in.Range(1, Last(world, eDatabaseList::BmpCharaExc));
  }
  if (kind == kFlowCmdRunCode) cmd.m_strText = FuzzCodeLine(in, world.bFaultyCode);
  if (kind == kFlowCmdMessage) cmd.m_strText = in.Chance(2) ? "fuzz" : "S1 = \\S[1]";
  if (kind == kFlowCmdStageClear) cmd.m_strText = kStagePath;
}

// Move settings of the movement kinds and the warp (mode 0 to 5).
void DrawMove(cFuzzBytes& in, int32_t kind, cFlowCmd& cmd) {
  NewEdMove(cmd.m_Move.Shared());
  cEdMove& m = *cmd.m_Move;
  m.m_nMode = Small(in, 0, kind == kFlowCmdWarp ? int32_t{kWarpToTargetPoint} : int32_t{kMoveToTarget});
  m.m_nDirection = Small(in, 0, kind == kFlowCmdCircleMove ? 3 : kDirInput);
  m.m_nAngle = DrawShort(in, kAngle);
  m.m_nAnglePerClone = DrawShort(in, kAnglePerClone);
  m.m_bMirrorAngle = Small(in, 0, 1);
  m.m_bMoveX = Small(in, 0, 1);
  m.m_bMoveY = Small(in, 0, 1);
  // Targets within a screen or so of the chara.
  m.m_nTargetX = DrawShort(in, {{-10, 10}, {-640, 640}});
  m.m_nTargetY = DrawShort(in, {{-8, 8}, {-640, 640}});
  m.m_nTargetDotX = DrawShort(in, kDots);
  m.m_nTargetDotY = DrawShort(in, kDots);
  // The warp's list has no screen reference.
  m.m_nTargetCoord = Small(in, 0, kind == kFlowCmdWarp ? 2 : 3);
  m.m_bStopAtTarget = Small(in, 0, 1);
  m.m_bLockX = Small(in, 0, 1);
  m.m_bLockY = Small(in, 0, 1);
  m.m_bMirrorTargetX = Small(in, 0, 1);
  m.m_bMirrorTargetY = Small(in, 0, 1);
  m.m_bReverseOnTurn = Small(in, 0, 1);
  m.m_bSnapAtTarget = Small(in, 0, 1);
  m.m_bKeepFacing = Small(in, 0, 1);
  m.m_nSpeedMode = Small(in, 0, 2);
  m.m_nSpeed = Short(in, 0, 100);
  m.m_nSpeedPerClone = Short(in, -10, 10);
  m.m_nDistance = DrawShort(in, {{0, 16}, {0, 64}});
  m.m_nDistancePerClone = DrawShort(in, {{-4, 4}, {-40, 40}});
  m.m_nDistanceUnit = Small(in, 0, 1);
  m.m_nHoming = Short(in, 0, 10);
  m.m_nHomingPerClone = Short(in, 0, 10);
  m.m_bInertia = Small(in, 0, 1);
  m.m_nMaxSpeed = Short(in, 0, 100);
  m.m_dReverseAccel = in.Range(0, 20) / 10.0;
  m.m_nAnimeMode = Small(in, 0, 2);
  m.m_nTargetSlot = Small(in, 0, 3);
}

// A formation parameter inside the formation's own range: near its least
// (intervals, columns and distances within a screen), or at an end.
int16_t FormationParam(cFuzzBytes& in, int32_t formation, int32_t i) {
  const cParamDesc* desc = FormationParamDesc(formation, i);
  if (desc == nullptr || desc->strLabel.empty()) return 0;
  return DrawShort(in, {{desc->nMin, std::min<int32_t>(desc->nMax, desc->nMin + 4)}, {desc->nMin, desc->nMax}});
}

// The columns of a 落雷 (its second parameter); one for the other formations.
constexpr int32_t kThunder = 3;
int32_t Columns(const cEdShot& s) { return s.m_nFormation == kThunder ? std::max<int32_t>(s.m_nFormationParam[1], 1) : 1; }

// Fewer clones, then fewer columns, then a lower count, until a volley of
// kind holds its members at most (fuzz_script.h).
void KeepVolley(int32_t kind, cEdShot& s) {
  const int32_t most = kind == kFlowCmdSummonChara ? kFuzzCharaVolleyMembers : kFuzzVolleyMembers;
  s.m_nCount = static_cast<int8_t>(std::min<int32_t>(s.m_nCount, most));
  const int32_t count = std::max<int32_t>(s.m_nCount, 1);
  s.m_nClones = static_cast<int8_t>(std::min<int32_t>(s.m_nClones, std::max(most / (count * Columns(s)) - 1, 0)));
  if (s.m_nFormation == kThunder) {
    s.m_nFormationParam[1] = static_cast<int16_t>(std::min<int32_t>(s.m_nFormationParam[1], most / count));
  }
}

int16_t MoveTypeParam(cFuzzBytes& in, int32_t moveType, int32_t i) {
  const cParamDesc* desc = MoveTypeParamDesc(moveType, i);
  if (desc == nullptr || desc->strLabel.empty()) return 0;
  return Short(in, desc->nMin, desc->nMax);
}

// Shot settings of the shot, sword and summon kinds.
void DrawShot(cFuzzBytes& in, const cFuzzScriptWorld& world, int32_t kind, cFlowCmd& cmd) {
  NewEdShot(cmd.m_Shot.Shared());
  cEdShot& s = *cmd.m_Shot;
  s.m_nCount = DrawSmall(in, kCount);
  s.m_nFormation = Small(in, 0, kFormationCount - 1);
  for (int32_t i = 0; i < 3; ++i) s.m_nFormationParam[i] = FormationParam(in, s.m_nFormation, i);
  s.m_nStrikeRef = Small(in, 0, 2);
  s.m_nDirection = Small(in, 0, kDirInput);
  s.m_bAim = Small(in, 0, 1);
  s.m_nTargetSlot = Small(in, 0, 3);
  s.m_nAngle = DrawShort(in, kAngle);
  s.m_nAnglePerClone = DrawShort(in, kAnglePerClone);
  s.m_bMirrorAngle = Small(in, 0, 1);
  s.m_nSpread = Short(in, 0, 180);
  s.m_nClones = DrawSmall(in, kClones);
  s.m_nOffsetX = DrawShort(in, kShotOffset);
  s.m_nOffsetXPerClone = DrawShort(in, kShotOffsetPerClone);
  s.m_nOffsetY = DrawShort(in, kShotOffset);
  s.m_nOffsetYPerClone = DrawShort(in, kShotOffsetPerClone);
  s.m_bMirrorOffsetX = Small(in, 0, 1);
  s.m_bMirrorOffsetY = Small(in, 0, 1);
  s.m_nGraphic = DrawShort(in, {{1, 8}, {1, 120}});
  s.m_nZ = Small(in, 0, 7);
  s.m_nGroup = Small(in, 0, 7);
  s.m_nSize = Small(in, 1, 4);
  s.m_nMoveType = kind == kFlowCmdSword ? Small(in, 0, static_cast<int32_t>(world.context.swordStepDurations.size()) - 1)
                                        : Small(in, 0, kShotMoveTypeCount - 1);
  for (int32_t i = 0; i < 3; ++i) s.m_nMoveTypeParam[i] = kind == kFlowCmdSword ? 0 : MoveTypeParam(in, s.m_nMoveType, i);
  s.m_nTargetSlot2 = Small(in, 0, 3);
  s.m_bHoming = Small(in, 0, 1);
  s.m_nSpeed = DrawShort(in, {{-100, 100}, {-200, 200}});
  s.m_nSpeedPerClone = DrawShort(in, {{-20, 20}, {-200, 200}});
  s.m_bAccel = Small(in, 0, 1);
  s.m_nAccel = DrawShort(in, {{-20, 20}, {-200, 200}});
  s.m_nAccelPerClone = DrawShort(in, {{-5, 5}, {-200, 200}});
  // A shot's flight in half blocks; how long a summoned chara or item lasts.
  s.m_nRange = kind >= kFlowCmdSummonBlock ? DrawShort(in, {{1, 40}, {1, 9999}}) : DrawShort(in, {{0, 40}, {0, 64}});
  s.m_nRangePerClone = DrawShort(in, {{-8, 8}, {-40, 40}});
  s.m_nLife = DrawShort(in, {{1, 60}, {1, 999}});
  s.m_nLifePerClone = DrawShort(in, {{-9, 9}, {-99, 99}});
  s.m_nVanishValue = Small(in, 1, 9);
  s.m_nPower = Draw(in, {{-20, 50}, {-999999, 999999}});
  s.m_nImpact = Small(in, -20, 20);
  s.m_nEffect = Short(in, 0, Last(world, eDatabaseList::Effect));
  s.m_nItemPalette = Small(in, kItemNone, kItemStage);
  if (s.m_nItemPalette != kItemNone) {
    s.m_nItemIndex = static_cast<int16_t>(PartIndex(in, world, s.m_nItemPalette - 1, &cPaletteSizes::nItems));
  }
  s.m_nBlockMode = Small(in, 0, 2);
  s.m_nSummonPalette = Small(in, kCommonPalette, kStagePalette);
  if (kind == kFlowCmdSummonChara && world.bSummoned) s.m_nSummonPalette = kCommonPalette;
  uint32_t cPaletteSizes::*summoned = kind == kFlowCmdSummonBlock ? &cPaletteSizes::nBlocks
                                      : kind == kFlowCmdSummonItem ? &cPaletteSizes::nItems
                                                                   : &cPaletteSizes::nCharas;
  s.m_nSummonIndex = static_cast<int16_t>(PartIndex(in, world, s.m_nSummonPalette, summoned));
  s.m_nGroupMode = Small(in, 0, 2);
  int8_t* const switches[] = {&s.m_bShotOpt1,  &s.m_bShotOpt2,  &s.m_bShotOpt3,  &s.m_bShotOpt4,  &s.m_bShotOpt5,
                              &s.m_bShotOpt6,  &s.m_bShotOpt7,  &s.m_bShotOpt8,  &s.m_bShotOpt9,  &s.m_bShotOpt10,
                              &s.m_bShotOpt11, &s.m_bShotOpt12, &s.m_bShotOpt14, &s.m_bShotOpt15, &s.m_bShotOpt16,
                              &s.m_bReverseFacing, &s.m_bShotOpt17};
  for (int8_t* flag : switches) *flag = Small(in, 0, 1);
  // The parent's flow a summon's hit starts: a flow ID.
  s.m_bShotOpt18 = in.Chance(2) ? world.links.nFlowId : Small(in, 0, kFuzzFlowIds);
  s.m_nShotOpt13 = Short(in, 0, 10);
  KeepVolley(kind, s);
  // A swing lasts as long as its sword type's steps.
  if (kind == kFlowCmdSword && world.context.swordStepDurations.size() > 0) {
    cmd.m_nDuration = world.context.SwordDuration(s.m_nMoveType);
  }
}

// Flow kinds that carry move or shot settings.
bool HasMove(int32_t kind) {
  return (kind >= kFlowCmdLinearMove && kind <= kFlowCmdAvoidMove) || kind == kFlowCmdWarp;
}
bool HasShot(int32_t kind) { return kind >= kFlowCmdShot && kind <= kFlowCmdSummonItem; }

void DrawCondList(cFuzzBytes& in, cFlowCmd& cmd) {
  NewCondList(cmd.m_CondList.Shared());
  cmd.m_CondList->m_bUseConditions = Small(in, 0, 1);
  cmd.m_CondList->m_nMode = Small(in, kCondListAll, kCondListAny);
  const int32_t count = in.Range(0, 2);
  for (int32_t i = 0; i < count; ++i) cmd.m_CondList->m_Conditions.push_back(FuzzCondition(in));
}

// What every command has: its length, sound and animation.
void DrawCommon(cFuzzBytes& in, const cFuzzScriptWorld& world, cFlowCmd& cmd) {
  cmd.m_nDuration = Short(in, 0, 20);
  cmd.m_nDurationPerClone = Short(in, 0, 3);
  cmd.m_bParallel = Small(in, 0, 1);
  cmd.m_nSound = Short(in, 0, Last(world, eDatabaseList::Sound));
  cmd.m_bSoundOnScreenOnly = Small(in, 0, 1);
  cmd.m_nAnime = in.Chance(4) ? Short(in, 0, Last(world, eDatabaseList::Anime)) : 0;
}

// A command of set whose executor is flow kind kind, its parameters drawn.
cFlowCmd CommandOfKind(cFuzzBytes& in, const cFuzzScriptWorld& world, int8_t set, int8_t storedKind, int32_t kind) {
  cFlowCmd cmd;
  cmd.m_nSet = set;
  cmd.m_nKind = storedKind;
  cmd.m_Params.assign(static_cast<std::size_t>(cmd.KindParamCount()), 0);
  DrawCommon(in, world, cmd);
  if (kind >= 0) {
    DrawParams(in, world, kind, cmd);
    if (HasMove(kind)) DrawMove(in, kind, cmd);
    if (HasShot(kind)) DrawShot(in, world, kind, cmd);
    if (kind == kFlowCmdFlowOperation && in.Chance(2)) DrawCondList(in, cmd);
  }
  return cmd;
}

// Every reference of cmd to a target slot names slot: the slot a target set
// fills, the chara a flow operation or a status operation acts on, what a
// move, warp or shot aims at.
void AimAt(cFlowCmd& cmd, int32_t slot) {
  cVector<int32_t>& p = cmd.m_Params;
  if (cmd.m_nKind == kFlowCmdSetTarget) p.CheckedVectorAt(0) = slot;
  if (cmd.m_nKind == kFlowCmdFlowOperation) {
    // Scope 2 (flows by ID) is the one that reaches another chara's flows;
    // whose: 0 the chara's own, 1 to 4 its target slots.
    p.CheckedVectorAt(1) = 2;
    p.CheckedVectorAt(3) = 1 + slot;
  }
  if (cmd.m_nKind == kFlowCmdStatus && p.CheckedVectorAt(3) != kSubjectSystem) p.CheckedVectorAt(3) = kSubjectTarget1 + slot;
  if (cmd.m_Move) cmd.m_Move->m_nTargetSlot = static_cast<int8_t>(slot);
  if (cmd.m_Shot) {
    cmd.m_Shot->m_nTargetSlot = static_cast<int8_t>(slot);
    cmd.m_Shot->m_nTargetSlot2 = static_cast<int8_t>(slot);
  }
}

// Make, find, act: perhaps an object made, perhaps a chara found into a
// target slot, and one or two commands on that slot's chara; one time in two
// all concurrent and 0 long, so they happen in one instant of one pass.
void DrawChain(cFuzzBytes& in, const cFuzzScriptWorld& world, int32_t maxCommands, cVector<cFlowCmd>& commands) {
  const int32_t slot = in.Range(0, kCharaTargetSlots - 1);
  const bool bInstant = in.Chance(2);
  std::vector<int8_t> kinds;
  if (!in.Chance(3)) kinds.push_back(Pick(in, kMakingKinds));
  const bool bMadeChara = !kinds.empty() && kinds.back() == kFlowCmdSummonChara;
  if (!in.Chance(4)) kinds.push_back(kFlowCmdSetTarget);
  const int32_t acts = in.Range(1, 2);
  for (int32_t i = 0; i < acts; ++i) kinds.push_back(Pick(in, kTargetActingKinds));
  kinds.resize(std::min(kinds.size(), static_cast<std::size_t>(std::max(maxCommands, 1))));
  for (const int8_t kind : kinds) {
    cFlowCmd cmd = CommandOfKind(in, world, kCmdSetFlow, kind, kind);
    AimAt(cmd, slot);
    if (kind == kFlowCmdSetTarget && bMadeChara && in.Chance(2)) cmd.m_Params.CheckedVectorAt(1) = Pick(in, kChildWhom);
    if (bInstant) {
      cmd.m_bParallel = 1;
      cmd.m_nDuration = 0;
      cmd.m_nDurationPerClone = 0;
    }
    commands.push_back(std::move(cmd));
  }
}

// Concurrent and 0 long: the command runs in the instant its flow reaches it,
// and before the start too.
void MakeInstant(cFlowCmd& cmd) {
  cmd.m_bParallel = 1;
  cmd.m_nDuration = 0;
  cmd.m_nDurationPerClone = 0;
}

// Find a chara by its chara ID (or the nearest, of any side) into a target
// slot, and start (or otherwise operate) that chara's flows of an ID;
// perhaps one command more. A before-start flow so started runs at once,
// inside this run, and whatever it does (an item take that changes the
// flows of the hero, a call of its own) happens with this run on the stack.
void DrawCall(cFuzzBytes& in, const cFuzzScriptWorld& world, int32_t maxCommands, cVector<cFlowCmd>& commands) {
  const int32_t slot = in.Range(0, kCharaTargetSlots - 1);
  const bool bInstant = !in.Chance(4);
  cFlowCmd find = CommandOfKind(in, world, kCmdSetFlow, kFlowCmdSetTarget, kFlowCmdSetTarget);
  cVector<int32_t>& filters = find.m_Params;
  filters.CheckedVectorAt(1) = Pick(in, kCallWhom);
  filters.CheckedVectorAt(kTargetAnySide) = 1;
  for (int32_t i = kTargetFirstFilter; i < kTargetByCharaId; ++i) filters.CheckedVectorAt(i) = 0;
  filters.CheckedVectorAt(kTargetByCharaId) = in.Chance(4) ? 0 : 1;
  filters.CheckedVectorAt(kTargetByVariable) = 0;
  cFlowCmd call = CommandOfKind(in, world, kCmdSetFlow, kFlowCmdFlowOperation, kFlowCmdFlowOperation);
  if (!in.Chance(3)) call.m_Params.CheckedVectorAt(0) = kOpStart;
  const std::size_t most = static_cast<std::size_t>(std::max(maxCommands, 1));
  for (cFlowCmd* cmd : {&find, &call}) {
    AimAt(*cmd, slot);
    if (bInstant) MakeInstant(*cmd);
  }
  if (most >= 2) commands.push_back(std::move(find));
  commands.push_back(std::move(call));
  if (commands.size() < most && in.Chance(3)) commands.push_back(FuzzFlowCmd(in, world));
}

// "アイテムの取得" of one of the stage palette's drawn items three times in
// four (any item otherwise), most often concurrent and 0 long so that it also
// runs before the start; perhaps commands after it.
void DrawTake(cFuzzBytes& in, const cFuzzScriptWorld& world, int32_t maxCommands, cVector<cFlowCmd>& commands) {
  cFlowCmd take = CommandOfKind(in, world, kCmdSetFlow, kFlowCmdGetItem, kFlowCmdGetItem);
  if (world.drawn.nItems > 0 && !in.Chance(4)) {
    take.m_Params.CheckedVectorAt(0) = kStagePalette;
    take.m_Params.CheckedVectorAt(1) = DrawnPart(in, world, &cPaletteSizes::nItems);
  }
  if (!in.Chance(4)) MakeInstant(take);
  commands.push_back(std::move(take));
  const std::size_t most = static_cast<std::size_t>(std::max(maxCommands, 1));
  while (commands.size() < most && in.Chance(3)) commands.push_back(FuzzFlowCmd(in, world));
}

// What a flow's commands are (fuzz_script.h).
enum class eFlowShape : int32_t { kCommands, kChain, kCall, kTake, kCount };

eFlowShape DrawShape(cFuzzBytes& in) {
  return static_cast<eFlowShape>(in.Range(0, static_cast<int32_t>(eFlowShape::kCount) - 1));
}

// Three flows in four fire without the hero. Calls and takes fire three
// times in four on the two triggers that fire in every play (a call as often
// every frame as before the start, a take twice as often before the start,
// where a call runs it at once), and on any trigger otherwise.
int8_t DrawTrigger(cFuzzBytes& in, eFlowShape shape) {
  const bool bLinked = shape == eFlowShape::kCall || shape == eFlowShape::kTake;
  if (bLinked && in.Chance(4)) return Small(in, 0, kFlowTriggerCount - 1);
  if (shape == eFlowShape::kCall) return in.Chance(2) ? kTriggerAlways : kTriggerBeforeStart;
  if (shape == eFlowShape::kTake) return in.Chance(3) ? kTriggerAlways : kTriggerBeforeStart;
  return !in.Chance(4) ? Pick(in, kSelfTriggers) : Small(in, 0, kFlowTriggerCount - 1);
}

cKeyCond FuzzKeyCond(cFuzzBytes& in) {
  cKeyCond key;
  const int32_t slots = in.Range(1, 2);
  for (int32_t i = 0; i < slots; ++i) {
    key.m_Keys.CheckedVectorAt(in.Range(0, kKeySlotCount - 1)) = static_cast<uint8_t>(in.Range(kKeyPressed, kKeyReleased));
  }
  key.m_bMirror = Small(in, 0, 1);
  key.m_nHoldMin = Short(in, 0, 10);
  key.m_nHoldMax = Short(in, key.m_nHoldMin, 30);
  key.m_bAnyHold = Small(in, 0, 1);
  key.m_nKeyMode = Small(in, kKeyAllTrue, kKeyExactlyOne);
  return key;
}

}  // namespace

cCondition FuzzCondition(cFuzzBytes& in) {
  cCondition c;
  c.m_nKind = Small(in, kCondNone, kCondDistance);
  c.m_nCompare = Small(in, kCompareEqual, kCompareNotDivisible);
  switch (c.m_nKind) {
    case kCondCommonVar:
    case kCondStageVar:
      c.m_nIndex = DrawShort(in, kVariable);
      c.m_nValue = in.Range(-3, 3);
      break;
    case kCondCharaVar:
      c.m_nIndex = Short(in, kCharaVariable.lo, kCharaVariable.hi);
      c.m_nValue = in.Range(-3, 3);
      break;
    case kCondStatus: {
      c.m_nLeftType = Small(in, 0, 1);
      c.m_nLeftScope = Small(in, 0, 1);
      c.m_nSubject = Small(in, kSubjectSelf, kSubjectSystem);
      const int32_t statuses = c.m_nSubject == kSubjectSystem ? static_cast<int32_t>(kSystemValues.size())
                                                              : static_cast<int32_t>(kCharaStatuses.size());
      c.m_nSelector = Small(in, 0, statuses - 1);
      c.m_nIndex = DrawShort(in, kVariable);
      c.m_nRightType = Small(in, kRightConstant, kRightVariable);
      c.m_nValue = in.Range(-10, 100);
      c.m_nRandomMin = in.Range(-10, 0);
      c.m_nRandomMax = in.Range(0, 10);
      c.m_nRightSubject = Small(in, kSubjectSelf, kSubjectSystem);
      const int32_t rightStatuses = c.m_nRightSubject == kSubjectSystem ? static_cast<int32_t>(kSystemValues.size())
                                                                        : static_cast<int32_t>(kCharaStatuses.size());
      c.m_nRightSelector = Small(in, 0, rightStatuses - 1);
      c.m_nRightScope = Small(in, 0, 1);
      c.m_nRightIndex = DrawShort(in, kVariable);
      c.m_bPercent = Small(in, 0, 1);
      break;
    }
    case kCondStatus2:
      c.m_nSubject = Small(in, kSubjectSelf, kSubjectSystem);
      c.m_nSelector = c.m_nSubject == kSubjectSystem ? Small(in, 0, 1) : Small(in, 1, 6);
      c.m_nIndex = Short(in, 0, 3);
      break;
    case kCondStatus3:
      c.m_nSubject = Small(in, kSubjectSelf, kSubjectTarget1 + 3);
      c.m_nSelector = Small(in, kStateFacingLeft, kStateExists);
      c.m_nCompare = Small(in, 0, 1);
      break;
    case kCondDistance:
      c.m_nLeftType = Small(in, 0, 2);
      c.m_nSubject = Small(in, 0, 4);
      c.m_nSelector = Small(in, 0, 7);
      c.m_nRightType = Small(in, 0, 1);
      c.m_nValue = in.Range(0, 20);
      c.m_nRightSubject = Small(in, 0, 1);
      c.m_nRightIndex = Short(in, 0, 15);
      c.m_nCompare = Small(in, 0, 1);
      c.m_nShape = Small(in, kShapeHorizontal, kShapeCircle);
      break;
    default: break;
  }
  return c;
}

cFlowCmd FuzzFlowCmd(cFuzzBytes& in, const cFuzzScriptWorld& world) {
  // Half the commands are of the kinds that act on other objects.
  const int8_t kind = in.Chance(2) ? Pick(in, kActingKinds) : Small(in, 0, kFlowCmdKindCount - 1);
  return CommandOfKind(in, world, kCmdSetFlow, kind, kind);
}

cFlowCmd FuzzItemCmd(cFuzzBytes& in, const cFuzzScriptWorld& world) {
  // One in three changes the hero's flows.
  const int8_t kind = in.Chance(3) ? int8_t{kItemCmdChangeFlows} : Small(in, 0, kItemCmdKindCount - 1);
  cFlowCmd cmd = CommandOfKind(in, world, kCmdSetItem, kind, SharedFlowKind(kCmdSetItem, kind));
  if (kind == kItemCmdChangeFlows) {
    // Mode (add, change, delete) and the flow ID it changes or deletes (0:
    // all), the IDs the hero's drawn flows carry most often.
    cmd.m_Params.CheckedVectorAt(0) = in.Range(0, 2);
    cmd.m_Params.CheckedVectorAt(1) = FuzzFlowId(in, world);
    // An add or a change without sub-flows would only delete, or do nothing.
    const int32_t flows = in.Range(cmd.m_Params.CheckedVectorAt(0) == kChangeFlowsDelete ? 0 : 1, 2);
    for (int32_t i = 0; i < flows; ++i) cmd.m_SubFlows.push_back(FuzzFlow(in, world, 2));
  }
  return cmd;
}

void FlattenLoops(cVector<cFlowCmd>& commands) {
  const auto isLoop = [](const cFlowCmd& cmd) {
    return (cmd.m_nSet == kCmdSetFlow && cmd.m_nKind == kFlowCmdLoop) ||
           (cmd.m_nSet == kCmdSetItem && cmd.m_nKind == kItemCmdLoop);
  };
  for (int32_t i = 0; i < commands.VectorSize(); ++i) {
    cFlowCmd& cmd = commands.CheckedVectorAt(i);
    for (cFlow& flow : cmd.m_SubFlows) FlattenLoops(flow.m_Commands);
    if (!isLoop(cmd) || cmd.m_Params.VectorSize() < 2) continue;
    int32_t covered = 0;
    while (covered < cmd.m_Params.CheckedVectorAt(1) && i + 1 + covered < commands.VectorSize() &&
           !isLoop(commands.CheckedVectorAt(i + 1 + covered))) {
      ++covered;
    }
    cmd.m_Params.CheckedVectorAt(1) = std::min(cmd.m_Params.CheckedVectorAt(1), covered);
  }
}

cFuzzLinks FuzzLinks(cFuzzBytes& in) {
  cFuzzLinks links;
  links.nCharaId = Small(in, 1, kFuzzCharaIds);
  links.nFlowId = Small(in, 1, kFuzzFlowIds);
  return links;
}

int8_t FuzzCharaId(cFuzzBytes& in, const cFuzzScriptWorld& world) {
  return in.Chance(4) ? DrawSmall(in, kCharaId) : world.links.nCharaId;
}

int8_t FuzzFlowId(cFuzzBytes& in, const cFuzzScriptWorld& world) {
  return in.Chance(4) ? DrawSmall(in, kFlowId) : world.links.nFlowId;
}

namespace {

cFlow FlowOfShape(cFuzzBytes& in, const cFuzzScriptWorld& world, int32_t maxCommands, eFlowShape shape) {
  cFlow flow;
  flow.m_nFlowId = FuzzFlowId(in, world);
  flow.m_nFlagNo = Small(in, 0, 2);
  flow.m_nTrigger = DrawTrigger(in, shape);
  flow.m_bTargetFromEvent = Small(in, 0, 1);
  flow.m_nTargetSlot = Small(in, 0, 3);
  flow.m_nCondMode = Small(in, kCondListAll, kCondListAny);
  flow.m_bCondOnce = Small(in, 0, 1);
  // Random conditions seldom hold: one flow in four has any, and as many
  // have key steps; one call or take in eight, so that their links hold.
  const bool bLinked = shape == eFlowShape::kCall || shape == eFlowShape::kTake;
  const int32_t share = bLinked ? 8 : 4;
  const int32_t conditions = in.Chance(share) ? in.Range(1, 2) : 0;
  for (int32_t i = 0; i < conditions; ++i) flow.m_Conditions.push_back(FuzzCondition(in));
  if (in.Chance(share)) {
    flow.m_nKeySlack = Small(in, 0, 10);
    flow.m_bKeyHold = Small(in, 0, 1);
    const int32_t steps = in.Range(1, 2);
    for (int32_t i = 0; i < steps; ++i) flow.m_KeyConds.push_back(FuzzKeyCond(in));
  }
  switch (shape) {
    case eFlowShape::kChain: DrawChain(in, world, maxCommands, flow.m_Commands); break;
    case eFlowShape::kCall: DrawCall(in, world, maxCommands, flow.m_Commands); break;
    case eFlowShape::kTake: DrawTake(in, world, maxCommands, flow.m_Commands); break;
    default: {
      const int32_t commands = in.Range(1, maxCommands);
      for (int32_t i = 0; i < commands; ++i) flow.m_Commands.push_back(FuzzFlowCmd(in, world));
      break;
    }
  }
  if (flow.m_nTrigger == kTriggerBeforeStart) FlattenLoops(flow.m_Commands);
  return flow;
}

}  // namespace

cFlow FuzzFlow(cFuzzBytes& in, const cFuzzScriptWorld& world, int32_t maxCommands) {
  return FlowOfShape(in, world, maxCommands, DrawShape(in));
}

cFlow FuzzCallerFlow(cFuzzBytes& in, const cFuzzScriptWorld& world) {
  return FlowOfShape(in, world, 4, in.Chance(2) ? eFlowShape::kCall : DrawShape(in));
}
