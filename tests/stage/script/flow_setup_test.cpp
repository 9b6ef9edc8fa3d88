/*
 * Tests how a chara's flow instances are built from its definition's flows: setting, inserting,
 * appending and deleting flows, copying charas, command frame lengths, loop unrolling and
 * animation start times. ExpectLinked checks the rule after every change: instance i has index i
 * and points at flow i of m_Def.m_Flows, at its key conditions and at its commands. This must
 * still hold after the definition's vectors are copied or changed. SetUp and TearDown save and
 * restore the global anime list and step table, which AnimeWithLeadIn overwrites.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow_world.h"
#include "records/database/database.h"
#include "records/database/runtime/anime_steps.h"
#include "records/stage/stage_globals.h"

namespace {

class FlowSetupTest : public FlowWorld {
 protected:
  void SetUp() override {
    FlowWorld::SetUp();
    savedAnimes_ = g_Database.m_Animes;
    savedSteps_ = g_AnimeSteps;
  }
  void TearDown() override {
    g_Database.m_Animes = savedAnimes_;
    g_AnimeSteps = savedSteps_;
    FlowWorld::TearDown();
  }

  // Two waits and one empty key condition, so ExpectLinked has a key-condition pointer to check.
  // keyHold sets the flow's hold mode.
  static cFlow WithId(int8_t id, int8_t keyHold = 0) {
    cFlow flow = Flow(kTriggerByOperation, {Cmd(kFlowCmdWait), Cmd(kFlowCmdWait)});
    flow.m_nFlowId = id;
    flow.m_bKeyHold = keyHold;
    flow.m_KeyConds.emplace_back();
    return flow;
  }

  // Every instance points at its own flow, key conditions and commands.
  static void ExpectLinked(const cCharaBase& chara) {
    ASSERT_EQ(chara.m_Flows.size(), chara.m_Def.m_Flows.size());
    for (int32_t i = 0; i < chara.m_Flows.VectorSize(); ++i) {
      const cFlowInstance& instance = chara.m_Flows.CheckedVectorAt(i);
      const cFlow& flow = chara.m_Def.m_Flows.CheckedVectorAt(i);
      EXPECT_EQ(instance.m_nIndex, i);
      // Pointer equality: the instance must reference this chara's own definition, never another
      // chara's copy.
      EXPECT_EQ(instance.m_lpFlow, &flow);
      ASSERT_EQ(instance.m_KeyConds.size(), flow.m_KeyConds.size());
      for (int32_t k = 0; k < flow.m_KeyConds.VectorSize(); ++k) {
        EXPECT_EQ(instance.m_KeyConds.CheckedVectorAt(k), &flow.m_KeyConds.CheckedVectorAt(k));
      }
      // One state per command, each pointing at the command at the same position.
      ASSERT_EQ(instance.m_States.size(), flow.m_Commands.size());
      for (int32_t c = 0; c < flow.m_Commands.VectorSize(); ++c) {
        EXPECT_EQ(instance.m_States.CheckedVectorAt(c).m_lpCmd, &flow.m_Commands.CheckedVectorAt(c));
      }
    }
  }

  static std::vector<int32_t> FlowIds(const cCharaBase& chara) {
    std::vector<int32_t> ids;
    // Ids are read through Flow(), that is through the instance's link, so a broken link shows up
    // here too.
    for (const cFlowInstance& instance : chara.m_Flows) ids.push_back(instance.Flow().m_nFlowId);
    return ids;
  }
  static std::vector<int32_t> Serials(const cCharaBase& chara) {
    std::vector<int32_t> serials;
    for (const cFlowInstance& instance : chara.m_Flows) serials.push_back(instance.m_nSerial);
    return serials;
  }

  // Anime 1: a lead-in of tenths before its hold frame.
  static void AnimeWithLeadIn(int32_t tenths) {
    // Anime 1 gets a lead-in frame of the given tenths and a 9-tenth hold frame.
    g_Database.m_Animes.resize(2);
    cAnime& anime = g_Database.m_Animes.CheckedVectorAt(1);
    anime.m_Frames.clear();
    anime.m_Frames.emplace_back().m_nDuration = tenths;
    cAnimeFrame& hold = anime.m_Frames.emplace_back();
    hold.m_nDuration = 9;
    hold.m_bHold = 1;
    g_AnimeSteps.resize(2);
    // The step table is set by hand to match. The lead-in step gets 6 ticks per tenth (12 for 2
    // tenths), and the hold step gets 54 ticks with its hold flag, ending with kAnimeStepEnd.
    g_AnimeSteps.CheckedVectorAt(1) = {{3, 6 * tenths, 0}, {4, 54, 1}, {kAnimeStepEnd, 0, 0}};
  }

  // A command of the given kind lasting tenths, with the parallel switch and an animation number
  // passed through.
  static cFlowCmd Timed(int8_t kind, int16_t tenths, int8_t parallel = 0, int16_t anime = 0) {
    cFlowCmd cmd = Cmd(kind, {}, parallel);
    cmd.m_nDuration = tenths;
    cmd.m_nAnime = anime;
    return cmd;
  }

  cVector<cAnime> savedAnimes_;
  cAnimeStepTable savedSteps_;
};

TEST_F(FlowSetupTest, ReplaceInsertAndAppendKeepSerialsLinksAndTheKeyLatch) {
  cChara& chara = WithFlows(4, {WithId(1), WithId(2)});
  EXPECT_EQ(Serials(chara), (std::vector<int32_t>{0, 1}));
  ExpectLinked(chara);

  cVector<cFlow> inserted;
  inserted.push_back(WithId(7, 0));
  inserted.push_back(WithId(8, 1));
  // Mode 1 at index 1 inserts the two flows between 1 and 2. The new instances take serials 2 and
  // 3, after the existing 0 and 1, which keep theirs.
  chara.SetFlows(inserted, 1, 1);
  EXPECT_EQ(FlowIds(chara), (std::vector<int32_t>{1, 7, 8, 2}));
  EXPECT_EQ(Serials(chara), (std::vector<int32_t>{0, 2, 3, 1}));
  EXPECT_EQ(chara.m_Flows.CheckedVectorAt(1).m_bKeyLatch, 1);  // a key held now does not start it
  EXPECT_EQ(chara.m_Flows.CheckedVectorAt(2).m_bKeyLatch, 0);  // hold mode tests every frame
  ExpectLinked(chara);

  cVector<cFlow> appended;
  appended.push_back(WithId(9));
  // Index -1 and an index past the end both append.
  for (int32_t index : {-1, 99}) {
    chara.SetFlows(appended, 1, index);
    EXPECT_EQ(FlowIds(chara).back(), 9);
  }
  // Four flows plus the two appended ones make six.
  EXPECT_EQ(chara.m_Flows.size(), 6U);
  ExpectLinked(chara);

  // Mode 0 replaces every flow. Unlike the insertion above, the non-hold flow 7 is left unlatched
  // here.
  chara.SetFlows(inserted, 0, -1);
  EXPECT_EQ(FlowIds(chara), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(chara.m_Flows.CheckedVectorAt(0).m_bKeyLatch, 0);
  ExpectLinked(chara);
}

TEST_F(FlowSetupTest, DeletingByIdRemovesEveryMatchAndGivesTheFirstIndex) {
  cChara& chara = WithFlows(4, {WithId(1), WithId(2), WithId(1), WithId(3)});
  // Both flows with id 1 go, and the index of the first one removed, 0, is returned. A missing id
  // gives -1.
  EXPECT_EQ(chara.DeleteFlowsById(1), 0);
  EXPECT_EQ(FlowIds(chara), (std::vector<int32_t>{2, 3}));
  ExpectLinked(chara);
  EXPECT_EQ(chara.DeleteFlowsById(5), -1);
  chara.DeleteFlowAt(0);
  EXPECT_EQ(FlowIds(chara), (std::vector<int32_t>{3}));
  ExpectLinked(chara);
  // Id 0 removed the remaining flow of id 3 and returned 0. The definition's list empties with the
  // instances, keeping both the same length.
  EXPECT_EQ(chara.DeleteFlowsById(0), 0);
  EXPECT_TRUE(chara.m_Flows.empty());
  EXPECT_TRUE(chara.m_Def.m_Flows.empty());
}

TEST_F(FlowSetupTest, ACopiedCharaRunsItsOwnCommands) {
  cChara& chara = WithFlows(4, {WithId(1), WithId(2)});
  cChara copy;
  // CopyFrom, copy construction and assignment must each re-point the instances at the copy's own
  // definition. A copied pointer would still address chara's.
  copy.CopyFrom(chara);
  ExpectLinked(copy);
  // Plain copies too, each into its own definition.
  cChara constructed = chara;
  ExpectLinked(constructed);
  cChara assigned;
  assigned = chara;
  ExpectLinked(assigned);
}

TEST_F(FlowSetupTest, CommandLengthsGrowWithTheCloneIndexAndSubSteps) {
  // Collision level 4 gives 4 sub-steps per frame.
  g_Stage.SetCollisionLevel(4);
  ASSERT_EQ(g_Stage.m_nSubSteps, 4);
  cFlowCmd wait = Timed(kFlowCmdWait, 3);
  wait.m_nDurationPerClone = 2;
  cFlowCmd huge = Timed(kFlowCmdWait, 32767);
  huge.m_nDurationPerClone = 32767;
  cChara& chara = AddTestChara(4);
  // Clone index 2 adds twice m_nDurationPerClone to each command's length.
  chara.m_nIndex = 2;
  chara.m_Def.m_Flows.push_back(Flow(kTriggerByOperation, {wait, huge}));
  chara.SetFlows(chara.m_Def.m_Flows, 0, -1);
  // 3 + 2 x 2 = 7 tenths, and 7 x 24 = 168: 24 frames per tenth at 4 sub-steps. The 32767 case
  // below shows the product does not wrap at 16 bits.
  EXPECT_EQ(chara.m_Flows.CheckedVectorAt(0).m_States.CheckedVectorAt(0).m_nFrames, 168);
  EXPECT_EQ(chara.m_Flows.CheckedVectorAt(0).m_States.CheckedVectorAt(1).m_nFrames, 2359224);  // 98301 x 24
}

TEST_F(FlowSetupTest, LoopsAreUnrolledWhenTheFlowsAreSet) {
  // A loop repeating 3 times over the 1 command after it leaves three wait states.
  cChara& chara = WithFlows(4, {Flow(kTriggerByOperation, {Cmd(kFlowCmdLoop, {3, 1}), Cmd(kFlowCmdWait)})});
  EXPECT_EQ(chara.m_Flows.CheckedVectorAt(0).m_States.size(), 3U);
  ExpectLinked(chara);
}

TEST_F(FlowSetupTest, AnimationsStartSoTheirLeadInEndsAsTheirCommandBegins) {
  AnimeWithLeadIn(2);  // 12 sub-steps at L 1
  struct Case {
    const char* name;
    std::vector<cFlowCmd> cmds;
    int32_t start, skip, play, stretch;
  } cases[] = {
      {"room enough: early", {Timed(kFlowCmdWait, 5), Timed(kFlowCmdWait, 2, 0, 1)}, 18, 0, 12, 1},
      {"too little room: cut at the front", {Timed(kFlowCmdWait, 1), Timed(kFlowCmdWait, 2, 0, 1)}, 0, 6, 6, 1},
      {"parallel commands make no room",
       {Timed(kFlowCmdWait, 1), Timed(kFlowCmdWait, 5, 1), Timed(kFlowCmdWait, 2, 0, 1)}, 0, 6, 6, 1},
      {"a jump is not stretched", {Timed(kFlowCmdWait, 5), Timed(kFlowCmdJump, 2, 0, 1)}, 18, 0, 12, 0},
  };
  // Lead-in 12. With 5 tenths (30) before the animated command, the animation starts at 30 - 12 =
  // 18 and plays all 12. With 1 tenth (6) there is no room, so it starts at 0 and skips the first
  // 6. A parallel wait adds no time before the command. A jump command gets the same start but no
  // stretch.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    cFlow flow = Flow(kTriggerByOperation, {});
    for (const cFlowCmd& cmd : c.cmds) flow.m_Commands.push_back(cmd);
    // Each case gets a distinct chara number, 10 plus its position in cases.
    cChara& chara = WithFlows(10 + static_cast<int32_t>(&c - cases), {flow});
    const cVector<ANIMESTART>& starts = chara.m_Flows.CheckedVectorAt(0).m_AnimeStarts;
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_EQ(starts.CheckedVectorAt(0).nStart, c.start);
    EXPECT_EQ(starts.CheckedVectorAt(0).nSkip, c.skip);
    EXPECT_EQ(starts.CheckedVectorAt(0).nPlay, c.play);
    EXPECT_EQ(starts.CheckedVectorAt(0).bStretch, c.stretch);
  }
}

TEST_F(FlowSetupTest, ACommandAnimationStartsAtItsPassOwnedByTheFlow) {
  AnimeWithLeadIn(1);  // 6 sub-steps
  cChara& chara = WithFlows(4, {Flow(kTriggerByOperation, {Timed(kFlowCmdWait, 2), Timed(kFlowCmdWait, 3, 0, 1)})});
  Start(chara, 0);
  // The first wait lasts 2 tenths (12) and the lead-in is 6, so passes 0 to 5 start nothing.
  for (int32_t pass = 0; pass < 6; ++pass) {
    EXPECT_TRUE(chara.m_AnimePlayers.empty()) << pass;
    Pass(chara);
  }
  Pass(chara);  // pass 6: 12 - 6
  ASSERT_EQ(chara.m_AnimePlayers.size(), 1U);
  const ANIMEPLAYER& player = chara.m_AnimePlayers.front();
  // The player is owned by the flow, keyed by the flow instance's serial.
  EXPECT_EQ(player.nOwnerKey, chara.m_Flows.CheckedVectorAt(0).m_nSerial);
  // The hold step lasts the command's 18 frames: stretched by 17.
  EXPECT_EQ(player.Anime.m_Sequences.CheckedVectorAt(0).CheckedVectorAt(1).nTicks, 54 + 17);
}

}  // namespace
