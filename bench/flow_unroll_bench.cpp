// Unrolling the loop commands of one command list, as every chara set-up and
// every item set-up does: the lists whose loops cover loops, cut by the step
// bound or grown to the command limit, and the deepest ordinary nesting that
// fills the limit (target: a few milliseconds each, so a stage that sets
// such a list up again and again keeps its frame rate).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "records/script/cmd_kind_table.h"
#include "records/script/flow_cmd.h"
#include "stage/script/flow_unroll.h"

namespace flow_unroll_bench {

// A loop {repeat, count}, or a wait for {0, 0}.
cVector<cFlowCmd> Commands(const std::vector<std::pair<int32_t, int32_t>>& loops) {
  cVector<cFlowCmd> cmds;
  for (const auto& [repeat, count] : loops) {
    cFlowCmd& cmd = cmds.emplace_back();
    cmd.m_nKind = repeat == 0 ? int8_t{kFlowCmdWait} : int8_t{kFlowCmdLoop};
    cmd.m_Params = {repeat, count};
    cmd.m_nDuration = 5;
  }
  return cmds;
}

void Unroll(benchmark::State& state, const cVector<cFlowCmd>& cmds) {
  std::size_t size = 0;
  for (auto _ : state) {
    cVector<cFlowCmd> list = cmds;
    UnrollLoops(list);
    size = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["commands"] = static_cast<double>(size);
}

// Turns back into itself on every pass: cut by the step bound.
void BM_UnrollItselfAgain(benchmark::State& state) { Unroll(state, Commands({{2, 1}, {2, 1}})); }
BENCHMARK(BM_UnrollItselfAgain)->Unit(benchmark::kMillisecond);

// Grows to the command limit and back: cut by the step bound.
void BM_UnrollFourLoops33(benchmark::State& state) { Unroll(state, Commands({{3, 3}, {3, 3}, {3, 3}, {3, 3}})); }
BENCHMARK(BM_UnrollFourLoops33)->Unit(benchmark::kMillisecond);

// Ends at the command limit: 65535 waits.
void BM_UnrollTwoLoops33AndAWait(benchmark::State& state) { Unroll(state, Commands({{3, 3}, {3, 3}, {0, 0}})); }
BENCHMARK(BM_UnrollTwoLoops33AndAWait)->Unit(benchmark::kMillisecond);

// Four loops of 16, one inside the other: 65536 waits.
void BM_UnrollNestedToTheLimit(benchmark::State& state) {
  Unroll(state, Commands({{16, 4}, {16, 3}, {16, 2}, {16, 1}, {0, 0}}));
}
BENCHMARK(BM_UnrollNestedToTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace flow_unroll_bench
