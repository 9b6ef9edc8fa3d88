/*
 * Checks the kind tables of character and screen effects. Loading a version-510 record whose
 * parameters are all 33 must overwrite exactly the parameters whose label holds the roughness
 * mark, three in each table, with their table defaults, and must leave the rest at 33. The label
 * arrays must open and close with the named kinds and end with an empty entry. Every kind's first
 * parameter must be the duration running from 1 to 9999, and every default must lie between its
 * minimum and maximum.
 */
#include "records/database/effect_kind_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database_fixture.h"

namespace {

// Kind k's record of version 510 with every parameter 33, as loaded.
template <class T>
T LoadedOld(int32_t kind) {
  cVector<T> list(1);
  T& record = list.CheckedVectorAt(0);
  record.m_nKind = kind;
  for (int32_t& param : record.m_nParams) param = 33;
  return ReloadAt(list, 510).CheckedVectorAt(0);
}

// What an old file's load fills is exactly the roughness parameters, each
// with the table's default.
template <class T, std::size_t Kinds>
void CheckOldFilesTakeTheDefaults(const cParamDesc (&table)[Kinds][cEffectSettings::kParams]) {
  // Counts the roughness parameters filled across every kind of one table.
  int32_t filled = 0;
  for (int32_t kind = 1; kind <= static_cast<int32_t>(Kinds); ++kind) {
    const T loaded = LoadedOld<T>(kind);
    for (int32_t p = 0; p < cEffectSettings::kParams; ++p) {
      const cParamDesc& desc = table[kind - 1][p];
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " P" << p);
      if (desc.strLabel.find("粗さ") != std::string::npos) {
        EXPECT_EQ(loaded.m_nParams[p], desc.nDefault);
        ++filled;
      } else {
        EXPECT_EQ(loaded.m_nParams[p], 33);
      }
    }
  }
  // Three across the whole table, not three per kind.
  EXPECT_EQ(filled, 3);
}

TEST(EffectKindTables, OldFilesGetTheDefaultRoughness) {
  CheckOldFilesTakeTheDefaults<cCharaEffect>(g_CharaEffectParams);
  CheckOldFilesTakeTheDefaults<cScrEffect>(g_ScrEffectParams);
}

TEST(EffectKindTables, LabelsEndWithAnEmptyEntryAndDurationsLeadEveryKind) {
  struct Case {
    const char* name;
    const char* const* labels;
    int32_t kinds;
    const cParamDesc* params;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"chara", g_CharaEffectKindLabels, kCharaEffectKinds, &g_CharaEffectParams[0][0], "破裂", "ぼかし"},
      {"screen", g_ScrEffectKindLabels, kScrEffectKinds, &g_ScrEffectParams[0][0], "移動", "モザイク"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.labels[0], c.first);
    EXPECT_STREQ(c.labels[c.kinds - 1], c.last);
    // labels[kinds] is one past the last kind, so each label array holds kinds + 1 entries.
    EXPECT_STREQ(c.labels[c.kinds], "");
    for (int32_t k = 0; k < c.kinds; ++k) {
      EXPECT_GT(std::strlen(c.labels[k]), 0u) << "kind " << k + 1;
      // params is the two-dimensional table read flat: kind k's parameter p sits at k * kParams +
      // p, so this one is P0.
      const cParamDesc& duration = c.params[k * cEffectSettings::kParams];
      EXPECT_EQ(duration.strLabel, "実行時間(1/10s)") << "kind " << k + 1;
      EXPECT_EQ(duration.nMin, 1);
      EXPECT_EQ(duration.nMax, 9999);
      for (int32_t p = 0; p < cEffectSettings::kParams; ++p) {
        const cParamDesc& desc = c.params[k * cEffectSettings::kParams + p];
        EXPECT_LE(desc.nMin, desc.nDefault) << "kind " << k + 1 << " P" << p;
        EXPECT_LE(desc.nDefault, desc.nMax) << "kind " << k + 1 << " P" << p;
      }
    }
  }
}

}  // namespace
