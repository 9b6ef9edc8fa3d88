#pragma once
// Stages with a run nested in another chara's run: a caller (the hero or a
// chara) has a flow that targets a manager chara and starts the manager's
// set-up flow, a before-start flow, which runs at once inside the caller's
// run. Whatever the set-up flow does, the caller's run is still on the
// stack below it.
//
//   PlaceManager(stage, {TargetChara(kCallerCharaId), Concurrent(kFlowCmdStatus2, {1, 0, 1})});
//   PlaceBesideHero(stage, {CallerFlow(kTriggerAlways)}).m_nCharaId = kCallerCharaId;

#include <cstdint>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "records/script/condition.h"
#include "tests/tools/stagerun_edited_stage.h"
#include "tools/sample/data/sample_conditions.h"

class StagerunNestedRunTest : public StagerunEditedStageTest {
 protected:
  using Json = nlohmann::ordered_json;

  enum : int32_t { kOpStart = 0, kOpDelete = 4 };
  enum : int32_t { kFlowById = 2 };
  enum : int32_t { kTarget1Flows = 1 };
  static constexpr int8_t kManagerCharaId = 77;
  static constexpr int8_t kCallerCharaId = 88;
  static constexpr int8_t kCallerFlowId = 5;
  static constexpr int8_t kSetUpFlowId = 1;

  // "コードの実行", concurrent so that it also runs before the start.
  static cFlowCmd Code(const char* text) {
    cFlowCmd cmd = TextCmd(kFlowCmdRunCode, text);
    cmd.m_bParallel = 1;
    return cmd;
  }
  // "ターゲットの設定": target slot 1 names the first chara of this chara ID.
  static cFlowCmd TargetChara(int32_t charaId) {
    constexpr int32_t kFirstInGroup = 3;
    constexpr int32_t kAnyGroup = 1;
    constexpr int32_t kByCharaId = 1;
    return Concurrent(kFlowCmdSetTarget, {0, kFirstInGroup, 0, kAnyGroup, 0, 0, 0, 0, 0, kByCharaId, charaId});
  }
  // "ターゲットの設定": target slot 1 names the hero.
  static cFlowCmd TargetHero() { return Concurrent(kFlowCmdSetTarget, {0, 0}); }

  // The caller's flow (ID kCallerFlowId): target the manager, start its
  // set-up flow, then count in S1 that the run went on. In play it stays on
  // a last, long command, so it starts only once.
  static cFlow CallerFlow(int8_t trigger) {
    cFlow flow = TriggeredFlow(trigger, {TargetChara(kManagerCharaId),
                                         Concurrent(kFlowCmdFlowOperation, {kOpStart, kFlowById, kSetUpFlowId, kTarget1Flows}),
                                         Code("S1 = S1 + 1")});
    if (trigger == kTriggerAlways) flow.m_Commands.push_back(WaitCmd(3000));
    flow.m_nFlowId = kCallerFlowId;
    return flow;
  }

  // The manager, beside the hero, with a set-up flow of these commands. The
  // flow's condition never holds, so the stage start does not run it on its
  // own: only the caller's start does.
  static cCharaDef& PlaceManager(cStageData& stage, std::initializer_list<cFlowCmd> setUp) {
    cFlow flow = TriggeredFlow(kTriggerBeforeStart, setUp);
    flow.m_nFlowId = kSetUpFlowId;
    flow.m_Conditions.push_back(VariableCondition(kCondStageVar, 9, kCompareEqual, 1));
    cCharaDef& manager = PlaceBesideHero(stage, {flow});
    manager.m_nCharaId = kManagerCharaId;
    return manager;
  }

  static Json StageVariable(const Json& state, const char* n) {
    const Json& variables = state["play"]["m_StageVar"];
    return variables.contains(n) ? variables[n] : Json(0);
  }
};
