#pragma once
// ExecChangeFlow: the フローの変更 item command. P0 is the verb, P1 a flow ID
// (0 every flow, 1..26 A..Z):
//
//   0 追加  the command's sub-flows appended to the hero's flows
//   1 変更  the flows of that ID removed, the sub-flows put where the first
//           of them was (appended when none was)
//   2 削除  the flows of that ID removed
//
// Taken while a run of the hero's flows is under way anywhere up the call
// (a flow command of the hero gave the item, or a run that one of the
// hero's started did), the change would pull the running flow from under
// that run: a copy of the command waits in the hero's m_PendingItemCmds, and
// the hero's next flow pass calls this again with deferred 1 once its flows
// have run.
//
//   ExecChangeFlow(&hero, &cmd, 0);

#include <cstdint>

class cFlowCmd;
class cHero;

enum eChangeFlowVerb : int32_t {
  kChangeFlowAdd = 0,
  kChangeFlowReplace = 1,
  kChangeFlowDelete = 2,
};

void ExecChangeFlow(cHero* lpHero, cFlowCmd* lpCmd, int32_t deferred);
