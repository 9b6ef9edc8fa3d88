// SetStage of the sample's first stage with charas whose before-start flows
// start one another without end, as a game's broken data may: runs that
// reach the depth bound, and runs that branch below it until the flow
// operations of one depth have looked over their bound of flows. Target:
// under 16 ms, as for any stage, so that such a stage starts at once (the
// before-start runs of one start used to multiply without end). Runs that
// branch while each is long spend the work bound instead, which the largest
// set-up a game can hold nearly does: seconds. Beside them, set-up work that
// ends and must run in full; its time is the game's own.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_sample_stage.h"
#include "records/palette/chara_def.h"
#include "records/script/cmd_kind_table.h"
#include "records/script/cond_list.h"
#include "records/script/flow.h"
#include "records/stage/stage_data.h"
#include "stage/script/before_start_nest.h"
#include "stage/script/flow_unroll.h"
#include "tools/sample/data/sample_commands.h"
#include "tools/sample/data/sample_conditions.h"
#include "tools/sample/data/sample_stages.h"

namespace before_start_bench {

enum : int32_t { kOpStart = 0, kThisFlow = 0, kOtherFlows = 1, kFlowById = 2 };
enum : int32_t { kOwnFlows = 0, kTarget1Flows = 1 };

// "フローの操作" starting the flows of a scope, concurrent, so that it runs
// before the start.
cFlowCmd Start(int32_t scope, int32_t id = 0, int32_t whose = kOwnFlows) {
  cFlowCmd cmd = CommandOf(kCmdSetFlow, kFlowCmdFlowOperation, {kOpStart, scope, id, whose});
  cmd.m_bParallel = 1;
  return cmd;
}

// "ターゲットの設定", concurrent: target slot 1 names the first chara of
// this chara ID in any group.
cFlowCmd TargetCharaOfId(int32_t id) {
  constexpr int32_t kFirstInGroup = 3;
  constexpr int32_t kAnyGroup = 1;
  constexpr int32_t kByCharaId = 1;
  cFlowCmd cmd =
      CommandOf(kCmdSetFlow, kFlowCmdSetTarget, {0, kFirstInGroup, 0, kAnyGroup, 0, 0, 0, 0, 0, kByCharaId, id});
  cmd.m_bParallel = 1;
  return cmd;
}

// "コードの実行", concurrent.
cFlowCmd Code(const char* code) {
  cFlowCmd cmd = TextCmd(kFlowCmdRunCode, code);
  cmd.m_bParallel = 1;
  return cmd;
}

cFlow BeforeStart(int8_t id, int32_t starts, const cFlowCmd& start) {
  cFlow flow = TriggeredFlow(kTriggerBeforeStart, {});
  flow.m_nFlowId = id;
  for (int32_t i = 0; i < starts; ++i) flow.m_Commands.push_back(start);
  return flow;
}

// Chara IDs of the charas placed, from the first.
constexpr int32_t kFirstCharaId = 101;

// w01-1 of the sample with charas hovering in a row from three right of the
// hero, each holding its flows.
cStageData StageWithCharas(const cCommonPalette& palette, const std::vector<cVector<cFlow>>& charas) {
  for (cSampleStage& sample : BuildSampleStages(palette)) {
    if (sample.strPath != "data\\stg4\\w01-1.stg4_000") continue;
    cStageData& stage = sample.stage;
    const cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
    const auto x = static_cast<int16_t>(hero.m_nX + 3);
    const int16_t y = hero.m_nY;  // read before the list grows
    for (std::size_t i = 0; i < charas.size(); ++i) {
      cCharaDef chara;
      chara.m_nX = static_cast<int16_t>(x + static_cast<int16_t>(i));
      chara.m_nY = y;
      chara.m_nControl = cCharaDef::kControlComputer;
      chara.m_nCharaId = static_cast<int8_t>(kFirstCharaId + static_cast<int32_t>(i));
      chara.m_nGraphic = 1;
      chara.m_nMaxHp = 100;
      chara.m_nCarriedItem = -1;
      chara.m_nFly = 1;
      chara.m_Flows = charas[i];
      stage.m_PlacedCharas.push_back(std::move(chara));
    }
    return std::move(stage);
  }
  return {};
}

void SetStage(benchmark::State& state, const std::vector<cVector<cFlow>>& charas) {
  const bench_sample_stage::cInstalledBenchStage installed(
      [&](const cCommonPalette& palette) { return StageWithCharas(palette, charas); });
  cStagePlay play;
  g_lpSceneStagePlay = &play;
  bench_sample_stage::TimeSetStage(state, play);
  // What the runs counted, to show whether they ran in full.
  for (const int32_t variable : {1, 2}) {
    state.counters["S" + std::to_string(variable)] = play.m_StageVar.CheckedVectorAt(variable);
  }
  ClearCharas(play);
  ClearItems(play);
  ClearShots(play);
  ClearHeroes(play);
  g_lpSceneStagePlay = nullptr;
}

// Five flows, each starting every other: they take turns to the depth bound.
void BM_SetStageFiveFlowsStartingEveryOther(benchmark::State& state) {
  cVector<cFlow> flows;
  for (int32_t i = 0; i < 5; ++i) flows.push_back(BeforeStart(0, 1, Start(kOtherFlows)));
  SetStage(state, {flows});
}
BENCHMARK(BM_SetStageFiveFlowsStartingEveryOther)->Unit(benchmark::kMillisecond);

// Three flows of each ID from 1 to 26, each with starts of the three of the
// next ID (the argument): they branch 26 deep until the operations of the
// runs at one depth have looked over their bound of flows.
void BM_SetStageFlowsStartingTheNextIdsFlows(benchmark::State& state) {
  const auto starts = static_cast<int32_t>(state.range(0));
  cVector<cFlow> flows;
  for (int8_t id = 1; id <= 26; ++id) {
    for (int32_t i = 0; i < 3; ++i) flows.push_back(BeforeStart(id, starts, Start(kFlowById, id + 1)));
  }
  SetStage(state, {flows});
}
BENCHMARK(BM_SetStageFlowsStartingTheNextIdsFlows)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Charas in a row, each with two flows of ID 1 (the first chara one) that
// start those of the next chara and hold 500 waits, passed over before the
// start: runs that branch while each is long, 19 deep, until their work is
// spent. S1 counts the runs.
void BM_SetStageLongFlowsStartingTheNextCharas(benchmark::State& state) {
  constexpr int32_t kCharas = 19;
  std::vector<cVector<cFlow>> charas;
  for (int32_t i = 0; i < kCharas; ++i) {
    cFlow flow = TriggeredFlow(kTriggerBeforeStart, {TargetCharaOfId(kFirstCharaId + i + 1), Code("S1 = S1 + 1"),
                                                     Start(kFlowById, 1, kTarget1Flows)});
    flow.m_nFlowId = 1;
    for (int32_t wait = 0; wait < 500; ++wait) flow.m_Commands.push_back(WaitCmd(1));
    charas.push_back(i == 0 ? cVector<cFlow>{flow} : cVector<cFlow>{flow, flow});
  }
  SetStage(state, charas);
}
BENCHMARK(BM_SetStageLongFlowsStartingTheNextCharas)->Iterations(1)->Unit(benchmark::kMillisecond);

// A set-up counted to the depth bound, of a flow of this many commands (the
// argument): code adding 1 to S2, a count of the runs in S1, and the start
// of itself while S1 is below the bound. 1,002 commands a run, and the
// command limit, the largest set-up a game can hold: both must run in full,
// when S1 ends at the bound (S2 stops at a variable's bound, 999,999).
void BM_SetStageSetUpCountedToTheDepthBound(benchmark::State& state) {
  cFlowCmd start = Start(kThisFlow);
  start.m_CondList.Shared() = std::make_shared<cCondList>();
  start.m_CondList->m_bUseConditions = 1;
  start.m_CondList->m_Conditions.push_back(
      VariableCondition(kCondStageVar, 1, kCompareLess, kMaxBeforeStartDepth));
  cFlow flow = TriggeredFlow(kTriggerBeforeStart, {});
  for (int64_t i = 2; i < state.range(0); ++i) flow.m_Commands.push_back(Code("S2 = S2 + 1"));
  flow.m_Commands.push_back(Code("S1 = S1 + 1"));
  flow.m_Commands.push_back(start);
  SetStage(state, {{flow}});
}
BENCHMARK(BM_SetStageSetUpCountedToTheDepthBound)
    ->Arg(1002)
    ->Arg(kMaxUnrolledCommands)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same stage with five before-start flows that start nothing: the
// set-up the others add to.
void BM_SetStageFiveFlowsStartingNothing(benchmark::State& state) {
  cVector<cFlow> flows;
  for (int32_t i = 0; i < 5; ++i) flows.push_back(BeforeStart(0, 1, Start(kFlowById, 27)));
  SetStage(state, {flows});
}
BENCHMARK(BM_SetStageFiveFlowsStartingNothing)->Unit(benchmark::kMillisecond);

}  // namespace before_start_bench
