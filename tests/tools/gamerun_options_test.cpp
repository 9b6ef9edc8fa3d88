// The command line of build/gamerun.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/gamerun/gamerun_options.h"

namespace {

TEST(GamerunOptionsTest, EveryOptionAndTheProgramsArguments) {
  cGamerunOptions options;
  std::string error;
  // Options may mix with DIR and SCRIPT, and everything after -- goes to the program unread.
  ASSERT_TRUE(ParseGamerunOptions({"proj", "run.txt", "--out", "dumps", "--frames", "120", "--clock-start",
                                   "4294957296", "--ec-log", "--fail", "ddinit-d3d", "--", "--from-editor", "a.stg4"},
                                  &options, &error))
      << error;
  EXPECT_EQ(options.strDir, "proj");
  EXPECT_EQ(options.strScript, "run.txt");
  EXPECT_EQ(options.strOut, "dumps");
  EXPECT_EQ(options.nFrames, 120);
  // The value fits in 32 bits, 10000 short of 2^32.
  EXPECT_EQ(options.nClockStart, 4294957296u);
  EXPECT_TRUE(options.bEcLog);
  EXPECT_EQ(options.failure, eGamerunFailure::DDInitDirect3D);
  EXPECT_EQ(options.args, (std::vector<std::string>{"--from-editor", "a.stg4"}));

  // Parsing again into the same options gives the defaults, so nothing lingers from the first
  // call: 3600 frames, clock 0, no log, no failure and no arguments.
  ASSERT_TRUE(ParseGamerunOptions({"proj", "run.txt"}, &options, &error)) << error;
  EXPECT_EQ(options.nFrames, 3600);
  EXPECT_EQ(options.nClockStart, 0u);
  EXPECT_FALSE(options.bEcLog);
  EXPECT_EQ(options.failure, eGamerunFailure::None);
  EXPECT_TRUE(options.args.empty());
  // --fail may come before the positionals, and when it is repeated the last value holds.
  ASSERT_TRUE(ParseGamerunOptions({"--fail", "thgame", "proj", "run.txt", "--fail", "ddinit"}, &options, &error));
  EXPECT_EQ(options.failure, eGamerunFailure::DDInit) << "the last one holds";
}

TEST(GamerunOptionsTest, UsageErrorsSayWhatIsWrong) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "DIR and SCRIPT are needed"},
      {{"proj"}, "DIR and SCRIPT are needed"},
      {{"proj", "run.txt", "more"}, "unexpected argument more"},
      {{"proj", "run.txt", "--frames"}, "--frames needs a value"},
      {{"proj", "run.txt", "--frames", "0"}, "--frames takes a number of frames from 1, not '0'"},
      {{"proj", "run.txt", "--frames", "-3"}, "--frames takes a number of frames from 1, not '-3'"},
      {{"proj", "run.txt", "--clock-start", "4294967296"},
       "--clock-start takes a tick from 0 to 4294967295, not '4294967296'"},
      {{"proj", "run.txt", "--clock-start", "12x"}, "--clock-start takes a tick from 0 to 4294967295, not '12x'"},
      {{"proj", "run.txt", "--fail", "sound"}, "--fail takes ddinit-d3d, ddinit or thgame, not 'sound'"},
      {{"proj", "run.txt", "--fast"}, "unknown option --fast"},
      {{"proj", "--", "run.txt"}, "DIR and SCRIPT are needed"},
  };
  // Each failing parse must set error to exactly the given text. 4294967296 is one past the
  // largest 32-bit tick, and after -- the word run.txt is a program argument, so SCRIPT is
  // missing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    cGamerunOptions options;
    std::string error;
    EXPECT_FALSE(ParseGamerunOptions(c.args, &options, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
