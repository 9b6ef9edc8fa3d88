// A run of a chara's flows holds its flow instance, the instance's command
// states and the commands they run. In each stage here a caller's run (the
// hero's or a chara's, before the start and in play) starts a manager's
// set-up flow, which runs at once inside it and acts on the caller: deletes
// its running flow, vanishes it, changes its state, clears the stage, or
// takes an item that warps the hero or changes the hero's flows. The caller's
// run must go on whole past the start, and what changes its flow list must wait
// for the caller's flow pass; the address sanitizer's build runs the same
// stages.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/nested_run_stage.h"
#include "tests/tools/stagerun_edited_stage.h"

namespace {

class StagerunFlowChangeBeneathRunTest : public StagerunEditedStageTest {
 protected:
  using Json = nlohmann::ordered_json;
  static constexpr int32_t kFrames = 4;
  // The caller chara's graphic, which no other chara of the stage has: it
  // tells the caller in the state lines.
  static constexpr int16_t kCallerGraphic = 9;
  enum : int32_t { kStateVanish = 0, kStateGiant = 5 };
  static constexpr int32_t kItemIndex = 1;
  static constexpr int32_t kAddedFlows = 2;

  // What a row's stage left: its first and last state lines, the caller in
  // the last (null once it is gone), the flows it and the hero were placed
  // with.
  struct cOutcome {
    const Json& start;
    const Json& last;
    const Json& caller;
    int32_t placed;
    int32_t heroPlaced;
  };

  struct Row {
    const char* name;
    bool heroCaller;
    cFlowCmd action;                     // the set-up flow's command on target 1, the caller
    std::vector<cFlowCmd> itemCommands;  // of stage-palette item 1, when the action takes it
    const char* reason;                  // how the run ends
    bool goesOn;                         // the caller's run goes on past the start (a deleted flow does
                                         // not)
    std::function<void(const cOutcome&)> check;
  };

  // The stage of row, its caller's flow of trigger; the number of flows the
  // caller is placed with.
  static int32_t Edit(cStageData& stage, const Row& row, int8_t trigger, int32_t& heroPlaced) {
    if (!row.itemCommands.empty()) {
      cItemDef item;
      item.m_Commands.assign(row.itemCommands.begin(), row.itemCommands.end());
      nested_run::PutStageItem(stage, kItemIndex, item);
    }
    nested_run::PlaceManager(
        stage,
        {row.heroCaller ? nested_run::TargetHero() : nested_run::TargetChara(nested_run::kCallerCharaId), row.action});
    cCharaDef* caller = nullptr;
    if (row.heroCaller) {
      caller = &stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
      caller->m_Flows.push_back(nested_run::CallerFlow(trigger));
    } else {
      caller = &PlaceHoveringBesideHero(stage, {nested_run::CallerFlow(trigger)});
      caller->m_nCharaId = nested_run::kCallerCharaId;
      caller->m_nX = static_cast<int16_t>(caller->m_nX + 1);
      caller->m_nGraphic = kCallerGraphic;
    }
    heroPlaced = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero()).m_Flows.VectorSize();
    return caller->m_Flows.VectorSize();
  }

  // The caller in a state line (null once it is gone).
  static Json Caller(const Json& state, bool hero) {
    if (hero) return state["heroes"].at(0);
    for (const Json& chara : state["charas"]) {
      if (chara["m_nGraphicNo"] == kCallerGraphic) return chara;
    }
    return Json();
  }

  void PlayRow(const Row& row, int8_t trigger) const {
    int32_t placed = 0;
    int32_t heroPlaced = 0;
    const std::string name = std::string(trigger == kTriggerBeforeStart ? "before " : "play ") + row.name;
    const cStagerunRun run = PlayEdited(
        name, [&](cStageData& s) { placed = Edit(s, row, trigger, heroPlaced); }, kFrames);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.Kind("end").size(), 1u) << run.err;
    EXPECT_EQ(run.Kind("end").front()["reason"], row.reason) << run.err;
    // No checked access went astray.
    EXPECT_EQ(run.err.find("err V["), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("err L["), std::string::npos) << run.err;
    const std::vector<Json> states = run.Kind("state");
    ASSERT_GE(states.size(), 2u);
    const Json& last = states.back();
    // The caller's run went on past the manager's set-up flow, or stopped
    // there when its flow was deleted, as a flow deleted at once would.
    EXPECT_EQ(StageVariable(last, "1"), row.goesOn ? 1 : 0);
    const Json caller = Caller(last, row.heroCaller);
    row.check(cOutcome{states.front(), last, caller, placed, heroPlaced});
  }

  static int32_t Flows(const Json& object) { return static_cast<int32_t>(object["m_Flows"].size()); }

  static cFlowCmd DeleteCallersRunningFlow() {
    return Concurrent(kFlowCmdFlowOperation, {nested_run::kOpDelete, nested_run::kFlowById, nested_run::kCallerFlowId,
                                              nested_run::kTarget1Flows});
  }
  static cFlowCmd SetCallersState(int32_t state, int32_t value) {
    return Concurrent(kFlowCmdStatus2, {1, state, value});
  }
  static cFlowCmd TakeItem() { return nested_run::TakeItemCmd(kItemIndex); }
  // "ワープ" of the hero, two half blocks up.
  static cFlowCmd WarpItemCmd() {
    constexpr int8_t kUp = 8;
    cFlowCmd warp = WarpCmd(kUp, 2);
    warp.m_nSet = kCmdSetItem;
    warp.m_nKind = kFlowCmdWarp - 15;  // a shared command's item kind is its flow kind less 15
    return warp;
  }
  // "フローの変更": kAddedFlows flows, started only by a flow operation, added
  // to the hero's.
  static cFlowCmd AddFlowsItemCmd() {
    cFlowCmd add = CommandOf(kCmdSetItem, kItemCmdChangeFlows, {nested_run::kChangeFlowsAdd, 0});
    for (int32_t i = 0; i < kAddedFlows; ++i) add.m_SubFlows.push_back(TriggeredFlow(kTriggerByOperation, {WaitCmd(1)}));
    return add;
  }
};

