// The end of a stage in a clear: the tally into the run's totals with its
// extra lives and their notices, the ranking values, what FinishStage leads
// to in each game mode, and the faults mended on the way.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "app/window/app_requests.h"
#include "core/input/input_state.h"
#include "core/log/report_log.h"
#include "core/path/host_path.h"
#include "core/thread/window_queue.h"
#include "records/options/option_data.h"
#include "records/project/path_table.h"
#include "records/ranking/ranking.h"
#include "records/replay/input_log.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "records/worldmap/world_stage.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"
#include "tests/app/scenes/stage_play/stage_scene_fixture.h"

namespace {

namespace fs = std::filesystem;

using StageEndTest = StageSceneTest;

// Counts how often sound n appears among the taken sounds; the tests count sounds 14, 15 and 16.
int32_t CountOf(const std::vector<int32_t>& sounds, int32_t n) {
  return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), n));
}

// A tail longer than the text gives false before compare could receive a wrapped offset.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Rankings on for the mode and the stage in every table of free play, empty
// tables, the fixed name "ABC", no extra lives.
void RankEveryTableByTheFixedName() {
  g_SceneManager.m_bRanking = 1;
  // Entry mode 1 registers the fixed name without asking for one, as options 1 and 3 do in the
  // typed-name test.
  g_OptionData.m_nRankingEntryMode = 1;
  g_OptionData.m_strRankingName = "ABC";
  g_SystemData.m_bExtraLives = 0;
  // Every ranking table's flag for mode entry 2 and every result switch are set, so all
  // kRunResults values are ranked.
  g_SystemData.m_ModeFlagList.CheckedVectorAt(2).m_Flags.assign(kRankingTableCount, 1);
  g_Stage.m_ResultSwitches.assign(kRunResults, 1);
  // The tables start empty, so any value takes first place.
  g_Ranking.Reset();
}

// The second stage of the sample's w01 run, in two numbered copies of two
// different stages, for as long as the object lives; the sample has none.
class SecondStageOfW01 {
 public:
  // Stage 2 of w01 exists as copies 000 and 003 made from two different stages, so a test can tell
  // which copy was loaded.
  SecondStageOfW01() {
    fs::copy_file("data/stg4/w02-1.stg4_000", "data/stg4/w01-2.stg4_000", fs::copy_options::overwrite_existing);
    fs::copy_file("data/stg4/w03-1.stg4_000", "data/stg4/w01-2.stg4_003", fs::copy_options::overwrite_existing);
  }
  ~SecondStageOfW01() {
    fs::remove("data/stg4/w01-2.stg4_000");
    fs::remove("data/stg4/w01-2.stg4_003");
  }
  // Copying is deleted so that no second object can remove the files while the first still relies
  // on them.
  SecondStageOfW01(const SecondStageOfW01&) = delete;
  SecondStageOfW01& operator=(const SecondStageOfW01&) = delete;
};

TEST_F(StageEndTest, TheTallyGivesAnExtraLifePerMultipleCrossedEachWithItsNotice) {
  // A run of 900 plus a stage of 1200 reaches 2100, crossing 1000 and 2000, so lives go from 3 to
  // 5 with two notices. At 99 lives the crossing still gives a notice, but lives stay at 99. At
  // one point a life, the 5000 crossings stop at 99 notices.
  const struct {
    const char* what;
    int32_t bExtra;
    int32_t perLife;
    int32_t lives;
    int32_t runScore;
    int32_t stageScore;
    int32_t livesAfter;
    int32_t notices;
  } rows[] = {
      {"two multiples at once: two lives", 1, 1000, 3, 900, 1200, 5, 2},
      {"at 99 the notice still shows", 1, 1000, 99, 900, 200, 99, 1},
      {"a negative stage score takes none away", 1, 1000, 3, 2100, -200, 3, 0},
      {"infinite lives get none", 1, 1000, kInfiniteLives, 900, 5000, kInfiniteLives, 0},
      {"extra lives off", 0, 1000, 3, 900, 5000, 3, 0},
      {"one point a life: at most 99 notices", 1, 1, 3, 0, 5000, 99, 99},
      {"a negative score per life gives none", 1, -100, 3, 0, 5000, 3, 0},
  };
  EnterStage("w01-1", 3, 2);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    g_SystemData.m_bExtraLives = row.bExtra;
    g_SystemData.m_nExtraLifeScore = row.perLife;
    g_SaveData.m_nLives = row.lives;
    g_SaveData.m_nResultScore = row.runScore;
    g_SaveData.m_nScore = row.stageScore;
    TakeSent();
    scene_->TallyScore();
    // The stage score is added to the run's total whether it is positive or negative.
    EXPECT_EQ(g_SaveData.m_nResultScore, row.runScore + row.stageScore);
    EXPECT_EQ(g_SaveData.m_nLives, row.livesAfter);
    EXPECT_EQ(CountOf(TakeSounds(), 15), row.notices);
    // Each notice is a 30-frame wait on the pause thread.
    if (row.notices > 0) {
      EXPECT_EQ(scene_->m_Wait.nMode, 4);
      EXPECT_EQ(scene_->m_Wait.nFrames, -1);
    }
    // The tally itself posts no window messages.
    EXPECT_TRUE(TakePosted().empty());
  }
}

