#pragma once
// Loop commands (flow kind 39, item kind 24) are expanded before a flow runs:
// parameter 0 is the repeat count R, parameter 1 the number N of commands
// after the loop that repeat. The block then occurs R times in a row (once
// for R <= 1) and the loop command disappears; inner loops unroll in later
// passes, so an outer 2 around an inner 3 gives the innermost block 6 times.
//
//   cmds: [Loop R3 N2] [a] [b] [c]   ->   [a] [b] [a] [b] [a] [b] [c]
//
// N is cut to the commands that follow; an expansion past
// kMaxUnrolledCommands commands repeats fewer times (logged once).
//
// A block may cover later loop commands, and those may cover copies of the
// loop that made them: [Loop R2 N1] [Loop R2 N1] becomes itself again on
// every pass, and [Loop R1000 N1] [Loop R1000 N1] [a] grows to the command
// limit and stays there; ten [Loop R10 N10] before [a] end, but only after
// 1.2 million steps. So the work is bounded too: once kMaxUnrollSteps steps
// are spent (one per loop expanded and one per command it lays down), every
// loop command left only disappears, its block kept once (logged once).

#include <cstdint>

#include "core/containers/checked_vector.h"
#include "records/script/flow_cmd.h"

inline constexpr int32_t kMaxUnrolledCommands = 65536;
// Sixteen times the command limit. A command laid down either stays in the
// result or is a loop that a later step expands, so an unrolling that ends
// takes at most twice its loop expansions plus its result in steps: a
// nesting that fills the command limit takes about one limit's worth, and
// only a list that expands half a million loop commands or more reaches the
// bound (copying the whole list on each of those passes, as unrolling once
// did, took seconds at the least, if it ended). The cut takes a few
// milliseconds (bench/flow_unroll_bench.cpp).
inline constexpr int64_t kMaxUnrollSteps = int64_t{16} * kMaxUnrolledCommands;

// One pass: 1 when a loop command was expanded.
int32_t UnrollFirstLoop(cVector<cFlowCmd>& cmds);
// Every pass until no loop command is left, or the step bound is reached;
// the result is that of repeating UnrollFirstLoop, with each command copied
// once.
void UnrollLoops(cVector<cFlowCmd>& cmds);
