/*
 * Tests the 64-bit digest of a stage play's state. A world is built once to get a reference
 * digest. Each case then rebuilds it, changes one piece of state and checks whether the digest
 * moves. Save progress and run facts are reset by hand after each case. A second test checks that
 * list lengths take part in the digest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "stage/objects/object_lists.h"
#include "stage/objects/state_digest.h"
#include "support/stage_world.h"

class StateDigestTest : public StageWorld {
 protected:
  // Two solid cells and one chara at x 400 with nine zeroed variables, so index 8, written by the
  // chara-variable case, is the last of them.
  void BuildWorld() {
    cStageLayout layout;
    layout.Solid = {{1, 1}, {2, 1}};
    // An ASSERT inside a void helper returns only from BuildWorld on failure; the calling test
    // carries on.
    ASSERT_TRUE(Build(layout));
    cChara chara;
    chara.m_nId = 0;
    chara.m_dX = 400;
    chara.m_Vars.assign(9, 0);
    AddChara(play_, chara);
  }
};

TEST_F(StateDigestTest, EqualStateGivesTheEqualDigestAndOneChangedBitAnother) {
  BuildWorld();
  // Every case below is compared against this digest of the freshly built world.
  const uint64_t built = StateDigest(play_);
  EXPECT_EQ(StateDigest(play_), built);  // visiting changes nothing
  EXPECT_EQ(StateDigest(), built);       // g_lpSceneStagePlay's
  // The digest is shown as 16 lowercase hex digits with leading zeros: 0x00ab becomes fourteen
  // zeros followed by ab.
  EXPECT_EQ(FormatDigest(0x00ab), "00000000000000ab");

  struct Change {
    const char* name;
    std::function<void()> apply;
    bool counts;  // false: left out of the digest by design
  } const changes[] = {
      {"stage variable", [] { g_lpSceneStagePlay->m_StageVar.CheckedVectorAt(1000) = 1; }, true},
      {"generator", [] { g_lpSceneStagePlay->m_Random.Rand(); }, true},
      {"scroll", [] { g_lpSceneStagePlay->m_ScrollX.m_dAutoSpeed = 0.5; }, true},
      {"chara position, lowest bit",
       [] { g_CharaList.front().m_dX = std::nextafter(400.0, 401.0); }, true},
      {"chara definition", [] { g_CharaList.front().m_Def.m_nCharaId = 1; }, true},
      {"chara variable", [] { g_CharaList.front().m_Vars.CheckedVectorAt(8) = 1; }, true},
      {"one chara more", [] { cChara c; c.m_nId = 1; AddChara(*g_lpSceneStagePlay, c); }, true},
      {"block met", [] { BlockAt(11, 11)->m_bMet = 1; }, true},
      {"block part", [] { BlockAt(12, 12)->m_nFloorValue = 1; }, true},
      {"stage header", [] { g_Stage.m_nTimeLimit = 1; }, true},
      {"button", [] { g_InputList.CheckedVectorAt(0).wButton = 1; }, true},
      {"press history", [] { g_InputList.CheckedVectorAt(0).BuildPressHistory(); }, true},
      {"score", [] { g_SaveData.m_nScore = 1; }, true},
      {"common variable", [] { g_SaveData.m_Vars.CheckedVectorAt(5) = 1; }, true},
      {"run facts", [] { g_lpSceneStagePlay->m_Run.nGameMode = 4; }, false},
      {"result score", [] { g_SaveData.m_nResultScore = 9; }, false},
      {"result 5", [] { g_SaveData.m_nResult5 = 9; }, false},
      {"result snapshot", [] { g_SaveData.m_nResultSnapshot = 9; }, false},
      // A run's pause menu and key-ended waits set it where its replay has
      // no pause, and only a run clears it.
      {"held buttons", [] { g_lpSceneStagePlay->m_bHoldButtons = 1; }, false},
      // The frame loop, the pause menu and start-up change the menu filters
      // and the joystick's poll outside play frames.
      {"menu repeat", [] { g_InputList.CheckedVectorAt(0).nRepeatCountH = 3; }, false},
      {"menu latch", [] { g_InputList.CheckedVectorAt(0).bButtonLatch = 1; }, false},
      {"joystick retry", [] { g_InputList.CheckedVectorAt(0).nJoyRetry = 7; }, false},
      {"keypad", [] { g_InputList.CheckedVectorAt(0).nKeypad = 9; }, true},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    BuildWorld();
    // A rebuild must reproduce the reference exactly, or the comparison after the change would say
    // nothing; ASSERT stops the test there.
    ASSERT_EQ(StateDigest(play_), built);
    change.apply();
    // A counted change must move the digest, and a change left out by design must leave it equal.
    EXPECT_EQ(StateDigest(play_) != built, change.counts);
    // Several cases write save data or the run facts, so both are reset here before the next
    // rebuild.
    g_SaveData.ResetProgress();
    play_.m_Run = cRunFacts{};
  }
}

TEST_F(StateDigestTest, ListLengthsCountSoMovingAValueBetweenListsChangesIt) {
  BuildWorld();
  cItem item;
  item.m_nId = 0;
  AddItem(play_, item);
  // Record id 0 in the item list with the shot list empty, then the same id in the shot list with
  // the item list empty; only the list lengths tell these apart.
  const uint64_t itemFirst = StateDigest(play_);
  ClearItems(play_);
  cShot shot;
  shot.m_nId = 0;
  AddShot(play_, shot);
  EXPECT_NE(StateDigest(play_), itemFirst);
}
