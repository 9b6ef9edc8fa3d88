// Record files on disk: data paths, files of several parts, and saves that never
// damage the file they replace.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "record_test_env.h"
#include "sample_records.h"
#include "support/write_block.h"

namespace fs = std::filesystem;

namespace {

cSampleRecord Sample(int32_t value) {
  cSampleRecord record;
  record.m_nValue = value;
  record.m_strFirst = "text";
  return record;
}

// Names in the folder other than the ones expected: left-over temporaries.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

class RecordFileTest : public RecordTest {};

TEST_F(RecordFileTest, DataPathsUseBackslashesAndAnyCase) {
  fs::create_directory(dir_.path() / "data");
  cSampleRecord record = Sample(3);
  const std::string dataPath = dir_.path().string() + "\\DATA\\Sample.dat";
  ASSERT_EQ(record.SaveToFile(dataPath), 1);
  EXPECT_EQ(ReadFileBytes(dir_.path() / "data" / "Sample.dat"), RecordImageAt(record));

  cSampleRecord loaded;
  ASSERT_EQ(loaded.LoadFromFile(dir_.path().string() + "\\data\\sample.DAT"), 1);
  EXPECT_EQ(loaded, record);
}

TEST_F(RecordFileTest, AFileOfSeveralPartsIsWrittenAndReadInOrder) {
  cSampleRecord first = Sample(1);
  cVersionedRecord second;
  second.m_strName = "second";
  cRecordOutFile out = CreateRecordFile(Path("two.dat"));
  ASSERT_TRUE(out.IsOpen());
  first.Save(out.Writer());
  out.Writer().Write(int32_t{123456789});
  second.Save(out.Writer());
  EXPECT_FALSE(fs::exists(Path("two.dat")));  // nothing is there before the close
  ASSERT_EQ(CloseRecordFile(out), 1);

  cRecordInFile in = OpenRecordFile(Path("two.dat"));
  ASSERT_TRUE(in.IsOpen());
  cSampleRecord firstLoaded;
  cVersionedRecord secondLoaded;
  int32_t mark = 0;
  ASSERT_TRUE(firstLoaded.LoadOrKeep(in.Reader()));
  ASSERT_TRUE(in.Reader().Read(mark));
  ASSERT_TRUE(secondLoaded.LoadOrKeep(in.Reader()));
  EXPECT_EQ(firstLoaded, first);
  EXPECT_EQ(mark, 123456789);
  EXPECT_EQ(secondLoaded, second);
  EXPECT_EQ(in.Reader().Remaining(), 0u);
  CloseRecordFile(in);
}

TEST_F(RecordFileTest, SaveReplacesTheFileAndLeavesNoTemporary) {
  cSampleRecord record = Sample(1);
  ASSERT_EQ(record.SaveToFile(Path("a.dat")), 1);
  record.m_nValue = 2;
  ASSERT_EQ(record.SaveToFile(Path("a.dat")), 1);
  EXPECT_EQ(ReadFileBytes(Path("a.dat")), RecordImageAt(record));
  EXPECT_EQ(Entries(dir_.path()), (std::vector<std::string>{"Report_Game.txt", "a.dat"}));
}

TEST_F(RecordFileTest, FailedSaveKeepsTheOldFile) {
  cSampleRecord record = Sample(1);
  // A folder where the file should be: the new file cannot take its place.
  fs::create_directories(dir_.path() / "taken" / "inside");
  EXPECT_EQ(record.SaveToFile(Path("taken")), 0);
  EXPECT_TRUE(fs::is_directory(dir_.path() / "taken" / "inside"));
  // A folder that does not exist.
  EXPECT_EQ(record.SaveToFile(Path("nowhere/a.dat")), 0);
  EXPECT_EQ(Entries(dir_.path()), (std::vector<std::string>{"Report_Game.txt", "taken"}));
}

// A save that fails once the old file is there, however it is made to fail:
// the folder refuses the temporary, or the temporary refuses its bytes. The
// old file keeps its bytes and no temporary is left beside it.
TEST_F(RecordFileTest, AFailedSaveOverAFileKeepsItsBytes) {
  for (const eWriteBlock block : WriteBlocksForThisUser()) {
    SCOPED_TRACE(WriteBlockName(block));
    const fs::path folder = dir_.path() / WriteBlockName(block);
    fs::create_directory(folder);
    const std::string path = (folder / "a.dat").string();
    cSampleRecord record = Sample(1);
    ASSERT_EQ(record.SaveToFile(path), 1);
    const std::string old = ReadFileBytes(path);
    record.m_nValue = 2;
    EXPECT_EQ(WriteBlocked(block, folder, [&] { return record.SaveToFile(path); }), 0);
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"a.dat"}));
  }
}

TEST_F(RecordFileTest, AnOutFileDroppedWithoutClosingWritesNothing) {
  cSampleRecord record = Sample(1);
  ASSERT_EQ(record.SaveToFile(Path("a.dat")), 1);
  const std::string old = ReadFileBytes(Path("a.dat"));
  {
    cRecordOutFile out = CreateRecordFile(Path("a.dat"));
    ASSERT_TRUE(out.IsOpen());
    Sample(2).Save(out.Writer());
  }
  EXPECT_EQ(ReadFileBytes(Path("a.dat")), old);
  EXPECT_EQ(Entries(dir_.path()), (std::vector<std::string>{"Report_Game.txt", "a.dat"}));
}

TEST_F(RecordFileTest, TooNewIsAskedOfTheFirstFourBytesOnly) {
  struct Case {
    const char* name;
    std::string bytes;  // empty name: no file at all
    bool tooNew;
  };
  auto version = [](int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  const Case cases[] = {
      {"missing", "", false},
      {"short", std::string("\x4a\x03\x00", 3), false},
      {"current", version(836) + "rest", false},
      {"newer", version(837), true},
      {"negative", version(-1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(c.name);
    if (!c.bytes.empty()) WriteFileBytes(path, c.bytes);
    g_bFileTooNew = 7;
    g_nFileVersion = 9;
    EXPECT_EQ(IsRecordFileTooNew(path), c.tooNew);
    EXPECT_EQ(g_bFileTooNew, 7);
    EXPECT_EQ(g_nFileVersion, 9);
  }
  g_bFileTooNew = 0;
  g_nFileVersion = 836;
}
