// The code lines the simulation fuzz target gives "コードの実行", run by the
// script language itself on a chara with one target slot filled: sound lines
// never show an error, whatever the variables hold and under either
// reduction, so the target can still hold such a message to be a fault; the
// lines reach every word of the language and its extremes; and faulty lines
// make the language show each of its own messages, which the target then
// tells from other errors.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../stage/objects/chara_world.h"
#include "fuzz/stage_gen/fuzz_code.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "stage/objects/chara.h"
#include "stage/script/eval_keywords.h"
#include "stage/script/eval_messages.h"
#include "stage/script/evaluate_code.h"

namespace {

constexpr int kLines = 3000;

class FuzzCodeTest : public CharaWorld {
 protected:
  void SetUp() override {
    CharaWorld::SetUp();
    savedSystem_ = g_SystemData;
    g_SaveData.m_Vars.assign(kVarCount, 0);
    AddTestHero(1);
    self_ = &AddTestChara(2);
    cChara& target = AddTestChara(3);
    for (cCharaBase* chara : {static_cast<cCharaBase*>(self_), static_cast<cCharaBase*>(&target)}) {
      chara->m_Def.m_nMaxHp = 100;
      chara->m_nHp = 80;
      chara->m_nControl = 1;
    }
    self_->m_Targets.assign(4, kNoLink);
    Target(*self_, 0, target);
  }

  void TearDown() override {
    g_SystemData = savedSystem_;
    CharaWorld::TearDown();
  }

  // The line drawn from the input of seed, each byte from a fixed stream.
  static std::string Line(uint32_t seed, bool bFaults) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(256);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    cFuzzBytes in(bytes.data(), bytes.size());
    return FuzzCodeLine(in, bFaults);
  }

  // The error messages running text shows; the variables 1 to 8 hold what
  // the seed chooses, 0 among it, so divisions meet every kind of value.
  std::vector<std::string> Run(const std::string& text, uint32_t seed) {
    std::mt19937 random(seed);
    for (int32_t i = 1; i <= 8; ++i) {
      g_SaveData.m_Vars.CheckedVectorAt(i) = static_cast<int32_t>(random() % 5) - 2;
      play_.m_StageVar.CheckedVectorAt(i) = static_cast<int32_t>(random() % 5) - 2;
    }
    services_.m_Events.clear();
    EvaluateCode(play_, text, self_);
    std::vector<std::string> texts;
    for (const cStageEvent& event : services_.m_Events) {
      if (event.strName == "ShowErrorMessage") texts.push_back(std::get<std::string>(event.Args[1].value));
    }
    return texts;
  }

  cSystemData savedSystem_;
  cChara* self_ = nullptr;
};

TEST_F(FuzzCodeTest, SoundLinesShowNoErrorUnderEitherReduction) {
  for (const int32_t legacy : {0, 1}) {
    g_SystemData.m_bLegacy752 = legacy;
    for (uint32_t seed = 0; seed < kLines; ++seed) {
      const std::string line = Line(seed, false);
      SCOPED_TRACE(line + " (old reduction " + std::to_string(legacy) + ")");
      ASSERT_EQ(Run(line, seed), std::vector<std::string>{});
    }
  }
}

TEST_F(FuzzCodeTest, LinesReachEveryWordAndTheExtremes) {
  std::string all;
  for (uint32_t seed = 0; seed < kLines; ++seed) all += " " + Line(seed, false) + " ";
  const auto has = [&](const std::string& text) { return all.find(text) != std::string::npos; };
  for (const std::string_view object : kEvalObjects) EXPECT_TRUE(has(" " + std::string(object) + ".")) << object;
  for (const std::string_view word : kEvalStatuses) EXPECT_TRUE(has(std::string(word) + " = ")) << word;
  for (const std::string_view word : kEvalSystemValues) EXPECT_TRUE(has(std::string(word) + " = ")) << word;
  for (const std::string_view op : kEvalOperators) EXPECT_TRUE(has(" " + std::string(op) + " ")) << op;
  for (const char* text : {"rand(", " (", "C1001", "S1000", "C-1", " -2147483648", " 99999999999", " x"}) {
    EXPECT_TRUE(has(text)) << text;
  }
}

TEST_F(FuzzCodeTest, FaultyLinesShowEachOfTheLanguagesMessagesAndNoOther) {
  std::set<std::string_view> shown;
  int32_t lines = 0;
  for (uint32_t seed = 0; seed < kLines; ++seed) {
    const std::string line = Line(seed, true);
    SCOPED_TRACE(line);
    const std::vector<std::string> texts = Run(line, seed);
    lines += texts.empty() ? 0 : 1;
    for (const std::string& text : texts) {
      ASSERT_TRUE(IsEvalMessage(text)) << text;
      for (const cEvalMessage& message : kEvalMessages) {
        if (text.starts_with(message.head)) shown.insert(message.head);
      }
    }
  }
  EXPECT_EQ(shown.size(), kEvalMessages.size());
  // About half the lines are faulty, and not every fault is reported.
  EXPECT_GT(lines, kLines / 8);
  EXPECT_LT(lines, kLines / 2);
  // Another error of the play is no message of the language.
  EXPECT_FALSE(IsEvalMessage("ステージファイル  が不正です。\nステージファイルとして認識できません。"));
  EXPECT_FALSE(IsEvalMessage("関数 rand"));
}

}  // namespace
