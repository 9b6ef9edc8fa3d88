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

#include "support/nested_run_stage.h"
#include "tests/tools/stagerun_edited_stage.h"

namespace {

class StagerunItemChangeFlowTest : public StagerunEditedStageTest {
 protected:
  using Json = nlohmann::ordered_json;
  static constexpr int32_t kSubFlows = 8;
  static constexpr int32_t kFrames = 4;

  struct Verb {
    const char* name;
    int32_t verb;
    int32_t id;
    bool replacesAll;  // the hero's flows afterwards are the added ones only
    int32_t removed;   // of the hero's flows, when not all
    int32_t added;
  };

  // The hero's power-up stage with the hero's flow of trigger and the item
  // of v, played a few frames.
  void PlayCase(int8_t trigger, const Verb& v) const {
    int32_t placed = 0;  // the hero's flows as placed
    const std::string name = std::string(trigger == kTriggerBeforeStart ? "before" : "play") + " " + v.name;
    const cStagerunRun run = PlayEdited(
        name, [&](cStageData& s) { placed = nested_run::HeroPowerUpStage(s, trigger, v.verb, v.id, v.added); },
        kFrames);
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
    // The change was made after the hero's pass, and each added sub-flow
    // started.
    EXPECT_EQ(static_cast<int32_t>(last["heroes"].at(0)["m_Flows"].size()),
              (v.replacesAll ? 0 : placed - v.removed) + v.added);
    EXPECT_EQ(StageVariable(last, "3"), v.added);
  }
};

// Each of these read the hero's freed flow instance under the address
// sanitizer; the release build's reads of it went astray (a checked access
// failed and closed the stage, or the hero's run stopped short).
TEST_F(StagerunItemChangeFlowTest, AChangeOfTheHerosFlowsTakenInsideANestedRunWaitsForTheHerosPass) {
  using namespace nested_run;
  const Verb verbs[] = {
      {"add with sub-flows", kChangeFlowsAdd, 0, false, 0, kSubFlows},
      {"change of ID 5", kChangeFlowsChange, kCallerFlowId, false, 1, kSubFlows},
      {"change of all", kChangeFlowsChange, 0, true, 0, kSubFlows},
      {"delete of ID 5", kChangeFlowsDelete, kCallerFlowId, false, 1, 0},
      {"delete of all", kChangeFlowsDelete, 0, true, 0, 0},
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
