// The script of build/gamerun: every verb, what a tap and frame 0 mean, and
// the line and reason of each kind of mistake.

#include <gtest/gtest.h>

#include <string>

#include "core/mesbox/mesbox_types.h"
#include "tools/gamerun/game_script.h"

namespace {

// Script text is UTF-8 whatever the execution charset of narrow literals.
std::string ScriptText(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(GameScriptTest, EveryVerbLandsOnItsFrameInOrder) {
  // Comments run from # to the end of the line and blank lines are skipped, but both still count
  // for line numbers.
  const std::string text = ScriptText(
      u8"# a whole run\n"
      u8"\n"
      u8"0 signal\n"
      u8"1 key Left down   # held\n"
      u8"1 tap Z\n"
      u8"2 text \"あ\\\"b\\\\\"\n"
      u8"2 key Left up\n"
      u8"5 focus lost 250\n"
      u8"7 close\n"
      u8"8 dump\n"
      u8"9 hold\n"
      u8"box yes \"終了\"\n"
      u8"box cancel\n"
      u8"dialog browser key Escape text \"a b\" close\n"
      u8"dialog 102 key Return\n"
      u8"dialog 103 click 1003 dump click 65535\n");
  cGameScript script;
  std::string error;
  ASSERT_TRUE(ParseGameScript(text, &script, &error)) << error;

  // Frame 0 holds only signal lines.
  ASSERT_NE(script.At(0), nullptr);
  EXPECT_EQ(script.At(0)->front().verb, eFrameVerb::Signal);
  const auto& first = *script.At(1);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].scancode, SDL_SCANCODE_LEFT);
  EXPECT_TRUE(first[0].bDown);
  // nLine is the 1-based text line, counting the comment and the blank line above it.
  EXPECT_EQ(first[0].nLine, 4);
  EXPECT_EQ(first[1].scancode, SDL_SCANCODE_Z);
  EXPECT_TRUE(first[1].bDown);
  const auto& second = *script.At(2);
  ASSERT_EQ(second.size(), 3u) << "the tap's release comes first on the next frame";
  EXPECT_EQ(second[0].scancode, SDL_SCANCODE_Z);
  EXPECT_FALSE(second[0].bDown);
  EXPECT_EQ(second[1].verb, eFrameVerb::Text);
  // The escaped quote and backslash each come out as a single character.
  EXPECT_EQ(second[1].strText, ScriptText(u8"あ\"b\\"));
  EXPECT_FALSE(second[2].bDown);
  EXPECT_EQ(script.At(5)->front().verb, eFrameVerb::FocusLost);
  EXPECT_EQ(script.At(5)->front().nMs, 250u);
  EXPECT_EQ(script.At(7)->front().verb, eFrameVerb::Close);
  EXPECT_EQ(script.At(8)->front().verb, eFrameVerb::Dump);
  EXPECT_EQ(script.At(9)->front().verb, eFrameVerb::Hold);
  // A frame with no lines gives nullptr, not an empty list.
  EXPECT_EQ(script.At(3), nullptr);

  // Box lines have no frame number and keep their script order.
  ASSERT_EQ(script.boxes.size(), 2u);
  EXPECT_EQ(script.boxes[0].nAnswer, IDYES);
  EXPECT_TRUE(script.boxes[0].bHasText);
  EXPECT_EQ(script.boxes[0].strText, ScriptText(u8"終了"));
  EXPECT_EQ(script.boxes[1].nAnswer, IDCANCEL);
  // A box line without text has bHasText false.
  EXPECT_FALSE(script.boxes[1].bHasText);

