// "ステータスの操作" with its skip switch, run by placed charas' flows.

#include <gtest/gtest.h>

#include <vector>

#include "support/placed_flows_world.h"
#include "stage/script/status_op.h"

namespace {

class StatusOperationPlayTest : public PlacedFlowsWorld {};

// Each chara raises its own defence by 5 and takes 30 HP, sparing itself when
// invincible. An invincible boss (state 1 or 2) is spared; a chara that only
// blinks after a hit is not.
TEST_F(StatusOperationPlayTest, TheSkipSwitchSparesInvincibleBossesNotBlinkingCharas) {
  constexpr int32_t kSkip = 17;
  std::vector<int32_t> defence(18, 0), hp(18, 0);
  defence[4] = 11;  // status: defence
  defence[5] = kStatusOpAdd;
  defence[7] = 5;
  defence[kSkip] = 1;
  hp[4] = 1;  // status: HP
  hp[5] = kStatusOpSub;
  hp[7] = 30;
  hp[kSkip] = 1;
  const cFlow flow = Flow({Command(kFlowCmdStatus, defence), Command(kFlowCmdStatus, hp), LongWait()});
  struct Case {
    const char* name;
    int8_t nState;
    bool bBlinking;
    bool bSpared;
  } const cases[] = {{"boss, state 1", 1, false, true},
                     {"boss, state 2", 2, false, true},
                     {"blinking after a hit", 0, true, false},
                     {"ordinary", 0, false, false}};
  int16_t x = 4;
  for (const Case& c : cases) PlaceChara(x += 3, 4, {flow}).m_nInvincible = c.nState;
  ASSERT_TRUE(BuildPlaced());
  for (int32_t i = 0; i < 4; ++i) {
    if (cases[i].bBlinking) Placed(i).m_nInvincible = 600;
  }
  StepFrames(4);
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(Placed(i).m_Def.m_nDefence, cases[i].bSpared ? 0 : 5);
    EXPECT_EQ(Placed(i).m_nHp, cases[i].bSpared ? 100 : 70);
  }
}

}  // namespace
