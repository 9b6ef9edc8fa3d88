// Loop commands ("ループ") are unrolled when a chara's flows are set and when
// an item is set up. Lists whose loops cover other loops can turn back into
// themselves ([L2,1][L2,1]) or grow to the command limit and back: the stage
// still builds at once and plays, the loops left after the bound on the
// unrolling's work repeating once, with a report-log line. Ordinary lists
// unroll as they always have.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/palette/item_def.h"
#include "records/stage/stage_data.h"
#include "stage/script/flow_unroll.h"
#include "support/sanitized_build.h"
#include "tests/tools/stagerun_edited_stage.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kStepBoundLine = "loop unrolling cut after";
constexpr const char* kCommandLimitLine = "loop repeat cut: a flow would exceed 65536 commands";

// A command list in letters: "L3,2" a loop of R 3 and N 2; a, b, c waits of
// 1, 2 and 3 tenths of a second. A loop itself lasts 9 tenths, so one left
// in the list would show.
cVector<cFlowCmd> Commands(const std::vector<std::string>& items, int8_t set = kCmdSetFlow) {
  cVector<cFlowCmd> cmds;
  for (const std::string& item : items) {
    if (item[0] == 'L') {
      const std::size_t comma = item.find(',');
      const int32_t repeat = std::stoi(item.substr(1, comma - 1));
      const int32_t count = std::stoi(item.substr(comma + 1));
      cmds.push_back(set == kCmdSetFlow ? CommandOf(kCmdSetFlow, kFlowCmdLoop, {repeat, count})
                                        : CommandOf(kCmdSetItem, kItemCmdLoop, {repeat, count}));
      cmds.back().m_nDuration = 9;
    } else {
      cmds.push_back(WaitCmd(static_cast<int16_t>(item[0] - 'a' + 1)));
    }
  }
  return cmds;
}

// A flow that only a flow operation would start: its commands are unrolled
// when the chara is set up and never run.
cFlow IdleFlow(const cVector<cFlowCmd>& cmds) {
  cFlow flow = TriggeredFlow(kTriggerByOperation, {});
  flow.m_Commands = cmds;
  return flow;
}

// The letters of an unrolled flow of a chara's state line: each command's
// frames in units of the one-tenth wait of the chara's first flow.
std::string Letters(const Json& flows, std::size_t index) {
  if (flows.size() <= index) return "?";
  const int64_t unit = flows.at(0)["m_States"].at(0)["m_nFrames"];
  std::string letters;
  for (const Json& state : flows.at(index)["m_States"]) {
    const int64_t tenths = state["m_nFrames"].get<int64_t>() / unit;
    letters += tenths == 9 ? 'L' : static_cast<char>('a' + tenths - 1);
  }
  return letters;
}

class StagerunLoopUnrollTest : public StagerunEditedStageTest {
 protected:
  // The chara beside the hero with the one-tenth wait and the list given.
  cStagerunRun PlayFlowList(const std::string& name, const std::vector<std::string>& items) const {
    const cVector<cFlowCmd> cmds = Commands(items);
    return PlayEdited(name, [&](cStageData& s) { PlaceBesideHero(s, {IdleFlow(Commands({"a"})), IdleFlow(cmds)}); }, 3);
  }

  // The placed chara's flows in the run's last state line.
  static Json Flows(const cStagerunRun& run) {
    const std::vector<Json> states = run.Kind("state");
    if (states.empty()) return Json::array();
    for (const Json& chara : states.back()["charas"]) {
      const Json& flows = chara["m_Flows"];
      if (flows.size() == 2 && flows[0]["m_States"].size() == 1) return flows;
    }
    ADD_FAILURE() << "the chara with the list is missing";
    return Json::array();
  }
};

TEST_F(StagerunLoopUnrollTest, OrdinaryListsUnrollAsTheyAlwaysHave) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    std::string expected;
  };
  const Case cases[] = {
      {"R 3 N 2", {"L3,2", "a", "b", "c"}, "abababc"},
      {"R 0 and N 0 only disappear", {"a", "L0,2", "b", "L3,0", "c"}, "abc"},
      {"N past the end", {"a", "L2,9", "b", "c"}, "abcbc"},
      {"two loops in a row", {"L2,1", "a", "L3,1", "b"}, "aabbb"},
      {"outer 2 around inner 3", {"L2,2", "L3,1", "a", "b"}, "aaaaaab"},
      {"three deep", {"L2,4", "L2,3", "a", "L2,1", "b", "c"}, "abbabbabbabbc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const cStagerunRun run = PlayFlowList(c.name, c.items);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Letters(Flows(run), 1), c.expected);
    EXPECT_EQ(run.err.find("loop"), std::string::npos) << run.err;
  }
}

