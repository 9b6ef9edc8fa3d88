#pragma once
// Stages with a run nested in another's: a caller (the hero or a chara) has
// a flow that targets a manager chara and starts the manager's set-up flow,
// a before-start flow, which runs at once inside the caller's run. Whatever
// the set-up flow does, the caller's run is still on the stack below it.
//
//   PlaceManager(stage, {TakeItemCmd(1)});                     // the manager
//   gives item 1 stage.m_ItemPalette.CheckedVectorAt(1) =
//   ChangeFlowsItem(kChangeFlowsAdd, 0, 8);
//   stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero()).m_Flows.push_back(CallerFlow(kTriggerBeforeStart));

#include <cstdint>
#include <initializer_list>

#include "records/palette/item_def.h"
#include "records/script/cmd_kind_table.h"
#include "records/script/condition.h"
#include "records/script/flow.h"
#include "records/stage/stage_data.h"
#include "support/hovering_chara.h"
#include "tools/sample/data/sample_commands.h"
#include "tools/sample/data/sample_conditions.h"

namespace nested_run {

enum : int32_t { kOpStart = 0, kOpDelete = 4 };
enum : int32_t { kFlowById = 2 };
enum : int32_t { kTarget1Flows = 1 };
enum : int32_t { kStagePalette = 1 };
enum : int32_t { kChangeFlowsAdd = 0, kChangeFlowsChange = 1, kChangeFlowsDelete = 2 };
inline constexpr int8_t kManagerCharaId = 77;
inline constexpr int8_t kCallerCharaId = 88;
inline constexpr int8_t kCallerFlowId = 5;
inline constexpr int8_t kSetUpFlowId = 1;
inline constexpr int8_t kSubFlowId = 6;

// A command that runs before the start: only concurrent ones do.
inline cFlowCmd Concurrent(int8_t kind, std::initializer_list<int32_t> params) {
  cFlowCmd cmd = CommandOf(kCmdSetFlow, kind, params);
  cmd.m_bParallel = 1;
  return cmd;
}
// "コードの実行", concurrent.
inline cFlowCmd Code(const char* text) {
  cFlowCmd cmd = TextCmd(kFlowCmdRunCode, text);
  cmd.m_bParallel = 1;
  return cmd;
}
// "ターゲットの設定": target slot 1 names the first chara of this chara ID.
inline cFlowCmd TargetChara(int32_t charaId) {
  constexpr int32_t kFirstInGroup = 3;
  constexpr int32_t kAnyGroup = 1;
  constexpr int32_t kByCharaId = 1;
  return Concurrent(kFlowCmdSetTarget, {0, kFirstInGroup, 0, kAnyGroup, 0, 0, 0, 0, 0, kByCharaId, charaId});
}
// "ターゲットの設定": target slot 1 names the hero.
inline cFlowCmd TargetHero() { return Concurrent(kFlowCmdSetTarget, {0, 0}); }
// "アイテムの取得" of a stage-palette item.
inline cFlowCmd TakeItemCmd(int32_t index) { return Concurrent(kFlowCmdGetItem, {kStagePalette, index}); }

// The caller's flow (ID kCallerFlowId): target the manager, start its
// set-up flow, then count in S1 that the run went on. In play it stays on a
// last, long command, so it starts only once.
inline cFlow CallerFlow(int8_t trigger) {
  cFlow flow =
      TriggeredFlow(trigger, {TargetChara(kManagerCharaId),
                              Concurrent(kFlowCmdFlowOperation, {kOpStart, kFlowById, kSetUpFlowId, kTarget1Flows}),
                              Code("S1 = S1 + 1")});
  if (trigger == kTriggerAlways) flow.m_Commands.push_back(WaitCmd(3000));
  flow.m_nFlowId = kCallerFlowId;
  return flow;
}

// The manager, beside the hero, with a set-up flow of these commands. The
// flow's condition never holds, so the stage start does not run it on its
// own: only the caller's start does.
inline cCharaDef& PlaceManager(cStageData& stage, std::initializer_list<cFlowCmd> setUp) {
  cFlow flow = TriggeredFlow(kTriggerBeforeStart, setUp);
  flow.m_nFlowId = kSetUpFlowId;
  flow.m_Conditions.push_back(VariableCondition(kCondStageVar, 9, kCompareEqual, 1));
  cCharaDef& manager = PlaceHoveringBesideHero(stage, {flow});
  manager.m_nCharaId = kManagerCharaId;
  return manager;
}

// A sub-flow of a power-up: counts its start in S3 and stays.
inline cFlow CountingSubFlow() {
  cFlow flow = TriggeredFlow(kTriggerAlways, {Code("S3 = S3 + 1"), WaitCmd(3000)});
  flow.m_nFlowId = kSubFlowId;
  return flow;
}

// A power-up: counts its takes in S2, then changes the hero's flows by verb
// and flow ID with subFlows counting sub-flows.
inline cItemDef ChangeFlowsItem(int32_t verb, int32_t id, int32_t subFlows) {
  cFlowCmd count = CommandOf(kCmdSetItem, kItemCmdRunCode);
  count.m_strText = "S2 = S2 + 1";
  cFlowCmd change = CommandOf(kCmdSetItem, kItemCmdChangeFlows, {verb, id});
  for (int32_t i = 0; i < subFlows; ++i) change.m_SubFlows.push_back(CountingSubFlow());
  cItemDef item;
  item.m_strName = "power-up";
  item.m_Commands = {count, change};
  return item;
}

// Puts item at index of the stage palette, growing it as needed.
inline void PutStageItem(cStageData& stage, int32_t index, const cItemDef& item) {
  if (stage.m_ItemPalette.VectorSize() <= index) stage.m_ItemPalette.resize(index + 1);
  stage.m_ItemPalette.CheckedVectorAt(index) = item;
}

// The hero's power-up stage: the hero is the caller (its flow of trigger)
// and the manager's set-up flow takes stage-palette item 1, which changes
// the hero's flows. The number of flows the hero is placed with.
inline int32_t HeroPowerUpStage(cStageData& stage, int8_t trigger, int32_t verb, int32_t id, int32_t subFlows) {
  PutStageItem(stage, 1, ChangeFlowsItem(verb, id, subFlows));
  PlaceManager(stage, {TakeItemCmd(1)});
  cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
  hero.m_Flows.push_back(CallerFlow(trigger));
  return hero.m_Flows.VectorSize();
}

}  // namespace nested_run