TEST_F(StagerunFlowChangeBeneathRunTest, TheCallersRunGoesOnWholeWhateverTheNestedRunDoesToIt) {
  using cCheck = std::function<void(const cOutcome&)>;
  const cCheck flowsDeleted = [](const cOutcome& o) { EXPECT_EQ(Flows(o.caller), o.placed - 1); };
  const cCheck gone = [](const cOutcome& o) { EXPECT_TRUE(o.caller.is_null()); };
  const cCheck dead = [](const cOutcome& o) { EXPECT_LE(o.caller["m_nHp"], 0); };
  const cCheck giant = [](const cOutcome& o) {
    EXPECT_EQ(o.caller["m_nWidth"], 3 * o.caller["m_nWidthBase"].get<int32_t>());
    EXPECT_EQ(Flows(o.caller), o.placed);
  };
  const cCheck whole = [](const cOutcome& o) { EXPECT_EQ(Flows(o.caller), o.placed); };
  // Standing with no key pressed, the hero moves only by the warp (in play)
  // or by the fall after it (before the start).
  const cCheck warped = [](const cOutcome& o) {
    EXPECT_EQ(Flows(o.caller), o.placed);
    EXPECT_NE(o.caller["m_dY"], o.start["heroes"].at(0)["m_dY"]);
  };
  // No run of the hero is under way: the change is made at once (before the
  // start, the first state line already has it).
  const cCheck heroFlowsAdded = [](const cOutcome& o) {
    EXPECT_EQ(Flows(o.caller), o.placed);
    const int32_t atStart = StageVariable(o.start, "1") == 1 ? kAddedFlows : 0;
    EXPECT_EQ(Flows(o.start["heroes"].at(0)), o.heroPlaced + atStart);
    EXPECT_EQ(Flows(o.last["heroes"].at(0)), o.heroPlaced + kAddedFlows);
  };
  const Row rows[] = {
      {"the running flow of a chara deleted by ID",
       false,
       DeleteCallersRunningFlow(),
       {},
       "frames",
       false,
       flowsDeleted},
      {"the running flow of the hero deleted by ID",
       true,
       DeleteCallersRunningFlow(),
       {},
       "frames",
       false,
       flowsDeleted},
      {"a chara vanished", false, SetCallersState(kStateVanish, 1), {}, "frames", true, gone},
      {"the hero vanished", true, SetCallersState(kStateVanish, 1), {}, "frames", true, dead},
      {"a chara made giant", false, SetCallersState(kStateGiant, 3), {}, "frames", true, giant},
      {"the hero made giant", true, SetCallersState(kStateGiant, 3), {}, "frames", true, giant},
      {"the stage cleared under a chara", false, Concurrent(kFlowCmdStageClear, {0}), {}, "clear", true, whole},
      {"the stage cleared under the hero", true, Concurrent(kFlowCmdStageClear, {0}), {}, "clear", true, whole},
      {"the hero warped by an item", true, TakeItem(), {WarpItemCmd()}, "frames", true, warped},
      {"the flows of the hero changed by an item under a chara",
       false,
       TakeItem(),
       {AddFlowsItemCmd()},
       "frames",
       true,
       heroFlowsAdded},
  };
  for (const int8_t trigger : {kTriggerBeforeStart, kTriggerAlways}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(trigger == kTriggerBeforeStart ? "before start, " : "in play, ") + row.name);
      PlayRow(row, static_cast<int8_t>(trigger));
    }
  }
}

}  // namespace
