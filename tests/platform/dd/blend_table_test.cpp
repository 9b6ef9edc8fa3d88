/*
 * Tests DDLoadBlendTable, which fills a kBlendTableSize-byte table from a file and returns whether
 * the table is ready. A file with too few bytes, or no file, leaves the table untouched and logs
 * the path to the report log. For a short file the size is logged too. The path is resolved like
 * other data paths. With the display made by ScopedDisplay({1, 32, 1}), it returns true without
 * reading anything. The fixture opens a report log and fills the table with kStale, so any byte
 * written shows.
 */
#include "platform/dd/blend_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/report_log.h"
#include "support/temp_dir.h"
#include "support/display/display_fixture.h"

namespace {

// Marks bytes that no load wrote.
constexpr uint8_t kStale = 0xA5;

// Byte i of a test file: varies along the table so a shifted or partial copy shows.
uint8_t FileByte(std::size_t i) { return static_cast<uint8_t>(i * 7 + i / 256); }

// For example, byte 300 is (2100 + 1) mod 256 = 53. The i/256 term shifts the pattern each 256
// bytes.
std::string FileOfSize(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(FileByte(i));
  return bytes;
}

class BlendTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OpenReportLog(dir_.file("Report_Game.txt").c_str()), 1);
    table_.fill(kStale);
  }
  std::string Log() const { return ReadFileBytes(dir_.file("Report_Game.txt")); }

  TempDir dir_;
  std::array<uint8_t, kBlendTableSize> table_{};
};

TEST_F(BlendTableTest, OnlyAFullTableReplacesTheOldOne) {
  struct Case {
    const char* name;
    long size;  // -1: no file
    bool loaded;
  };
  const Case cases[] = {
      {"exact", 65536, true},
      {"longer", 65536 + 300, true},
      {"short", 65535, false},
      {"empty", 0, false},
      {"missing", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilled for each case, since the case before may have loaded.
    table_.fill(kStale);
    const std::string path = dir_.file(std::string("hbt") + c.name + ".dat");
    if (c.size >= 0) WriteFileBytes(path, FileOfSize(static_cast<std::size_t>(c.size)));
    EXPECT_EQ(DDLoadBlendTable(table_.data(), path.c_str()), c.loaded);
    std::size_t wrong = 0;
    // A failed load must leave every byte stale, not a partly copied prefix. For "longer", only
    // the first kBlendTableSize bytes count.
    for (std::size_t i = 0; i < kBlendTableSize; ++i) wrong += table_[i] != (c.loaded ? FileByte(i) : kStale);
    EXPECT_EQ(wrong, 0u);
    if (!c.loaded) {
      EXPECT_NE(Log().find(path), std::string::npos);
    }
  }
}

TEST_F(BlendTableTest, AShortFileIsLoggedWithItsSize) {
  const std::string path = dir_.file("hbtShort.dat");
  WriteFileBytes(path, FileOfSize(1000));
  EXPECT_FALSE(DDLoadBlendTable(table_.data(), path.c_str()));
  // The message gives the path, then the 1000 bytes the file holds.
  EXPECT_NE(Log().find(path + ": the blend table has 1000 bytes"), std::string::npos);
}

TEST_F(BlendTableTest, DataPathsResolveLikeOtherProjectFiles) {
  // The callers name the file with backslashes in any case.
  std::filesystem::create_directories(dir_.path() / "bmp" / "hbt");
  WriteFileBytes(dir_.path() / "bmp" / "hbt" / "hbtA.dat", FileOfSize(kBlendTableSize));
  // Backslashes and another case for "BMP" and "HBTa" still reach bmp/hbt/hbtA.dat.
  const std::string data = dir_.path().string() + "\\BMP\\hbt\\HBTa.dat";
  EXPECT_TRUE(DDLoadBlendTable(table_.data(), data.c_str()));
  EXPECT_EQ(table_[12345], FileByte(12345));
}

TEST_F(BlendTableTest, Direct3DNeverLoadsTheTable) {
  ScopedDisplay display({1, 32, 1});
  ASSERT_TRUE(display.ok());
  // The file does not exist, yet the call returns true and both ends of the table stay stale.
  EXPECT_TRUE(DDLoadBlendTable(table_.data(), dir_.file("absent.dat").c_str()));
  EXPECT_EQ(table_[0], kStale);
  EXPECT_EQ(table_[kBlendTableSize - 1], kStale);
}

}  // namespace
