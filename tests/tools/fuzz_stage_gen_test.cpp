// The stage generator of the simulation fuzz target: whatever the input, the
// parts it draws are valid as drawn (the load's validation leaves them as
// they are), so the fuzzer plays what an editor could write; the inputs
// reach every command kind of both sets, the ends of the editor's ranges and
// every cell of the stage, and the shapes in which scripts meet objects they
// made, and charas call one another by ID, are common; and the share of inputs played twice is one in eight,
// chosen by all of an input's bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "fuzz/stage_gen/fuzz_play.h"
#include "fuzz/stage_gen/fuzz_stage.h"
#include "records/palette/common_palette.h"
#include "records/script/cmd_kind_table.h"
#include "records/script/ed_move.h"
#include "records/script/ed_shot.h"
#include "fuzz/stage_gen/fuzz_script.h"
#include "stage/script/cmd_param_table.h"
#include "stage/script/flow_unroll.h"
#include "tools/sample/data/sample_database.h"
#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_stages.h"

namespace {

constexpr int kInputs = 400;

// An input of 64 to 1,087 random bytes, or its first most.
std::vector<uint8_t> RandomInput(uint32_t seed, std::size_t most = SIZE_MAX) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(std::min<std::size_t>(64 + random() % 1024, most));
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

// As long as the seeds: a whole stage and its keys each.
std::vector<uint8_t> SeedLongInput(uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(2048);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

class FuzzStageGenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildCmdParamTable();
    palette_ = BuildSamplePalette();
    saved_ = g_CommonPalette;
    g_CommonPalette = palette_;
    bases_.push_back(BuildSampleStages(palette_).front().stage);
    bases_.front().Normalize(context_);
  }
  void TearDown() override { g_CommonPalette = saved_; }

  // Every command of the commands, with the sub-flows' commands.
  static void CollectKinds(const cVector<cFlowCmd>& commands, std::set<std::pair<int, int>>& kinds) {
    for (const cFlowCmd& cmd : commands) {
      kinds.insert({cmd.m_nSet, cmd.m_nKind});
      for (const cFlow& flow : cmd.m_SubFlows) CollectKinds(flow.m_Commands, kinds);
    }
  }

  using CommandVisit = std::function<void(const cFlowCmd&)>;
  static void VisitCommands(const cVector<cFlowCmd>& commands, const CommandVisit& visit) {
    for (const cFlowCmd& cmd : commands) {
      visit(cmd);
      for (const cFlow& flow : cmd.m_SubFlows) VisitCommands(flow.m_Commands, visit);
    }
  }
  // Every command of the stage's drawn and placed charas and items.
  static void VisitCommands(const cStageData& stage, const CommandVisit& visit) {
    for (const cVector<cCharaDef>* charas : {&stage.m_CharaPalette, &stage.m_PlacedCharas}) {
      for (const cCharaDef& chara : *charas) {
        for (const cFlow& flow : chara.m_Flows) VisitCommands(flow.m_Commands, visit);
      }
    }
    for (const cVector<cItemDef>* items : {&stage.m_ItemPalette, &stage.m_PlacedItems}) {
      for (const cItemDef& item : *items) VisitCommands(item.m_Commands, visit);
    }
  }

  cCommonPalette palette_;
  cCommonPalette saved_;
  const cValidateContext context_ = SampleValidateContext(BuildSampleDatabase());
  std::vector<cStageData> bases_;
};

