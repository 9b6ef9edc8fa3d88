// Ranking files: their paths, loads that reset the ranking when they fail,
// saves, and the file of a newer version that is never replaced.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "records/ranking/ranking.h"
#include "records/ranking/ranking_file.h"
#include "records/record/record_test_env.h"
#include "records/save/save_data.h"
#include "support/write_block.h"

namespace fs = std::filesystem;

namespace {

// A project folder as the current folder, with the three ranking folders.
class RankingFileTest : public RecordTest {
 protected:
  // The temporary folder becomes the working folder, so the relative user_data paths resolve
  // inside it. The three mode folders are created because a save into a missing folder fails.
  void SetUp() override {
    RecordTest::SetUp();
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
    for (const char* folder : {"story", "challenge", "free"}) fs::create_directories(fs::path("user_data") / folder);
  }
  void TearDown() override {
    // The previous working folder is restored before the base fixture tears down, reversing the
    // order of SetUp.
    fs::current_path(previous_);
    RecordTest::TearDown();
  }

  // A ranking with one entry in table 0.
  static cRanking Ranked(const char* name, int32_t value) {
    cRanking ranking;
    // Table 0 receives one entry, so a reset ranking produces a different image.
    ranking.m_Tables.CheckedVectorAt(0).Insert(name, value);
    return ranking;
  }
  static std::string Image(cRanking ranking) { return RecordImageAt(ranking); }
  static std::string ResetImage() { return Image(cRanking()); }

  fs::path previous_;
};

}  // namespace

