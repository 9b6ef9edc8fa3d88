// SetStage of the sample's first stage with a chara whose before-start flows
// start one another without end, as a game's broken data may: runs that
// reach the depth bound, and runs that branch below it until their work is
// spent. Target: under 16 ms, as for any stage, so that such a stage starts
// at once (the before-start runs of one start used to multiply without end).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "bench/bench_sample_stage.h"
#include "records/palette/chara_def.h"
#include "records/script/cmd_kind_table.h"
#include "records/script/flow.h"
#include "records/stage/stage_data.h"
#include "tools/sample/data/sample_commands.h"
#include "tools/sample/data/sample_stages.h"

namespace before_start_bench {

enum : int32_t { kOpStart = 0, kOtherFlows = 1, kFlowById = 2 };

// "フローの操作" starting the flows of a scope, concurrent, so that it runs
// before the start.
cFlowCmd Start(int32_t scope, int32_t id = 0) {
  cFlowCmd cmd = CommandOf(kCmdSetFlow, kFlowCmdFlowOperation, {kOpStart, scope, id, 0});
  cmd.m_bParallel = 1;
  return cmd;
}

cFlow BeforeStart(int8_t id, int32_t starts, const cFlowCmd& start) {
  cFlow flow = TriggeredFlow(kTriggerBeforeStart, {});
  flow.m_nFlowId = id;
  for (int32_t i = 0; i < starts; ++i) flow.m_Commands.push_back(start);
  return flow;
}

// w01-1 of the sample with a chara hovering beside the hero, holding flows.
cStageData StageWithFlows(const cCommonPalette& palette, const cVector<cFlow>& flows) {
  for (cSampleStage& sample : BuildSampleStages(palette)) {
    if (sample.strPath != "data\\stg4\\w01-1.stg4_000") continue;
    cStageData& stage = sample.stage;
    const cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
    cCharaDef chara;
    chara.m_nX = static_cast<int16_t>(hero.m_nX + 3);
    chara.m_nY = hero.m_nY;
    chara.m_nControl = cCharaDef::kControlComputer;
    chara.m_nGraphic = 1;
    chara.m_nMaxHp = 100;
    chara.m_nCarriedItem = -1;
    chara.m_nFly = 1;
    chara.m_Flows = flows;
    stage.m_PlacedCharas.push_back(std::move(chara));
    return std::move(stage);
  }
  return {};
}

void SetStage(benchmark::State& state, const cVector<cFlow>& flows) {
  const bench_sample_stage::cInstalledBenchStage installed(
      [&](const cCommonPalette& palette) { return StageWithFlows(palette, flows); });
  cStagePlay play;
  g_lpSceneStagePlay = &play;
  bench_sample_stage::TimeSetStage(state, play);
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
  SetStage(state, flows);
}
BENCHMARK(BM_SetStageFiveFlowsStartingEveryOther)->Unit(benchmark::kMillisecond);

// Three flows of each ID from 1 to 26, each with starts of the three of the
// next ID (the argument): they branch 26 deep until their work is spent.
void BM_SetStageFlowsStartingTheNextIdsFlows(benchmark::State& state) {
  const auto starts = static_cast<int32_t>(state.range(0));
  cVector<cFlow> flows;
  for (int8_t id = 1; id <= 26; ++id) {
    for (int32_t i = 0; i < 3; ++i) flows.push_back(BeforeStart(id, starts, Start(kFlowById, id + 1)));
  }
  SetStage(state, flows);
}
BENCHMARK(BM_SetStageFlowsStartingTheNextIdsFlows)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The same stage with five before-start flows that start nothing: the
// set-up the others add to.
void BM_SetStageFiveFlowsStartingNothing(benchmark::State& state) {
  cVector<cFlow> flows;
  for (int32_t i = 0; i < 5; ++i) flows.push_back(BeforeStart(0, 1, Start(kFlowById, 27)));
  SetStage(state, flows);
}
BENCHMARK(BM_SetStageFiveFlowsStartingNothing)->Unit(benchmark::kMillisecond);

}  // namespace before_start_bench
