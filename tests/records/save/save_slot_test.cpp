// Story save slots, their headers and the challenge results file, in a project
// folder that is the current folder.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/options/option_data.h"
#include "records/save/save_fixtures.h"

namespace {

// MakeSaveSlotPath fills the string with the backslash path the game uses for slot n.
std::string SlotFile(int32_t n) {
  std::string path;
  MakeSaveSlotPath(path, n);
  return path;
}

// The host path of a slot file inside the project folder.
std::string SlotHostFile(int32_t n) {
  // This is the same file as the host sees it: the backslash folder prefix is cut off and rebuilt
  // with forward slashes.
  std::string name = SlotFile(n).substr(std::string("user_data\\story\\").size());
  return "user_data/story/" + name;
}

cVector<cSaveSlotInfo> UsedSlots() {
  // Every slot starts marked used, so a header load has to clear the flag for slots with no
  // readable file.
  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  for (cSaveSlotInfo& slot : slots) slot.m_bUsed = 1;
  return slots;
}

}  // namespace

TEST(SaveSlotPath, SlotNumbersAreTwoDigitsFromOne) {
  struct Row {
    int32_t slot;
    const char* path;
  };
  // Slot index n names file n + 1 in two digits, so 0 is Story01 and 98 is Story99.
  for (const Row& row : {Row{0, "user_data\\story\\Story01.dat"}, Row{8, "user_data\\story\\Story09.dat"},
                         Row{9, "user_data\\story\\Story10.dat"}, Row{98, "user_data\\story\\Story99.dat"}}) {
    EXPECT_EQ(SlotFile(row.slot), row.path);
  }
}

TEST(SaveSlotInfo, TimeTextShowsDateAndMinuteOfUsedSlotsOnly) {
  cSaveSlotInfo info;
  // The fields are year, month, a third field the text never shows, day, hour, minute and two more
  // that are not shown, so this prints 2024/05/07 08:09.
  info.m_stTime = {2024, 5, 3, 7, 8, 9, 10, 11};
  EXPECT_EQ(info.TimeText(), "");
  info.m_bUsed = 1;
  EXPECT_EQ(info.TimeText(), "2024/05/07 08:09\n");
  info.m_bUsed = 0;
  info.m_bUnreadable = 1;
  // An unreadable slot shows dashes in place of the date even though m_bUsed is 0.
  EXPECT_EQ(info.TimeText(), "----/--/-- --:--\n");
  // A slot written again is readable.
  cSaveData data;
  data.m_stSaveTime = {2025, 1, 0, 2, 3, 4, 0, 0};
  info.Set(data);
  EXPECT_EQ(info.m_bUnreadable, 0);
  EXPECT_EQ(info.TimeText(), "2025/01/02 03:04\n");
}

TEST_F(SaveDataTest, HeadersShowOnlySlotsThatLoad) {
  cSaveData first = DistinctData();
  first.m_stSaveTime = {2023, 1, 0, 2, 3, 4, 5, 6};
  cSaveData fifth = DistinctData();
  fifth.m_stSaveTime = {2025, 12, 1, 30, 23, 59, 0, 0};
  // Slot 0 loads, slot 1 has no file, slot 2 is one version too new, slot 3 is cut to 100 bytes,
  // and slot 4 loads with its own time.
  WriteProjectFile(SlotHostFile(0), Image(first));
  // Slot 1 has no file.
  WriteProjectFile(SlotHostFile(2), WithVersion(Image(first), g_nDataVersion + 1));
  WriteProjectFile(SlotHostFile(3), Image(first).substr(0, 100));
  WriteProjectFile(SlotHostFile(4), Image(fifth));

  cVector<cSaveSlotInfo> slots = UsedSlots();
  // Every flag starts set, so the check below shows the load also clears unreadable for missing
  // and readable files.
  for (cSaveSlotInfo& slot : slots) slot.m_bUnreadable = 1;
  LoadSaveSlotHeaders(slots);
  EXPECT_EQ(slots.CheckedVectorAt(0).m_bUsed, 1);
  EXPECT_EQ(slots.CheckedVectorAt(0).m_stTime, first.m_stSaveTime);
  EXPECT_EQ(slots.CheckedVectorAt(1).m_bUsed, 0);
  EXPECT_EQ(slots.CheckedVectorAt(2).m_bUsed, 0);
  EXPECT_EQ(slots.CheckedVectorAt(3).m_bUsed, 0);
  EXPECT_EQ(slots.CheckedVectorAt(4).m_bUsed, 1);
  EXPECT_EQ(slots.CheckedVectorAt(4).m_stTime, fifth.m_stSaveTime);
  EXPECT_EQ(slots.CheckedVectorAt(98).m_bUsed, 0);
  // Only the files that are there and cannot be read are unreadable.
  for (int32_t n = 0; n < kSaveSlotCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(slots.CheckedVectorAt(n).m_bUnreadable, n == 2 || n == 3 ? 1 : 0);
  }
}

