// An item that changes the hero's flows ("フローの変更"), taken inside a run
// nested in one of the hero's: the hero's flow targets a manager chara and
// starts its set-up flow (a before-start flow, which runs at once, inside
// the hero's run), and that flow takes a stage-palette item whose command
// changes the hero's flows. The hero's run is still on the stack, so the
// change waits for the hero's flow pass, as it does when the hero's own run
// takes the item; applied at once it pulled the running flow's instance and
// commands from under the hero's run.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/palette/item_def.h"
#include "tests/tools/stagerun_nested_run_stage.h"

namespace {

class StagerunItemChangeFlowTest : public StagerunNestedRunTest {
 protected:
  enum : int32_t { kStagePalette = 1 };
  enum : int32_t { kVerbAdd = 0, kVerbChange = 1, kVerbDelete = 2 };
  static constexpr int8_t kSubFlowId = 6;
  static constexpr int32_t kSubFlows = 8;
  static constexpr int32_t kItemIndex = 1;
  static constexpr int32_t kFrames = 4;

  // A sub-flow of the item: counts its start in S3 and stays.
  static cFlow SubFlow() {
    cFlow flow = TriggeredFlow(kTriggerAlways, {Code("S3 = S3 + 1"), WaitCmd(3000)});
    flow.m_nFlowId = kSubFlowId;
    return flow;
  }

  // The item: counts its takes in S2, then changes the hero's flows.
  static cItemDef ChangeFlowItem(int32_t verb, int32_t id) {
    cFlowCmd count = CommandOf(kCmdSetItem, kItemCmdRunCode);
    count.m_strText = "S2 = S2 + 1";
    cFlowCmd change = CommandOf(kCmdSetItem, kItemCmdChangeFlows, {verb, id});
    if (verb != kVerbDelete) {
      for (int32_t i = 0; i < kSubFlows; ++i) change.m_SubFlows.push_back(SubFlow());
    }
    cItemDef item;
    item.m_strName = "power-up";
    item.m_Commands = {count, change};
    return item;
  }

  // The hero is the caller; the manager's set-up flow takes the item. The
  // number of flows the hero is placed with.
  static int32_t Edit(cStageData& stage, int8_t heroTrigger, int32_t verb, int32_t id) {
    if (stage.m_ItemPalette.VectorSize() <= kItemIndex) stage.m_ItemPalette.resize(kItemIndex + 1);
    stage.m_ItemPalette.CheckedVectorAt(kItemIndex) = ChangeFlowItem(verb, id);
    PlaceManager(stage, {Concurrent(kFlowCmdGetItem, {kStagePalette, kItemIndex})});
    cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
    hero.m_Flows.push_back(CallerFlow(heroTrigger));
    return hero.m_Flows.VectorSize();
  }

  struct Verb {
    const char* name;
    int32_t verb;
    int32_t id;
    bool replacesAll;  // the hero's flows afterwards are the added ones only
    int32_t removed;   // of the hero's flows, when not all
    int32_t added;
  };

  // The stage with the hero's flow of trigger and the item of v, played a
  // few frames.
  void PlayCase(int8_t trigger, const Verb& v) const {
    int32_t placed = 0;  // the hero's flows as placed
    const std::string name = std::string(trigger == kTriggerBeforeStart ? "before" : "play") + " " + v.name;
    const cStagerunRun run = PlayEdited(
        name, [&](cStageData& s) { placed = Edit(s, trigger, v.verb, v.id); }, kFrames);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.Kind("end").size(), 1u) << run.err;
    EXPECT_EQ(run.Kind("end").front()["frame"], kFrames) << run.Kind("end").front().dump() << run.err;
    const std::vector<Json> states = run.Kind("state");
    ASSERT_GE(states.size(), 2u);
    // Before the start the item was taken and its change waits; in play
    // nothing was taken yet.
    const Json& start = states.front();
    EXPECT_EQ(StageVariable(start, "2"), trigger == kTriggerBeforeStart ? 1 : 0);
    EXPECT_EQ(static_cast<int32_t>(start["heroes"].at(0)["m_Flows"].size()), placed);
    // The hero's run went on past the item, and the item was taken once.
    const Json& last = states.back();
    EXPECT_EQ(StageVariable(last, "1"), 1);
    EXPECT_EQ(StageVariable(last, "2"), 1);
    // The change was made after the hero's pass, and each added sub-flow started.
    EXPECT_EQ(static_cast<int32_t>(last["heroes"].at(0)["m_Flows"].size()),
              (v.replacesAll ? 0 : placed - v.removed) + v.added);
    EXPECT_EQ(StageVariable(last, "3"), v.added);
  }
};

// Each of these read the hero's freed flow instance under the address
// sanitizer; the release build's reads of it went astray (a checked access
// failed and closed the stage, or the hero's run stopped short).
TEST_F(StagerunItemChangeFlowTest, AChangeOfTheHerosFlowsTakenInsideANestedRunWaitsForTheHerosPass) {
  const Verb verbs[] = {
      {"add with sub-flows", kVerbAdd, 0, false, 0, kSubFlows},
      {"change of ID 5", kVerbChange, kCallerFlowId, false, 1, kSubFlows},
      {"change of all", kVerbChange, 0, true, 0, kSubFlows},
      {"delete of ID 5", kVerbDelete, kCallerFlowId, false, 1, 0},
      {"delete of all", kVerbDelete, 0, true, 0, 0},
  };
  const std::pair<const char*, int8_t> triggers[] = {{"before start", kTriggerBeforeStart},
                                                     {"in play", kTriggerAlways}};
  for (const auto& [when, trigger] : triggers) {
    for (const Verb& v : verbs) {
      SCOPED_TRACE(std::string(when) + ", " + v.name);
      PlayCase(trigger, v);
    }
  }
}

}  // namespace
