// Flows started before the stage starts (trigger "ステージ開始前") run their
// concurrent commands at once. One whose flow operation starts it again, or
// starts another such flow that starts it, runs inside itself: a count kept
// by a condition ends that, and one without an end stops at a nesting bound
// with a report-log line instead of overflowing the stack. Runs that each
// start two or more others multiply at every level: once the depth bound is
// met no start inside the nesting runs any more, and once the operations of
// the runs at one depth have looked over a bound of flows, or the nesting
// has spent its bound of work, its runs end as well, until the start that
// began it returns. Set-up work that ends runs in full, however long.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "records/script/cond_list.h"
#include "records/script/condition.h"
#include "stage/script/before_start_nest.h"
#include "stage/script/status_op.h"
#include "tests/tools/stagerun_edited_stage.h"
#include "tools/sample/data/sample_conditions.h"

namespace {

using Json = nlohmann::ordered_json;

enum : int32_t { kOpStart = 0 };
enum : int32_t { kThisFlow = 0, kOtherFlows = 1, kFlowById = 2 };
enum : int32_t { kOwnFlows = 0, kTarget1Flows = 1 };

constexpr const char* kDepthLine = "flow start cut: before-start flows started one another 1000 deep";
constexpr const char* kLevelLine =
    "flow start cut: the flow operations of before-start runs at one depth looked over 262144 flows";
constexpr const char* kWorkLine =
    "flow start cut: before-start flows started from one start took 132096000 steps of work";
// Seconds: a run that a nesting cut takes well under one, a few under the
// sanitizers; one that hangs fails at this bound.
constexpr int32_t kCutTimeBound = 60;

class StagerunBeforeStartFlowsTest : public StagerunEditedStageTest {
 protected:
  // "効果音の再生" of sound n, heard on screen or off.
  static cFlowCmd Sound(int32_t n) {
    cFlowCmd cmd = Concurrent(kFlowCmdSound, {n});
    cmd.m_bSoundOnScreenOnly = 0;
    return cmd;
  }
  // "フローの操作": start the flows of the scope, its own chara's or, by ID,
  // those of the chara in target slot 1.
  static cFlowCmd Start(int32_t scope, int32_t id = 0, int32_t whose = kOwnFlows) {
    return Concurrent(kFlowCmdFlowOperation, {kOpStart, scope, id, whose});
  }
  // The same while a stage variable, 1 unless named, is below count.
  static cFlowCmd StartWhileBelow(int32_t count, int32_t scope, int16_t variable = 1) {
    cFlowCmd start = Start(scope);
    start.m_CondList.Shared() = std::make_shared<cCondList>();
    cCondList& conditions = *start.m_CondList;
    conditions.m_bUseConditions = 1;
    conditions.m_Conditions.push_back(VariableCondition(kCondStageVar, variable, kCompareLess, count));
    return start;
  }
  // "コードの実行": a stage variable, 1 unless named, counts the runs.
  static cFlowCmd CountRun(int32_t variable = 1) {
    const std::string code = "S" + std::to_string(variable) + " = S" + std::to_string(variable) + " + 1";
    cFlowCmd count = TextCmd(kFlowCmdRunCode, code.c_str());
    count.m_bParallel = 1;
    return count;
  }
  // "ループ" repeating the next command: set-up work of that many commands
  // once the flow is unrolled.
  static cFlowCmd Loop(int32_t repeats) { return Concurrent(kFlowCmdLoop, {repeats, 1}); }
  // "ステータスの操作": stage variable 1 plus 1.
  static cFlowCmd AddOneToVariable1() {
    constexpr int32_t kVariable = 1;
    constexpr int32_t kStageVariables = 1;
    constexpr int32_t kConstant = 0;
    return Concurrent(kFlowCmdStatus, {kVariable, kStageVariables, 1, 0, 0, kStatusOpAdd, kConstant, 1});
  }
  static cFlow BeforeStart(std::initializer_list<cFlowCmd> cmds, int8_t id = 0) {
    cFlow flow = TriggeredFlow(kTriggerBeforeStart, cmds);
    flow.m_nFlowId = id;
    return flow;
  }
  // Charas of chara IDs kFirstCharaId, + 1, ..., one a column right of the
  // other from three right of the hero; each with two flows of ID 1 that
  // start the ID-1 flows of the next chara, the last of them the first's
  // (or, in a row, none), and then hold more.
  static void CharasStartingTheNext(cStageData& stage, int32_t charas, bool ring,
                                    std::initializer_list<cFlowCmd> more = {}) {
    const cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
    const auto x = static_cast<int16_t>(hero.m_nX + 3);
    const int16_t y = hero.m_nY;
    for (int32_t i = 0; i < charas; ++i) {
      const cFlowCmd target = nested_run::TargetChara(kFirstCharaId + (ring ? (i + 1) % charas : i + 1));
      cFlow flow = BeforeStart({target, CountRun(), Start(kFlowById, 1, kTarget1Flows)}, 1);
      flow.m_Commands.insert(flow.m_Commands.end(), more.begin(), more.end());
      PlaceHoveringChara(stage, static_cast<int16_t>(x + i), y, {flow, flow}).m_nCharaId =
          static_cast<int8_t>(kFirstCharaId + i);
    }
  }
  static constexpr int32_t kFirstCharaId = 101;

