#pragma once
// The bounds of one nesting of before-start runs. A flow of trigger 21 runs
// at once when it starts (cFlowInstance::Start), and a flow operation among
// its commands may start another such flow, or itself again, which runs at
// once inside it: a nesting of runs on the game thread's stack, begun by one
// outermost start. A condition on the operation can make that a counted
// repeat, and a game's set-up may be long, so nesting is allowed; only what
// has no end is stopped, and a start the bounds refuse stops at once.
//
//   before_start_nest::Count(commands);            // a flow started, say
//   before_start_nest::LookOver(flows);            // an operation on a chara's flows
//   if (trigger == 21 && before_start_nest::MayRun()) {
//     const before_start_nest::cRun run;           // one level deeper
//     for (cmd : commands) {
//       if (!before_start_nest::MayStep()) break;  // its work is spent
//       ...
//     }
//   }
//
// What has no end shows in one of two ways. A start that repeats without a
// count goes deeper than any counted repeat may. Runs that each start two or
// more others multiply at every depth (3^25 runs for three flows of each ID
// from 1 to 26, each starting those of the next ID), so the flow operations
// of one depth come to look over far more flows than a set-up's do. Either
// stops every start of the nesting, and runs that multiply end at once too.
// The work of a nesting is bounded as well, above the largest set-up a game
// can hold, for runs that branch while each is long.
//
// The counts follow the simulation only, so a replay cuts where its
// recording did.

#include <cstdint>

#include "stage/script/flow_unroll.h"

// Deeper than this a start would overflow the stack, without a condition
// to end it. A thousand runs take about a third of a megabyte of the game
// thread's stack (two under the address sanitizer), a twentieth of what
// overflowed it.
inline constexpr int32_t kMaxBeforeStartDepth = 1000;

// Flows the operations of the runs at one depth of a nesting may look over
// (those of an ID, or every other flow of a chara), counted over all the
// runs of that depth since the outermost start. The runs of the next depth
// were started by them, so runs that each start two or more others fill a
// depth long before the depth bound: three flows of each ID from 1 to 26,
// each starting those of the next ID, fill the 26th after 3,361 runs of it.
// Set-ups look over up to nine flows a depth; a run of the longest flow
// starting the flows of an ID of a chara of three flows with each command
// stays below.
inline constexpr int64_t kMaxBeforeStartFlowsPerDepth = int64_t{4} * kMaxUnrolledCommands;

// Steps of work of one nesting: one for each command a run takes, each
// command of a flow started and each flow a flow operation looks over. A
// counted repeat to the depth bound of a flow of the command limit, the
// largest set-up a game can hold, takes 131 million: every run passes over
// its commands when it starts and again as it takes them. This leaves 1,024
// steps a run more for the flows its operations look over. Runs that branch
// while each is long can spend it before a depth is full; that takes
// seconds, as the longest set-up does (bench/before_start_bench.cpp).
inline constexpr int64_t kMaxBeforeStartWork =
    int64_t{kMaxBeforeStartDepth} * (int64_t{2} * kMaxUnrolledCommands + 1024);

namespace before_start_nest {

// Counts steps of work of the nesting under way, if there is one.
void Count(int64_t steps);

// Counts flows a flow operation of the innermost run looks over: steps of
// work, and flows of its depth.
void LookOver(int64_t flows);

// Whether a started flow of trigger 21 may run now. Once a bound is met no
// start of the nesting runs any more: cutting only the start that met it
// would let the runs around it go on starting others, which meet it in
// turn, and runs that start two others each would still multiply.
bool MayRun();

// Counts one command of a run; false once the nesting's work is spent or
// one of its depths is full, when every run of it ends at its next command.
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
