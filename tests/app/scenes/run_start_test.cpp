// Starting free play of a stage file: the save data prepared for the run
// (stage, lives by how the program was started), the numbered search, a
// load that fails leaving the save data reset; and the open-stage request.

#include "app/scenes/run_start.h"

#include <gtest/gtest.h>

#include <string>

#include "app/run_state.h"
#include "core/thread/messages.h"
#include "records/replay/file_dialog_request.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "tests/records/stage/stage_fixtures.h"

namespace {

// Fixture whose member initialisers copy the save data and both lives tables before SetUp changes
// them, so TearDown can restore them after each test.
class StartFreePlayTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // Four zeroed entries per table; the rows below vary only entry 2, which the free-play run
    // reads.
    g_SystemData.m_StartLives.assign(4, 0);
    g_SystemData.m_InfiniteLives.assign(4, 0);
  }
  void TearDown() override {
    g_bFreeStage = 0;
    g_SaveData = savedSave_;
    g_SystemData.m_StartLives = savedStart_;
    g_SystemData.m_InfiniteLives = savedInfinite_;
    StageTest::TearDown();
  }

  // Writes the smallest stage under "a.stg4_" plus the number, with the number as its text, so the
  // loaded stage's text shows which file was taken.
  std::string WriteNumbered(const char* number) {
    cStageData stage = SmallestStage();
    stage.m_strText = number;
    return WriteStage(std::string("a.stg4_") + number, StageImage(stage));
  }

 private:
  cSaveData savedSave_ = g_SaveData;
  cVector<int32_t> savedStart_ = g_SystemData.m_StartLives;
  cVector<int32_t> savedInfinite_ = g_SystemData.m_InfiniteLives;
};

TEST_F(StartFreePlayTest, TheRunStartsAtStageOneWithTheFreePlayLives) {
  const std::string path = WriteNumbered("000");
  const struct {
    const char* what;
    int32_t freeStage;
    int32_t infinite;
    int32_t startLives;
    int32_t expectedStart;
    int32_t expectedLives;
  } rows[] = {
      {"three lives", 0, 0, 3, 3, 2},
      {"infinite lives in free play", 0, 1, 3, kInfiniteLives, kInfiniteLives},
      {"started on a stage file", 1, 0, 3, kInfiniteLives, kInfiniteLives},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    g_bFreeStage = row.freeStage;
    g_SystemData.m_InfiniteLives.CheckedVectorAt(2) = row.infinite;
    g_SystemData.m_StartLives.CheckedVectorAt(2) = row.startLives;
    // The story's entries are not free play's.
    g_SystemData.m_StartLives.CheckedVectorAt(0) = 9;
    // Stage 5 here makes the expected 1 prove that the start resets it.
    g_SaveData.m_nStage = 5;
    // Preset to Failed so the Loaded check shows the call wrote it.
    eStageFileLoad load = eStageFileLoad::Failed;
    ASSERT_EQ(StartFreePlay(path, 0, &load), 1);
    EXPECT_EQ(load, eStageFileLoad::Loaded);
    EXPECT_EQ(g_SaveData.m_nStage, 1);
    EXPECT_EQ(g_SaveData.m_nStageNumber, 1);
    EXPECT_EQ(g_SaveData.m_nStartLives, row.expectedStart);
    EXPECT_EQ(g_SaveData.m_nLives, row.expectedLives);
    EXPECT_FALSE(g_SaveData.m_strStageFile.empty());
  }
}

TEST_F(StartFreePlayTest, TheNumberedSearchTakesTheNewestAndAMissingStageLeavesTheRunReset) {
  WriteNumbered("003");
  WriteNumbered("010");
  // With the search on, "a.stg4" finds the numbered files, and "010" is taken over "003".
  ASSERT_EQ(StartFreePlay(dir_.file("a.stg4"), 1), 1);
  EXPECT_EQ(g_Stage.m_strText, "010");
  EXPECT_EQ(g_StageInitial.m_strText, "010");

  // A failed start must clear the 77 lives and the stage.
  g_SaveData.m_nLives = 77;
  eStageFileLoad load = eStageFileLoad::Loaded;
  EXPECT_EQ(StartFreePlay(dir_.file("b.stg4"), 1, &load), 0);
  EXPECT_EQ(load, eStageFileLoad::NotFound);
  // A stage not found by the search opens no message box.
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(g_SaveData.m_nLives, 0);
  EXPECT_EQ(g_SaveData.m_nStage, 0);
  // The failed load leaves the stage loaded earlier in place.
  EXPECT_EQ(g_Stage.m_strText, "010");

  // Without the search a missing file is the loader's failure, with its box.
  EXPECT_EQ(StartFreePlay(dir_.file("b.stg4"), 0, &load), 0);
  EXPECT_EQ(load, eStageFileLoad::Failed);
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST(RequestOpenStageTest, AsksTheWindowAndAnswersWhetherAStageStarted) {
  for (const int32_t chosen : {1, 0}) {
    SCOPED_TRACE(chosen);
    ResetWindowQueue();
    SetWindowThread();
    std::vector<MSG> sent;
    // The handler stands in for the file dialog: it sets the result and marks the dialog done.
    SetWindowProc([&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      sent.push_back({msg, wParam, lParam});
      g_bFileDialogOk = chosen;
      g_bFileDialogDone = 1;
      return 0;
    });
    // A stale done flag; the request must still send exactly one message and answer with the
    // handler's result.
    g_bFileDialogDone = 1;  // an earlier dialog's
    EXPECT_EQ(RequestOpenStage(), chosen);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, WM_APP_OPEN_STAGE);
    EXPECT_EQ(sent[0].wParam, 0u);
  }
  // Leaves the window queue empty for later tests.
  ResetWindowQueue();
}

}  // namespace
