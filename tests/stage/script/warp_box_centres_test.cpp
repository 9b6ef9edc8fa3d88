// A warp from a target, between charas the stage build shaped: the hero's and
// the charas' box settings, walking and flying bodies, a giant. The warper's
// drawn box lands centred on the target's, then moved by the distance.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "records/script/direction_codes.h"
#include "records/script/ed_move.h"
#include "records/script/flow_cmd.h"
#include "stage/script/flow_cmd_executors.h"
#include "support/stage_world.h"

namespace {

struct cCentre {
  double x, y;
};

// The centre of the box on screen, placed from the position and the view.
cCentre BoxCentre(const cCharaBase& c) {
  const cScreenRect rc = c.ScreenRectNow();
  return {rc.left + c.m_nGraphicW / 2.0, rc.top + c.m_nGraphicH / 2.0};
}

class WarpBoxCentresTest : public StageWorld {
 protected:
  // Every box setting differs: the hero 16 x 24 on its cell's bottom walking,
  // 20 x 20 centred flying; charas 12 x 28 on the bottom walking, 24 x 16
  // centred flying. Charas in open air in the
  // view, each at its own column of row 8.
  void BuildWith(int8_t heroFly, const std::vector<cCharaDef>& charas) {
    cStageLayout layout;
    layout.nWidth = 40;
    layout.nHeroFly = heroFly;
    layout.nHeroX = 20;
    layout.nHeroY = 8;
    WriteStage(layout, g_Stage);
    g_Stage.m_nHeroBoxW = 16, g_Stage.m_nHeroBoxH = 24, g_Stage.m_bHeroBoxBottom = 1;
    g_Stage.m_nHeroBoxW2 = 20, g_Stage.m_nHeroBoxH2 = 20, g_Stage.m_bHeroBoxBottom2 = 0;
    g_Stage.m_nCharaBoxW = 12, g_Stage.m_nCharaBoxH = 28, g_Stage.m_bCharaBoxBottom = 1;
    g_Stage.m_nCharaBoxW2 = 24, g_Stage.m_nCharaBoxH2 = 16, g_Stage.m_bCharaBoxBottom2 = 0;
    for (const cCharaDef& def : charas) g_Stage.m_PlacedCharas.push_back(def);
    g_StageInitial.TakeHeaderOf(g_Stage);
    ASSERT_TRUE(play_.SetStage(0, 1));
    ASSERT_EQ(g_CharaList.size(), charas.size());
  }

  static cCharaDef Chara(int32_t x, int8_t fly, int8_t giant) {
    cCharaDef def;
    def.m_nX = static_cast<int16_t>(x);
    def.m_nY = 8;
    def.m_nControl = cCharaDef::kControlComputer;
    def.m_nGraphic = 1;
    def.m_nMaxHp = 10;
    def.m_nCarriedItem = -1;
    def.m_nFly = fly;
    def.m_nGiant = giant;
    return def;
  }

  static cFlowCmd WarpFromTarget1(int8_t direction, int16_t halfBlocks) {
    cFlowCmd cmd;
    cmd.m_nKind = kFlowCmdWarp;
    NewEdMove(cmd.m_Move.Shared());
    cmd.m_Move->m_nMode = kWarpFromTarget1;
    cmd.m_Move->m_nDirection = direction;
    cmd.m_Move->m_nDistance = halfBlocks;
    return cmd;
  }

  cCharaBase& Nth(int32_t n) {
    auto it = g_CharaList.begin();
    std::advance(it, n);
    return *it;
  }
};

TEST_F(WarpBoxCentresTest, TheWarpersBoxCentreLandsOnTheTargetsPlusTheDistance) {
  struct cMove {
    int8_t direction;
    int16_t halfBlocks;
    double dx, dy;
  };
  const cMove moves[] = {{kDirLeft, 0, 0, 0}, {kDirLeft, 2, -32, 0}, {kDirUp, 3, 0, -48}, {kDirRight, 1, 16, 0}};
  struct Case {
    const char* name;
    int8_t heroFly;
    int32_t warper, target;  // index in the chara list, -1 the hero
  };
  const Case cases[] = {
      {"a flying chara onto the walking hero", 0, 0, -1},
      {"a walking chara onto the flying hero", 1, 1, -1},
      {"a walking giant onto the walking hero", 0, 2, -1},
      {"a flying chara onto a walking giant", 0, 0, 2},
      {"a walking giant onto a flying chara", 0, 2, 0},
      {"the walking hero onto a flying giant", 0, -1, 3},
  };
  for (const Case& c : cases) {
    for (const cMove& m : moves) {
      SCOPED_TRACE(testing::Message() << c.name << ", direction " << int32_t{m.direction} << " by " << m.halfBlocks);
      BuildWith(c.heroFly, {Chara(14, 1, 1), Chara(16, 0, 1), Chara(18, 0, 2), Chara(24, 1, 3)});
      cCharaBase& warper = c.warper < 0 ? static_cast<cCharaBase&>(Hero()) : Nth(c.warper);
      cCharaBase& target = c.target < 0 ? static_cast<cCharaBase&>(Hero()) : Nth(c.target);
      warper.SetTargetSlot(0, &target, 1);
      const double targetX = target.m_dX;
      cFlowCmd cmd = WarpFromTarget1(m.direction, m.halfBlocks);
      ExecWarp(&warper, &cmd);
      ASSERT_EQ(target.m_dX, targetX);
      const cCentre aim = BoxCentre(target);  // under the view as the warp left it
      const cCentre landed = BoxCentre(warper);
      EXPECT_EQ(landed.x, aim.x + m.dx);
      EXPECT_EQ(landed.y, aim.y + m.dy);
    }
  }
}

}  // namespace
