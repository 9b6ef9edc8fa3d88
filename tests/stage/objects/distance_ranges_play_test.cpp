// The distance ranges a running stage shows for the charas' flows.

#include <gtest/gtest.h>

#include <map>

#include "records/script/condition.h"
#include "stage/objects/chara_draw_list.h"
#include "support/placed_flows_world.h"

namespace {

class DistanceRangesPlayTest : public PlacedFlowsWorld {
 protected:
  // Within (or, with outside, beyond) 64 half blocks of the hero.
  static cCondition NearHero(bool outside, bool shown) {
    cCondition cond;
    cond.m_nKind = kCondDistance;
    cond.m_nShape = kShapeHorizontal;
    cond.m_nValue = 64;
    cond.m_nCompare = outside ? 1 : 0;
    cond.m_nLeftType = shown ? 1 : 0;
    return cond;
  }
};

// A once-only flow's range goes with the chara's own conditions-met flag:
// hidden once the chara's own once-only list has held, shown while it has
// not, whatever the flow itself has met.
TEST_F(DistanceRangesPlayTest, OnceOnlyFlowsFollowTheCharasOwnFlag) {
  cFlow neverMet = Flow({LongWait()});
  neverMet.m_bCondOnce = 1;
  neverMet.m_Conditions.push_back(NearHero(true, true));
  cCharaDef& metChara = PlaceChara(6, 4, {neverMet});
  metChara.m_bCondOnce = 1;
  metChara.m_Conditions.push_back(NearHero(false, false));

  cFlow met = Flow({LongWait()});
  met.m_bCondOnce = 1;
  met.m_Conditions.push_back(NearHero(false, true));
  PlaceChara(9, 4, {met});
  ASSERT_TRUE(BuildPlaced());

  cCharaDrawList draw;
  play_.m_lpDrawList = &draw;
  StepFrames(3);
  ASSERT_EQ(Placed(0).m_bCondMet, 1);
  ASSERT_EQ(Placed(1).m_Flows.CheckedVectorAt(0).m_bCondMet, 1);
  std::map<int32_t, int32_t> ranges;  // chara id: ranges shown in the last frame
  for (const CHARADRAW& entry : draw.Entries) {
    if (entry.nKind == kDrawDistanceRange) ++ranges[entry.nCharaId];
  }
  EXPECT_EQ(ranges, (std::map<int32_t, int32_t>{{Placed(1).m_nId, 1}}));
}

}  // namespace
