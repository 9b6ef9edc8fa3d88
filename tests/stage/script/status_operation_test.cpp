/*
 * Tests ExecStatusOperation, the status command, run for self_ in play_. Cmd builds an
 * 18-parameter command with every parameter 0 except the ones given, and Run executes it. SetUp
 * gives both charas 100 of 200 HP, full SP and control 1, and sizes the common variables to 1001.
 * It links target_ into self_'s target slot 0, so object 1 reaches target_ while slots 2 and 3
 * stay empty. Events are cleared at the end of SetUp, so each test sees only those its commands
 * raise.
 */
#include "stage/script/status_operation.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "../objects/chara_world.h"
#include "records/save/save_data.h"
#include "records/script/flow_cmd.h"
#include "stage/objects/chara.h"
#include "stage/script/status_op.h"

namespace {

class StatusOperationTest : public CharaWorld {
 protected:
  void SetUp() override {
    CharaWorld::SetUp();
    // Valid indexes are 0 to 1000, so the -1 and 1001 cases in UntouchedTargets fall just outside
    // both ends.
    g_SaveData.m_Vars.assign(1001, 0);
    self_ = &AddTestChara(2);
    target_ = &AddTestChara(3);
    for (cCharaBase* chara : {static_cast<cCharaBase*>(self_), static_cast<cCharaBase*>(target_)}) {
      chara->m_Def.m_nMaxHp = 200;
      chara->m_nHp = 100;
      chara->m_Def.m_nMaxSp = 50;
      chara->m_nSp = 50;
      // Control 1 makes both charas computer charas, for which a sight change does nothing; the
      // sight test sets 0.
      chara->m_nControl = 1;
    }
    self_->m_Targets.assign(4, kNoLink);
    Target(*self_, 0, *target_);
    services_.m_Events.clear();
  }

  // A ステータスの操作 command: a chara status of object 0 by a constant,
  // with the given parameters changed.
  static cFlowCmd Cmd(std::initializer_list<std::pair<int32_t, int32_t>> params) {
    cFlowCmd cmd;
    cmd.m_nKind = 22;
    // 18 parameters; the highest index used is kSkip, 17.
    cmd.m_Params.assign(18, 0);
    for (const auto& [n, value] : params) cmd.m_Params.CheckedVectorAt(n) = value;
    return cmd;
  }

  void Run(const cFlowCmd& cmd) { ExecStatusOperation(play_, self_, cmd); }

  bool CloseRequested() const {
    for (const cStageEvent& event : services_.m_Events) {
      if (event.strName == "RequestClose") return true;
    }
    return false;
  }

