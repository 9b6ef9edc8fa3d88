// The music command keeps what plays in the save data, as the stage's own
// music request does: a restart compares the stage's music against it, and
// the state must be the same whether or not a window answered the request
// (the player's window thread also writes the number; the stage runner has
// no window).

#include <gtest/gtest.h>

#include "flow_world.h"
#include "records/save/save_data.h"
#include "stage/script/flow_cmd_exec.h"

namespace {

class FlowBgmSaveTest : public FlowWorld {};

TEST_F(FlowBgmSaveTest, TheMusicCommandKeepsItsNumberAndLoopSwitchInTheSaveData) {
  const cSaveData saved = g_SaveData;
  g_SaveData.m_nBgmPlaying = 3;
  g_SaveData.m_nBgmOption = 0;
  cFlowCmd cmd = Cmd(kFlowCmdBgm, {4, 1});
  ExecPlayBgm(&cmd);
  EXPECT_EQ(g_SaveData.m_nBgmPlaying, 4);
  EXPECT_EQ(g_SaveData.m_nBgmOption, 1);
  ASSERT_EQ(services_.m_Events.size(), 1u);
  EXPECT_EQ(services_.m_Events[0].strName, "RequestStageBgm");
  g_SaveData = saved;
}

}  // namespace