  ASSERT_EQ(script.dialogs.size(), 3u);
  // browser maps to kBrowserDialog, and a number is taken as a template id.
  EXPECT_EQ(script.dialogs[0].nKind, kBrowserDialog);
  ASSERT_EQ(script.dialogs[0].actions.size(), 3u);
  EXPECT_EQ(script.dialogs[0].actions[0].scancode, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(script.dialogs[0].actions[1].strText, "a b");
  EXPECT_EQ(script.dialogs[0].actions[2].verb, eDialogVerb::Close);
  EXPECT_EQ(script.dialogs[1].nKind, 102);
  const auto& renderer = script.dialogs[2].actions;
  // Actions keep their order, so the dump stays between the two clicks; 65535 is accepted as a
  // control id, while 0 and 65536 are refused below.
  ASSERT_EQ(renderer.size(), 3u);
  EXPECT_EQ(renderer[0].verb, eDialogVerb::Click);
  EXPECT_EQ(renderer[0].wId, 1003);
  EXPECT_EQ(renderer[1].verb, eDialogVerb::Dump);
  EXPECT_EQ(renderer[2].wId, 65535);
  // DialogKindName gives back the script spelling: 0 as browser, 102 as 102.
  EXPECT_EQ(DialogKindName(0), "browser");
  EXPECT_EQ(DialogKindName(102), "102");
}

TEST(GameScriptTest, EachMistakeNamesItsLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 signal\n0 tap Z\n", "script:2: frame 0 takes only 'signal'"},
      {"5 tap Z\n4 tap Z\n", "script:2: frame numbers must not go down"},
      {"1 key Nowhere down\n", "script:1: unknown key 'Nowhere'"},
      {"1 key Left sideways\n", "script:1: expected down or up, not 'sideways'"},
      {"1 key Left\n", "script:1: expected: FRAME key NAME down|up"},
      {"# fine\n\n1 jump\n", "script:3: unknown verb 'jump'"},
      {"1 text abc\n", "script:1: text is quoted"},
      {"1 text \"abc\n", "script:1: unterminated string"},
      {"1 text \"a\\nb\"\n", "script:1: only \\\" and \\\\ are escapes"},
      {"1 focus lost\n", "script:1: expected: FRAME focus lost MS"},
      {"1 focus lost -5\n", "script:1: bad milliseconds '-5'"},
      {"1 close now\n", "script:1: expected: FRAME close"},
      {"x tap Z\n", "script:1: bad frame number 'x'"},
      {"-1 tap Z\n", "script:1: bad frame number '-1'"},
      {"3\n", "script:1: a frame without a verb"},
      {"box maybe\n", "script:1: unknown box answer 'maybe'"},
      {"box yes text\n", "script:1: the box text is quoted"},
      {"box yes \"a\" \"b\"\n", "script:1: expected: box yes|no|ok|cancel [\"TEXT\"]"},
      {"dialog browser\n", "script:1: expected: dialog KIND ACTION..."},
      {"dialog files key Return\n", "script:1: bad dialog kind 'files' (a template id or browser)"},
      {"dialog 0 key Return\n", "script:1: bad dialog kind '0' (a template id or browser)"},
      {"dialog 102 press Return\n", "script:1: unknown dialog action 'press'"},
      {"dialog 102 key\n", "script:1: unknown key ''"},
      {"dialog 102 text abc\n", "script:1: dialog text is quoted"},
      {"dialog 103 click\n", "script:1: bad control id ''"},
      {"dialog 103 click Start\n", "script:1: bad control id 'Start'"},
      {"dialog 103 click 0\n", "script:1: bad control id '0'"},
      {"dialog 103 click -1\n", "script:1: bad control id '-1'"},
      {"dialog 103 click 65536\n", "script:1: bad control id '65536'"},
      {"dialog 103 click \"1000\"\n", "script:1: bad control id '1000'"},
      {"dialog 103 dump 1\n", "script:1: unknown dialog action '1'"},
      {"\"1\" tap Z\n", "script:1: a line starts with a frame number, box or dialog"},
  };
  // Every error starts with script:N: and the 1-based line, and comment and blank lines count, as
  // the third case shows; a quoted control id is refused even though its digits are fine.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    cGameScript script;
    std::string error;
    EXPECT_FALSE(ParseGameScript(c.text, &script, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(GameScriptTest, AnEmptyScriptAndALastLineWithoutLineEndAreFine) {
  cGameScript script;
  std::string error;
  EXPECT_TRUE(ParseGameScript("", &script, &error)) << error;
  EXPECT_TRUE(script.frames.empty());
  // CRLF line ends are accepted, and a last line with no line end is still read.
  ASSERT_TRUE(ParseGameScript("3 tap Return\r\n4 dump", &script, &error)) << error;
  EXPECT_EQ(script.At(3)->front().scancode, SDL_SCANCODE_RETURN);
  EXPECT_EQ(script.At(4)->back().verb, eFrameVerb::Dump);
  // The check that frame numbers never go down also covers that unterminated last line.
  EXPECT_FALSE(ParseGameScript("3 tap Return\n2 dump", &script, &error));
  EXPECT_EQ(error, "script:2: frame numbers must not go down");
}

TEST(GameScriptTest, ScenesWaitedForTakeTheLinesAfterThemAsFramesFromTheirStart) {
  const std::string text =
      "10 tap Z\n"
      "wait scene 1\n"
      "+3 tap Down\n"
      "+3 dump\n"
      "wait scene 3 phase 1 within 90\n"
      "wait scene 0\n"
      "+1 dump\n";
  cGameScript script;
  std::string error;
  ASSERT_TRUE(ParseGameScript(text, &script, &error)) << error;
  // frames holds frame 10 and the tap's release on 11; the +N lines belong to the waits.
  EXPECT_EQ(script.frames.size(), 2u) << "only the lines before the first wait are absolute";
  ASSERT_EQ(script.waits.size(), 3u);
  const cSceneWait& map = script.waits[0];
  EXPECT_EQ(map.nScene, 1);
  // With no phase given, nPhase is -1, while a written -1 is refused below.
  EXPECT_EQ(map.nPhase, -1);
  EXPECT_EQ(map.nWithin, kDefaultSceneWithin);
  EXPECT_EQ(map.nAfter, 11) << "it looks from the tap's release on";
  EXPECT_EQ(map.nLine, 2);
  ASSERT_EQ(map.frames.size(), 2u);
  // +3 holds the Down press and the dump, and the Down release falls on +4.
  EXPECT_EQ(map.frames.at(3).size(), 2u);
  EXPECT_EQ(map.frames.at(4).front().scancode, SDL_SCANCODE_DOWN);
  EXPECT_EQ(script.waits[1].nPhase, 1);
  EXPECT_EQ(script.waits[1].nWithin, 90);
  // The second wait looks from +4, the last frame of the wait before it.
  EXPECT_EQ(script.waits[1].nAfter, 4);
  // A wait followed at once by another wait has no frames of its own.
  EXPECT_TRUE(script.waits[1].frames.empty());
  EXPECT_EQ(script.waits[2].nAfter, 0) << "two waits in a row: the second looks from the first's frame";
  EXPECT_EQ(script.waits[2].frames.at(1).front().verb, eFrameVerb::Dump);

  const struct {
    const char* text;
    const char* error;
  } mistakes[] = {
      {"+3 tap Z\n", "script:1: +N frames follow a wait"},
      {"wait scene 1\n5 tap Z\n", "script:2: after a wait, frames are written +N"},
      {"wait scene 1\n+0 dump\n", "script:2: bad frame number '+0'"},
      {"wait scene 1\n+5 dump\n+4 dump\n", "script:3: frame numbers must not go down"},
      {"wait scene\n", "script:1: expected: wait scene S [phase P] [within N]"},
      {"wait stage 1\n", "script:1: expected: wait scene S [phase P] [within N]"},
      {"wait scene x\n", "script:1: bad scene 'x'"},
      {"wait scene 1 phase\n", "script:1: expected: wait scene S [phase P] [within N]"},
      {"wait scene 1 phase -1\n", "script:1: bad phase '-1'"},
      {"wait scene 1 within 0\n", "script:1: bad frame count '0'"},
      {"wait scene 1 within 5 within 6\n", "script:1: expected: wait scene S [phase P] [within N]"},
  };
  // The mistakes include a +N before any wait, an absolute frame after one, +0, a +N that goes
  // down, and within given twice.
  for (const auto& c : mistakes) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(ParseGameScript(c.text, &script, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