  cChara* self_ = nullptr;
  cChara* target_ = nullptr;
};

// Parameter slots as these tests use them. Slots 8 and 9 are the random bounds, 10 and 11 the
// variable read and 12 and 13 the object and status read, as OperandSources shows.
constexpr int32_t kTargetKind = 0, kVarKind = 1, kIndex = 2, kObject = 3, kStatus = 4, kOp = 5, kSource = 6,
                  kConstant = 7, kPercent = 14, kHpMode = 15, kSkip = 17;

TEST_F(StatusOperationTest, EachTargetAgainstItsRangeAndRules) {
  struct Case {
    const char* name;
    cFlowCmd cmd;
    std::function<int32_t()> read;
    int32_t expect;
  };
  cChara& self = *self_;
  cChara& target = *target_;
  // Worked values: 10 % of max 200 is 20, so HP goes from 100 to 80, and 10 % of current 100 is
  // 10, giving 90. HP is capped at 200 and Z at 7 (256 gives 7 too, not 0). Impact is floored at
  // -20, mark capped at 119 and score at 999999.
  const Case cases[] = {
      {"HP - 10 % of max", Cmd({{kStatus, 1}, {kOp, kStatusOpSub}, {kConstant, 10}, {kHpMode, 1}}),
       [&] { return self.m_nHp; }, 80},
      {"HP - 10 % of current", Cmd({{kStatus, 1}, {kOp, kStatusOpSub}, {kConstant, 10}, {kHpMode, 2}}),
       [&] { return self.m_nHp; }, 90},
      {"HP above max", Cmd({{kStatus, 1}, {kConstant, 5000}}), [&] { return self.m_nHp; }, 200},
      {"common variable assigned",
       Cmd({{kTargetKind, 1}, {kIndex, 5}, {kOp, kStatusOpAssign}, {kConstant, 600000}}),
       [] { return g_SaveData.m_Vars.CheckedVectorAt(5); }, 600000},
      {"Z 9", Cmd({{kStatus, 6}, {kConstant, 9}}), [&] { return int32_t{self.m_Def.m_nZ}; }, 7},
      {"Z 256", Cmd({{kStatus, 6}, {kConstant, 256}}), [&] { return int32_t{self.m_Def.m_nZ}; }, 7},
      {"impact -25 of target 1", Cmd({{kObject, 1}, {kStatus, 10}, {kConstant, -25}}),
       [&] { return int32_t{target.m_Def.m_nImpact}; }, -20},
      {"mark 500", Cmd({{kStatus, 7}, {kConstant, 500}}), [&] { return int32_t{self.m_Def.m_nMark}; }, 119},
      {"chara variable 3", Cmd({{kStatus, 0}, {kIndex, 3}, {kConstant, -7}}),
       [&] { return self.m_Vars.CheckedVectorAt(3); }, -7},
      {"max HP below HP lowers HP", Cmd({{kStatus, 3}, {kConstant, 40}}), [&] { return self.m_nHp; }, 40},
      {"percent switch: 15 at 50 %", Cmd({{kStatus, 9}, {kOp, kStatusOpAssign}, {kConstant, 50}, {kPercent, 1}}),
       [&] { return self.m_Def.m_nPower; }, 0},  // power 0: 50 % of 0
      {"score", Cmd({{kObject, 5}, {kStatus, 3}, {kOp, kStatusOpAdd}, {kConstant, 2000000}}),
       [] { return g_SaveData.m_nScore; }, 999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases lower HP and one lowers max HP to 40, so both are restored before each case.
    self.m_Def.m_nMaxHp = 200;
    self.m_nHp = 100;
    Run(c.cmd);
    EXPECT_EQ(c.read(), c.expect);
  }
}

TEST_F(StatusOperationTest, WideSumsAndProductsEndAtTheRange) {
  self_->m_Def.m_nCharaId = 50;
  // 50 + 100 stops at 99.
  Run(Cmd({{kStatus, 5}, {kOp, kStatusOpAdd}, {kConstant, 100}}));
  EXPECT_EQ(self_->m_Def.m_nCharaId, 99);

  g_SaveData.m_Vars.CheckedVectorAt(1) = 65536;
  // 65536 x 65537 needs more than 32 bits; the product ends at 999999 instead of wrapping.
  Run(Cmd({{kTargetKind, 1}, {kIndex, 1}, {kOp, kStatusOpMul}, {kConstant, 65537}}));
  EXPECT_EQ(g_SaveData.m_Vars.CheckedVectorAt(1), 999999);

  g_SaveData.m_Vars.CheckedVectorAt(1) = 999999;
  // 999999 + 2147483647 would overflow 32 bits; the sum still ends at 999999.
  Run(Cmd({{kTargetKind, 1}, {kIndex, 1}, {kOp, kStatusOpAdd}, {kConstant, 2147483647}}));
  EXPECT_EQ(g_SaveData.m_Vars.CheckedVectorAt(1), 999999);

  // Division by zero leaves the variable at 999999.
  Run(Cmd({{kTargetKind, 1}, {kIndex, 1}, {kOp, kStatusOpDiv}, {kConstant, 0}}));
  EXPECT_EQ(g_SaveData.m_Vars.CheckedVectorAt(1), 999999);
}

TEST_F(StatusOperationTest, UntouchedTargets) {
  g_SaveData.m_nLives = kInfiniteLives;
  Run(Cmd({{kObject, 5}, {kStatus, 4}, {kConstant, 5}}));
  EXPECT_EQ(g_SaveData.m_nLives, kInfiniteLives);

  Run(Cmd({{kStatus, 8}, {kConstant, 5}}));  // sight of a computer chara
  EXPECT_EQ(self_->m_Def.m_nSight, 0);

  Run(Cmd({{kObject, 2}, {kStatus, 11}, {kConstant, 5}}));  // empty target slot 2: no chara
  EXPECT_EQ(target_->m_Def.m_nDefence, 0);

  // Out-of-range common, other-kind and chara variable indexes, each written with 5.
  for (int32_t index : {-1, 1001}) {
    SCOPED_TRACE(index);
    Run(Cmd({{kTargetKind, 1}, {kIndex, index}, {kConstant, 5}}));
    Run(Cmd({{kTargetKind, 1}, {kVarKind, 1}, {kIndex, index}, {kConstant, 5}}));
    Run(Cmd({{kStatus, 0}, {kIndex, index + 10}, {kConstant, 5}}));
  }
  // None of the out-of-range writes lands at index 0, and none raises a RequestClose event.
  EXPECT_EQ(g_SaveData.m_Vars.CheckedVectorAt(0), 0);
  EXPECT_EQ(self_->m_Vars.CheckedVectorAt(0), 0);
  EXPECT_FALSE(CloseRequested());
}

TEST_F(StatusOperationTest, TheSkipSwitchSparesOnlyAnInvincibleDefinition) {
  // The frames after a hit do not count: only the definition's state does.
  struct Case {
    int8_t nState;
    int32_t nFrames;
    int32_t bSkip;
    bool bChanged;
  };
  // Fields: definition state, frames left after a hit, skip switch, whether the change happens.
  // Only state 1 or 2 with the skip switch set spares the target.
  const Case cases[] = {{1, 0, 1, false}, {2, 0, 1, false}, {1, 0, 0, true},
                        {0, 10, 1, true}, {0, 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << int{c.nState} << ", frames " << c.nFrames << ", skip " << c.bSkip);
    target_->m_Def.m_nInvincible = c.nState;
    target_->m_nInvincible = c.nFrames;
    target_->m_Def.m_nDefence = 0;
    target_->m_nHp = 100;
    Run(Cmd({{kObject, 1}, {kStatus, 11}, {kConstant, 5}, {kSkip, c.bSkip}}));
    Run(Cmd({{kObject, 1}, {kStatus, 1}, {kOp, kStatusOpSub}, {kConstant, 30}, {kSkip, c.bSkip}}));
    EXPECT_EQ(target_->m_Def.m_nDefence, c.bChanged ? 5 : 0);
    // HP goes down even through a definition's invincibility: the change is forced.
    EXPECT_EQ(target_->m_nHp, c.bChanged ? 70 : 100);
  }
}

TEST_F(StatusOperationTest, KillFlagOnlyForAnotherChara) {
  // Zeroing self's HP leaves the kill flag clear; zeroing another chara's HP through object 1 sets
  // it.
  Run(Cmd({{kStatus, 1}, {kConstant, 0}}));
  EXPECT_EQ(self_->m_nHp, 0);
  EXPECT_EQ(play_.m_bKill, 0);
  Run(Cmd({{kObject, 1}, {kStatus, 1}, {kConstant, 0}}));
  EXPECT_EQ(target_->m_nHp, 0);
  EXPECT_EQ(play_.m_bKill, 1);
}

TEST_F(StatusOperationTest, SightOfAPlayerCharaRebuildsTheDarkness) {
  self_->m_nControl = 0;
  // For a player chara, 50 is capped at 40, the sight dots are recomputed through SightDots, and
  // exactly one RebuildDarkness event is raised.
  Run(Cmd({{kStatus, 8}, {kConstant, 50}}));
  EXPECT_EQ(self_->m_Def.m_nSight, 40);
  EXPECT_EQ(self_->m_nSightDots, cCharaBase::SightDots(40));
  ASSERT_EQ(services_.m_Events.size(), 1u);
  EXPECT_EQ(services_.m_Events[0].strName, "RebuildDarkness");
}

TEST_F(StatusOperationTest, OperandSources) {
  // Source 1 draws from the bounds 5 and 3; over 50 runs every result stays within 3 to 5.
  for (int32_t i = 0; i < 50; ++i) {
    Run(Cmd({{kStatus, 11}, {kSource, 1}, {8, 5}, {9, 3}}));
    ASSERT_GE(self_->m_Def.m_nDefence, 3);
    ASSERT_LE(self_->m_Def.m_nDefence, 5);
  }
  target_->m_Def.m_nPower = 321;
  Run(Cmd({{kStatus, 9}, {kSource, 2}, {12, 1}, {13, 9}}));  // target 1's power
  EXPECT_EQ(self_->m_Def.m_nPower, 321);
  // An empty slot 3 as the source leaves power unchanged, and the constant 7 is not used in its
  // place.
  Run(Cmd({{kStatus, 9}, {kSource, 2}, {12, 3}, {13, 9}, {kConstant, 7}}));  // empty slot: nothing
  EXPECT_EQ(self_->m_Def.m_nPower, 321);

  // Object 5's status 4 holds the lives, the same target UntouchedTargets writes; infinite lives
  // read as 100.
  g_SaveData.m_nLives = kInfiniteLives;
  Run(Cmd({{kStatus, 9}, {kSource, 2}, {12, 5}, {13, 4}}));
  EXPECT_EQ(self_->m_Def.m_nPower, 100);
  // With no time limit, object 5's status 0 reads 0 even though 30 remain.
  play_.m_bNoTimeLimit = 1;
  play_.m_nRemainTime = 30;
  Run(Cmd({{kStatus, 9}, {kSource, 2}, {12, 5}, {13, 0}}));
  EXPECT_EQ(self_->m_Def.m_nPower, 0);
  // Source 3 reads stage variable 4.
  play_.m_StageVar.CheckedVectorAt(4) = 44;
  Run(Cmd({{kStatus, 9}, {kSource, 3}, {10, 1}, {11, 4}}));
  EXPECT_EQ(self_->m_Def.m_nPower, 44);
}

}  // namespace