TEST_F(FuzzStageGenTest, DrawnPartsAreValidAsDrawnAndReachEveryCommandKind) {
  std::set<std::pair<int, int>> kinds;
  const cStageData& base = bases_.front();
  // Flows of any command kinds are a quarter of the flows: twice the inputs.
  for (uint32_t seed = 0; seed < kInputs * 2; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<uint8_t> input = RandomInput(seed);
    cFuzzBytes in(input.data(), input.size());
    const cStageData drawn = FuzzStage(in, {bases_, palette_, context_}, seed % 2 == 0);
    ASSERT_GT(drawn.m_PlacedCharas.VectorSize(), base.m_PlacedCharas.VectorSize());
    cStageData loaded = drawn;
    loaded.Normalize(context_);
    ASSERT_EQ(loaded.m_PlacedCharas, drawn.m_PlacedCharas);
    ASSERT_EQ(loaded.m_PlacedItems, drawn.m_PlacedItems);
    ASSERT_EQ(loaded.m_CharaPalette, drawn.m_CharaPalette);
    ASSERT_EQ(loaded.m_ItemPalette, drawn.m_ItemPalette);
    for (const cCharaDef& chara : drawn.m_PlacedCharas) {
      for (const cFlow& flow : chara.m_Flows) CollectKinds(flow.m_Commands, kinds);
    }
    for (const cItemDef& item : drawn.m_PlacedItems) CollectKinds(item.m_Commands, kinds);
  }
  for (int kind = 0; kind < kFlowCmdKindCount; ++kind) EXPECT_TRUE(kinds.count({kCmdSetFlow, kind})) << "flow kind " << kind;
  for (int kind = 0; kind < kItemCmdKindCount; ++kind) EXPECT_TRUE(kinds.count({kCmdSetItem, kind})) << "item kind " << kind;
}

// A flow that summons a chara, sets a target slot and operates on the flows
// of that slot's chara, each concurrent and 0 long: all in one instant.
bool MakesFindsAndOperatesAtOnce(const cFlow& flow) {
  int32_t step = 0;
  int32_t slot = -1;
  for (const cFlowCmd& cmd : flow.m_Commands) {
    if (cmd.m_bParallel != 1 || cmd.m_nDuration != 0) return false;
    if (step == 0 && cmd.m_nKind == kFlowCmdSummonChara) step = 1;
    if (step == 1 && cmd.m_nKind == kFlowCmdSetTarget) {
      step = 2;
      slot = cmd.m_Params.CheckedVectorAt(0);
    }
    if (step == 2 && cmd.m_nKind == kFlowCmdFlowOperation && cmd.m_Params.CheckedVectorAt(3) == slot + 1) return true;
  }
  return false;
}

// Random inputs as long as the seeds: a whole stage and its keys each.
TEST_F(FuzzStageGenTest, FlowsOftenMakeAnObjectFindItAndActOnItInOneInstant) {
  int32_t inputs = 0;
  for (uint32_t seed = 0; seed < kInputs; ++seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> input(2048);
    for (uint8_t& byte : input) byte = static_cast<uint8_t>(random());
    cFuzzBytes in(input.data(), input.size());
    const cStageData drawn = FuzzStage(in, {bases_, palette_, context_});
    bool bFound = false;
    for (const cCharaDef& chara : drawn.m_CharaPalette) {
      for (const cFlow& flow : chara.m_Flows) bFound |= MakesFindsAndOperatesAtOnce(flow);
    }
    for (const cCharaDef& chara : drawn.m_PlacedCharas) {
      for (const cFlow& flow : chara.m_Flows) bFound |= MakesFindsAndOperatesAtOnce(flow);
    }
    inputs += bFound ? 1 : 0;
  }
  // About one input in eight draws one (before the chains, one in thousands).
  EXPECT_GE(inputs, kInputs / 20);
}

// A call of a flow: the chara ID its target set finds by, and the ID of the
// flows it starts on that target slot's chara.
struct cCall {
  int32_t charaId = -1;
  int32_t flowId = 0;
};

// The calls of a flow: a target set by chara ID (the nearest or the first,
// of any side), then a start of the flows of an ID of that slot's chara.
std::vector<cCall> CallsOf(const cFlow& flow) {
  std::vector<cCall> calls;
  std::map<int32_t, int32_t> found;  // slot: chara ID
  for (const cFlowCmd& cmd : flow.m_Commands) {
    if (cmd.m_nSet != kCmdSetFlow) continue;
    const cVector<int32_t>& p = cmd.m_Params;
    const int32_t whom = cmd.m_nKind == kFlowCmdSetTarget ? p.CheckedVectorAt(1) : -1;
    if ((whom == 2 || whom == 3) && p.CheckedVectorAt(3) == 1 && p.CheckedVectorAt(9) == 1) {
      found[p.CheckedVectorAt(0)] = p.CheckedVectorAt(10);
    }
    if (cmd.m_nKind == kFlowCmdFlowOperation && p.CheckedVectorAt(0) == 0 && p.CheckedVectorAt(1) == 2 &&
        found.count(p.CheckedVectorAt(3) - 1)) {
      calls.push_back({found[p.CheckedVectorAt(3) - 1], p.CheckedVectorAt(2)});
    }
  }
  return calls;
}