TEST(RankingPath, FolderOfThePlayModeAndTheStageFileName) {
  cSaveData numbered;
  // This stage file name carries a suffix after a hyphen. The challenge row below expects it to
  // map to c07.rkg, the same as the plain name.
  numbered.SetStageName("data\\stg4\\c07-1.stg4_836", 0, 0, 0);
  struct Row {
    int32_t mode;
    std::string stage;
    int32_t flag, key1, key2;
    int result;
    std::string path;
  };
  const std::string longName(300, 'n');
  // Story mode with flag 1 appends _c, key1 padded to three digits, an underscore and key2: keys 1
  // and 2 give s3_c001_2. Other modes ignore the keys. Modes 3 and -1 return 0 with an empty path.
  const Row rows[] = {
      {0, "data\\stg4\\s3.", 1, 1, 2, 1, "user_data\\story\\s3_c001_2.rkg"},
      {0, "data\\stg4\\s3.", 0, 1, 2, 1, "user_data\\story\\s3.rkg"},
      {1, numbered.m_strStageFile, 0, 0, 0, 1, "user_data\\challenge\\c07.rkg"},
      {1, "data\\stg4\\c07.", 1, 1, 2, 1, "user_data\\challenge\\c07.rkg"},  // no suffix outside story
      {2, "data\\stg4\\f01.", 0, 0, 0, 1, "user_data\\free\\f01.rkg"},
      // 0x5C is the second byte of the character, not a separator.
      {2, "data\\stg4\\\x95\x5c.", 0, 0, 0, 1, "user_data\\free\\\x95\x5c.rkg"},
      {2, "data\\stg4\\" + longName + ".", 0, 0, 0, 1, "user_data\\free\\" + longName + ".rkg"},
      {3, "data\\stg4\\f01.", 0, 0, 0, 0, ""},
      {-1, "data\\stg4\\f01.", 0, 0, 0, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // The path starts non-empty, to show that a failed call still overwrites it.
    std::string path = "old";
    EXPECT_EQ(MakeRankingPath(path, row.mode, row.stage, row.flag, row.key1, row.key2), row.result);
    EXPECT_EQ(path, row.path);
  }
}

TEST_F(RankingFileTest, SavedRankingLoadsBackAndFailedLoadsReset) {
  cRanking ranking = Ranked("abc", 500);
  ASSERT_EQ(SaveRankingFile(ranking, 1, "data\\stg4\\c01.", 0, 0, 0), 1);
  EXPECT_EQ(ReadFileBytes("user_data/challenge/c01.rkg"), Image(ranking));

  cRanking loaded;
  ASSERT_EQ(LoadRankingFile(loaded, 1, "data\\stg4\\c01.", 0, 0, 0), 1);
  EXPECT_EQ(Image(loaded), Image(ranking));

  // The same stage in another play mode, a mode without rankings, a name the
  // file system refuses: the ranking starts empty.
  const std::string refused = "data\\stg4\\" + std::string(300, 'n') + ".";
  struct Row {
    int32_t mode;
    std::string stage;
  };
  // Each row fails to load and replaces the old entry with the image of a default ranking.
  for (const Row& row : {Row{2, "data\\stg4\\c01."}, Row{3, "data\\stg4\\c01."}, Row{2, refused}}) {
    SCOPED_TRACE(row.mode);
    cRanking reset = Ranked("old", 1);
    EXPECT_EQ(LoadRankingFile(reset, row.mode, row.stage, 0, 0, 0), 0);
    EXPECT_EQ(Image(reset), ResetImage());
  }
  // Neither of these writes anything.
  EXPECT_EQ(SaveRankingFile(ranking, 3, "data\\stg4\\c01.", 0, 0, 0), 0);
  EXPECT_EQ(SaveRankingFile(ranking, 2, refused, 0, 0, 0), 0);
  // Neither refused save leaves a file behind.
  EXPECT_TRUE(fs::is_empty("user_data/free"));
  EXPECT_TRUE(fs::is_empty("user_data/story"));
}

TEST_F(RankingFileTest, StoryFileOfAStagePointWithKeysAndACp932Name) {
  cRanking ranking = Ranked("\x82\xa0", 3);
  ASSERT_EQ(SaveRankingFile(ranking, 0, "data\\stg4\\s3.", 1, 1, 2), 1);
  EXPECT_TRUE(fs::exists("user_data/story/s3_c001_2.rkg"));
  ASSERT_EQ(SaveRankingFile(ranking, 2, "data\\stg4\\\x95\x5c.", 0, 0, 0), 1);
  cRanking loaded;
  ASSERT_EQ(LoadRankingFile(loaded, 2, "data\\stg4\\\x95\x5c.", 0, 0, 0), 1);
  EXPECT_EQ(Image(loaded), Image(ranking));
}

TEST_F(RankingFileTest, DamagedFileResetsTheRankingAndIsReplacedByTheNextSave) {
  std::string bytes = Image(Ranked("abc", 9));
  const int32_t huge = INT32_MAX;
  // Bytes 12 to 15 hold the table count, which is set to INT32_MAX.
  std::memcpy(bytes.data() + 12, &huge, sizeof(huge));  // the table count
  WriteFileBytes("user_data/free/f01.rkg", bytes);
  cRanking ranking = Ranked("old", 1);
  EXPECT_EQ(LoadRankingFile(ranking, 2, "data\\stg4\\f01.", 0, 0, 0), 0);
  EXPECT_EQ(Image(ranking), ResetImage());
  // The damaged file does not block saving; the reset ranking replaces it.
  EXPECT_EQ(SaveRankingFile(ranking, 2, "data\\stg4\\f01.", 0, 0, 0), 1);
  EXPECT_EQ(ReadFileBytes("user_data/free/f01.rkg"), ResetImage());
}

// What a newer version wrote is refused by the load; the registration that
// follows must not overwrite it.
TEST_F(RankingFileTest, FileOfANewerVersionIsNeverReplaced) {
  std::string newer = Image(Ranked("new", 77));
  // A version one above g_nDataVersion is refused on load.
  const int32_t version = g_nDataVersion + 1;
  std::memcpy(newer.data(), &version, sizeof(version));
  WriteFileBytes("user_data/challenge/c01.rkg", newer);

  cRanking ranking = Ranked("old", 1);
  EXPECT_EQ(LoadRankingFile(ranking, 1, "data\\stg4\\c01.", 0, 0, 0), 0);
  EXPECT_EQ(Image(ranking), ResetImage());
  ranking.m_Tables.CheckedVectorAt(0).Insert("abc", 5);
  // The number of report lines is counted, so exactly one new line can be checked after the
  // refused save.
  const std::size_t linesBefore = ReportLines().size();
  // The save returns 0 and leaves the newer file untouched.
  EXPECT_EQ(SaveRankingFile(ranking, 1, "data\\stg4\\c01.", 0, 0, 0), 0);
  EXPECT_EQ(ReadFileBytes("user_data/challenge/c01.rkg"), newer);
  const std::vector<std::string> lines = ReportLines();
  ASSERT_EQ(lines.size(), linesBefore + 1);
  // The report names the file in its backslash form.
  EXPECT_NE(lines.back().find("user_data\\challenge\\c01.rkg"), std::string::npos) << lines.back();
  EXPECT_FALSE(ClosePosted());
}

TEST_F(RankingFileTest, MissingFolderFailsTheSave) {
  cRanking ranking = Ranked("new", 2);
  fs::remove_all("user_data/story");
  EXPECT_EQ(SaveRankingFile(ranking, 0, "data\\stg4\\s1.", 0, 0, 0), 0);
  // A failed save does not recreate the missing folder.
  EXPECT_FALSE(fs::exists("user_data/story"));
}

// The old file stays, and no temporary is left beside it, when the new one
// cannot be written.
TEST_F(RankingFileTest, FailedWriteKeepsTheOldFile) {
  // Each kind of write block available to the current user is tried in turn.
  for (const eWriteBlock block : WriteBlocksForThisUser()) {
    SCOPED_TRACE(WriteBlockName(block));
    cRanking old = Ranked("old", 1);
    ASSERT_EQ(SaveRankingFile(old, 2, "data\\stg4\\f01.", 0, 0, 0), 1);
    const std::string before = ReadFileBytes("user_data/free/f01.rkg");
    cRanking ranking = Ranked("new", 2);
    // WriteBlocked runs the save while the folder is blocked, and the save reports failure with 0.
    EXPECT_EQ(WriteBlocked(block, "user_data/free",
                           [&] { return SaveRankingFile(ranking, 2, "data\\stg4\\f01.", 0, 0, 0); }),
              0);
    EXPECT_EQ(ReadFileBytes("user_data/free/f01.rkg"), before);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("user_data/free")) {
      names.push_back(entry.path().filename().string());
    }
    // Only the final file name is present, so no temporary file was left in the folder.
    EXPECT_EQ(names, std::vector<std::string>{"f01.rkg"});
  }
}
