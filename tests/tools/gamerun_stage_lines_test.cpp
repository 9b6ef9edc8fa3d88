// The stage lines of build/gamerun's script and output: repeated dumps, keys
// scripts held in play, --digests and the scene and play lines.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/temp_dir.h"
#include "tools/gamerun/game_script.h"
#include "tools/gamerun/gamerun_options.h"
#include "tools/gamerun/gamerun_output.h"

namespace {

TEST(GamerunStageLinesTest, RepeatedDumpsAndKeysLandOnTheirFrames) {
  cGameScript script;
  std::string error;
  // Three kinds of dump on one frame, then a keys file whose quoted name holds a space.
  ASSERT_TRUE(ParseGameScript("5 dump\n5 dump every 60\n5 dump phases\n7 keys \"w 1.keys\"\n", &script, &error))
      << error;
  const auto& five = *script.At(5);
  // Lines of one frame keep their script order.
  ASSERT_EQ(five.size(), 3u);
  EXPECT_EQ(five[0].verb, eFrameVerb::Dump);
  EXPECT_EQ(five[1].verb, eFrameVerb::DumpEvery);
  EXPECT_EQ(five[1].nEvery, 60);
  EXPECT_EQ(five[2].verb, eFrameVerb::DumpPhases);
  ASSERT_EQ(script.At(7)->size(), 1u);
  EXPECT_EQ(script.At(7)->front().verb, eFrameVerb::Keys);
  EXPECT_EQ(script.At(7)->front().strFile, "w 1.keys");
  EXPECT_EQ(script.At(7)->front().lpKeys, nullptr) << "the file is read by LoadGameScriptKeys";
}

TEST(GamerunStageLinesTest, MistakesInTheStageLinesSayWhatIsWrong) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 dump every 0\n", "script:1: dump every takes a number of frames from 1, not '0'"},
      {"1 dump every -3\n", "script:1: dump every takes a number of frames from 1, not '-3'"},
      {"1 dump every\n", "script:1: expected: FRAME dump every K"},
      {"1 dump every 5 6\n", "script:1: expected: FRAME dump every K"},
      {"1 dump phases 2\n", "script:1: expected: FRAME dump phases"},
      {"1 dump often\n", "script:1: expected: FRAME dump [every K | phases]"},
      {"1 keys\n", "script:1: expected: FRAME keys FILE"},
      {"1 keys a b\n", "script:1: expected: FRAME keys FILE"},
      {"1 keys \"\"\n", "script:1: keys takes a file"},
      {"0 keys a.keys\n", "script:1: frame 0 takes only 'signal'"},
  };
  // dump every needs a count from 1, dump phases takes no argument, keys needs exactly one
  // non-empty file name, and frame 0 still takes only signal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    cGameScript script;
    std::string error;
    EXPECT_FALSE(ParseGameScript(c.text, &script, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(GamerunStageLinesTest, KeysScriptsAreReadOrTheirLineIsNamed) {
  TempDir dir;
  // good.keys rises through frames 1, 40 and 120, while bad.keys repeats frame 1, which its second
  // line refuses.
  WriteFileBytes(dir.path() / "good.keys", "1 right\n40 right b1\n120 -\n");
  WriteFileBytes(dir.path() / "bad.keys", "1 right\n1 left\n");
  const std::string good = dir.file("good.keys");
  const std::string bad = dir.file("bad.keys");
  const std::string missing = dir.file("missing.keys");

  cGameScript script;
  std::string error;
  ASSERT_TRUE(ParseGameScript("3 keys " + good + "\n", &script, &error)) << error;
  ASSERT_TRUE(LoadGameScriptKeys(&script, &error)) << error;
  // LoadGameScriptKeys has filled lpKeys on the frame 3 line.
  const auto& keys = script.At(3)->front().lpKeys;
  ASSERT_NE(keys, nullptr);
  // At 40 the test expects right as direction 2 with button 1, and at 120 the dash leaves no
  // direction.
  EXPECT_EQ(keys->HeldAt(40).wDir, 2);
  EXPECT_EQ(keys->HeldAt(40).wButton, 1);
  EXPECT_EQ(keys->HeldAt(120).wDir, 0);

  // A keys line after a scene wait is read too: it waits with the wait.
  ASSERT_TRUE(ParseGameScript("wait scene 3\n+5 keys " + good + "\n", &script, &error)) << error;
  // Keys lines inside waits are loaded as well.
  ASSERT_TRUE(LoadGameScriptKeys(&script, &error)) << error;
  ASSERT_EQ(script.waits.size(), 1u);
  ASSERT_NE(script.waits[0].frames.at(5).front().lpKeys, nullptr);
  EXPECT_EQ(script.waits[0].frames.at(5).front().lpKeys->HeldAt(40).wButton, 1);

  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"2 tap Z\n4 keys " + bad + "\n", "script:2: " + bad + ": keys:2: frame 1 does not rise above 1"},
      {"4 keys " + missing + "\n", "script:1: cannot read keys " + missing},
      {"wait scene 3\n+1 keys " + missing + "\n", "script:2: cannot read keys " + missing},
  };
  // Parsing succeeds in every case and only loading fails; the keys error is nested inside the
  // script line as script:2, then the file and keys:2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(ParseGameScript(c.text, &script, &error)) << error;
    EXPECT_FALSE(LoadGameScriptKeys(&script, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(GamerunStageLinesTest, DigestsAndTheEntryAreAskedByTheirOptions) {
  cGamerunOptions options;
  std::string error;
  ASSERT_TRUE(ParseGamerunOptions({"proj", "run.txt"}, &options, &error)) << error;
  EXPECT_FALSE(options.bDigests);
  // --digests may sit between DIR and SCRIPT, and without --enter the entry is Free.
  ASSERT_TRUE(ParseGamerunOptions({"proj", "--digests", "run.txt"}, &options, &error)) << error;
  EXPECT_TRUE(options.bDigests);
  EXPECT_EQ(options.enter, eGamerunEnter::Free);
  ASSERT_TRUE(ParseGamerunOptions({"proj", "run.txt", "--enter", "replay"}, &options, &error)) << error;
  EXPECT_EQ(options.enter, eGamerunEnter::Replay);
  // When --enter is repeated, the last one holds.
  ASSERT_TRUE(ParseGamerunOptions({"proj", "run.txt", "--enter", "replay", "--enter", "free"}, &options, &error));
  EXPECT_EQ(options.enter, eGamerunEnter::Free);
  // challenge:K and story:N carry their stage number in nEnterStage.
  ASSERT_TRUE(ParseGamerunOptions({"proj", "run.txt", "--enter", "challenge:12"}, &options, &error)) << error;
  EXPECT_EQ(options.enter, eGamerunEnter::Challenge);
  EXPECT_EQ(options.nEnterStage, 12);
  ASSERT_TRUE(ParseGamerunOptions({"proj", "run.txt", "--enter", "story:4"}, &options, &error)) << error;
  EXPECT_EQ(options.enter, eGamerunEnter::Story);
  EXPECT_EQ(options.nEnterStage, 4);
  // Refused: unknown kinds, stages 0 and 100, missing, signed or non-digit stages, and a
  // capitalised kind; all of them give the same message.
  for (const char* bad : {"world:1", "challenge:0", "challenge:100", "challenge:", "challenge:-1", "challenge:x",
                          "story:0", "story:100", "story:", "story:+2", "Story:1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseGamerunOptions({"proj", "run.txt", "--enter", bad}, &options, &error));
    EXPECT_EQ(error,
              std::string("--enter takes free, replay, challenge:K or story:N (K, N from 1 to 99), not '") + bad + "'");
  }
  EXPECT_FALSE(ParseGamerunOptions({"proj", "run.txt", "--enter"}, &options, &error));
  EXPECT_EQ(error, "--enter needs a value");
}

TEST(GamerunStageLinesTest, SceneAndPlayLinesHaveTheirKeysInOrder) {
  std::ostringstream out;
  cGamerunOutput output(out);
  // Scene takes frame, scene, phase and step in the order they are printed.
  output.Scene(12, 4, 2, 0);
  // Play prints frame, build, seed, playFrame, end and the digest text as given, and the seed may
  // take the full 32-bit range.
  output.Play(13, 1, 4294967295u, 0, 0, "3f0c9a1b22e4d870");
  EXPECT_EQ(out.str(),
            "{\"kind\":\"scene\",\"frame\":12,\"scene\":4,\"phase\":2,\"step\":0}\n"
            "{\"kind\":\"play\",\"frame\":13,\"build\":1,\"seed\":4294967295,\"playFrame\":0,\"end\":0,"
            "\"digest\":\"3f0c9a1b22e4d870\"}\n");
}

}  // namespace