  // A run of some frames (60 unless named) that a nesting cut, logged with
  // line: stage variable 1 at its end.
  Json PlayBranching(const std::string& name, const std::function<void(cStageData&)>& edit, const char* line,
                     int32_t frames = 60) const {
    const cStagerunRun run = PlayEdited(name, edit, frames, kCutTimeBound);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    const std::vector<Json> ends = run.Kind("end");
    EXPECT_EQ(ends.size(), 1u) << "the run did not end";
    if (ends.size() == 1) {
      EXPECT_EQ(ends.front()["frame"], frames);
    }
    return Variable(StageVariables(run), "1");
  }

  // The stage variables when the run ended, by number: those not 0.
  static Json StageVariables(const cStagerunRun& run) {
    const std::vector<Json> states = run.Kind("state");
    return states.empty() ? Json() : states.back()["play"]["m_StageVar"];
  }
  static Json Variable(const Json& variables, const std::string& variable) {
    return variables.contains(variable) ? variables[variable] : Json(0);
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
    EXPECT_NE(run.err.find(kDepthLine), std::string::npos) << run.err;
  }
}

// A condition on the start makes it a counted repeat, which ends by itself:
// it runs as deep as its count, and the deepest run goes on to its end.
TEST_F(StagerunBeforeStartFlowsTest, ACountedStartOfItselfRepeatsItsCount) {
  const cFlow flow = BeforeStart({CountRun(), Sound(1), StartWhileBelow(5, kThisFlow), Sound(2)});
  const cStagerunRun run = PlayEdited("counted", [&](cStageData& s) { PlaceBesideHero(s, {flow}); }, 3);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Sounds(run), (std::map<int64_t, std::vector<int64_t>>{{0, {1, 1, 1, 1, 1, 2}}}));
  EXPECT_EQ(run.Kind("state").front()["play"]["m_StageVar"], (Json{{"1", 5}}));
  EXPECT_EQ(run.err.find("flow start cut"), std::string::npos) << run.err;
}

// Each of these hung while the stage was built: every run started two or
// more others, so the runs multiplied at every level (about 2^1000 of them
// for three flows of a chara). Only the two flows of a chara ended, their
// runs taking turns to the bound. Now the runs to the bound count once each,
// and then no start of the nesting runs.
TEST_F(StagerunBeforeStartFlowsTest, StartsThatBranchEndAtTheDepthBound) {
  const auto everyOther = [](int32_t flows) {
    return [flows](cStageData& s) {
      cCharaDef& chara = PlaceBesideHero(s, {});
      for (int32_t i = 0; i < flows; ++i) chara.m_Flows.push_back(BeforeStart({CountRun(), Start(kOtherFlows)}));
    };
  };
  const auto ring = [](int32_t charas) { return [charas](cStageData& s) { CharasStartingTheNext(s, charas, true); }; };
  const std::pair<const char*, std::function<void(cStageData&)>> cases[] = {
      {"two flows of a chara, each starting every other", everyOther(2)},
      {"three flows of a chara, each starting every other", everyOther(3)},
      {"five flows of a chara, each starting every other", everyOther(5)},
      {"two charas, two ID-1 flows each starting those of the other", ring(2)},
      {"a ring of four charas, two ID-1 flows each starting those of the next", ring(4)},
  };
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PlayBranching(name, edit, kDepthLine), kMaxBeforeStartDepth);
  }
}

// Runs that branch below the depth bound end when the flow operations of
// the runs at one depth have looked over a bound of flows; each of these
// hung before.
TEST_F(StagerunBeforeStartFlowsTest, StartsThatBranchBelowTheDepthBoundEndWhenOneDepthIsFull) {
  // Three flows of each ID from 1 to 26, each with starts of the three of
  // the next ID: a nesting 26 deep of 3^25 runs for one start, or of
  // (3 * starts)^25.
  const auto idLevels = [](int32_t starts) {
    return [starts](cStageData& s) {
      cCharaDef& chara = PlaceBesideHero(s, {});
      for (int8_t id = 1; id <= 26; ++id) {
        cFlow flow = BeforeStart({CountRun()}, id);
        for (int32_t i = 0; i < starts; ++i) flow.m_Commands.push_back(Start(kFlowById, id + 1));
        for (int32_t i = 0; i < 3; ++i) chara.m_Flows.push_back(flow);
      }
    };
  };
  // The runs: with one start a flow far more than a nesting to the depth
  // bound has; with ten, down to the last ID at least.
  const std::pair<int32_t, int64_t> cases[] = {{1, kMaxBeforeStartDepth}, {10, 26}};
  for (const auto& [starts, leastRuns] : cases) {
    const std::string name = std::to_string(starts) + " starts a flow";
    SCOPED_TRACE(name);
    EXPECT_GT(PlayBranching(name, idLevels(starts), kLevelLine), leastRuns);
  }
}