TEST_F(SaveDataTest, UnreadableSlotFilesAreLoggedOnceAndKeptByteForByte) {
  // Version 837 is one above the current 836 that Image writes.
  const std::string tooNew = WithVersion(Image(DistinctData()), 837);
  const std::string truncated = Image(DistinctData()).substr(0, 100);
  WriteProjectFile(SlotHostFile(1), truncated);
  WriteProjectFile(SlotHostFile(3), tooNew);

  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  LoadSaveSlotHeaders(slots);
  EXPECT_EQ(slots.CheckedVectorAt(1).m_bUnreadable, 1);
  EXPECT_EQ(slots.CheckedVectorAt(3).m_bUnreadable, 1);
  // Slot index 1 is Story02 and index 3 is Story04. Each problem is logged once, with its reason
  // and the game's backslash path.
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{
                               "user_data\\story\\Story02.dat: damaged, the save slot is kept as it is",
                               "user_data\\story\\Story04.dat: written by a newer version, the save slot is "
                               "kept as it is"}));
  // Reading headers never rewrites or removes a file it cannot read.
  EXPECT_EQ(ReadFileBytes(SlotHostFile(1)), truncated);
  EXPECT_EQ(ReadFileBytes(SlotHostFile(3)), tooNew);
}

TEST_F(SaveDataTest, WritersLeaveAFileOfANewerVersionAsItIs) {
  MakeSlotFolder();
  std::filesystem::create_directories("user_data/challenge");
  cSaveData data = DistinctData();
  cOptionData options;
  const std::string tooNew = WithVersion(Image(data), 837);
  struct Row {
    const char* host;
    const char* name;
    std::function<int()> write;
  };
  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  const Row rows[] = {
      {"user_data/story/Story03.dat", "user_data\\story\\Story03.dat",
       [&] { return data.SaveSlot(2, slots); }},
      {"user_data/challenge/Challenge.dat", "user_data\\challenge\\Challenge.dat",
       [&] { return data.SaveChallenge(); }},
      {"user_data/Option.dat", "user_data\\Option.dat", [&] { return SaveOptionData(options); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The log is opened again before each write, so the lines checked belong only to that write.
    ASSERT_EQ(OpenReportLog(Path("Report_Game.txt").c_str()), 1);
    WriteProjectFile(row.host, tooNew);
    EXPECT_EQ(row.write(), 0);
    EXPECT_EQ(ReadFileBytes(row.host), tooNew);
    EXPECT_EQ(ReportLines(),
              (std::vector<std::string>{std::string(row.name) + ": written by a newer version, left as it is"}));

    // An older version's file is replaced as usual.
    ASSERT_EQ(OpenReportLog(Path("Report_Game.txt").c_str()), 1);
    WriteProjectFile(row.host, WithVersion(Image(data), 800));
    // Only a newer version blocks a write; an older file is replaced and nothing is logged.
    EXPECT_EQ(row.write(), 1);
    EXPECT_TRUE(ReportLines().empty());
  }
  // Slot 2's header was set by the version-800 write, the one that returned 1.
  EXPECT_EQ(slots.CheckedVectorAt(2).m_bUsed, 1) << "refreshed by the write that worked";
}

TEST_F(SaveDataTest, AFailedWriteIsLoggedWithItsPathAndKeepsTheHeader) {
  // A folder where the slot's file should be: it cannot be replaced.
  std::filesystem::create_directories("user_data/story/Story03.dat");
  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  cSaveData data = DistinctData();
  EXPECT_EQ(data.SaveSlot(2, slots), 0);
  // The header is refreshed only by a write that worked.
  EXPECT_EQ(slots.CheckedVectorAt(2).m_bUsed, 0);
  EXPECT_EQ(ReportLines(), (std::vector<std::string>{"user_data\\story\\Story03.dat: could not be written"}));
  EXPECT_TRUE(std::filesystem::is_directory("user_data/story/Story03.dat"));
}

TEST_F(SaveDataTest, SavedSlotRefreshesItsHeaderAndLoadsBack) {
  MakeSlotFolder();
  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  cSaveData data = DistinctData();
  ASSERT_EQ(data.SaveSlot(98, slots), 1);
  // SaveSlot stamps the clock's time, so the data no longer holds this earlier time and its year
  // is a current one.
  EXPECT_NE(data.m_stSaveTime, (SAVETIME{2024, 5, 3, 17, 13, 45, 12, 345}));
  EXPECT_GE(data.m_stSaveTime.wYear, 2024);
  EXPECT_EQ(slots.CheckedVectorAt(98).m_bUsed, 1);
  EXPECT_EQ(slots.CheckedVectorAt(98).m_stTime, data.m_stSaveTime);
  EXPECT_TRUE(std::filesystem::exists("user_data/story/Story99.dat"));

  // Story lives are set to not infinite before loading, because with infinite lives the load
  // replaces the lives with 999999, as the lives rule test shows.
  settings_.m_InfiniteLives.CheckedVectorAt(0) = 0;
  cSaveData loaded = NewData();
  ASSERT_EQ(loaded.LoadSlot(98), 1);
  EXPECT_TRUE(SameSaved(loaded, data));
}

TEST_F(SaveDataTest, AnInstalledLocalTimeSourceStampsTheSave) {
  MakeSlotFolder();
  // 2000-01-01 00:00:00, a Saturday: the moment a scripted run always reads.
  const SAVETIME fixed{2000, 1, 6, 1, 0, 0, 0, 0};
  SetLocalTimeSource([&] { return fixed; });
  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  cSaveData data = DistinctData();
  const int saved = data.SaveSlot(3, slots);
  const SAVETIME read = CurrentLocalTime();
  // The source is reset before any assertion, so a failing ASSERT cannot leave the fixed clock in
  // place for later tests.
  ResetLocalTimeSource();

  ASSERT_EQ(saved, 1);
  EXPECT_EQ(read, fixed);
  EXPECT_EQ(data.m_stSaveTime, fixed);
  EXPECT_EQ(slots.CheckedVectorAt(3).m_stTime, fixed);
  EXPECT_GE(CurrentLocalTime().wYear, 2024) << "the clock again once reset";
}

TEST_F(SaveDataTest, FailedSaveKeepsHeaderTimeAndOldFile) {
  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  cSaveData data = DistinctData();
  const SAVETIME stamped = data.m_stSaveTime;
  // No user_data\story folder: the file cannot be written.
  EXPECT_EQ(data.SaveSlot(0, slots), 0);
  // Neither the header nor the data's time changes when the file cannot be written.
  EXPECT_EQ(slots.CheckedVectorAt(0).m_bUsed, 0);
  EXPECT_EQ(data.m_stSaveTime, stamped);

  // Numbers that are no slot write nothing.
  MakeSlotFolder();
  // -1 and kSaveSlotCount lie outside slots 0 to kSaveSlotCount - 1 and are refused before any
  // file is made.
  EXPECT_EQ(data.SaveSlot(-1, slots), 0);
  EXPECT_EQ(data.SaveSlot(kSaveSlotCount, slots), 0);
  EXPECT_TRUE(std::filesystem::is_empty("user_data/story"));
  EXPECT_FALSE(ClosePosted());
}

TEST_F(SaveDataTest, SlotThatCannotLoadLeavesTheSaveDataAsItWas) {
  // Infinite story lives are on, so if the lives rule ran on a failed load it would change
  // m_nLives from 3.
  settings_.m_InfiniteLives.CheckedVectorAt(0) = 1;
  WriteProjectFile(SlotHostFile(0), Image(DistinctData()).substr(0, 400));
  WriteProjectFile(SlotHostFile(1), WithVersion(Image(DistinctData()), g_nDataVersion + 1));
  cSaveData data = NewData();
  data.m_nLives = 3;
  data.m_nScore = 41;
  const std::string before = Image(data);

  // Slot 0 is cut to 400 bytes, slot 1 is too new, slot 2 has no file, and -1 and kSaveSlotCount
  // are no slot at all.
  for (int32_t slot : {0, 1, 2, -1, kSaveSlotCount}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(data.LoadSlot(slot), 0);
    // Not even the lives rule touches it.
    EXPECT_EQ(Image(data), before);
  }
}

TEST_F(SaveDataTest, LoadedSlotTakesTheStoryLivesRule) {
  struct Row {
    int32_t infinite;
    int32_t storedLives;
    int32_t wantStartLives;
    int32_t wantLives;
  };
  // With infinite lives, both values become 999999. Without them, stored lives of 999999 become
  // settings_.m_StartLives[0], which is 6, while start lives stay at the stored 4, and ordinary
  // lives are kept.
  const Row rows[] = {
      {1, 3, 999999, 999999},  // infinite lives in the story
      {0, 999999, 4, 6},       // stored infinite lives become the story's start lives
      {0, 3, 4, 3},
  };
  MakeSlotFolder();
  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  settings_.m_StartLives = {6, 8, 5, 99};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.storedLives);
    // Only the first entry varies, the one the story's lives rule reads.
    settings_.m_InfiniteLives = {row.infinite, 0, 0, 0};
    cSaveData stored = NewData();
    stored.m_nStartLives = 4;
    stored.m_nLives = row.storedLives;
    ASSERT_EQ(stored.SaveSlot(5, slots), 1);

    cSaveData loaded = NewData();
    ASSERT_EQ(loaded.LoadSlot(5), 1);
    EXPECT_EQ(loaded.m_nStartLives, row.wantStartLives);
    EXPECT_EQ(loaded.m_nLives, row.wantLives);
  }
}

