// The command line: the editor's switch, one stage file as a data path, and
// every line the program refuses before it starts.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/entry/command_line.h"

namespace {

std::optional<cCommandLine> Parse(std::vector<std::string> args, std::string* errText = nullptr) {
  args.insert(args.begin(), "game");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream err;
  std::optional<cCommandLine> line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), err);
  if (errText != nullptr) *errText = err.str();
  return line;
}

TEST(CommandLineTest, AcceptedLines) {
  struct Case {
    std::vector<std::string> args;
    int nCmdShow;
    std::string stage;
  };
  const Case cases[] = {
      {{}, kShowNormal, ""},
      {{"--from-editor"}, kShowFromEditor, ""},
      {{"data/stg4/a.stg4_000"}, kShowNormal, "data\\stg4\\a.stg4_000"},
      {{"--from-editor", "x.stg4"}, kShowFromEditor, "x.stg4"},
      {{"x.stg4", "--from-editor"}, kShowFromEditor, "x.stg4"},
      // After "--" everything is a file, even a name that looks like an option.
      {{"--", "--x.stg4"}, kShowNormal, "--x.stg4"},
      {{"--", "--from-editor"}, kShowNormal, "--from-editor"},
      // "ステージ.stg4": CP932, and 0x5C trail bytes ("表") are not separators.
      {{"data/\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8.stg4"}, kShowNormal,
       "data\\\x83\x58\x83\x65\x81\x5B\x83\x57.stg4"},
      {{"\xE8\xA1\xA8.stg4"}, kShowNormal, "\x95\x5C.stg4"},
      {{std::string(259, 'a')}, kShowNormal, std::string(259, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
    std::string err;
    const std::optional<cCommandLine> line = Parse(c.args, &err);
    ASSERT_TRUE(line.has_value()) << err;
    EXPECT_EQ(line->nCmdShow, c.nCmdShow);
    EXPECT_EQ(line->strStageFile, c.stage);
    EXPECT_EQ(err, "");
  }
}

TEST(CommandLineTest, RefusedLinesSayWhyOnOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {{"a.stg4", "b.stg4"}, "more than one stage file"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"-x"}, "unknown option -x"},
      {{std::string(260, 'a')}, "longer than 259 bytes"},
      // Three bytes in UTF-8, two in CP932: the limit counts the data path.
      {{std::string(258, 'a') + "\xE8\xA1\xA8"}, "longer than 259 bytes"},
      // U+00E9 has no CP932 form.
      {{"caf\xC3\xA9.stg4"}, "cannot be written in code page 932"},
      {{"\xFF\xFE.stg4"}, "cannot be written in code page 932"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    std::string err;
    EXPECT_FALSE(Parse(c.args, &err).has_value());
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(err.rfind("game: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
}

}  // namespace
