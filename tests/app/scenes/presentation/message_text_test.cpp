// Variable escapes of message texts and the size font 1 draws a text in.

#include "app/scenes/presentation/message_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/scenes/presentation/play_screen_env.h"
#include "platform/dd/fonts.h"
#include "records/save/save_data.h"
#include "stage/objects/stage_play.h"
#include "support/display/font_fixture.h"

namespace {

class MessageVariablesTest : public ::testing::Test {
 protected:
  // Save variables 0 to 1000 exist. Variable 7 holds INT32_MIN, whose magnitude has no int32_t
  // counterpart, to test the sign and padding flags.
  void SetUp() override {
    saved_ = g_SaveData.m_Vars;
    g_SaveData.m_Vars.assign(1001, 0);
    g_SaveData.m_Vars.CheckedVectorAt(5) = 42;
    g_SaveData.m_Vars.CheckedVectorAt(6) = -42;
    g_SaveData.m_Vars.CheckedVectorAt(7) = INT32_MIN;
    g_SaveData.m_Vars.CheckedVectorAt(12) = 12;
    g_SaveData.m_Vars.CheckedVectorAt(1000) = 1000;
    // Stage variables are read through env_.lpPlay, which points at play_.
    play_.m_StageVar.CheckedVectorAt(3) = -7;
    play_.m_StageVar.CheckedVectorAt(1000) = 999;
    env_.lpPlay = &play_;
  }
  void TearDown() override { g_SaveData.m_Vars = saved_; }

  cVector<int32_t> saved_;
  cStagePlay play_;
  cPlayScreenEnv env_;
};

// #C reads a save variable and #S a stage one, in either letter case, and the number may also come
// before the letter. _ sets a width, Z pads with zeros, P adds a plus sign, and a dot ends the
// escape and is dropped. The sign stands outside the width, so -42 at width 4 is "-  42". An index
// of 0, above 1000, too long or missing, or an unknown letter, leaves the text as it is. INT32_MIN
// is written in full whatever the flags.
TEST_F(MessageVariablesTest, Escapes) {
  struct Case {
    const char* text;
    const char* expanded;
  };
  const Case cases[] = {
      {"#C5", "42"},
      {"#C5_4", "  42"},
      {"#C5_4Z", "0042"},
      {"#c5_p.!", "+42!"},
      {"#S3_3", "-  7"},
      {"#12C", "12"},
      {"#C6_4Z", "-0042"},
      {"#C6_4", "-  42"},
      {"#C5_23", " 42"},  // the last digit read wins: 3
      {"#X5", "#X5"},
      {"#C0", "#C0"},
      {"#C0.", "#C0."},
      {"#C1001", "#C1001"},
      {"#C", "#C"},
      {"#5", "#5"},
      {"#C1000", "1000"},
      {"#S1000", "999"},
      {"#C7_Z", "-2147483648"},
      {"#C7_P", "-2147483648"},
      {"#C99999999999", "#C99999999999"},
      {"#C00000000005", "42"},
      {"#\x83\x43" "5", "#\x83\x43" "5"},  // a double-byte character whose trail byte is 'C'
      {"\x83\x43#C5", "\x83\x43" "42"},
      {"#C5#C12", "4212"},
      {"##C5", "#42"},
      {"a#C5.b#S3.c", "a42b-7c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    ExpandMessageVariables(text, env_);
    EXPECT_EQ(text, c.expanded);
  }
}

// Without a stage in the environment, #S reads zero while #C still reads the save data.
TEST_F(MessageVariablesTest, NoStageReadsStageVariablesAsZero) {
  std::string text = "#S3 #C5";
  ExpandMessageVariables(text, cPlayScreenEnv{});
  EXPECT_EQ(text, "0 42");
}

// MeasureMessageText gives font 1's text size plus two dots on each axis, one dot all around. This
// holds whether the font is fixed-width, measured by cells, or proportional, measured through GDI.
TEST(MessageMeasureTest, FontOneWithADotAround) {
  cFontWorld world(cDisplayMode{1, 32, 1});
  ASSERT_TRUE(world.ok());
  world.CreateFont(g_Fonts[1], 0);
  Font& font = g_Fonts[1];
  for (int32_t advance : {kFontCell, 0}) {
    const int32_t saved = font.nAdvance;
    font.nAdvance = advance;
    for (const char* text : {"ab\ncde", "", "i\n\nWWWW"}) {
      SCOPED_TRACE(std::string(text) + (advance != 0 ? " fixed" : " proportional"));
      const TEXTSIZE size = advance != 0 ? font.MeasureTextFixed(text) : font.MeasureTextGdi(text);
      int32_t w = 0;
      int32_t h = 0;
      MeasureMessageText(&w, &h, text);
      EXPECT_EQ(w, size.cx + 2);
      EXPECT_EQ(h, size.cy + 2);
    }
    font.nAdvance = saved;
  }
  int32_t w = 0;
  int32_t h = 0;
  MeasureMessageText(&w, &h, "ab\ncde");
  // With the saved advance back, "ab\ncde" is three cells wide and two lines tall, plus the two
  // dots.
  EXPECT_EQ(w, 3 * kFontCell + 2);
  EXPECT_EQ(h, 2 * kFontCell + 2);
  font.Release();
}

}  // namespace
