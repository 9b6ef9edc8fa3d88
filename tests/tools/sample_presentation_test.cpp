// What the sample's database and showcase give the play screen's
// presentation: screen effects that last, one of every kind, and screen
// colours that tint and are restored.

#include <gtest/gtest.h>

#include <vector>

#include "records/database/effect_kind_tables.h"
#include "records/script/cmd_kind_table.h"
#include "records/script/flow.h"
#include "tools/sample/data/sample_database.h"
#include "tools/sample/data/sample_showcase_stages.h"
#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_stages.h"

namespace {

TEST(SamplePresentationTest, ScreenEffectsLastAndCoverEveryKind) {
  const cDatabase db = BuildSampleDatabase();
  // The table must end with one entry per kind, so kind k sits at index kScrEffectOfKind + k - 1,
  // which is the index the per-kind loop below reads.
  ASSERT_EQ(db.m_ScrEffects.VectorSize(), kScrEffectOfKind + kScrEffectKinds);
  // Parameter 0 is read as the duration of each effect; the loop starts at 1, so entry 0 is not
  // held to this rule.
  for (int32_t n = 1; n < db.m_ScrEffects.VectorSize(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_GE(db.m_ScrEffects.CheckedVectorAt(n).m_nParams[0], 1) << "a screen effect of no duration shows nothing";
  }
  const cScrEffect& flash = db.m_ScrEffects.CheckedVectorAt(kScrEffectFlash);
  EXPECT_EQ(flash.m_nKind, 8);
  EXPECT_EQ(flash.m_nParams[0], 10);
  // Kinds run from 1 to kScrEffectKinds, but the label and default-parameter tables start at 0,
  // hence kind - 1 in both.
  for (int32_t kind = 1; kind <= kScrEffectKinds; ++kind) {
    SCOPED_TRACE(kind);
    const cScrEffect& effect = db.m_ScrEffects.CheckedVectorAt(kScrEffectOfKind + kind - 1);
    EXPECT_EQ(effect.m_nKind, kind);
    EXPECT_EQ(effect.m_strName, g_ScrEffectKindLabels[kind - 1]);
    for (int32_t i = 0; i < cEffectSettings::kParams; ++i) {
      EXPECT_EQ(effect.m_nParams[i], g_ScrEffectParams[kind - 1][i].nDefault) << "P" << i;
    }
  }
}

// The showcase's screen-colour commands set tints (restore 0, an amount)
// and a later one of the same flow restores.
TEST(SamplePresentationTest, ShowcaseTintsAndRestores) {
  int32_t tints = 0;
  int32_t restoresAfterTint = 0;
  for (const cSampleStage& stage : BuildShowcaseStages(BuildSamplePalette())) {
    // Counting is per flow. A tint sets tinted, and a restoring command counts only once a tint
    // has been seen earlier in the same flow. So a restore before any tint, or in a different
    // flow, adds nothing.
    const auto walk = [&](const cVector<cFlow>& flows) {
      for (const cFlow& flow : flows) {
        bool tinted = false;
        for (const cFlowCmd& cmd : flow.m_Commands) {
          if (cmd.m_nSet != kCmdSetFlow || cmd.m_nKind != kFlowCmdScreenColor) continue;
          // Parameter 4 is read as the restore flag and parameter 3 as the tint amount; a flag of
          // 0 marks a tint.
          const int32_t restore = cmd.m_Params.CheckedVectorAt(4);
          if (restore == 0) {
            EXPECT_GT(cmd.m_Params.CheckedVectorAt(3), 0) << "a tint of amount 0 shows nothing";
            ++tints;
            tinted = true;
          } else if (tinted) {
            ++restoresAfterTint;
          }
        }
      }
    };
    for (const cCharaDef& chara : stage.stage.m_PlacedCharas) walk(chara.m_Flows);
  }
  // Across all showcase stages together, at least two tints and at least one restore following a
  // tint.
  EXPECT_GE(tints, 2);
  EXPECT_GE(restoresAfterTint, 1);
}

}  // namespace
