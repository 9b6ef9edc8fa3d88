// Flows started before the stage starts (trigger "ステージ開始前") run their
// concurrent commands at once. One whose flow operation starts it again, or
// starts another such flow that starts it, runs inside itself: a count kept
// by a condition ends that, and one without an end stops at a nesting bound
// with a report-log line instead of overflowing the stack.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "records/script/cond_list.h"
#include "records/script/condition.h"
#include "stage/objects/flow_instance.h"
#include "tests/tools/stagerun_edited_stage.h"
#include "tools/sample/data/sample_conditions.h"

namespace {

using Json = nlohmann::ordered_json;

enum : int32_t { kOpStart = 0 };
enum : int32_t { kThisFlow = 0, kOtherFlows = 1, kFlowById = 2 };

class StagerunBeforeStartFlowsTest : public StagerunEditedStageTest {
 protected:
  // "効果音の再生" of sound n, heard on screen or off.
  static cFlowCmd Sound(int32_t n) {
    cFlowCmd cmd = Concurrent(kFlowCmdSound, {n});
    cmd.m_bSoundOnScreenOnly = 0;
    return cmd;
  }
  // "フローの操作": start the flows of the scope (its own chara's).
  static cFlowCmd Start(int32_t scope, int32_t id = 0) {
    return Concurrent(kFlowCmdFlowOperation, {kOpStart, scope, id, 0});
  }
  static cFlow BeforeStart(std::initializer_list<cFlowCmd> cmds, int8_t id = 0) {
    cFlow flow = TriggeredFlow(kTriggerBeforeStart, cmds);
    flow.m_nFlowId = id;
    return flow;
  }

  // The sounds asked for, by frame, in order.
  static std::map<int64_t, std::vector<int64_t>> Sounds(const cStagerunRun& run) {
    std::map<int64_t, std::vector<int64_t>> sounds;
    for (const Json& request : run.Kind("request")) {
      if (request["name"] == "PlayProjectSE") sounds[request["frame"]].push_back(request["args"]["n"]);
    }
    return sounds;
  }
};

// The sounds of the bound's runs, one a run, from runs of sound a and of
// sound b taking turns; then the sounds of more.
std::vector<int64_t> Runs(int64_t a, int64_t b, std::vector<int64_t> more = {}) {
  std::vector<int64_t> sounds;
  for (int64_t i = 0; i < kMaxBeforeStartDepth; ++i) sounds.push_back(i % 2 == 0 ? a : b);
  sounds.insert(sounds.end(), more.begin(), more.end());
  return sounds;
}

constexpr const char* kBoundLine = "flow start cut: before-start flows started one another 1000 deep";

// Each of these overflowed the stack while the stage was built: the runner
// died with no output.
TEST_F(StagerunBeforeStartFlowsTest, AStartWithoutAnEndStopsAtTheNestingBound) {
  struct Case {
    const char* name;
    std::function<void(cStageData&)> edit;
    std::map<int64_t, std::vector<int64_t>> sounds;
  };
  const Case cases[] = {
      {"itself through this-flow scope",
       [](cStageData& s) { PlaceBesideHero(s, {BeforeStart({Sound(1), Start(kThisFlow), Sound(2)})}); },
       {{0, Runs(1, 1)}}},
      {"itself through its own ID",
       [](cStageData& s) { PlaceBesideHero(s, {BeforeStart({Sound(1), Start(kFlowById, 1), Sound(2)}, 1)}); },
       {{0, Runs(1, 1)}}},
      {"a flow of the hero, itself",
       [](cStageData& s) {
         s.m_PlacedCharas.CheckedVectorAt(s.FindHero()).m_Flows.push_back(
             BeforeStart({Sound(1), Start(kThisFlow), Sound(2)}));
       },
       {{0, Runs(1, 1)}}},
      // The innermost run goes on past its refused start; every run around
      // it was started again, so it ends where it was.
      {"two starting each other by ID",
       [](cStageData& s) {
         PlaceBesideHero(s, {BeforeStart({Sound(1), Start(kFlowById, 2), Sound(2)}, 1),
                             BeforeStart({Sound(3), Start(kFlowById, 1), Sound(4)}, 2)});
       },
       {{0, Runs(1, 3, {4})}}},
      {"two starting every other flow",
       [](cStageData& s) {
         PlaceBesideHero(s, {BeforeStart({Sound(1), Start(kOtherFlows), Sound(2)}),
                             BeforeStart({Sound(3), Start(kOtherFlows), Sound(4)})});
       },
       {{0, Runs(1, 3, {4})}}},
      // Started again in the first frame by an ordinary flow, which then waits.
      {"an ordinary flow starts one that starts itself",
       [](cStageData& s) {
         cFlowCmd wait = WaitCmd(3000);
         PlaceBesideHero(s, {BeforeStart({Sound(1), Start(kThisFlow), Sound(2)}, 1),
                             FlowOf({Start(kFlowById, 1), wait})});
       },
       {{0, Runs(1, 1)}, {1, Runs(1, 1)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const cStagerunRun run = PlayEdited(c.name, c.edit, 3);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.Kind("end").size(), 1u);
    EXPECT_EQ(run.Kind("end").front()["frame"], 3);
    EXPECT_EQ(Sounds(run), c.sounds);
    EXPECT_NE(run.err.find(kBoundLine), std::string::npos) << run.err;
  }
}

// A condition on the start makes it a counted repeat, which ends by itself:
// it runs as deep as its count, and the deepest run goes on to its end.
TEST_F(StagerunBeforeStartFlowsTest, ACountedStartOfItselfRepeatsItsCount) {
  cFlowCmd count = TextCmd(kFlowCmdRunCode, "S1 = S1 + 1");
  count.m_bParallel = 1;
  cFlowCmd again = Start(kThisFlow);
  again.m_CondList.Shared() = std::make_shared<cCondList>();
  cCondList& conditions = *again.m_CondList;
  conditions.m_bUseConditions = 1;
  conditions.m_Conditions.push_back(VariableCondition(kCondStageVar, 1, kCompareLess, 5));
  const cStagerunRun run = PlayEdited(
      "counted", [&](cStageData& s) { PlaceBesideHero(s, {BeforeStart({count, Sound(1), again, Sound(2)})}); }, 3);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Sounds(run), (std::map<int64_t, std::vector<int64_t>>{{0, {1, 1, 1, 1, 1, 2}}}));
  EXPECT_EQ(run.Kind("state").front()["play"]["m_StageVar"], (Json{{"1", 5}}));
  EXPECT_EQ(run.err.find("flow start cut"), std::string::npos) << run.err;
}

}  // namespace
