// The stage-select scene: the listed stages, the stage files, the row kept
// across a stage, and whole runs through the scene manager's frame on the
// sample project's challenge stages.

#include "app/scenes/menus/scene_stage_select.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/menus/menu_scene.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "core/thread/messages.h"
#include "platform/input/key_state_table.h"
#include "platform/input/virtual_keys.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "tests/app/scenes/scene_run_fixture.h"
#include "support/display/display_fixture.h"

namespace {

// Checks the stage-select helpers on their own, then whole runs of the scene driven by key taps
// through the scene manager's frame. ChallengeStageFile builds a zero-padded two-digit stage file
// name. ChallengeListCount derives the list length from the project settings and the save record.
// ClampListPosition pulls a kept row and page top back inside the list. The fixture tests set
// g_SystemData, g_SaveData and g_SceneManager before EnterList builds the scene, then read back
// the cursor, the redrawn screen, the sent messages and the message boxes.
TEST(StageSelectTest, StageFilesAreTheFirstPartOfTheNumberedSeries) {
  std::string name;
  ChallengeStageFile(name, 7);
  EXPECT_EQ(name, "data\\stg4\\c07-1.stg4");
  ChallengeStageFile(name, 12);
  EXPECT_EQ(name, "data\\stg4\\c12-1.stg4");
}

TEST(StageSelectTest, TheListHoldsTheStagesReachedWithinTheProjectsStages) {
  struct Case {
    const char* what;
    int32_t stages;
    int32_t allOpen;
    int32_t reached;
    int32_t want;
  };
  // When all-open is set the list is every project stage (25 gives 25). Otherwise the reached
  // count is capped at the stage count, so 7 reached of 4 gives 4. A negative reached or stage
  // count gives 0.
  const Case cases[] = {
      {"all open", 25, 1, 1, 25},
      {"three reached", 4, 0, 3, 3},
      {"reached past the stages", 4, 0, 7, 4},
      {"reached -2 from a file", 4, 0, -2, 0},
      {"no stages", 0, 1, -2, 0},
      {"negative stages", -3, 1, 2, 0},
  };
  cSystemData settings;
  cWorldMap map;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.m_nChallengeStages = c.stages;
    settings.m_bChallengeAllOpen = c.allOpen;
    cSaveData data;
    // The reached count is written after UseProject, so the case's value is the one
    // ChallengeListCount reads.
    data.UseProject(settings, map);
    data.m_nChallengeReached = c.reached;
    EXPECT_EQ(ChallengeListCount(data), c.want);
  }
}

