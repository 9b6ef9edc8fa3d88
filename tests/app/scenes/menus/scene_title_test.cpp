// The title scene: the menu row of the last mode, the picture menu's place,
// the slot refusals, the challenge results' start; and whole runs of the scene
// through the scene manager's frame with keys pressed, on the sample project.

#include "app/scenes/menus/scene_title.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "core/thread/messages.h"
#include "tests/app/scenes/scene_run_fixture.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/surface_tables.h"
#include "platform/input/virtual_keys.h"
#include "records/project/path_table.h"
#include "records/record/record_file.h"
#include "records/save/play_mode.h"
#include "records/save/save_data.h"
#include "records/save/save_slot.h"
#include "support/record_fixtures.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Tests the title scene's pure helpers, then whole runs of the scene on the sample project, driven
// through the scene manager's frame with tapped keys. TitleCursorRow and TitleMenuPictureX place
// the cursor and the picture menu. NewStoryMayTake and ContinueMayLoad decide which save slots
// each command accepts. The fixture writes slot and challenge files, sets g_SceneManager's game
// mode so the menu opens on that row, and after each decision reads back the phase, the sounds,
// the boxes and the files. Refused cases check that the record and the files they touch keep their
// contents byte for byte.
TEST(TitleMenuTest, TheLastModesRowAndThePictureMenusPlace) {
  struct Case {
    const char* what;
    std::vector<int32_t> shown;
    int32_t gameMode;
    int32_t row;
  };
  // The row is the last mode's position within the shown modes: mode 5 in {4, 5, 6} is row 1. A
  // mode that is hidden or beyond the list falls back to row 0.
  const Case cases[] = {
      {"every mode shown", {0, 1, 2, 3, 4, 5, 6}, 2, 2},
      {"options with 0..3 hidden", {4, 5, 6}, 5, 1},
      {"a hidden last mode", {0, 2, 3}, 1, 0},
      {"a mode past the menu", {0, 1}, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TitleCursorRow(c.shown.data(), static_cast<int32_t>(c.shown.size()), c.gameMode), c.row);
  }
  // A 191-pixel picture halves to 95 against 96 for 192, so its place lands one pixel further
  // right.
  EXPECT_EQ(TitleMenuPictureX(192), 192);
  EXPECT_EQ(TitleMenuPictureX(191), 193) << "halving rounds toward zero";
}

