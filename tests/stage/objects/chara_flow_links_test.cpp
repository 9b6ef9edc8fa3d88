// A chara another chara operates on by flow ID before any of its own flows
// has run: one summoned in the same flow pass, and a placed one whose
// condition list keeps it disabled from the start (so no stage-start trigger
// ran for it). Both were built as a local and copied into the chara list;
// the operation must find and act on the copy's own flows.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "records/script/ed_shot.h"
#include "records/script/validate_context.h"
#include "support/placed_flows_world.h"

namespace {

enum : int32_t { kOpStart = 0, kOpEnd = 1, kOpDelete = 4, kOpStopForever = 5 };
enum : int32_t { kScopeFlowId = 2 };
enum : int32_t { kWhomFirstInGroup = 3, kWhomLastChild = 5 };
// The operated chara's flows: ID 3 first, so a wrong match shows.
constexpr int8_t kOtherId = 3;
constexpr int8_t kOperatedId = 7;
constexpr int32_t kOperatedSound = 7;
// The target slot the operating chara fills (slot 0 names the hero).
constexpr int32_t kSlot = 1;
constexpr int8_t kOperatedGroup = 5;

class CharaFlowLinksTest : public PlacedFlowsWorld {
 protected:
  // A command the flow passes on from in the same pass.
  static cFlowCmd InPass(int8_t kind, std::vector<int32_t> params = {}) {
    cFlowCmd cmd = Command(kind, std::move(params));
    cmd.m_bParallel = 1;
    return cmd;
  }

  static cFlowCmd SoundAnywhere(int32_t sound) {
    cFlowCmd cmd = Command(kFlowCmdSound, {sound});
    cmd.m_bSoundOnScreenOnly = 0;
    return cmd;
  }

  static cFlow FlowWithId(int8_t trigger, int8_t id, const std::vector<cFlowCmd>& cmds) {
    cFlow flow = Flow({}, trigger);
    flow.m_nFlowId = id;
    for (const cFlowCmd& cmd : cmds) flow.m_Commands.push_back(cmd);
    return flow;
  }

  // The chara operated on: flow ID 3 idles, flow ID 7 plays its sound and holds.
  static cCharaDef Operated() {
    cCharaDef def;
    def.m_nControl = cCharaDef::kControlComputer;
    def.m_nGraphic = 1;
    def.m_nGiant = 1;
    def.m_nFly = 1;
    def.m_nMaxHp = 10;
    def.m_nCarriedItem = -1;
    def.m_nGroup = kOperatedGroup;
    def.m_Flows.push_back(FlowWithId(kTriggerByOperation, kOtherId, {LongWait()}));
    def.m_Flows.push_back(
        FlowWithId(kTriggerByOperation, kOperatedId, {SoundAnywhere(kOperatedSound), LongWait()}));
    return def;
  }

  // The chara that operates: its 常時 flow finds the operated chara (after
  // summoning it, when summon is set), applies ops by ID 7 in that one
  // pass, and holds.
  static cCharaDef Operating(bool summon, const std::vector<int32_t>& ops, int16_t summonIndex) {
    cCharaDef def;
    def.m_nX = 10;
    def.m_nY = 5;
    def.m_nControl = cCharaDef::kControlComputer;
    def.m_nGraphic = 1;
    def.m_nFly = 1;
    def.m_nMaxHp = 10;
    def.m_nCarriedItem = -1;
    def.m_nGroup = 1;
    std::vector<cFlowCmd> cmds;
    if (summon) {
      cFlowCmd cmd = InPass(kFlowCmdSummonChara);
      NewEdShot(cmd.m_Shot.Shared());
      cmd.m_Shot->m_nCount = 1;
      cmd.m_Shot->m_nSummonPalette = kStagePalette;
      cmd.m_Shot->m_nSummonIndex = summonIndex;
      cmds.push_back(cmd);
      cmds.push_back(InPass(kFlowCmdSetTarget, {kSlot, kWhomLastChild}));
    } else {
      cmds.push_back(InPass(kFlowCmdSetTarget, {kSlot, kWhomFirstInGroup, kOperatedGroup}));
    }
    for (int32_t op : ops) cmds.push_back(InPass(kFlowCmdFlowOperation, {op, kScopeFlowId, kOperatedId, kSlot + 1}));
    cmds.push_back(LongWait());
    def.m_Flows.push_back(FlowWithId(kTriggerAlways, 0, cmds));
    return def;
  }