TEST(StageSelectTest, AKeptRowIsBroughtInsideTheList) {
  struct Case {
    const char* what;
    int32_t count, row, first, wantRow, wantFirst;
  };
  // The expected tops imply a ten-row page. With 25 rows the last page starts at 15. Row 20 below
  // a page starting at 2 moves the top to 11, making row 20 the page's last line. A row past the
  // end is pulled to count - 1 (row 5 of 3 gives 2). An empty list or negative values give 0 for
  // both.
  const Case cases[] = {
      {"row 5 of 3", 3, 5, 0, 2, 0},
      {"inside", 25, 12, 5, 12, 5},
      {"first past the last page", 25, 24, 20, 24, 15},
      {"row above the first", 25, 3, 8, 3, 3},
      {"row below the page", 25, 20, 2, 20, 11},
      {"empty list", 0, 4, 2, 0, 0},
      {"negative", 10, -4, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t row = c.row, first = c.first;
    ClampListPosition(c.count, &row, &first);
    EXPECT_EQ(row, c.wantRow);
    EXPECT_EQ(first, c.wantFirst);
  }
}

class StageSelectSceneTest : public SceneRunFixture {
 protected:
  void SetUp() override {
    // Current and next scene are both stage select, so the first frames build and run this scene
    // instead of handing over; every run is in play mode 1.
    SceneRunFixture::SetUp();
    g_SceneManager.m_nScene = kSceneStageSelect;
    g_SceneManager.m_nNextScene = kSceneStageSelect;
    g_SceneManager.m_nPlayMode = 1;
  }
  // Valid only after EnterList has built the scene, and only while the manager still holds it.
  cSceneStageSelect* Scene() { return static_cast<cSceneStageSelect*>(g_SceneManager.m_lpStageSelect); }
  void EnterList() {
    g_SaveData.Normalize();
    EnterPhaseOne([this] { return Scene(); });
  }
  // Read from the global g_MenuCursor, which the scene's list drives, not from the scene itself.
  int32_t Row() const { return g_MenuCursor.lpCur->nRow; }
  // The screen drawn again, and the band of the best-score header.
  std::vector<uint32_t> HeaderPixels() {
    // Redrawn first, so the band reflects the current m_bSelectShowBest and m_bShowRanking values.
    Scene()->DrawScreen();
    DDSURFACEDATA* lpScreen = SceneSurface();
    std::vector<uint32_t> pixels;
    if (lpScreen == nullptr) return pixels;
    // The band is 32 pixel rows from y 128 across the 640-pixel width.
    for (int32_t y = 128; y < 160; ++y) {
      for (int32_t x = 0; x < 640; ++x) pixels.push_back(PixelAt(*lpScreen, x, y));
    }
    return pixels;
  }
};

TEST_F(StageSelectSceneTest, TheCursorStopsAtTheLastStageReached) {
  g_SystemData.m_bChallengeAllOpen = 0;
  g_SaveData.m_nChallengeReached = 3;
  EnterList();
  // With all-open off, 3 reached caps both the count and the visible rows at three.
  EXPECT_EQ(Scene()->m_nCount, 3);
  EXPECT_EQ(Scene()->m_nRows, 3);
  EXPECT_EQ(Sent(WM_APP_BGM), (std::vector<WPARAM>{2}));
  EXPECT_TRUE(CellAt(32, 160, 0, 0, 32)) << "the cursor on row 0";
  // Four downs from row 0 stop at row 2 instead of wrapping; rows are 32 pixels apart from y 160,
  // so row 2's cursor is at y 224.
  Taps(VK_DOWN, 4);
  EXPECT_EQ(Row(), 2);
  EXPECT_TRUE(CellAt(32, 160 + 64, 0, 0, 32));
  // Moving the cursor alone sets the stage: row 2 is stage 3, stored as the stem c03. without the
  // part suffix.
  EXPECT_EQ(g_SaveData.m_strStageFile, "data\\stg4\\c03.") << "the row's stage is selected";
}

TEST_F(StageSelectSceneTest, AClearedStageShowsItsSign) {
  g_SaveData.Normalize();
  // Result entry 1 is the list's second row at y 192; row 0 at y 160 shows no sign.
  g_SaveData.m_StageProgress.CheckedVectorAt(1).m_bCleared = 1;
  g_SaveData.m_StageProgress.CheckedVectorAt(1).m_nBestScore = 1234;
  EnterList();
  // "ワールド" is four characters: the sign at (4 + 4) x 32.
  EXPECT_FALSE(CellAt(256, 160, 96, 0, 32));
  EXPECT_TRUE(CellAt(256, 192, 96, 0, 32));
}

TEST_F(StageSelectSceneTest, TheListScrollsAndARestoredRowIsKeptInside) {
  // With 25 stages a restored row 9 is on the first page; one down to row 10 scrolls the top to 1,
  // matching the ten-row page of the clamp cases.
  g_SystemData.m_nChallengeStages = 25;
  g_SceneManager.m_nSelectRow = 9;
  EnterList();
  EXPECT_EQ(Row(), 9);
  Tap(VK_DOWN);
  EXPECT_EQ(Row(), 10);
  EXPECT_EQ(Scene()->m_nFirstRow, 1);
  // Deleting the scenes and setting m_nScene again lets EnterList build a fresh scene that reads
  // the kept m_nSelectRow and m_nSelectTop.
  g_SceneManager.DeleteScenes();

  // A row kept from a longer list than the results now hold.
  g_SystemData.m_nChallengeStages = 3;
  g_SceneManager.m_nSelectRow = 5;
  g_SceneManager.m_nSelectTop = 4;
  g_SceneManager.m_nScene = kSceneStageSelect;
  EnterList();
  // Row 5 with top 4 in a three-row list clamps as in the "row 5 of 3" case, and the stage file
  // follows the clamped row.
  EXPECT_EQ(Row(), 2);
  EXPECT_EQ(Scene()->m_nFirstRow, 0);
  EXPECT_EQ(g_SaveData.m_strStageFile, "data\\stg4\\c03.");
}

TEST_F(StageSelectSceneTest, AnEmptyListRefusesToStart) {
  g_SystemData.m_nChallengeStages = 0;
  g_SaveData.m_nChallengeReached = -2;
  EnterList();
  EXPECT_EQ(Scene()->m_nCount, 0);
  ClearSent();
  // Deciding on a list with no rows plays sound 3, stays in phase 1 and opens no message box.
  Tap('Z');
  EXPECT_EQ(Sent(WM_APP_PLAY_SOUND), (std::vector<WPARAM>{3}));
  EXPECT_EQ(Scene()->m_nPhase, 1);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(StageSelectSceneTest, DecideLoadsTheStageAndKeepsTheRowForTheReturn) {
  // Row 1 is stage 2. Deciding stores stage 2, the stem c02. and the sample's life counts. It also
  // writes the row and page top back to the manager for the return from play.
  g_SceneManager.m_nSelectRow = 1;
  EnterList();
  ClearSent();
  Tap('Z');
  EXPECT_EQ(Sent(WM_APP_PLAY_SOUND), (std::vector<WPARAM>{1}));
  EXPECT_EQ(g_SaveData.m_strStageFile, "data\\stg4\\c02.");
  EXPECT_EQ(g_SaveData.m_nStage, 2);
  EXPECT_EQ(g_SaveData.m_nStageNumber, 1);
  EXPECT_EQ(g_SaveData.m_nStartLives, 3);
  EXPECT_EQ(g_SaveData.m_nLives, 2);
  EXPECT_EQ(g_SaveData.m_bMultiPart, 1);
  EXPECT_EQ(g_SceneManager.m_nSelectRow, 1);
  EXPECT_EQ(g_SceneManager.m_nSelectTop, 0);
  LeaveFor(kSceneStageSelect, kSceneStagePlay);
}

TEST_F(StageSelectSceneTest, AStageWithoutItsFileShowsOneBox) {
  // Row 4 is stage 5, whose first part file is not in the sample. Deciding plays sound 3, shows
  // one box naming c05-1.stg4 and stays on the list.
  g_SystemData.m_nChallengeStages = 5;  // the sample has four
  g_SceneManager.m_nSelectRow = 4;
  EnterList();
  ClearSent();
  Tap('Z');
  EXPECT_EQ(Sent(WM_APP_PLAY_SOUND), (std::vector<WPARAM>{3}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("data\\stg4\\c05-1.stg4"), std::string::npos);
  EXPECT_EQ(Scene()->m_nPhase, 1);
}

TEST_F(StageSelectSceneTest, TheRankingKeyShowsAndHidesTheTable) {
  // Rankings are enabled for mode 1, the play mode SetUp chose; each C toggles m_bShowRanking.
  g_SystemData.m_ModeFlagList.CheckedVectorAt(1).m_bEnabled = 1;
  EnterList();
  ClearSent();
  Tap('C');
  EXPECT_EQ(g_SaveData.m_bShowRanking, 1);
  EXPECT_EQ(Sent(WM_APP_PLAY_SOUND), (std::vector<WPARAM>{6}));
  Tap('C');
  EXPECT_EQ(g_SaveData.m_bShowRanking, 0);
  // With the flag off again, C only clears a table already shown; X then leaves for the title.
  g_SystemData.m_ModeFlagList.CheckedVectorAt(1).m_bEnabled = 0;
  g_SaveData.m_bShowRanking = 1;
  Tap('C');
  EXPECT_EQ(g_SaveData.m_bShowRanking, 0) << "cleared while rankings are off";
  Tap('X');
  LeaveFor(kSceneStageSelect, kSceneTitle);
}

// The table stands where the header would be: shown, it hides the header.
TEST_F(StageSelectSceneTest, TheRankingShownHidesTheBestScoreHeader) {
  ShowText();
  g_SystemData.m_ModeFlagList.CheckedVectorAt(1).m_bEnabled = 1;
  EnterList();
  // Draws the band with the best-score header on, then off; the pair can differ only where the
  // header is drawn.
  auto withAndWithoutHeader = [this] {
    g_SystemData.m_bSelectShowBest = 1;
    const std::vector<uint32_t> best = HeaderPixels();
    g_SystemData.m_bSelectShowBest = 0;
    return std::make_pair(best, HeaderPixels());
  };
  const auto listed = withAndWithoutHeader();
  EXPECT_NE(listed.first, listed.second) << "the header without the table";
  // Once the table is shown both drawings match and differ from the bare list, so the table covers
  // the band.
  g_SaveData.m_bShowRanking = 1;
  const auto ranked = withAndWithoutHeader();
  EXPECT_EQ(ranked.first, ranked.second) << "no header with the table";
  EXPECT_NE(ranked.second, listed.second) << "the table is drawn there";
}

}  // namespace