// A stage-palette item whose commands change the hero's flows.
bool ChangesTheHerosFlows(const cStageData& stage, int32_t palette, int32_t index) {
  if (palette != 1 || index <= 0 || index >= stage.m_ItemPalette.VectorSize()) return false;
  for (const cFlowCmd& cmd : stage.m_ItemPalette.CheckedVectorAt(index).m_Commands) {
    if (cmd.m_nSet == kCmdSetItem && cmd.m_nKind == kItemCmdChangeFlows) return true;
  }
  return false;
}

// A before-start flow of ID flowId that takes such an item in a concurrent
// command, so that it does so at once when a call starts it.
bool AnswersWithATake(const cStageData& stage, const cCharaDef& chara, int32_t flowId) {
  for (const cFlow& flow : chara.m_Flows) {
    if (flow.m_nFlowId != flowId || flow.m_nTrigger != kTriggerBeforeStart) continue;
    for (const cFlowCmd& cmd : flow.m_Commands) {
      if (cmd.m_nSet == kCmdSetFlow && cmd.m_nKind == kFlowCmdGetItem && cmd.m_bParallel == 1 &&
          ChangesTheHerosFlows(stage, cmd.m_Params.CheckedVectorAt(0), cmd.m_Params.CheckedVectorAt(1))) {
        return true;
      }
    }
  }
  return false;
}

// The hero's flow, on a trigger that fires in every play, calls a placed
// chara by its ID and starts its flows of an ID, one of which is a
// before-start flow that takes an item changing the hero's flows: the
// change comes inside the hero's run.
bool ChangesTheHerosFlowsInsideItsRun(const cStageData& stage) {
  const cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
  for (const cFlow& flow : hero.m_Flows) {
    if (flow.m_nTrigger != kTriggerAlways && flow.m_nTrigger != kTriggerBeforeStart) continue;
    for (const cCall& call : CallsOf(flow)) {
      for (const cCharaDef& chara : stage.m_PlacedCharas) {
        if (&chara != &hero && chara.m_nCharaId == call.charaId && AnswersWithATake(stage, chara, call.flowId)) {
          return true;
        }
      }
    }
  }
  return false;
}

TEST_F(FuzzStageGenTest, TheHerosRunOftenCallsACharaThatChangesTheHerosFlows) {
  constexpr int32_t kCount = 1000;
  int32_t chains = 0;
  for (uint32_t seed = 0; seed < kCount; ++seed) {
    const std::vector<uint8_t> input = SeedLongInput(seed);
    cFuzzBytes in(input.data(), input.size());
    chains += ChangesTheHerosFlowsInsideItsRun(FuzzStage(in, {bases_, palette_, context_})) ? 1 : 0;
  }
  // About one input in forty draws the whole chain (before the links, none
  // of these thousand did).
  EXPECT_GE(chains, kCount / 100);
}

