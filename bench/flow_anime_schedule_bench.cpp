// The animation schedule of one flow, as every chara set-up builds it: a
// flow whose loops unrolled it to the command limit, every command parallel
// and with an anime of its own, and the same with none parallel and of no
// length (target: about a millisecond each, so a stage that sets such a
// chara up again and again keeps its frame rate; a walk back over every
// earlier command for each command once took seconds here).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "records/database/database.h"
#include "records/script/cmd_kind_table.h"
#include "records/script/flow_cmd.h"
#include "stage/objects/flow_instance.h"
#include "stage/script/flow_anime_schedule.h"
#include "stage/script/flow_unroll.h"

namespace flow_anime_schedule_bench {

// Anime 1 leads in for half a second before its hold frame: each command
// looks back for that much room.
void UseAnimeWithLeadIn() {
  g_Database.m_Animes.resize(2);
  cVector<cAnimeFrame>& frames = g_Database.m_Animes.CheckedVectorAt(1).m_Frames;
  frames.resize(2);
  frames.CheckedVectorAt(0).m_nDuration = 5;
  frames.CheckedVectorAt(1).m_bHold = 1;
}

void Schedule(benchmark::State& state, int8_t parallel, int32_t duration) {
  UseAnimeWithLeadIn();
  cFlowCmd cmd;
  cmd.m_nKind = kFlowCmdWait;
  cmd.m_nAnime = 1;
  cmd.m_bParallel = parallel;
  cmd.m_nDuration = duration;
  cFlowInstance instance;
  instance.m_States.resize(kMaxUnrolledCommands);
  for (cFlowCmdState& command : instance.m_States) command.m_lpCmd = &cmd;
  for (auto _ : state) {
    BuildAnimeSchedule(instance);
    benchmark::DoNotOptimize(instance.m_AnimeStarts.data());
  }
  state.counters["entries"] = static_cast<double>(instance.m_AnimeStarts.size());
}

void BM_ScheduleOfParallelCommandsToTheLimit(benchmark::State& state) { Schedule(state, 1, 13); }
BENCHMARK(BM_ScheduleOfParallelCommandsToTheLimit)->Unit(benchmark::kMillisecond);

void BM_ScheduleOfCommandsOfNoLengthToTheLimit(benchmark::State& state) { Schedule(state, 0, 0); }
BENCHMARK(BM_ScheduleOfCommandsOfNoLengthToTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace flow_anime_schedule_bench