TEST_F(StageEndTest, TheTotalsAddTheStageAndAreHeldAtTheLargestInt) {
  EnterStage("w01-1", 3, 2);
  g_SystemData.m_bExtraLives = 0;
  ASSERT_FALSE(g_Heroes.empty());
  g_Heroes.front().m_nHp = 7;
  g_Heroes.front().m_nSp = 2;
  scene_->m_nPlayTime = 1234;
  scene_->m_nRemainTime = 80;
  scene_->m_bNoTimeLimit = 0;
  g_SaveData.m_nResultScore = INT32_MAX - 10;
  g_SaveData.m_nScore = 100;
  g_SaveData.m_nResult2 = 5;
  g_SaveData.m_nResult3 = INT32_MAX - 1;
  g_SaveData.m_nResult4 = 1;
  g_SaveData.m_nResult5 = 1;
  // Result2 = 5 + 80 remaining = 85, Result4 = 1 + HP 7 = 8 and Result5 = 1 + SP 2 = 3. The score
  // INT32_MAX - 10 + 100 and Result3, one below the largest int, are held at INT32_MAX instead of
  // wrapping.
  scene_->TallyScore();
  EXPECT_EQ(g_SaveData.m_nResultScore, INT32_MAX);
  EXPECT_EQ(g_SaveData.m_nResult2, 85);
  EXPECT_EQ(g_SaveData.m_nResult3, INT32_MAX);
  EXPECT_EQ(g_SaveData.m_nResult4, 8);
  EXPECT_EQ(g_SaveData.m_nResult5, 3);
  // Without a time limit the time left is not counted.
  scene_->m_bNoTimeLimit = 1;
  // A second tally with the limit off leaves Result2 at 85.
  scene_->TallyScore();
  EXPECT_EQ(g_SaveData.m_nResult2, 85);
}

TEST_F(StageEndTest, ACloseDuringANoticeStopsTheTallyAndAsksToClose) {
  EnterStage("w01-1", 3, 2);
  g_SystemData.m_bExtraLives = 1;
  g_SystemData.m_nExtraLifeScore = 100;
  g_SaveData.m_nLives = 3;
  g_SaveData.m_nResultScore = 0;
  g_SaveData.m_nScore = 500;
  scene_->m_bQuitRequest = 1;
  // At 100 a life, 500 points would cross five multiples, but the close request stops the tally
  // after the first notice: lives 4 and one sound 15.
  scene_->TallyScore();
  EXPECT_EQ(g_SaveData.m_nLives, 4);
  EXPECT_EQ(CountOf(TakeSounds(), 15), 1);
  EXPECT_EQ(scene_->m_bQuit, 1);
  // The scene marks itself quitting and posts WM_CLOSE with kCloseByProgram.
  EXPECT_EQ(TakePosted(), (std::vector<cWindowCall>{{WM_CLOSE, kCloseByProgram, 0}}));
}