// The links of such chains reach every value they may take: item takes in
// flows of every trigger; "フローの変更" of every verb, with sub-flows, on
// flow IDs up to "Z" but mostly ones the flows carry; target sets by the
// chara IDs that placed charas carry; flow operations on every target slot;
// and calls made by the hero and by charas.
TEST_F(FuzzStageGenTest, ChainLinksReachEveryTriggerVerbIdAndCaller) {
  std::set<int32_t> takeTriggers, verbs, changeIds, whose, callers;
  int32_t changes = 0, carried = 0, withSubFlows = 0, findsById = 0, findsCarried = 0;
  for (uint32_t seed = 0; seed < kInputs; ++seed) {
    const std::vector<uint8_t> input = SeedLongInput(seed);
    cFuzzBytes in(input.data(), input.size());
    const cStageData drawn = FuzzStage(in, {bases_, palette_, context_});
    std::set<int32_t> flowIds, charaIds;
    for (const cCharaDef& chara : drawn.m_PlacedCharas) {
      charaIds.insert(chara.m_nCharaId);
      for (const cFlow& flow : chara.m_Flows) flowIds.insert(flow.m_nFlowId);
    }
    const int32_t hero = drawn.FindHero();
    for (int32_t i = 0; i < drawn.m_PlacedCharas.VectorSize(); ++i) {
      for (const cFlow& flow : drawn.m_PlacedCharas.CheckedVectorAt(i).m_Flows) {
        if (!CallsOf(flow).empty()) callers.insert(i == hero ? 0 : 1);
        VisitCommands(flow.m_Commands, [&](const cFlowCmd& cmd) {
          if (cmd.m_nSet == kCmdSetFlow && cmd.m_nKind == kFlowCmdGetItem) takeTriggers.insert(flow.m_nTrigger);
        });
      }
    }
    VisitCommands(drawn, [&](const cFlowCmd& cmd) {
      const cVector<int32_t>& p = cmd.m_Params;
      if (cmd.m_nSet == kCmdSetItem && cmd.m_nKind == kItemCmdChangeFlows) {
        ++changes;
        verbs.insert(p.CheckedVectorAt(0));
        changeIds.insert(p.CheckedVectorAt(1));
        carried += flowIds.count(p.CheckedVectorAt(1)) ? 1 : 0;
        withSubFlows += cmd.m_SubFlows.empty() ? 0 : 1;
      }
      if (cmd.m_nSet == kCmdSetFlow && cmd.m_nKind == kFlowCmdFlowOperation) whose.insert(p.CheckedVectorAt(3));
      if (cmd.m_nSet == kCmdSetFlow && cmd.m_nKind == kFlowCmdSetTarget && p.CheckedVectorAt(9) == 1) {
        ++findsById;
        findsCarried += charaIds.count(p.CheckedVectorAt(10)) ? 1 : 0;
      }
    });
  }
  for (int32_t trigger = 0; trigger < kFlowTriggerCount; ++trigger) {
    EXPECT_TRUE(takeTriggers.count(trigger)) << "take on trigger " << trigger;
  }
  for (const int32_t verb : {0, 1, 2}) EXPECT_TRUE(verbs.count(verb)) << "verb " << verb;
  for (const int32_t id : {0, 1, kFlowIdLast}) EXPECT_TRUE(changeIds.count(id)) << "changed flow ID " << id;
  for (int32_t slot = 0; slot <= kCharaTargetSlots; ++slot) EXPECT_TRUE(whose.count(slot)) << "flows of " << slot;
  for (const int32_t caller : {0, 1}) EXPECT_TRUE(callers.count(caller)) << (caller == 0 ? "hero" : "chara") << " calls";
  ASSERT_GT(changes, kInputs);
  EXPECT_GT(carried, changes * 2 / 3);
  EXPECT_GT(withSubFlows, changes / 2);
  ASSERT_GT(findsById, kInputs);
  EXPECT_GT(findsCarried, findsById * 2 / 3);
}

