// The hero's body in the cell and the boxes placed from it, as a built stage
// sets them up and steps them.

#include <gtest/gtest.h>

#include "stage/objects/hero.h"
#include "support/stage_world.h"

namespace {

class HeroBodyPlayTest : public StageWorld {};

// A body larger than the cell by an odd number of dots centres one dot
// further up and left; the hit, shot and item boxes keep their place on the
// cell, so their offsets from the body grow with it.
TEST_F(HeroBodyPlayTest, AnOddBodyOverTheCellCentresUpAndLeft) {
  cStageLayout layout;
  layout.nHeroFly = 1;  // the flying body: the walking one is not used
  WriteStage(layout, g_Stage);
  g_Stage.m_nHeroBoxW2 = 33;
  g_Stage.m_nHeroBoxH2 = 35;
  g_Stage.m_nHeroHitW2 = g_Stage.m_nHeroHitH2 = 21;
  g_Stage.m_nHeroShotHitW = g_Stage.m_nHeroShotHitH = 19;
  g_Stage.m_nHeroItemBoxW = g_Stage.m_nHeroItemBoxH = 15;
  g_StageInitial.TakeHeaderOf(g_Stage);
  ASSERT_TRUE(play_.SetStage(0, 1));
  ASSERT_EQ(StepFrame(0, 0), kPlayGoOn);
  const cHero& hero = Hero();
  ASSERT_EQ(hero.m_bFlying, 1);
  EXPECT_EQ(hero.m_nGraphicOffsetX, -1);
  EXPECT_EQ(hero.m_nGraphicOffsetY, -2);
  EXPECT_EQ(hero.m_HitBox.nOffsetX, 7);  // 16 - 10 + 1
  EXPECT_EQ(hero.m_HitBox.nOffsetY, 8);
  EXPECT_EQ(hero.m_AttackBox.nOffsetX, 8);
  EXPECT_EQ(hero.m_AttackBox.nOffsetY, 9);
  EXPECT_EQ(hero.m_nItemBoxX, 10);
  EXPECT_EQ(hero.m_nItemBoxY, 11);
}

}  // namespace