TEST_F(SaveDataTest, ChallengeResultsSaveAndLoadWithTheChallengeLivesRule) {
  settings_.m_StartLives = {6, 8, 5, 99};
  // The challenge reads the second entry of each setting: infinite lives off and start lives 8, so
  // the stored 999999 lives load as 8.
  settings_.m_InfiniteLives = {1, 0, 1, 1};
  cSaveData data = DistinctData();
  data.m_nLives = 999999;

  cSaveData loaded = NewData();
  loaded.m_nScore = 5;
  const std::string before = Image(loaded);
  // A missing file returns 0 and leaves the data untouched.
  EXPECT_EQ(loaded.LoadChallenge(), 0);  // no file yet
  EXPECT_EQ(Image(loaded), before);
  EXPECT_EQ(data.SaveChallenge(), 0);    // no user_data\challenge folder

  std::filesystem::create_directories("user_data/challenge");
  ASSERT_EQ(data.SaveChallenge(), 1);
  EXPECT_TRUE(std::filesystem::exists("user_data/challenge/Challenge.dat"));
  ASSERT_EQ(loaded.LoadChallenge(), 1);
  EXPECT_EQ(loaded.m_nLives, 8);
  EXPECT_EQ(loaded.m_StageProgress.CheckedVectorAt(1).m_nBestScore, 900);
}