// One draw in five of the numbers that the run keeps to a few values is at
// an end of the editor's range, while one volley stays within the members
// a frame can make.
TEST_F(FuzzStageGenTest, NumbersReachTheEndsOfTheEditorsRangesAndVolleysStaySmall) {
  std::set<int32_t> counts, clones, columns, targetsX, references, variables;
  int32_t shots = 0;
  for (uint32_t seed = 0; seed < kInputs; ++seed) {
    const std::vector<uint8_t> input = RandomInput(seed);
    cFuzzBytes in(input.data(), input.size());
    VisitCommands(FuzzStage(in, {bases_, palette_, context_}), [&](const cFlowCmd& cmd) {
      if (cmd.m_Shot && cmd.m_nSet == kCmdSetFlow && cmd.m_nKind >= kFlowCmdShot && cmd.m_nKind <= kFlowCmdSummonItem) {
        const cEdShot& shot = *cmd.m_Shot;
        const int32_t columnCount = shot.m_nFormation == 3 ? shot.m_nFormationParam[1] : 1;
        ++shots;
        counts.insert(shot.m_nCount);
        clones.insert(shot.m_nClones);
        if (shot.m_nFormation == 3) columns.insert(columnCount);
        EXPECT_LE(shot.m_nCount * columnCount * (cmd.m_nKind == kFlowCmdShot ? shot.m_nClones + 1 : 1),
                  cmd.m_nKind == kFlowCmdSummonChara ? kFuzzCharaVolleyMembers : kFuzzVolleyMembers);
      }
      if (cmd.m_Move && cmd.m_nKind != kFlowCmdWarp) {
        targetsX.insert(cmd.m_Move->m_nTargetX);
        references.insert(cmd.m_Move->m_nTargetCoord);
      }
      if (cmd.m_nSet == kCmdSetFlow && cmd.m_nKind == kFlowCmdStatus) variables.insert(cmd.m_Params.CheckedVectorAt(2));
    });
  }
  ASSERT_GT(shots, 100);
  for (const int32_t count : {1, 2, 3, 127}) EXPECT_TRUE(counts.count(count)) << "count " << count;
  for (const int32_t clone : {0, 1, 20}) EXPECT_TRUE(clones.count(clone)) << "clones " << clone;
  for (const int32_t column : {1, 50}) EXPECT_TRUE(columns.count(column)) << "columns " << column;
  for (const int32_t x : {-640, -10, 10, 640}) EXPECT_TRUE(targetsX.count(x)) << "target x " << x;
  for (const int32_t reference : {0, 3}) EXPECT_TRUE(references.count(reference)) << "reference " << reference;
  for (const int32_t variable : {1, 8, 1000}) EXPECT_TRUE(variables.count(variable)) << "variable " << variable;
}

bool IsLoop(const cFlowCmd& cmd) {
  return (cmd.m_nSet == kCmdSetFlow && cmd.m_nKind == kFlowCmdLoop) ||
         (cmd.m_nSet == kCmdSetItem && cmd.m_nKind == kItemCmdLoop);
}

// A loop of the commands that covers a later loop command.
bool CoversALoop(const cVector<cFlowCmd>& commands) {
  for (int32_t i = 0; i < commands.VectorSize(); ++i) {
    const cFlowCmd& cmd = commands.CheckedVectorAt(i);
    for (const cFlow& flow : cmd.m_SubFlows) {
      if (CoversALoop(flow.m_Commands)) return true;
    }
    if (!IsLoop(cmd)) continue;
    for (int32_t j = i + 1; j <= i + cmd.m_Params.CheckedVectorAt(1) && j < commands.VectorSize(); ++j) {
      if (IsLoop(commands.CheckedVectorAt(j))) return true;
    }
  }
  return false;
}

// The stage palette's parts, which summons and items make again and again,
// unroll their loops quickly, and its charas summon none of its charas (a
// chara made in a frame is walked in that frame, so summons of summons could
// grow without end within one); the placed parts, made once, may still
// unroll to the command limit and summon the stage palette's charas.
TEST_F(FuzzStageGenTest, WhatIsMadeAgainAndAgainKeepsItsLoopsFlat) {
  int32_t placed = 0;
  int32_t placedSummons = 0;
  for (uint32_t seed = 0; seed < kInputs * 10; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<uint8_t> input = SeedLongInput(seed);
    cFuzzBytes in(input.data(), input.size());
    const cStageData drawn = FuzzStage(in, {bases_, palette_, context_});
    const auto stageCharaSummon = [](const cFlowCmd& cmd) {
      return cmd.m_nSet == kCmdSetFlow && cmd.m_nKind == kFlowCmdSummonChara && cmd.m_Shot->m_nSummonPalette == 1;
    };
    for (const cCharaDef& chara : drawn.m_CharaPalette) {
      for (const cFlow& flow : chara.m_Flows) {
        ASSERT_FALSE(CoversALoop(flow.m_Commands));
        VisitCommands(flow.m_Commands, [&](const cFlowCmd& cmd) { ASSERT_FALSE(stageCharaSummon(cmd)); });
      }
    }
    for (const cCharaDef& chara : drawn.m_PlacedCharas) {
      for (const cFlow& flow : chara.m_Flows) {
        VisitCommands(flow.m_Commands, [&](const cFlowCmd& cmd) { placedSummons += stageCharaSummon(cmd) ? 1 : 0; });
      }
    }
    for (const cItemDef& item : drawn.m_ItemPalette) ASSERT_FALSE(CoversALoop(item.m_Commands));
    for (const cCharaDef& chara : drawn.m_PlacedCharas) {
      for (const cFlow& flow : chara.m_Flows) placed += CoversALoop(flow.m_Commands) ? 1 : 0;
    }
    for (const cItemDef& item : drawn.m_PlacedItems) placed += CoversALoop(item.m_Commands) ? 1 : 0;
  }
  EXPECT_GT(placed, 0);
  EXPECT_GT(placedSummons, 0);
}