// Runs that branch while each is long may spend the work a game's longest
// set-up needs before a depth is full: they end when their nesting has
// spent its work. Charas in a row, each with two flows of 503 commands (the
// first chara one), of which 500 wait and are passed over before the start,
// each starting those of the next: their 2^19 runs would take twice the
// bound.
TEST_F(StagerunBeforeStartFlowsTest, LongRunsThatBranchEndWhenTheirWorkIsSpent) {
  constexpr int32_t kCharas = 19;
  const auto longRow = [](cStageData& s) {
    CharasStartingTheNext(s, kCharas, false, {Loop(500), WaitCmd(1)});
    // One start begins the nesting: the first chara's second flow would
    // begin another when the first ends.
    s.m_PlacedCharas.CheckedVectorAt(s.m_PlacedCharas.VectorSize() - kCharas).m_Flows.pop_back();
  };
  // Each run counts once, and it and its starts of two runs take 1,013
  // steps. No frames: the state line holds every command of every flow.
  EXPECT_GT(PlayBranching("long runs in a row", longRow, kWorkLine, 0), kMaxBeforeStartWork / 2000);
}

// Counted repeats that stay below the bounds run their whole count, as they
// always have, and so does set-up work that ends, however long: the loops of
// these ran only to half a million steps of work or so, to the end of their
// fiftieth, 250th or 249th run, and the set-ups after that never ran.
TEST_F(StagerunBeforeStartFlowsTest, CountedRepeatsBelowTheBoundsRunTheirWholeCount) {
  // A hundred commands a run: the count, 98 more, and the start.
  const auto longFlow = [](cStageData& s) {
    cFlow flow = BeforeStart({CountRun()});
    cFlowCmd more = TextCmd(kFlowCmdRunCode, "S2 = S2 + 1");
    more.m_bParallel = 1;
    for (int32_t i = 0; i < 98; ++i) flow.m_Commands.push_back(more);
    flow.m_Commands.push_back(StartWhileBelow(900, kThisFlow));
    PlaceBesideHero(s, {flow});
  };
  // Set-up work: each run adds the commands of its loop to stage variable 1
  // and counts itself in a variable of its own, starting itself again while
  // that is below runs.
  const auto setUp = [](int32_t adds, int32_t runs, int16_t counter, int8_t id = 0) {
    return BeforeStart({Loop(adds), AddOneToVariable1(), CountRun(counter), StartWhileBelow(runs, kThisFlow, counter)},
                       id);
  };
  // An init flow that starts eight set-ups of ID 2 once.
  const auto eightSetUps = [setUp](cStageData& s) {
    cCharaDef& chara = PlaceBesideHero(s, {BeforeStart({Start(kFlowById, 2)})});
    for (int16_t counter = 10; counter < 18; ++counter) chara.m_Flows.push_back(setUp(1000, 100, counter, 2));
  };
  struct Case {
    const char* name;
    std::function<void(cStageData&)> edit;
    std::map<std::string, int64_t> variables;  // stage variables at the end
  };
  const Case cases[] = {
      {"itself while below 900",
       [](cStageData& s) { PlaceBesideHero(s, {BeforeStart({CountRun(), StartWhileBelow(900, kThisFlow)})}); },
       {{"1", 900}}},
      {"itself while below 900, of a hundred commands", longFlow, {{"1", 900}}},
      // The runs to 900 take turns between the first two; on the way back
      // each but the deepest starts the third, which counts once more.
      {"three flows, each starting every other while below 900",
       [](cStageData& s) {
         const cFlow flow = BeforeStart({CountRun(), StartWhileBelow(900, kOtherFlows)});
         PlaceBesideHero(s, {flow, flow, flow});
       },
       {{"1", 900 + 899}}},
      {"adding 5,000 a run while below 100 runs",
       [setUp](cStageData& s) { PlaceBesideHero(s, {setUp(5000, 100, 2)}); }, {{"1", 100 * 5000}, {"2", 100}}},
      {"an init flow starting eight set-ups that each add 1,000 a run for 100 runs", eightSetUps,
       {{"1", 8 * 100 * 1000}, {"10", 100}, {"17", 100}}},
      // Runs of 1,002 commands. Stage variable 1 stops at the bound of a
      // variable; each run counts itself after its additions, and a cut
      // would end the run under way at its next command.
      {"adding 1,000 a run to the depth bound",
       [setUp](cStageData& s) { PlaceBesideHero(s, {setUp(1000, kMaxBeforeStartDepth, 2)}); },
       {{"1", 999999}, {"2", kMaxBeforeStartDepth}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const cStagerunRun run = PlayEdited(c.name, c.edit, 60, kCutTimeBound);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.Kind("end").size(), 1u);
    EXPECT_EQ(run.Kind("end").front()["frame"], 60);
    const Json variables = StageVariables(run);
    for (const auto& [variable, value] : c.variables) {
      EXPECT_EQ(Variable(variables, variable), value) << "S" << variable;
    }
    EXPECT_EQ(run.err.find("flow start cut"), std::string::npos) << run.err;
  }
}

}  // namespace