// Each of these never ended.
TEST_F(StagerunLoopUnrollTest, LoopsThatCoverLoopsEndAtOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    std::string expected;
    const char* logLine;
  };
  const Case cases[] = {
      {"[L2,1][L2,1] turns back into itself", {"L2,1", "L2,1"}, "", kStepBoundLine},
      {"with commands around them, kept in order", {"a", "L2,1", "L2,1", "b", "L3,1", "c"}, "abc", kStepBoundLine},
      {"four L3,3", {"L3,3", "L3,3", "L3,3", "L3,3"}, "", kStepBoundLine},
      {"[L1000,1][L1000,1][a] stays at the command limit", {"L1000,1", "L1000,1", "a"}, "a", kStepBoundLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const cStagerunRun run = PlayFlowList(c.name, c.items);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Kind("end").front()["frame"], 3);
    EXPECT_EQ(Letters(Flows(run), 1), c.expected);
    EXPECT_NE(run.err.find(c.logLine), std::string::npos) << run.err;
  }
}

// The report-log line says what happened, which is the same whether the
// loops would have ended past the bound or never: the line said they "do not
// end" for both.
TEST_F(StagerunLoopUnrollTest, TheCutsLineSaysTheLoopsLeftRepeatOnce) {
  constexpr const char* kLine =
      "loop unrolling cut after 1048576 steps, with loops that cover loops still to unroll; the loops left repeat once";
  struct Case {
    const char* name;
    std::vector<std::string> items;
    bool slow;  // 55,706 waits left, which the runner writes out at length
  };
  const Case cases[] = {
      {"ten L10,10 and a wait, ending after 1.2 million steps",
       {"L10,10", "L10,10", "L10,10", "L10,10", "L10,10", "L10,10", "L10,10", "L10,10", "L10,10", "L10,10", "a"},
       true},
      {"L1000,2 around L1000,1 around L1,0, ending after 2 million steps", {"L1000,2", "L1000,1", "L1,0", "a"}, false},
      {"[L2,1][L2,1], turning back into itself", {"L2,1", "L2,1"}, false},
  };
  for (const Case& c : cases) {
    if (c.slow && kSanitizedBuild) continue;
    SCOPED_TRACE(c.name);
    const cStagerunRun run = PlayFlowList(c.name, c.items);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(kLine), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("do not end"), std::string::npos) << run.err;
  }
}

// An item's commands unroll when it is set up: the stage builds, and the
// hero standing on the item takes it and gets its score as often as the
// unrolled list adds it.
TEST_F(StagerunLoopUnrollTest, ItemsWhoseLoopsCoverLoopsAreSetUpAndTaken) {
  constexpr int32_t kObjectSystem = 5;
  constexpr int32_t kSystemScore = 3;
  struct Case {
    const char* name;
    std::vector<std::string> loops;  // before the command that adds 10
    int64_t score;
    const char* logLine;
  };
  const Case cases[] = {
      {"an item with an ordinary loop", {"L3,1"}, 30, nullptr},
      {"an item with [L2,1][L2,1]", {"L2,1", "L2,1"}, 10, kStepBoundLine},
      {"an item with [L3,3][L3,3]", {"L3,3", "L3,3"}, 10 * (kMaxUnrolledCommands - 1), kCommandLimitLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cVector<cFlowCmd> cmds = Commands(c.loops, kCmdSetItem);
    cmds.push_back(AddStatusItemCmd(kObjectSystem, kSystemScore, 10));
    const auto onTheHero = [&](cStageData& s) {
      const cCharaDef& hero = s.m_PlacedCharas.CheckedVectorAt(s.FindHero());
      cItemDef& item = s.m_PlacedItems.emplace_back();
      item.m_nX = hero.m_nX;
      item.m_nY = hero.m_nY;
      item.m_nGraphic = 1;
      item.m_bTakeMessage = 0;
      item.m_Commands = cmds;
    };
    const cStagerunRun run = PlayEdited(c.name, onTheHero, 3);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> states = run.Kind("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states.back()["save"]["m_nScore"].get<int64_t>() - states.front()["save"]["m_nScore"].get<int64_t>(),
              c.score);
    if (c.logLine != nullptr) {
      EXPECT_NE(run.err.find(c.logLine), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err.find("loop"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
