#include "stage/script/before_start_nest.h"

#include "core/log/report_log.h"

namespace before_start_nest {
namespace {

// The runs under way on the game thread, and what the outermost of them has
// spent.
struct cNest {
  int32_t nDepth = 0;
  int64_t nWork = 0;
  bool bStartsCut = false;  // a bound was met: no start runs until the outermost returns
};
cNest g_Nest;

enum eCut : int32_t { kCutDepth, kCutWork, kCutKinds };

void LogCut(eCut cut) {
  static bool logged[kCutKinds] = {};
  if (logged[cut]) return;
  logged[cut] = true;
  if (cut == kCutDepth) {
    ReportLog("flow start cut: before-start flows started one another %d deep; the starts left in that nesting stop "
              "at once",
              kMaxBeforeStartDepth);
  } else {
    ReportLog("flow start cut: before-start flows started from one start took %lld steps of work; its runs end at "
              "once and start nothing more",
              static_cast<long long>(kMaxBeforeStartWork));
  }
}

bool Spent() {
  if (g_Nest.nWork < kMaxBeforeStartWork) return false;
  LogCut(kCutWork);
  g_Nest.bStartsCut = true;
  return true;
}

}  // namespace

void Count(int64_t steps) {
  if (g_Nest.nDepth > 0) g_Nest.nWork += steps;
}

bool MayRun() {
  if (Spent() || g_Nest.bStartsCut) return false;
  if (g_Nest.nDepth < kMaxBeforeStartDepth) return true;
  LogCut(kCutDepth);
  g_Nest.bStartsCut = true;
  return false;
}

bool MayStep() {
  if (Spent()) return false;
  ++g_Nest.nWork;
  return true;
}

cRun::cRun() { ++g_Nest.nDepth; }

cRun::~cRun() {
  if (--g_Nest.nDepth == 0) g_Nest = {};
}

}  // namespace before_start_nest
