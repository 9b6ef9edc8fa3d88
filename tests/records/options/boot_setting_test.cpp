// user_data\Boot.dat: defaults, the byte layout, the renderer kept to a choice
// the dialog can show, and a newer version's file that is never replaced.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "records/options/boot_setting.h"
#include "records/record/record_test_env.h"

namespace {

std::pair<int32_t, int32_t> Values(const cBootSetting& b) { return {b.m_nRenderer, b.m_bNoAsk}; }

// Five int32 values, 20 bytes: the version (836 unless given), 2, the renderer, the no-ask flag
// and 0; this is also the exact file SaveBootSetting writes.
std::string BootFile(int32_t renderer, int32_t noAsk, int32_t version = 836) {
  return cRecordBytes().Int32(version).Int32(2).Int32(renderer).Int32(noAsk).Int32(0).Bytes();
}

class BootSettingTest : public RecordTest {
 protected:
  std::string File() const { return Path("Boot.dat"); }
};

}  // namespace

TEST_F(BootSettingTest, LoadsSavesAndRepairsTheRenderer) {
  struct Row {
    const char* what;
    std::string file;  // none when empty
    eRecordFile status;
    std::pair<int32_t, int32_t> values;
  };
  // A missing, too new or damaged file leaves the defaults, renderer 1 and no-ask 0, and 14 bytes
  // stop inside the no-ask value. A renderer other than 0 or 1 loads as 0 while no-ask is kept.
  const Row rows[] = {
      {"missing", "", eRecordFile::Missing, {1, 0}},
      {"DirectDraw, do not ask", BootFile(0, 1), eRecordFile::Ok, {0, 1}},
      {"Direct3D", BootFile(1, 0), eRecordFile::Ok, {1, 0}},
      {"a stray renderer runs DirectDraw", BootFile(7, 1), eRecordFile::Ok, {0, 1}},
      {"negative renderer", BootFile(-1, 0), eRecordFile::Ok, {0, 0}},
      {"too new", BootFile(0, 1, 837), eRecordFile::TooNew, {1, 0}},
      {"cut short", BootFile(0, 1).substr(0, 14), eRecordFile::Damaged, {1, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts with no file, so the missing row sees none and the others see only their own
    // bytes.
    std::remove(File().c_str());
    if (!row.file.empty()) WriteFileBytes(File(), row.file);
    cBootSetting setting;
    EXPECT_EQ(LoadBootSetting(setting, File()), row.status);
    EXPECT_EQ(Values(setting), row.values);
  }

  cBootSetting setting;
  setting.m_nRenderer = 0;
  setting.m_bNoAsk = 1;
  ASSERT_EQ(SaveBootSetting(setting, File()), 1);
  EXPECT_EQ(ReadFileBytes(File()), BootFile(0, 1));
  EXPECT_EQ(ReadFileBytes(File()).size(), 20u);
}

TEST_F(BootSettingTest, FileOfANewerVersionIsNeverReplaced) {
  const std::string newer = BootFile(0, 1, 837);
  WriteFileBytes(File(), newer);
  cBootSetting setting;
  ASSERT_EQ(LoadBootSetting(setting, File()), eRecordFile::TooNew);
  const std::size_t linesBefore = ReportLines().size();
  // A file marked 837 is refused by the save: 0 is returned, its bytes stay as they were, and one
  // report line names Boot.dat.
  EXPECT_EQ(SaveBootSetting(setting, File()), 0);
  EXPECT_EQ(ReadFileBytes(File()), newer);
  const std::vector<std::string> lines = ReportLines();
  ASSERT_EQ(lines.size(), linesBefore + 1);
  EXPECT_NE(lines.back().find("Boot.dat"), std::string::npos) << lines.back();
}