TEST_F(SaveDataTest, ChallengeLoadStatusTellsAMissingFileFromAnUnreadableOne) {
  settings_.m_StartLives = {6, 8, 5, 99};
  settings_.m_InfiniteLives = {0, 0, 0, 0};
  cSaveData stored = DistinctData();
  // Stored infinite lives, with every infinite setting off, let the Ok row show the challenge's
  // start lives of 8 being applied.
  stored.m_nLives = kInfiniteLives;
  struct Row {
    const char* what;
    std::string bytes;  // empty: no file
    eRecordFile want;
  };
  const Row rows[] = {
      {"missing", "", eRecordFile::Missing},
      {"truncated", Image(stored).substr(0, 60), eRecordFile::Damaged},
      {"version 837", WithVersion(Image(stored), 837), eRecordFile::TooNew},
      {"readable", Image(stored), eRecordFile::Ok},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Removing the folder on each row keeps one row's file from showing up in the next.
    std::filesystem::remove_all("user_data/challenge");
    if (!row.bytes.empty()) WriteProjectFile("user_data/challenge/Challenge.dat", row.bytes);
    cSaveData loaded = NewData();
    loaded.m_nScore = 5;
    const std::string before = Image(loaded);
    EXPECT_EQ(loaded.LoadChallengeStatus(), row.want);
    if (row.want == eRecordFile::Ok) {
      EXPECT_EQ(loaded.m_nLives, 8) << "the challenge's lives rule";
    } else {
      // Any status other than Ok leaves the data exactly as it was.
      EXPECT_EQ(Image(loaded), before);
    }
  }
}