TEST_F(StageEndTest, TheClearKeepsTheRunsValuesForTheRankingsAtTheRunsEnd) {
  // values says whether m_RankValue[0] receives the stage's 300, and ranked says whether places
  // were computed.
  const struct {
    const char* what;
    int32_t freeStage;
    int32_t fromEditor;
    int32_t ranking;
    int32_t values;
    int32_t ranked;
  } rows[] = {
      {"a FreeStage run at every clear", 1, 0, 0, 1, 1},
      {"rankings off for the mode", 0, 0, 0, 0, 0},
      {"the last stage of a run", 0, 0, 1, 1, 1},
      {"an editor's test play keeps the values and never ranks", 1, 1, 1, 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage("w01-1", 3, 2);
    g_bFreeStage = row.freeStage;
    g_bFromEditor = row.fromEditor;
    g_SceneManager.m_bRanking = row.ranking;
    g_SystemData.m_bExtraLives = 0;
    g_SystemData.m_ModeFlagList.CheckedVectorAt(2).m_Flags.assign(kRankingTableCount, 1);
    g_Stage.m_ResultSwitches.assign(kRunResults, 1);
    g_Ranking.Reset();
    g_SaveData.m_nResultScore = 0;
    g_SaveData.m_nScore = 300;
    // Values start at 0 and m_bRankEntered at 1, to show that the clear writes the one and clears
    // the other.
    scene_->m_RankValue.assign(kRunResults, 0);
    scene_->m_bRankEntered = 1;
    scene_->OnStageClear();
    EXPECT_EQ(scene_->m_bRankEntered, 0);
    EXPECT_EQ(scene_->m_bRanked, row.ranked);
    // An empty table takes any value first.
    EXPECT_EQ(scene_->m_RankPos.CheckedVectorAt(0), row.ranked != 0 ? 0 : -1);
    EXPECT_EQ(scene_->m_RankValue.CheckedVectorAt(0), row.values != 0 ? 300 : 0);
    // Sound 14 plays once per clear in every row.
    EXPECT_EQ(CountOf(TakeSounds(), 14), 1);
    // The editor flag is global, so it is reset before the next row and test.
    g_bFromEditor = 0;
  }
}

// Only the clear that ends a run registers its totals: a clear with a next
// stage to come computes no places, so neither F3 nor the automatic
// registration finds anything to enter.
TEST_F(StageEndTest, AClearFollowedByANextStageComputesNoRankingPlaces) {
  // Makes w01-2 exist, so the clear has a next stage to go to.
  const SecondStageOfW01 second;
  EnterStage("w01-1", 3, 2);
  RankEveryTableByTheFixedName();
  g_SaveData.m_bMultiPart = 1;
  g_SaveData.m_strStageFile = "data\\stg4\\w01.";
  g_SaveData.m_nResultScore = 0;
  g_SaveData.m_nScore = 300;
  // The run names the w01 sequence with stage 2 next, so IsLastStage(2) gives 0.
  scene_->m_nNextStage = 2;
  ASSERT_EQ(scene_->IsLastStage(2), 0);
  scene_->OnStageClear();
  EXPECT_EQ(scene_->m_bRanked, 0);
  for (int32_t i = 0; i < kRunResults; ++i) EXPECT_EQ(scene_->m_RankPos.CheckedVectorAt(i), -1) << i;
  EXPECT_EQ(g_SaveData.m_nResultScore, 300);  // the tally still counts the stage
  // With no places computed, EnterRanking registers nothing: the first entry stays invalid and
  // sound 16 never plays.
  scene_->EnterRanking();
  EXPECT_EQ(scene_->m_bRankEntered, 0);
  EXPECT_EQ(g_Ranking.m_Tables.CheckedVectorAt(0).m_Entries.CheckedVectorAt(0).m_bValid, 0);
  EXPECT_EQ(CountOf(TakeSounds(), 16), 0);
}

TEST_F(StageEndTest, ARankingIsRegisteredOnceAClear) {
  EnterStage("w01-1", 3, 2);
  g_bFreeStage = 1;
  RankEveryTableByTheFixedName();
  g_SaveData.m_nResultScore = 0;
  g_SaveData.m_nScore = 300;
  scene_->OnStageClear();
  ASSERT_EQ(scene_->m_bRanked, 1);
  // The ranking display runs until decide; a close asked before it ends it.
  scene_->m_bQuitRequest = 1;
  scene_->EnterRanking();
  // A second call must not register again: there is one ABC entry of 300, the second entry stays
  // invalid and sound 16 plays once.
  scene_->EnterRanking();
  EXPECT_EQ(scene_->m_bRankEntered, 1);
  const cRankingTable& scores = g_Ranking.m_Tables.CheckedVectorAt(0);
  EXPECT_EQ(scores.m_Entries.CheckedVectorAt(0).m_strName, "ABC");
  EXPECT_EQ(scores.m_Entries.CheckedVectorAt(0).m_nValue, 300);
  EXPECT_EQ(scores.m_Entries.CheckedVectorAt(1).m_bValid, 0);
  EXPECT_EQ(CountOf(TakeSounds(), 16), 1);
}

// Options 0 and 2 ask for the name, starting from the player's own, and keep
// what was typed as the player's name; options 1 and 3 register the fixed
// name and leave the player's name (the slot's and the challenge file's) as
// it was.
TEST_F(StageEndTest, OnlyATypedRankingNameBecomesThePlayersName) {
  EnterStage("w01-1", 3, 2);
  g_bFreeStage = 1;
  std::vector<std::string> asked;  // the name each dialog opened on
  // Answers WM_APP_RANKING_NAME the way the name dialog would: it records the name the dialog
  // opened on, puts TYP into the scene's name and marks the dialog done.
  SetWindowProc([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_APP_RANKING_NAME) {
      asked.push_back(scene_->m_strRankName);
      scene_->m_strRankName = "TYP";  // the dialog edits the scene's name
      g_bNameDialogDone = 1;
    }
    return 0;
  });
  const struct {
    int32_t option;
    bool typed;
  } rows[] = {{0, true}, {1, false}, {2, true}, {3, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.option);
    RankEveryTableByTheFixedName();
    g_OptionData.m_nRankingEntryMode = row.option;
    // The player's own name, which the asking options must open the dialog on.
    g_SaveData.m_strRankName = "me";
    g_SaveData.m_nResultScore = 0;
    g_SaveData.m_nScore = 300;
    asked.clear();
    scene_->OnStageClear();
    ASSERT_EQ(scene_->m_bRanked, 1);
    scene_->m_bQuitRequest = 1;  // ends the ranking display
    scene_->EnterRanking();
    const std::string registered = row.typed ? "TYP" : "ABC";
    EXPECT_EQ(g_Ranking.m_Tables.CheckedVectorAt(0).m_Entries.CheckedVectorAt(0).m_strName, registered);
    EXPECT_EQ(asked, row.typed ? std::vector<std::string>{"me"} : std::vector<std::string>{});
    EXPECT_EQ(g_SaveData.m_strRankName, row.typed ? "TYP" : "me");
    // Neither path changes the fixed name itself.
    EXPECT_EQ(g_OptionData.m_strRankingName, "ABC");
  }
}

