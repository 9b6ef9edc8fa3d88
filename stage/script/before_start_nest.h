#pragma once
// The bounds of one nesting of before-start runs. A flow of trigger 21 runs
// at once when it starts (cFlowInstance::Start), and a flow operation among
// its commands may start another such flow, or itself again, which runs at
// once inside it: a nesting of runs on the game thread's stack, begun by one
// outermost start. A condition on the operation can make that a counted
// repeat, so nesting is allowed; each nesting is held to a depth and to an
// amount of work, and a start they refuse stops at once.
//
//   before_start_nest::Count(commands);            // a flow started, say
//   if (trigger == 21 && before_start_nest::MayRun()) {
//     const before_start_nest::cRun run;           // one level deeper
//     for (cmd : commands) {
//       if (!before_start_nest::MayStep()) break;  // its work is spent
//       ...
//     }
//   }
//
// The counts follow the simulation only, so a replay cuts where its
// recording did.

#include <cstdint>

// Deeper than this a start would overflow the stack, without a condition
// to end it. A thousand runs take about a third of a megabyte of the game
// thread's stack (two under the address sanitizer), a twentieth of what
// overflowed it.
inline constexpr int32_t kMaxBeforeStartDepth = 1000;

// Runs that each start two or more others multiply at every level, long
// before that depth (3^25 runs for three flows of each ID from 1 to 26,
// each starting those of the next ID), and a run of a long flow, a start of
// one and a flow operation on a chara of many flows each pass over many
// things; so the work of one nesting is bounded too, in steps: one for each
// command a run takes, each command of a flow started and each flow a flow
// operation looks at. A counted repeat to the depth bound of flows of two
// hundred commands takes at most 400,000; spending the whole bound takes a
// few milliseconds (bench/before_start_bench.cpp).
inline constexpr int64_t kMaxBeforeStartWork = int64_t{500} * kMaxBeforeStartDepth;

namespace before_start_nest {

// Counts steps of work of the nesting under way, if there is one.
void Count(int64_t steps);

// Whether a started flow of trigger 21 may run now. Once the depth bound is
// met no start of the nesting runs any more: cutting only the start that
// met it would let the runs around it go on starting others, which meet it
// in turn, and runs that start two others each would still multiply.
bool MayRun();

// Counts one command of a run; false once the nesting's work is spent, when
// every run of it ends at its next command and no start of it runs.
bool MayStep();

// One run of the nesting, for its lifetime. When the outermost ends, the
// next start begins a nesting of its own.
class cRun {
 public:
  cRun();
  ~cRun();
  cRun(const cRun&) = delete;
  cRun& operator=(const cRun&) = delete;
};

}  // namespace before_start_nest