  // A stage with the operating chara and either the operated part in the
  // stage palette (summoned) or the operated chara placed and disabled.
  void BuildStage(bool summon, const std::vector<int32_t>& ops) {
    cStageLayout layout;
    WriteStage(layout, g_Stage);
    g_Stage.m_CharaPalette.push_back(Operated());
    const auto summonIndex = static_cast<int16_t>(g_Stage.m_CharaPalette.VectorSize() - 1);
    g_Stage.m_PlacedCharas.push_back(Operating(summon, ops, summonIndex));
    if (!summon) {
      cCharaDef placed = Operated();
      placed.m_nX = 14;
      placed.m_nY = 5;
      // A list in a mode no project stores never holds.
      placed.m_Conditions.push_back(cCondition());
      placed.m_nCondMode = 2;
      g_Stage.m_PlacedCharas.push_back(placed);
    }
    ASSERT_TRUE(BuildPlaced());
    services_.m_Events.clear();
  }

  // The chara in the operated group.
  static cChara* OperatedChara() {
    for (cChara& chara : g_CharaList) {
      if (chara.m_nBlockKey == kOperatedGroup) return &chara;
    }
    return nullptr;
  }

  int32_t OperatedSounds() const {
    int32_t count = 0;
    for (const cStageEvent& event : services_.m_Events) {
      if (event.strName == "PlayProjectSE" && std::get<int64_t>(event.Args[0].value) == kOperatedSound) ++count;
    }
    return count;
  }

};

std::vector<int32_t> FlowIds(const cCharaBase& chara) {
  std::vector<int32_t> ids;
  for (const cFlowInstance& flow : chara.m_Flows) ids.push_back(flow.Flow().m_nFlowId);
  return ids;
}

struct OpCase {
  const char* name;
  std::vector<int32_t> ops;
  std::vector<int32_t> ids;     // the operated chara's flow IDs after
  int32_t running7;             // flow ID 7 runs
  int32_t stoppedForever7;
};

const OpCase kOpCases[] = {
    {"start", {kOpStart}, {kOtherId, kOperatedId}, 1, 0},
    {"start, then stop", {kOpStart, kOpEnd}, {kOtherId, kOperatedId}, 0, 0},
    {"delete", {kOpDelete}, {kOtherId}, 0, 0},
    {"stop for good", {kOpStopForever}, {kOtherId, kOperatedId}, 0, 1},
};

void ExpectOperated(const OpCase& c, const cChara& operated) {
  EXPECT_EQ(FlowIds(operated), c.ids);
  EXPECT_EQ(operated.m_Def.m_Flows.VectorSize(), operated.m_Flows.VectorSize());
  EXPECT_FALSE(operated.m_Flows.CheckedVectorAt(0).m_bRunning) << "flow ID 3 was never asked for";
  EXPECT_EQ(operated.m_Flows.CheckedVectorAt(0).m_bStoppedForever, 0);
  if (c.ids.size() < 2) return;
  const cFlowInstance& flow = operated.m_Flows.CheckedVectorAt(1);
  EXPECT_EQ(flow.m_bRunning, c.running7);
  EXPECT_EQ(flow.m_bStoppedForever, c.stoppedForever7);
}

TEST_F(CharaFlowLinksTest, FlowOperationsByIdActOnACharaSummonedInTheSamePass) {
  for (const OpCase& c : kOpCases) {
    SCOPED_TRACE(c.name);
    BuildStage(true, c.ops);
    ASSERT_EQ(g_CharaList.size(), 1u);
    StepFrame(0, 0);
    cChara* child = OperatedChara();
    ASSERT_NE(child, nullptr);
    ExpectOperated(c, *child);
    // A started flow runs its own commands in the child's flow passes.
    StepFrame(0, 0);
    EXPECT_EQ(OperatedSounds(), c.running7);
    EXPECT_EQ(TakeCloseRequests(), 0);
  }
}

TEST_F(CharaFlowLinksTest, FlowOperationsByIdActOnAPlacedCharaDisabledFromTheStart) {
  for (const OpCase& c : kOpCases) {
    SCOPED_TRACE(c.name);
    BuildStage(false, c.ops);
    cChara* placed = OperatedChara();
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->m_bEnabled, 0);
    StepFrame(0, 0);
    StepFrame(0, 0);
    ExpectOperated(c, *placed);
    // Disabled, it runs none of its flows, the started one neither.
    EXPECT_EQ(OperatedSounds(), 0);
    EXPECT_EQ(TakeCloseRequests(), 0);
  }
}

}  // namespace
