// A placed item's condition list, evaluated for the hero through the real
// play step: the hero's variables, statuses, states and distance gate
// whether the hero can take the item lying on it.

#include <gtest/gtest.h>

#include <vector>

#include "records/palette/item_def.h"
#include "records/script/condition.h"
#include "support/stage_world.h"

namespace {

constexpr int64_t kItemSound = 9;

cCondition Cond(int8_t kind, int8_t subject, int8_t selector, int16_t index, int8_t compare, int32_t value) {
  cCondition cond;
  cond.m_nKind = kind;
  cond.m_nSubject = subject;
  cond.m_nSelector = selector;
  cond.m_nIndex = index;
  cond.m_nCompare = compare;
  cond.m_nValue = value;
  return cond;
}

cCondition HeroVar1Is(int32_t value) { return Cond(kCondCharaVar, 0, 0, 1, kCompareEqual, value); }
cCondition HeroHp(int8_t compare, int32_t value) { return Cond(kCondStatus, kSubjectSelf, 1, 0, compare, value); }
cCondition HeroFixedFacingIs(int16_t value) { return Cond(kCondStatus2, kSubjectSelf, 2, value, kCompareEqual, 0); }
cCondition HeroState(int8_t state, bool holds) { return Cond(kCondStatus3, kSubjectSelf, state, 0, holds ? 0 : 1, 0); }
// Within (or beyond) two half blocks of the hero, in a circle.
cCondition NearHero(bool inside) {
  cCondition cond = Cond(kCondDistance, 0, 0, 0, inside ? 0 : 1, 2);
  cond.m_nShape = kShapeCircle;
  return cond;
}

class ItemConditionsPlayTest : public StageWorld {
 protected:
  // The hero (HP 100 of 100, facing right with its facing fixed) and an item
  // that can always be taken, both at block (1, 1).
  void BuildWithItem(const std::vector<cCondition>& conds, int8_t mode) {
    cStageLayout layout;
    WriteStage(layout, g_Stage);
    for (cCharaDef* hero : {&g_Stage.m_PlacedCharas.CheckedVectorAt(0), &g_HeroDef}) {
      hero->m_nFacing = 1;
      hero->m_bFixedFacing = 1;
    }
    cItemDef& item = g_Stage.m_PlacedItems.emplace_back();
    item.m_nX = static_cast<int16_t>(layout.nHeroX);
    item.m_nY = static_cast<int16_t>(layout.nHeroY);
    item.m_nGraphic = 3;
    item.m_nTakeKind = kItemTakeAlways;
    item.m_nSound = kItemSound;
    for (const cCondition& cond : conds) item.m_Conditions.push_back(cond);
    item.m_nCondMode = mode;
    g_StageInitial.TakeHeaderOf(g_Stage);
    ASSERT_TRUE(play_.SetStage(0, 1));
    services_.m_Events.clear();
  }

  // Frames played; whether the item was taken in them.
  bool TakenIn(int32_t frames) {
    bool taken = false;
    for (int32_t f = 0; f < frames; ++f) {
      services_.m_Events.clear();
      EXPECT_EQ(StepFrame(0, 0), kPlayGoOn);
      for (const cStageEvent& event : services_.m_Events) {
        taken |= event.strName == "PlayProjectSE" && !event.Args.empty() &&
                 std::get<int64_t>(event.Args[0].value) == kItemSound;
      }
    }
    return taken;
  }
};

TEST_F(ItemConditionsPlayTest, EachKindOfConditionIsEvaluatedForTheHero) {
  struct Case {
    const char* name;
    std::vector<cCondition> conds;
    int8_t mode;
    bool taken;
  };
  const Case cases[] = {
      {"the hero's variable 1 is 0", {HeroVar1Is(0)}, 0, true},
      {"the hero's variable 1 is 5", {HeroVar1Is(5)}, 0, false},
      {"the hero's HP is at least 50", {HeroHp(kCompareAtLeast, 50)}, 0, true},
      {"the hero's HP is at most 50", {HeroHp(kCompareAtMost, 50)}, 0, false},
      {"the hero's facing is fixed", {HeroFixedFacingIs(1)}, 0, true},
      {"the hero's facing is free", {HeroFixedFacingIs(0)}, 0, false},
      {"the hero exists", {HeroState(kStateExists, true)}, 0, true},
      {"the hero does not exist", {HeroState(kStateExists, false)}, 0, false},
      {"the hero faces right", {HeroState(kStateFacingRight, true)}, 0, true},
      {"the hero faces left", {HeroState(kStateFacingLeft, true)}, 0, false},
      {"near the hero", {NearHero(true)}, 0, true},
      {"away from the hero", {NearHero(false)}, 0, false},
      {"either: variable 1 is 5, or the hero exists", {HeroVar1Is(5), HeroState(kStateExists, true)}, 1, true},
      {"either: variable 1 is 5, or the hero faces left",
       {HeroVar1Is(5), HeroState(kStateFacingLeft, true)},
       1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildWithItem(c.conds, c.mode);
    EXPECT_EQ(TakenIn(3), c.taken);
  }
  EXPECT_EQ(TakeCloseRequests(), 0);  // no variable read out of range
}

TEST_F(ItemConditionsPlayTest, AnItemForAWoundedHeroIsTakenOnceItsHpDrops) {
  BuildWithItem({HeroHp(kCompareAtMost, 50)}, 0);
  EXPECT_FALSE(TakenIn(10));
  Hero().m_nHp = 40;
  EXPECT_TRUE(TakenIn(1));
}

}  // namespace