TEST(TitleMenuTest, ANewStoryTakesOnlyEmptySlotsAndAContinueOnlyReadableOnes) {
  struct Case {
    const char* what;
    int32_t used;
    int32_t unreadable;
    bool newStory;
    bool load;
  };
  // A new story needs a slot that is neither used nor unreadable; a continue needs one that is
  // used and readable.
  const Case cases[] = {
      {"empty", 0, 0, true, false},
      {"used", 1, 0, false, true},
      {"unreadable", 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cSaveSlotInfo slot;
    slot.m_bUsed = c.used;
    slot.m_bUnreadable = c.unreadable;
    EXPECT_EQ(NewStoryMayTake(slot), c.newStory);
    EXPECT_EQ(ContinueMayLoad(slot), c.load);
  }
}

std::string ReadBytes(const fs::path& path) { return ReadFileBytes(path); }

// A whole-file image of data written by a later version of the program.
std::string TooNewImage(cSaveData& data) {
  // The record's full image with its first four bytes replaced by the int32 837, read back as the
  // file's version.
  std::string image = RecordImageAt(data);
  const int32_t version = 837;
  std::memcpy(image.data(), &version, sizeof version);
  return image;
}

class TitleSceneTest : public SceneRunFixture {
 protected:
  cSceneTitle* Scene() { return static_cast<cSceneTitle*>(g_SceneManager.m_lpTitle); }
  // The title's menu with the cursor on the entry of command c (the row of the
  // last mode).
  void MenuOn(int32_t c) {
    // The title picks its starting row from the game mode, so setting it before StartAt opens the
    // menu on command c.
    g_SceneManager.m_nGameMode = c;
    StartAt(kSceneTitle);
    // Phase 1 is the menu; messages sent while entering are cleared so later checks see only the
    // tap's.
    ASSERT_TRUE(RunUntil(kSceneTitle, 1));
    ClearSent();
  }
  // Frames until the title has handed over; the scene that runs next.
  int32_t Leave() {
    // At most 20 frames. The previous scene must then be the title, so a run that never hands over
    // fails here.
    for (int i = 0; i < 20 && g_SceneManager.m_nScene == kSceneTitle; ++i) Frame();
    EXPECT_EQ(g_SceneManager.m_nPrevScene, kSceneTitle);
    return g_SceneManager.m_nScene;
  }
  // A story file in slot n, saved with m_nSlot slotField.
  void WriteSlot(int32_t n, int32_t slotField) {
    cSaveData data;
    // slotField can differ from n, showing which slot a continue keeps; map 12, 7 marks data read
    // from this file.
    data.m_nSlot = slotField;
    data.m_nMapX = 12;
    data.m_nMapY = 7;
    ASSERT_EQ(data.SaveSlot(n), 1);
  }
};

TEST_F(TitleSceneTest, OnlyTheKnownCommandsAreShownAndQuitPostsACloseThatNeverAsks) {
  // Three commands appended to the project's list are not counted, so the menu stays at
  // kTitleCommandCount and up from row 0 wraps to row 6.
  for (int32_t i = 0; i < 3; ++i) g_SystemData.m_TitleMenu.push_back(cCmd(1, "extra"));
  g_SystemData.m_bTitleMenuPicture = 0;
  MenuOn(0);
  EXPECT_EQ(Scene()->m_nCmdCount, kTitleCommandCount);
  EXPECT_EQ(g_ptTitleMenu.x, 192) << "the text menu's place";

  Tap(VK_UP);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 6) << "up from the first entry wraps to the last";
  EXPECT_TRUE(CellAt(192, 240 + 32 * 6, 0, 0, 32, 32)) << "the cursor image on しゅうりょう";
  ClosePosted();
  Tap('Z');
  MSG msg;
  bool closed = false;
  // Drains the window's queue, looking for the close the quit command posted and checking its
  // wParam.
  while (PeekMessage(&msg, g_hWnd, true)) {
    if (msg.message == WM_CLOSE) {
      closed = true;
      EXPECT_EQ(msg.wParam, kCloseByProgram) << "the title's quit is never asked about";
    }
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(g_SceneManager.m_nGameMode, 6);
  EXPECT_EQ(Scene()->m_nPhase, 1) << "the scene runs on until the close lands";
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TitleSceneTest, ThePictureMenuIsCentredByGameModeBmp) {
  g_SystemData.m_bTitleMenuPicture = 1;
  MenuOn(5);
  // The picture menu's x comes from TitleMenuPictureX on the kBmpGameMode surface width, and the
  // cursor is drawn at that x on row 5.
  EXPECT_EQ(g_ptTitleMenu.x, TitleMenuPictureX(g_SDTable[kBmpGameMode].nWidth));
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 5) << "the cursor on the last mode";
  Frame();
  EXPECT_TRUE(CellAt(g_ptTitleMenu.x, 240 + 32 * 5, 0, 0, 32, 32));
}

TEST_F(TitleSceneTest, ANewStoryRefusesUsedAndUnreadableSlotsAndTakesAnEmptyOne) {
  // Slot 0 is used, slot 1 is cut to 100 bytes, slot 2 has a later version and slot 3 is empty.
  // The bytes are kept to show the refused files are never rewritten.
  WriteSlot(0, 0);
  cSaveData other;
  WriteFileBytes(SlotFile(1), RecordImageAt(other).substr(0, 100));
  WriteFileBytes(SlotFile(2), TooNewImage(other));
  const std::string damaged = ReadBytes(SlotFile(1));
  const std::string tooNew = ReadBytes(SlotFile(2));

  MenuOn(0);
  // A new story opens the slot list as phase 2, reading the headers, so slot 1 is marked
  // unreadable.
  Tap('Z');
  ASSERT_EQ(Scene()->m_nPhase, 2);
  EXPECT_EQ(g_SaveSlots.CheckedVectorAt(1).m_bUnreadable, 1);
  // Rows 0 to 2 are each refused with sound 3 while the list stays, and the cursor ends on the
  // empty row 3.
  for (int32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    ClearSent();
    Tap('Z');
    EXPECT_EQ(Sounds(), std::vector<int32_t>{3});
    EXPECT_EQ(Scene()->m_nPhase, 2);
    Tap(VK_DOWN);
  }
  EXPECT_TRUE(CellAt(160, 160 + 16 * 3, 64, 0)) << "the slot cursor on row 3";
  ClearSent();
  Tap('Z');
  EXPECT_EQ(Sounds(), std::vector<int32_t>{1});
  // Taking slot 3 starts the story there with auto-save on and the map at the world map's start.
  EXPECT_EQ(Leave(), kSceneWorldMap);
  EXPECT_EQ(g_SaveData.m_nSlot, 3);
  EXPECT_EQ(g_SaveData.m_bAutoSave, 1);
  EXPECT_EQ(g_SaveData.m_nMapX, g_WorldMap.m_nStartX);
  EXPECT_EQ(g_SaveData.m_nMapY, g_WorldMap.m_nStartY);
  EXPECT_EQ(g_SceneManager.m_nPlayMode, kPlayModeStory);
  EXPECT_EQ(ReadBytes(SlotFile(1)), damaged);
  EXPECT_EQ(ReadBytes(SlotFile(2)), tooNew);
}

