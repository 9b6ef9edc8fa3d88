/*
 * Tests the report log, which the fixture opens at reportPath() and which Report() reads back.
 * ReportLog writes each formatted call as whole CR LF lines. OpenReportLog empties the file and
 * keeps the earlier path if it fails. ReportLogBoth also writes to the EC log set by SetEcLog and
 * caps its line at kBoxTextLimit. ReportLogMesBox writes the log line and then shows an error box
 * that Boxes() records. A listener set by SetReportLogListener hears every line, whether or not
 * the file write succeeds.
 */
#include "core/log/report_log.h"

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/mesbox/mesbox_types.h"
#include "core/text/cp932.h"
#include "core/text/str_format.h"
#include "log_fixture.h"

namespace {

using ReportLogTest = LogFixture;

TEST_F(ReportLogTest, LinesEndWithCrLfAsTextModeWrites) {
  // Each call returns 1 when the line was written. An embedded newline is written as CR LF too, so
  // "two\nrows" gives two CR LF-ended lines.
  EXPECT_EQ(ReportLog("a=%d", 1), 1);
  EXPECT_EQ(ReportLog("two\nrows"), 1);
  EXPECT_EQ(Report(), "a=1\r\ntwo\r\nrows\r\n");
}

TEST_F(ReportLogTest, OpenTruncatesAndAFailedOpenKeepsThePath) {
  ReportLog("first");
  // Reopening the same path empties the file, so "first" from the line above is gone.
  ASSERT_EQ(OpenReportLog(reportPath().c_str()), 1);
  EXPECT_EQ(Report(), "");
  // The folder does not exist, so the open returns 0 and ReportLogPath still names the log opened
  // before.
  EXPECT_EQ(OpenReportLog(dir_.file("missing/dir/log.txt").c_str()), 0);
  EXPECT_EQ(ReportLogPath(), reportPath());
  EXPECT_EQ(OpenReportLog(nullptr), 0);
}

// The start-up names the logs by data paths, CP932 bytes; the host spells a
// folder with Japanese characters in UTF-8 ("ソ" and "表" end in 0x5C in CP932).
TEST_F(ReportLogTest, LogsInAJapaneseFolderGoUnderTheHostsSpellingOfIt) {
  const std::filesystem::path folder = dir_.path() / u8"ソフト表" / u8"ゲーム";
  std::filesystem::create_directories(folder);
  // The temp dir's own name is converted as well, so the whole string is CP932.
  const std::string dataFolder = *Utf8ToCp932(dir_.path().string()) + "\\ソフト表\\ゲーム\\";
  ASSERT_EQ(OpenReportLog((dataFolder + "Report_Game.txt").c_str()), 1);
  SetEcLog(1, (dataFolder + "EC_Game.txt").c_str());
  EXPECT_EQ(ReportLogBoth("line"), 1);
  EXPECT_EQ(ReadFileBytes(folder / "Report_Game.txt"), "line\r\n");
  EXPECT_EQ(ReadFileBytes(folder / "EC_Game.txt"), "line\r\n");
  // ReportLogPath gives the host's UTF-8 spelling, not the CP932 one the log was opened with.
  EXPECT_EQ(ReportLogPath(), (folder / "Report_Game.txt").string());
  std::size_t entries = 0;
  // Counts the folders directly under the temp dir. A second one would be a folder created under
  // the CP932 spelling.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) entries += entry.is_directory();
  EXPECT_EQ(entries, 1u) << "no folder in the data's spelling";
}

TEST_F(ReportLogTest, ADeletedLogStaysDeletedAndLinesVanishQuietly) {
  // The file the fixture opened is removed. Every later write then returns 0, and none of them
  // creates the file again.
  std::filesystem::remove(reportPath());
  EXPECT_EQ(ReportLog("lost"), 0);
  EXPECT_EQ(ReportLogBoth("lost"), 0);
  EXPECT_FALSE(std::filesystem::exists(reportPath()));
}

TEST_F(ReportLogTest, BothWritesTheTextAsItStandsToBothLogs) {
  SetEcLog(1, ecPath().c_str());
  // The formatted text "100% sure" is written as it stands and is not formatted a second time.
  EXPECT_EQ(ReportLogBoth("%s", "100% sure"), 1);
  EXPECT_EQ(Report(), "100% sure\r\n");
  EXPECT_EQ(ReadFileBytes(ecPath()), "100% sure\r\n");
}

TEST_F(ReportLogTest, BothCutsALongLineAtACharacterBoundary) {
  // Adds a two-byte character with lead byte 0x82 after kBoxTextLimit - 1 ASCII bytes. The
  // expected line is exactly those 'a's, so the character that would cross the limit is dropped
  // whole, together with "tail".
  std::string text(kBoxTextLimit - 1, 'a');
  ReportLogBoth("%s\x82\xA0tail", text.c_str());
  EXPECT_EQ(Report(), text + "\r\n");
}

TEST_F(ReportLogTest, ReportLogHasNoLengthLimit) {
  // 3000 bytes is more than ReportLogBoth would keep, yet ReportLog writes the line whole.
  std::string text(3000, 'z');
  ReportLog("%s", text.c_str());
  EXPECT_EQ(Report(), text + "\r\n");
}

TEST_F(ReportLogTest, MesBoxLogsThenShowsTheErrorBox) {
  // Returns 1 because the log line was written. The box shows the same formatted text that went to
  // the log.
  EXPECT_EQ(ReportLogMesBox("%s の読み込みに失敗しました！", "data\\a.dat"), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "data\\a.dat の読み込みに失敗しました！");
  EXPECT_EQ(Boxes()[0].caption, "エラー");
  EXPECT_EQ(Boxes()[0].type, MB_OK);
  EXPECT_EQ(Report(), Boxes()[0].text + "\r\n");
}

TEST_F(ReportLogTest, MesBoxShowsTheBoxEvenWithoutALog) {
  std::filesystem::remove(reportPath());
  // The 0 reflects the failed log write, yet the box is still shown.
  EXPECT_EQ(ReportLogMesBox("fatal %d", 3), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "fatal 3");
}

// Tools keep no log: a listener hears every line, as it stands, whether or
// not the log could be written.
TEST_F(ReportLogTest, AListenerHearsEveryLineWithOrWithoutTheLog) {
  std::vector<std::string> heard;
  SetReportLogListener([&heard](const std::string& line) { heard.push_back(line); });
  ReportLog("one %d", 1);
  // ReportLogLines hands each string to the listener as a line of its own.
  ReportLogLines({"two", "three"});
  ReportLogBoth("four");
  ReportLogMesBox("five");
  std::filesystem::remove(reportPath());
  // The write fails and returns 0, but "six" still reaches the listener.
  EXPECT_EQ(ReportLog("six"), 0);
  // An empty function removes the listener, so "unheard" is not recorded.
  SetReportLogListener({});
  ReportLog("unheard");
  EXPECT_EQ(heard, (std::vector<std::string>{"one 1", "two", "three", "four", "five", "six"}));
}

TEST_F(ReportLogTest, ConcurrentWritersLeaveWholeLines) {
  // Lines of very different lengths from several threads: with one write per line
  // and O_APPEND none is torn or mixed with another.
  constexpr int kThreads = 8;
  constexpr int kLines = 150;
  std::set<std::string> expected;
  // Each line gets a unique "t%d-%d " prefix plus (i*37+t*11)%2000 copies of 'a'+t. For example,
  // t=1 and i=2 give "t1-2 " followed by 85 'b's.
  auto lineOf = [](int t, int i) {
    std::string line;
    StrFormat(line, "t%d-%d ", t, i);
    return line + std::string(static_cast<std::size_t>((i * 37 + t * 11) % 2000), 'a' + t);
  };
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kLines; ++i) expected.insert(lineOf(t, i));

  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t, &lineOf] {
      for (int i = 0; i < kLines; ++i) ReportLog("%s", lineOf(t, i).c_str());
    });
  }
  for (auto& w : writers) w.join();

  // A log that ends in CR LF splits into a final empty piece, which is checked and dropped before
  // counting.
  std::vector<std::string> lines = SplitCrLf(Report());
  ASSERT_EQ(lines.back(), "");
  lines.pop_back();
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  // The count matches and the sets are equal, so every line arrived exactly once and untorn.
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);
}

}  // namespace
