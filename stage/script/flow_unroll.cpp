#include "stage/script/flow_unroll.h"

#include <algorithm>
#include <vector>

#include "core/log/report_log.h"
#include "records/script/cmd_kind_table.h"

namespace flow_unroll {

bool IsLoop(const cFlowCmd& cmd) {
  return (cmd.m_nSet == kCmdSetFlow && cmd.m_nKind == kFlowCmdLoop) ||
         (cmd.m_nSet == kCmdSetItem && cmd.m_nKind == kItemCmdLoop);
}

int64_t Param(const cFlowCmd& cmd, int32_t n) {
  return n < cmd.m_Params.VectorSize() ? cmd.m_Params.CheckedVectorAt(n) : 0;
}

// Extra copies of an n-command block that keep a list of size commands (the
// loop command left out) within the limit.
int64_t CopiesWithinLimit(int64_t copies, int64_t n, int64_t size) {
  if (n == 0 || size + copies * n <= kMaxUnrolledCommands) return copies;
  static bool logged = false;
  if (!logged) {
    logged = true;
    ReportLog("loop repeat cut: a flow would exceed %d commands", kMaxUnrolledCommands);
  }
  return std::max<int64_t>(0, (kMaxUnrolledCommands - size) / n);
}

// What one expansion of a loop lays down: its block of n commands, and how
// many copies of it beyond the one already in place.
struct cLoopBlock {
  int64_t n = 0;
  int64_t copies = 0;
};

// following: the commands after the loop; size: the list without the loop.
cLoopBlock BlockOf(const cFlowCmd& loop, int64_t following, int64_t size) {
  const int64_t n = std::clamp<int64_t>(Param(loop, 1), 0, following);
  const int64_t repeat = Param(loop, 0);
  return {n, CopiesWithinLimit(repeat > 1 ? repeat - 1 : 0, n, size)};
}

void LogStepBound() {
  static bool logged = false;
  if (logged) return;
  logged = true;
  // Whether the loops left would ever have finished is not known here: some
  // lists turn back into themselves, others end a little past the bound.
  ReportLog("loop unrolling cut after %lld steps, with loops that cover loops still to unroll; the loops left repeat "
            "once",
            static_cast<long long>(kMaxUnrollSteps));
}

// The list being unrolled, as indexes into the commands it was made from
// (every command of the result is a copy of one of them). The commands
// before the first loop are finished; the others are held last-first, so
// the next command is at the back and a block is laid down by appending.
class cUnrollList {
 public:
  cUnrollList(const cVector<cFlowCmd>& source, int32_t firstLoop) : m_Source(source) {
    for (int32_t i = 0; i < firstLoop; ++i) m_Done.push_back(i);
    for (int32_t i = source.VectorSize() - 1; i >= firstLoop; --i) m_Rest.push_back(i);
  }

  // Moves the commands up to the next loop to the finished part; false when
  // none is left.
  bool NextLoop() {
    while (!m_Rest.empty() && !IsLoop(Command(m_Rest.back()))) {
      m_Done.push_back(m_Rest.back());
      m_Rest.pop_back();
    }
    return !m_Rest.empty();
  }

  // Replaces the loop at the front by its block; the steps it took.
  int64_t ExpandLoop() {
    const cFlowCmd& loop = Command(m_Rest.back());
    m_Rest.pop_back();
    const int64_t following = static_cast<int64_t>(m_Rest.size());
    const cLoopBlock block = BlockOf(loop, following, static_cast<int64_t>(m_Done.size()) + following);
    // A block of no commands may come with any repeat count: nothing to lay down.
    if (block.n == 0) return 1;
    const auto n = static_cast<std::size_t>(block.n);
    const std::size_t first = m_Rest.size() - n;
    // Grown as push_back grows it: an exact reserve would move the whole
    // list on every pass that adds a little to it.
    m_Rest.resize(m_Rest.size() + static_cast<std::size_t>(block.copies) * n);
    for (std::size_t to = first + n; to < m_Rest.size(); ++to) m_Rest[to] = m_Rest[to - n];
    return 1 + block.copies * block.n;
  }

  // Keeps the commands left, each once, without their loops.
  void DropLoops() {
    for (auto it = m_Rest.rbegin(); it != m_Rest.rend(); ++it) {
      if (!IsLoop(Command(*it))) m_Done.push_back(*it);
    }
    m_Rest.clear();
  }

  cVector<cFlowCmd> Result() const {
    cVector<cFlowCmd> result;
    result.reserve(m_Done.size());
    for (int32_t i : m_Done) result.push_back(Command(i));
    return result;
  }

 private:
  const cFlowCmd& Command(int32_t i) const { return m_Source.CheckedVectorAt(i); }

  const cVector<cFlowCmd>& m_Source;
  std::vector<int32_t> m_Done;
  std::vector<int32_t> m_Rest;
};

}  // namespace flow_unroll

int32_t UnrollFirstLoop(cVector<cFlowCmd>& cmds) {
  const auto loop = std::find_if(cmds.begin(), cmds.end(), flow_unroll::IsLoop);
  if (loop == cmds.end()) return 0;
  const int64_t j = loop - cmds.begin();
  const int64_t size = static_cast<int64_t>(cmds.size());
  const flow_unroll::cLoopBlock block = flow_unroll::BlockOf(*loop, size - j - 1, size - 1);
  const int64_t n = block.n;

  cVector<cFlowCmd> unrolled;
  unrolled.reserve(static_cast<std::size_t>(size - 1 + block.copies * n));
  unrolled.insert(unrolled.end(), cmds.begin(), loop);
  if (n > 0) {
    for (int64_t i = 0; i <= block.copies; ++i) unrolled.insert(unrolled.end(), loop + 1, loop + 1 + n);
  }
  unrolled.insert(unrolled.end(), loop + 1 + n, cmds.end());
  cmds = std::move(unrolled);
  return 1;
}

void UnrollLoops(cVector<cFlowCmd>& cmds) {
  const auto loop = std::find_if(cmds.begin(), cmds.end(), flow_unroll::IsLoop);
  if (loop == cmds.end()) return;
  flow_unroll::cUnrollList list(cmds, static_cast<int32_t>(loop - cmds.begin()));
  for (int64_t steps = 0; list.NextLoop();) {
    if (steps >= kMaxUnrollSteps) {
      flow_unroll::LogStepBound();
      list.DropLoops();
      break;
    }
    steps += list.ExpandLoop();
  }
  cmds = list.Result();
}