TEST_F(TitleSceneTest, WithoutTheSlotListANewStoryGoesToTheMapWithoutASlot) {
  // With the slot list off, the earlier slot 4 is dropped: the record has no slot (-1) and round
  // 0.
  g_SystemData.m_bStorySlotList = 0;
  g_SaveData.m_nSlot = 4;
  MenuOn(0);
  Tap('Z');
  EXPECT_EQ(Leave(), kSceneWorldMap);
  EXPECT_EQ(g_SaveData.m_nSlot, -1);
  EXPECT_EQ(g_SaveData.m_nRound, 0);
}

TEST_F(TitleSceneTest, CancelOnTheSlotListGoesBackToTheMenuEntry) {
  // Continue opens its list as phase 3. Cancelling returns to the menu on the continue entry with
  // no previous list left on the cursor.
  MenuOn(1);
  Tap('Z');
  ASSERT_EQ(Scene()->m_nPhase, 3);
  Taps(VK_DOWN, 2);
  Tap('X');
  EXPECT_EQ(Scene()->m_nPhase, 1);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 1);
  EXPECT_EQ(g_MenuCursor.lpPrev, nullptr);
}

TEST_F(TitleSceneTest, ContinueLoadsOnlyReadableUsedSlotsAndSavesOnWhereItLoaded) {
  // Slot 2 carries slot field 7 and slot 3 carries 3; slot 1 is too new and slot 0 is empty.
  WriteSlot(2, 7);  // a file copied from slot 8
  WriteSlot(3, 3);
  cSaveData other;
  WriteFileBytes(SlotFile(1), TooNewImage(other));

  MenuOn(1);
  Tap('Z');
  ASSERT_EQ(Scene()->m_nPhase, 3);
  const struct {
    const char* what;
    int32_t downs;
  } refused[] = {{"empty", 0}, {"unreadable", 1}};
  for (const auto& row : refused) {
    SCOPED_TRACE(row.what);
    Taps(VK_DOWN, row.downs);
    ClearSent();
    Tap('Z');
    EXPECT_EQ(Sounds(), std::vector<int32_t>{3});
    EXPECT_EQ(Scene()->m_nPhase, 3);
  }

  // Slot 4 goes away after the list was read: refused, and the list shows it.
  Taps(VK_DOWN, 2);
  // The header list read on entry still marks slot 3 used after its file is removed.
  fs::remove(SlotFile(3));
  ASSERT_EQ(g_SaveSlots.CheckedVectorAt(3).m_bUsed, 1);
  ClearSent();
  Tap('Z');
  EXPECT_EQ(Sounds(), std::vector<int32_t>{3});
  EXPECT_EQ(Scene()->m_nPhase, 3);
  EXPECT_EQ(g_SaveSlots.CheckedVectorAt(3).m_bUsed, 0) << "headers read again";
  EXPECT_EQ(g_SaveData.m_nMapX, 0) << "the record is not the removed file's";

  // Row 2 loads. Map x 12 from WriteSlot shows the file was read, and m_nSlot is 2 although the
  // file holds 7.
  Tap(VK_UP);
  ClearSent();
  Tap('Z');
  EXPECT_EQ(Sounds(), std::vector<int32_t>{1});
  EXPECT_EQ(Leave(), kSceneWorldMap);
  EXPECT_EQ(g_SaveData.m_nMapX, 12);
  EXPECT_EQ(g_SaveData.m_nSlot, 2) << "the slot it was loaded from, not the one the file names";
}