// A flow of trigger 21 runs at once each time it starts, and may start
// itself a thousand deep before the stage starts: however it is drawn, as a
// chara's flow or in an item's "フローの変更", no loop of it covers another,
// while it still holds loops. Such a flow drew loops that cover loops about
// once in 15,000 inputs, so these draw one flow alone from the start of each.
TEST_F(FuzzStageGenTest, FlowsThatRunAtOnceKeepTheirLoopsFlat) {
  const cFuzzScriptWorld world{context_, {}, false, {}};
  int32_t covering = 0;
  int32_t withLoops = 0;
  for (uint32_t seed = 0; seed < kInputs * 200; ++seed) {
    const std::vector<uint8_t> input = RandomInput(seed, 256);
    cFuzzBytes in(input.data(), input.size());
    const cFlow flow = FuzzFlow(in, world);
    if (flow.m_nTrigger != kTriggerBeforeStart) continue;
    covering += CoversALoop(flow.m_Commands) ? 1 : 0;
    withLoops += std::any_of(flow.m_Commands.begin(), flow.m_Commands.end(), IsLoop) ? 1 : 0;
  }
  EXPECT_EQ(covering, 0);
  EXPECT_GT(withLoops, 0);
}

// Flat loops unroll to a few commands where loops that cover loops reach the
// command limit.
TEST(FuzzFlattenLoopsTest, ListsThatUnrollToTheLimitUnrollToAFewCommands) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> loops;  // repeats, commands; (0, 0) a wait
    int32_t flat;                                    // commands unrolled once flat
  };
  const Case cases[] = {
      {"[L3,2][L3,2][w]", {{3, 2}, {3, 2}, {0, 0}}, 3},
      {"[L3,3][L3,3][L3,3][w]", {{3, 3}, {3, 3}, {3, 3}, {0, 0}}, 3},
      {"[L2,3][w][L3,3][L3,1][w]", {{2, 3}, {0, 0}, {3, 3}, {3, 1}, {0, 0}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int8_t set : {int8_t{kCmdSetFlow}, int8_t{kCmdSetItem}}) {
      cVector<cFlowCmd> commands;
      for (const auto& [repeats, covered] : c.loops) {
        cFlowCmd& cmd = commands.emplace_back();
        cmd.m_nSet = set;
        const int32_t loop = set == kCmdSetFlow ? int32_t{kFlowCmdLoop} : int32_t{kItemCmdLoop};
        cmd.m_nKind = static_cast<int8_t>(repeats == 0 ? int32_t{kFlowCmdWait} : loop);
        if (repeats != 0) cmd.m_Params = {repeats, covered};
      }
      cVector<cFlowCmd> unrolled = commands;
      UnrollLoops(unrolled);
      EXPECT_GE(unrolled.VectorSize(), kMaxUnrolledCommands - 1);
      // As a sub-flow of an item's command too.
      cFlowCmd change;
      change.m_nSet = kCmdSetItem;
      change.m_SubFlows.emplace_back().m_Commands = commands;
      cVector<cFlowCmd> holder;
      holder.push_back(change);
      FlattenLoops(holder);
      FlattenLoops(commands);
      EXPECT_EQ(holder.CheckedVectorAt(0).m_SubFlows.CheckedVectorAt(0).m_Commands, commands);
      UnrollLoops(commands);
      EXPECT_EQ(commands.VectorSize(), c.flat);
    }
  }
}