TEST_F(StageEndTest, FinishStageLeadsToTheSceneOfTheGameMode) {
  cWorldStage mapStage;
  const struct {
    const char* what;
    int32_t gameMode;
    int32_t afterClear;
    int32_t multiPart;
    int32_t next;
  } rows[] = {
      {"new story: the world map", 0, kAfterClearNothing, 0, kSceneWorldMap},
      {"continued story: the world map", 1, kAfterClearNothing, 0, kSceneWorldMap},
      {"story, next round: the world map", 0, kAfterClearNextRound, 0, kSceneWorldMap},
      {"continued story, next round: the world map", 1, kAfterClearNextRound, 0, kSceneWorldMap},
      {"story, to the title", 0, kAfterClearTitle, 0, kSceneTitle},
      {"continued story, to the title", 1, kAfterClearTitle, 0, kSceneTitle},
      {"challenge: the stage list", 2, 0, 0, kSceneStageSelect},
      {"free play of one file: the same stage", 3, 0, 0, kSceneStagePlay},
      {"free play of a sequence without a next stage: the title", 3, 0, 1, kSceneTitle},
      {"replay: again", 4, 0, 0, kSceneStagePlay},
      {"any other mode: the stage list", 9, 0, 0, kSceneStageSelect},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The third argument follows the mode: 0 for modes 0 and 1, 1 for mode 2, and 2 for the rest.
    EnterStage("w01-1", row.gameMode, row.gameMode <= 1 ? 0 : row.gameMode == 2 ? 1 : 2);
    mapStage.m_nAfterClear = row.afterClear;
    g_SaveData.m_lpMapStage = &mapStage;
    // Stage 3 of the map, whose flag 3 is set on a clear that does not start a next round.
    g_SaveData.m_nStage = 3;
    g_SaveData.m_bMultiPart = row.multiPart;
    g_SaveData.m_nStageNumber = 1;
    g_SaveData.m_nRound = 0;
    g_SaveData.m_bNextStart = 1;
    g_SaveData.m_bAutoSave = 0;
    g_SaveData.m_MapFlags.assign(kMapFlagCount, 0);
    g_SaveData.m_StageProgress.assign(4, cStageResult());
    scene_->m_nNextStage = 0;
    EXPECT_EQ(scene_->FinishStage(), row.next);
    if (row.gameMode <= 1) {
      // The next round starts the map afresh.
      EXPECT_EQ(g_SaveData.m_MapFlags.CheckedVectorAt(3), row.afterClear == kAfterClearNextRound ? 0 : 1);
      EXPECT_EQ(g_SaveData.m_nRound, row.afterClear == kAfterClearNextRound ? 1 : 0);
    }
    // Free play of one file clears m_bNextStart as it plays the same stage again.
    if (row.gameMode == 3 && row.multiPart == 0) {
      EXPECT_EQ(g_SaveData.m_bNextStart, 0);
    }
    EXPECT_TRUE(TakePosted().empty());
  }
}

