#include "stage/script/before_start_nest.h"

#include <algorithm>
#include <array>

#include "core/log/report_log.h"

namespace before_start_nest {
namespace {

// The runs under way on the game thread, and what the outermost of them has
// spent and started.
struct cNest {
  int32_t nDepth = 0;
  int32_t nDeepest = 0;
  int64_t nWork = 0;
  bool bStartsCut = false;  // a bound was met: no start runs until the outermost returns
  bool bRunsCut = false;    // and no run takes another command
  // The flows the operations of the runs at each depth looked over, 1 the
  // outermost; 0 deeper than nDeepest.
  std::array<int64_t, kMaxBeforeStartDepth + 1> depthFlows{};
};
cNest g_Nest;

enum eCut : int32_t { kCutDepth, kCutDepthFlows, kCutWork, kCutKinds };

void LogCut(eCut cut) {
  static bool logged[kCutKinds] = {};
  if (logged[cut]) return;
  logged[cut] = true;
  switch (cut) {
    case kCutDepth:
      ReportLog("flow start cut: before-start flows started one another %d deep; the starts left in that nesting "
                "stop at once",
                kMaxBeforeStartDepth);
      break;
    case kCutDepthFlows:
      ReportLog("flow start cut: the flow operations of before-start runs at one depth looked over %lld flows, as "
                "runs that branch without end do; the runs of that nesting end at once and start nothing more",
                static_cast<long long>(kMaxBeforeStartFlowsPerDepth));
      break;
    default:
      ReportLog("flow start cut: before-start flows started from one start took %lld steps of work; its runs end at "
                "once and start nothing more",
                static_cast<long long>(kMaxBeforeStartWork));
      break;
  }
}

// Stops every start of the nesting, and says why once. At the depth bound
// the runs go on, so that the deepest run of a start without an end still
// reaches its end; at the others every run ends at its next command.
void Cut(eCut cut) {
  LogCut(cut);
  g_Nest.bStartsCut = true;
  g_Nest.bRunsCut |= cut != kCutDepth;
}

bool Spent() {
  if (g_Nest.nWork < kMaxBeforeStartWork) return false;
  Cut(kCutWork);
  return true;
}

}  // namespace

void Count(int64_t steps) {
  if (g_Nest.nDepth > 0) g_Nest.nWork += steps;
}

void LookOver(int64_t flows) {
  if (g_Nest.nDepth == 0) return;
  g_Nest.nWork += flows;
  int64_t& depth = g_Nest.depthFlows[g_Nest.nDepth];
  depth += flows;
  if (depth >= kMaxBeforeStartFlowsPerDepth && !g_Nest.bRunsCut) Cut(kCutDepthFlows);
}

bool MayRun() {
  if (Spent() || g_Nest.bStartsCut) return false;
  if (g_Nest.nDepth < kMaxBeforeStartDepth) return true;
  Cut(kCutDepth);
  return false;
}

bool MayStep() {
  if (g_Nest.bRunsCut || Spent()) return false;
  ++g_Nest.nWork;
  return true;
}

cRun::cRun() {
  ++g_Nest.nDepth;
  if (g_Nest.nDepth > g_Nest.nDeepest) g_Nest.nDeepest = g_Nest.nDepth;
}

cRun::~cRun() {
  if (--g_Nest.nDepth > 0) return;
  std::fill_n(g_Nest.depthFlows.begin() + 1, g_Nest.nDeepest, 0);
  g_Nest.nDeepest = 0;
  g_Nest.nWork = 0;
  g_Nest.bStartsCut = false;
  g_Nest.bRunsCut = false;
}

}  // namespace before_start_nest