// Charas and items stand round the hero half the time, and anywhere on the
// stage otherwise, its edges included.
TEST_F(FuzzStageGenTest, PartsArePlacedAnywhereOnTheStageEdgesIncluded) {
  const cStageData& base = bases_.front();
  const cCharaDef& hero = base.m_PlacedCharas.CheckedVectorAt(base.FindHero());
  std::set<int32_t> columns, rows;
  int32_t far = 0;
  for (uint32_t seed = 0; seed < kInputs; ++seed) {
    const std::vector<uint8_t> input = RandomInput(seed);
    cFuzzBytes in(input.data(), input.size());
    const cStageData drawn = FuzzStage(in, {bases_, palette_, context_});
    const auto place = [&](int32_t x, int32_t y) {
      ASSERT_GE(x, 0);
      ASSERT_LT(x, drawn.m_nWidth);
      ASSERT_GE(y, 0);
      ASSERT_LT(y, drawn.m_nHeight);
      columns.insert(x);
      rows.insert(y);
      far += std::abs(x - hero.m_nX) > 15 || std::abs(y - hero.m_nY) > 8 ? 1 : 0;
    };
    for (int32_t i = base.m_PlacedCharas.VectorSize(); i < drawn.m_PlacedCharas.VectorSize(); ++i) {
      place(drawn.m_PlacedCharas.CheckedVectorAt(i).m_nX, drawn.m_PlacedCharas.CheckedVectorAt(i).m_nY);
    }
    for (int32_t i = base.m_PlacedItems.VectorSize(); i < drawn.m_PlacedItems.VectorSize(); ++i) {
      place(drawn.m_PlacedItems.CheckedVectorAt(i).m_nX, drawn.m_PlacedItems.CheckedVectorAt(i).m_nY);
    }
  }
  for (const int32_t x : {0, base.m_nWidth - 1}) EXPECT_TRUE(columns.count(x)) << "column " << x;
  for (const int32_t y : {0, base.m_nHeight - 1}) EXPECT_TRUE(rows.count(y)) << "row " << y;
  EXPECT_GT(far, kInputs / 4);
}

TEST_F(FuzzStageGenTest, OneInputInEightIsPlayedTwiceChosenByAllItsBytes) {
  constexpr int32_t kCount = 4000;
  int32_t twice = 0;
  for (uint32_t seed = 0; seed < kCount; ++seed) {
    const std::vector<uint8_t> input = RandomInput(seed);
    twice += FuzzPlaysTwice(input.data(), input.size()) ? 1 : 0;
  }
  EXPECT_GT(twice, kCount / 10);
  EXPECT_LT(twice, kCount / 6);
  // A mutation of one byte, wherever it is, may change the choice.
  std::vector<uint8_t> input = RandomInput(7);
  for (const std::size_t at : {std::size_t{0}, input.size() / 2, input.size() - 1}) {
    SCOPED_TRACE(at);
    int32_t chosen = 0;
    for (int32_t value = 0; value < 256; ++value) {
      input[at] = static_cast<uint8_t>(value);
      chosen += FuzzPlaysTwice(input.data(), input.size()) ? 1 : 0;
    }
    EXPECT_GT(chosen, 10);
    EXPECT_LT(chosen, 60);
  }
}

TEST_F(FuzzStageGenTest, AnEmptyInputStillDrawsAPlayableStageAndNoKeys) {
  cFuzzBytes in(nullptr, 0);
  const cStageData drawn = FuzzStage(in, {bases_, palette_, context_});
  EXPECT_TRUE(drawn.HasHero());
  EXPECT_GT(drawn.m_PlacedCharas.VectorSize(), bases_.front().m_PlacedCharas.VectorSize());
  EXPECT_TRUE(FuzzKeys(in, 300).m_Changes.empty());
}

}  // namespace
