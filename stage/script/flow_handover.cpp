/*
 * Resolves the stage play's hand-over ids into the running chara, flow instance and command state,
 * returning null when any id or index no longer resolves. Hand-over scopes form a stack through a
 * global innermost pointer. Each constructor pushes itself and saves the play's three fields; its
 * destructor pops and restores them, so scopes must end in reverse order of opening.
 * IsFlowRunUnderway walks that stack to find owners that outer scopes will put back.
 */
#include "stage/script/flow_handover.h"

#include "stage/objects/chara_base.h"
#include "stage/objects/stage_play.h"

cCharaBase* FlowOwner(const cStagePlay& play) { return play.FindCharaById(play.m_nFlowOwnerId); }

cFlowInstance* RunningFlow(const cStagePlay& play) {
  cCharaBase* owner = FlowOwner(play);
  // A negative index or one past a shrunk flow list reads as no running flow.
  if (owner == nullptr || play.m_nFlowIndex < 0 || play.m_nFlowIndex >= owner->m_Flows.VectorSize()) return nullptr;
  return &owner->m_Flows.CheckedVectorAt(play.m_nFlowIndex);
}

cFlowCmdState* RunningCmdState(const cStagePlay& play) {
  cFlowInstance* flow = RunningFlow(play);
  if (flow == nullptr || play.m_nFlowCmdIndex < 0 || play.m_nFlowCmdIndex >= flow->m_States.VectorSize()) {
    return nullptr;
  }
  return &flow->m_States.CheckedVectorAt(play.m_nFlowCmdIndex);
}

void SetRunningFlow(cStagePlay& play, const cCharaBase& owner, int32_t index) {
  play.m_nFlowOwnerId = owner.m_nId;
  play.m_nFlowIndex = index;
}

namespace flow_handover {

// The innermost hand-over scope of the game thread; scopes nest strictly with
// the calls that open them.
cFlowHandoverScope* g_lpInnermost = nullptr;

}  // namespace flow_handover

bool IsFlowRunUnderway(const cStagePlay& play, int32_t charaId) {
  if (play.m_nFlowOwnerId == charaId) return true;
  // Only scopes saved from this same play count; others belong to another stage play.
  for (const cFlowHandoverScope* scope = flow_handover::g_lpInnermost; scope != nullptr; scope = scope->m_lpOuter) {
    if (scope->m_lpPlay == &play && scope->m_nOwnerId == charaId) return true;
  }
  return false;
}

bool FlowListMayChange(const cCharaBase& chara) {
  return g_lpSceneStagePlay == nullptr || !IsFlowRunUnderway(*g_lpSceneStagePlay, chara.m_nId);
}

cFlowHandoverScope::cFlowHandoverScope(cStagePlay* lpPlay) : m_lpPlay(lpPlay), m_lpOuter(flow_handover::g_lpInnermost) {
  flow_handover::g_lpInnermost = this;
  // A scope without a play still joins the chain so nesting stays strict, but it saves and
  // restores nothing.
  if (m_lpPlay == nullptr) return;
  m_nOwnerId = m_lpPlay->m_nFlowOwnerId;
  m_nFlowIndex = m_lpPlay->m_nFlowIndex;
  m_nCmdIndex = m_lpPlay->m_nFlowCmdIndex;
}

cFlowHandoverScope::~cFlowHandoverScope() {
  flow_handover::g_lpInnermost = m_lpOuter;
  if (m_lpPlay == nullptr) return;
  m_lpPlay->m_nFlowOwnerId = m_nOwnerId;
  m_lpPlay->m_nFlowIndex = m_nFlowIndex;
  m_lpPlay->m_nFlowCmdIndex = m_nCmdIndex;
}