TEST_F(TitleSceneTest, ChallengeWithoutResultsStartsEmptyResultsSizedToTheStages) {
  // With no stage results, starting the challenge sizes empty results to the project's challenge
  // stages without writing a file. m_bRanking copies the challenge mode's flag.
  g_SaveData.m_StageProgress.clear();
  MenuOn(2);
  Tap('Z');
  EXPECT_EQ(Leave(), kSceneStageSelect);
  EXPECT_EQ(g_SceneManager.m_nGameMode, 2);
  EXPECT_EQ(g_SceneManager.m_nPlayMode, kPlayModeChallenge);
  EXPECT_EQ(g_SceneManager.m_bRanking, g_SystemData.m_ModeFlagList.CheckedVectorAt(kPlayModeChallenge).m_bEnabled);
  EXPECT_EQ(g_SaveData.m_StageProgress.VectorSize(), g_SystemData.m_nChallengeStages);
  EXPECT_FALSE(fs::exists("user_data/challenge/Challenge.dat")) << "nothing written by starting";
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TitleSceneTest, AnUnreadableChallengeFileIsRefusedAndNeverWritten) {
  cSaveData results;
  results.m_nChallengeReached = 3;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // A Challenge.dat cut to 60 bytes, or one with a later version, makes the decide play sound 1
  // then 3 and adds one box naming the file.
  const Case cases[] = {
      {"truncated", RecordImageAt(results).substr(0, 60)},
      {"version 837", TooNewImage(results)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes("user_data/challenge/Challenge.dat", c.bytes);
    g_SaveData.m_nChallengeReached = 1;
    const size_t boxesBefore = Boxes().size();
    MenuOn(2);
    Tap('Z');
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{1, 3}));
    ASSERT_EQ(Boxes().size(), boxesBefore + 1);
    EXPECT_NE(Boxes().back().text.find("Challenge.dat"), std::string::npos) << Boxes().back().text;
    // One more frame shows the title stays on its menu, the reached count stays 1 and the file
    // keeps its bytes.
    Frame();
    EXPECT_EQ(Scene()->m_nPhase, 1) << "the title stays";
    EXPECT_EQ(g_SceneManager.m_nScene, kSceneTitle);
    EXPECT_EQ(g_SaveData.m_nChallengeReached, 1) << "the record is left as it was";
    EXPECT_EQ(ReadBytes("user_data/challenge/Challenge.dat"), c.bytes);
    // Deleting the scenes lets the next case's MenuOn build a fresh title.
    g_SceneManager.DeleteScenes();
  }
}

TEST_F(TitleSceneTest, FreePlayAndReplayGoToStagePlayOnlyWhenAFileWasChosen) {
  MenuOn(3);
  // Free play sends one open-stage request, which is answered as cancelled here, so the menu stays
  // while the modes are already set.
  Tap('Z');
  EXPECT_EQ(Sent(WM_APP_OPEN_STAGE).size(), 1u);
  Frame();
  EXPECT_EQ(Scene()->m_nPhase, 1) << "cancelled: the menu stays";
  EXPECT_EQ(g_SceneManager.m_nGameMode, 3);
  EXPECT_EQ(g_SceneManager.m_nPlayMode, kPlayModeFree);

  // A dialog answer of 1 counts as a chosen file, so the same decide now leaves for stage play;
  // the answer stays set for the replay below.
  answerDialog_ = [](UINT) { return 1; };
  Tap('Z');
  EXPECT_EQ(Leave(), kSceneStagePlay);

  g_SceneManager.DeleteScenes();
  MenuOn(4);
  Tap('Z');
  EXPECT_EQ(Sent(WM_APP_OPEN_REPLAY).size(), 1u);
  EXPECT_EQ(Leave(), kSceneStagePlay);
  EXPECT_EQ(g_SceneManager.m_nGameMode, 4);
  EXPECT_EQ(g_SceneManager.m_nPlayMode, 3);
}

TEST_F(TitleSceneTest, OptionsLeaveForTheOptionsAndTheTitleComesBackOnThatEntry) {
  // Leaving for the options keeps game mode 5 in the manager, so a title built afresh from that
  // mode opens on row 5.
  MenuOn(5);
  Tap('Z');
  EXPECT_EQ(Leave(), kSceneOption);
  g_SceneManager.DeleteScenes();
  MenuOn(g_SceneManager.m_nGameMode);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 5);
}

}  // namespace