// The next stage of a run is loaded while the old one is on the screen, and
// the same scene plays it; a next stage whose file is missing ends the run as
// if none had been named.
TEST_F(StageEndTest, FinishStageLoadsTheRunsNextStageOrEndsTheRun) {
  const SecondStageOfW01 second;
  cWorldStage mapStage;
  const struct {
    const char* what;
    int32_t gameMode;
    int32_t freeStage;
    int32_t nextStage;
    const char* nextFile;  // the stage-clear command's named file, "" none
    int32_t scene;
    const char* loaded;  // the end of the loaded file's path; null when nothing loaded
    int32_t stageNumber;
  } rows[] = {
      {"new story: the next number's newest copy", 0, 0, 2, "", kSceneStagePlay, "w01-2.stg4_003", 2},
      {"continued story: a named file", 1, 0, 1, "data\\stg4\\f01-1.", kSceneStagePlay, "f01-1.stg4_000", 1},
      {"challenge: the next number", 2, 0, 2, "", kSceneStagePlay, "w01-2.stg4_003", 2},
      {"free play of a sequence: the next number", 3, 0, 2, "", kSceneStagePlay, "w01-2.stg4_003", 2},
      {"story: a missing next number ends the run at the map", 0, 0, 5, "", kSceneWorldMap, nullptr, 1},
      {"challenge: a missing named file ends the run at the list", 2, 0, 1, "data\\stg4\\none.",
       kSceneStageSelect, nullptr, 1},
      {"free play: a missing next number ends the run at the title", 3, 0, 5, "", kSceneTitle, nullptr, 1},
      {"a FreeStage run starts its own file again", 3, 1, 2, "", kSceneStagePlay, nullptr, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage("w01-1", row.gameMode, row.gameMode <= 1 ? 0 : row.gameMode == 2 ? 1 : 2);
    // Kept to show that nothing was loaded when the run ends.
    const std::string path = g_Stage.m_strPath;
    g_bFreeStage = row.freeStage;
    mapStage.m_nAfterClear = kAfterClearNothing;
    g_SaveData.m_lpMapStage = &mapStage;
    g_SaveData.m_nStage = 1;
    g_SaveData.m_MapFlags.assign(kMapFlagCount, 0);
    g_SaveData.m_StageProgress.assign(4, cStageResult());
    g_SaveData.m_bMultiPart = 1;
    g_SaveData.m_strStageFile = "data\\stg4\\w01.";
    g_SaveData.m_nStageNumber = 1;
    g_SaveData.m_bAutoSave = 0;
    // The seed of 77 is reset to 0 only when a stage is loaded.
    g_InputLog.m_nSeed = 77;
    scene_->m_nNextStage = row.nextStage;
    scene_->m_strNextStage = row.nextFile;
    EXPECT_EQ(scene_->FinishStage(), row.scene);
    EXPECT_EQ(g_SaveData.m_nStageNumber, row.stageNumber);
    if (row.loaded != nullptr) {
      EXPECT_TRUE(EndsWith(g_Stage.m_strPath, row.loaded)) << g_Stage.m_strPath;
      // The replay of the run starts afresh with the new stage.
      EXPECT_EQ(g_InputLog.m_nSeed, 0);
      // The run goes on: nothing of it was recorded as ended.
      EXPECT_EQ(g_SaveData.m_MapFlags.CheckedVectorAt(1), 0);
      EXPECT_EQ(g_SaveData.m_StageProgress.CheckedVectorAt(0).m_bCleared, 0);
    } else {
      EXPECT_EQ(g_Stage.m_strPath, path);
      EXPECT_EQ(g_InputLog.m_nSeed, 77);
    }
    EXPECT_TRUE(TakePosted().empty());
    g_bFreeStage = 0;
  }
  // Clears the global input log the loads left behind.
  g_InputLog.Clear();
}

TEST_F(StageEndTest, AChallengeClearOpensTheNextStageAndKeepsTheBestScore) {
  EnterStage("c01-1", 2, 1);
  g_SaveData.m_nStage = 1;
  g_SaveData.m_nChallengeReached = 1;
  g_SaveData.m_StageProgress.assign(4, cStageResult());
  g_SaveData.m_StageProgress.CheckedVectorAt(0).m_nBestScore = 200;
  g_SaveData.m_nTotalScore = 200;
  g_SaveData.m_nResultScore = 500;
  // Removed first, so the file's presence afterwards shows that FinishStage wrote it.
  const std::string file = ResolveDataPath(g_PathTable[kPathChallengeSave]);
  fs::remove(file);
  EXPECT_EQ(scene_->FinishStage(), kSceneStageSelect);
  EXPECT_EQ(g_SaveData.m_StageProgress.CheckedVectorAt(0).m_bCleared, 1);
  EXPECT_EQ(g_SaveData.m_StageProgress.CheckedVectorAt(0).m_nBestScore, 500);
  EXPECT_EQ(g_SaveData.m_nTotalScore, 500);
  // Reached rises from 1 to 2, but not past the system's number of challenge stages.
  EXPECT_EQ(g_SaveData.m_nChallengeReached, std::min(2, g_SystemData.m_nChallengeStages));
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(StageEndTest, AChallengeFileThatCannotBeWrittenIsLogged) {
  EnterStage("c01-1", 2, 1);
  TempDir logDir;
  const std::string log = logDir.file("report.txt");
  OpenReportLog(log.c_str());
  g_SaveData.m_nStage = 1;
  const std::string file = ResolveDataPath(g_PathTable[kPathChallengeSave]);
  fs::remove(file);
  // A directory in the file's place makes the write fail, yet FinishStage still goes to the stage
  // list.
  fs::create_directories(fs::path(file) / "in the way");
  EXPECT_EQ(scene_->FinishStage(), kSceneStageSelect);
  // Removed before the check, so a failing check does not leave the directory behind for later
  // tests.
  fs::remove_all(file);
  EXPECT_NE(ReadFileBytes(log).find("challenge results could not be saved"), std::string::npos);
}

TEST_F(StageEndTest, AStoryClearToTheTitleIsSavedToItsSlot) {
  cWorldStage mapStage;
  mapStage.m_nAfterClear = kAfterClearTitle;
  EnterStage("w04-1", 0, 0);
  g_SaveData.m_lpMapStage = &mapStage;
  g_SaveData.m_nStage = 4;
  g_SaveData.m_bAutoSave = 1;
  g_SaveData.m_nSlot = 0;
  g_SaveData.m_MapFlags.assign(kMapFlagCount, 0);
  // Slot 0 is stored under the prefix plus 01.dat.
  const std::string file = ResolveDataPath(std::string(g_PathTable[kPathStorySlotPrefix]) + "01.dat");
  fs::remove(file);
  EXPECT_EQ(scene_->FinishStage(), kSceneTitle);
  ASSERT_TRUE(fs::is_regular_file(file));
  cSaveData saved;
  ASSERT_EQ(saved.LoadSlot(0), 1);
  // Stage 4's map flag is in the slot as loaded back through LoadSlot.
  EXPECT_EQ(saved.m_MapFlags.CheckedVectorAt(4), 1);
  fs::remove(file);
}

TEST_F(StageEndTest, AStageNumberOutsideTheListsWritesNothing) {
  cWorldStage mapStage;
  const struct {
    const char* what;
    int32_t gameMode;
    int32_t stage;
    int32_t scene;
  } rows[] = {
      {"story, stage 1000", 0, 1000, kSceneWorldMap},
      {"challenge, stage 1000", 2, 1000, kSceneStageSelect},
      {"challenge, stage 0", 2, 0, kSceneStageSelect},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EnterStage(row.gameMode == 2 ? "c01-1" : "w01-1", row.gameMode, row.gameMode == 2 ? 1 : 0);
    g_SaveData.m_lpMapStage = &mapStage;
    g_SaveData.m_MapFlags.assign(kMapFlagCount, 0);
    g_SaveData.m_StageProgress.assign(4, cStageResult());
    g_SaveData.m_nChallengeReached = 1;
    g_SaveData.m_nTotalScore = 0;
    g_SaveData.m_nResultScore = 500;
    g_SaveData.m_nStage = row.stage;
    EXPECT_EQ(scene_->FinishStage(), row.scene);
    // Adds every map flag, clear flag and best score, so any write to the lists shows as a
    // non-zero sum.
    int32_t set = 0;
    for (int32_t flag : g_SaveData.m_MapFlags) set += flag;
    for (const cStageResult& result : g_SaveData.m_StageProgress) set += result.m_bCleared + result.m_nBestScore;
    EXPECT_EQ(set, 0);
    // No stage opens from, and no best score is kept for, a stage that is not there.
    EXPECT_EQ(g_SaveData.m_nChallengeReached, 1);
    if (row.gameMode == 2) {
      EXPECT_EQ(g_SaveData.m_nTotalScore, 0);
    }
    // The bad index is reported as every checked access reports it.
    EXPECT_EQ(TakePosted(), (std::vector<cWindowCall>{{WM_CLOSE, 0, 0}}));
  }
}

TEST_F(StageEndTest, ARetryAfterAClearPutsTheTotalsBack) {
  EnterStage("w01-1", 3, 2);
  g_SystemData.m_bExtraLives = 0;
  g_SaveData.m_nResult2 = 10;
  g_SaveData.m_nResult3 = 20;
  g_SaveData.m_nResult4 = 30;
  g_SaveData.m_nResult5 = 40;
  // The stages before made the totals; this attempt starts from them (a
  // death's restart builds the stage again).
  g_SaveData.m_nLives = 3;
  // A death's restart rebuilds the stage, and this attempt starts from the totals it holds.
  scene_->ApplyPlayEnd(kPlayDeathEnd);
  ASSERT_EQ(scene_->m_nPhase, kStageReady);
  cInput& input = g_InputList.CheckedVectorAt(0);
  // Cleared; the tally counts the stage; then a retry from the result.
  scene_->m_nPlayTime = 500;
  scene_->OnStageClear();
  ASSERT_GT(g_SaveData.m_nResult3, 20);
  scene_->m_nPhase = kStagePause;
  scene_->m_nStep = 1;
  // Row 2 of the pause menu is chosen with a fresh press: the latch is clear and button 1 is down.
  g_MenuCursor.lpCur->nRow = 2;
  input.bButtonLatch = 0;
  input.wButton = 1;
  scene_->PhasePause();
  // The button is released again so that later code does not see the press.
  input.wButton = 0;
  EXPECT_EQ(scene_->m_nPhase, kStageReady);
  // The totals are back to their values before the cleared attempt.
  EXPECT_EQ(g_SaveData.m_nResult2, 10);
  EXPECT_EQ(g_SaveData.m_nResult3, 20);
  EXPECT_EQ(g_SaveData.m_nResult4, 30);
  EXPECT_EQ(g_SaveData.m_nResult5, 40);
}

TEST_F(StageEndTest, AChallengeVariableOutsideTheListIsNotWritten) {
  EnterStage("w01-1", 3, 2);
  const struct {
    const char* what;
    int32_t key1;
    bool written;
  } rows[] = {
      {"variable 5", 5, true},
      {"variable 1000", 1000, true},
      {"variable 0", 0, false},
      {"variable 1001", 1001, false},
      {"variable -3", -3, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Every variable is reset per row, so the sum shows only this row's write.
    g_SaveData.m_Vars.assign(kVarCount, 0);
    g_SaveData.m_bUseKey = 1;
    g_SaveData.m_nKey1 = row.key1;
    g_SaveData.m_nKey2 = 77;
    scene_->ResetGame();
    int32_t sum = 0;
    for (int32_t v : g_SaveData.m_Vars) sum += v;
    EXPECT_EQ(sum, row.written ? 77 : 0);
    // An out-of-range key posts nothing, unlike the out-of-range stage numbers above, which post
    // WM_CLOSE.
    EXPECT_TRUE(TakePosted().empty());
  }
}

}  // namespace
