// The world-map menu run through the scene manager's frame on the sample
// project: the known commands, saving into a chosen slot and what it refuses,
// the auto-save switch, the way back to the map and to the title.

#include "app/scenes/menus/scene_world_map_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/input/virtual_keys.h"
#include "records/save/save_data.h"
#include "records/save/save_slot.h"
#include "tests/app/scenes/scene_run_fixture.h"
#include "support/display/display_fixture.h"
#include "support/record_fixtures.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Drives the world-map menu scene through the scene manager's frame on the sample project, then
// reads back the cursor, the scene's phase and step, the sounds, the back buffer and the slot
// files. Before each test every map-menu command is enabled and the slot and auto-save are
// cleared, so menu row c is command c and saves start with no slot. Open enters the menu as if
// from the map and runs it to phase 1. Choose decides one entry, Leave runs frames until the menu
// hands over, and Stored reads a slot back to check what a save wrote.
class WorldMapMenuTest : public SceneRunFixture {
 protected:
  void SetUp() override {
    SceneRunFixture::SetUp();
    // With every command enabled, rows and commands line up, which Choose relies on.
    for (cCmd& cmd : g_SystemData.m_MapMenu) cmd.bEnable = 1;
    g_SaveData.m_nSlot = -1;
    g_SaveData.m_bAutoSave = 0;
  }
  cSceneWorldMapMenu* Scene() { return static_cast<cSceneWorldMapMenu*>(g_SceneManager.m_lpWorldMapMenu); }
  void Open() {
    g_SceneManager.m_nPrevScene = kSceneWorldMap;
    StartAt(kSceneWorldMapMenu);
    // Entered from the map and run to phase 1, with the messages from entering dropped.
    ASSERT_TRUE(RunUntil(kSceneWorldMapMenu, 1));
    ClearSent();
  }
  // Decides the menu entry of command c (every entry shown).
  void Choose(int32_t c) {
    Taps(VK_DOWN, c);
    Tap('Z');
  }
  int32_t Leave() {
    // At most 20 frames; once the menu hands over it must be the previous scene.
    for (int i = 0; i < 20 && g_SceneManager.m_nScene == kSceneWorldMapMenu; ++i) Frame();
    EXPECT_EQ(g_SceneManager.m_nPrevScene, kSceneWorldMapMenu);
    return g_SceneManager.m_nScene;
  }
  static cSaveData Stored(int32_t n) {
    cSaveData data;
    // A load that does not return 1 fails the calling test.
    EXPECT_EQ(data.LoadSlot(n), 1);
    return data;
  }
};

TEST_F(WorldMapMenuTest, OnlyTheFourKnownCommandsAreShown) {
  // Two extra commands are not counted. Up from row 0 wraps to row 3, the title entry, and
  // deciding it gives phase 5.
  g_SystemData.m_MapMenu.push_back(cCmd(1, "extra"));
  g_SystemData.m_MapMenu.push_back(cCmd(1, "extra"));
  Open();
  EXPECT_EQ(Scene()->m_nCmdCount, kMapMenuCommandCount);
  Tap(VK_UP);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 3) << "the last shown entry is the title's";
  Tap('Z');
  EXPECT_EQ(Scene()->m_nPhase, 5);

  g_SceneManager.DeleteScenes();
  // With every command disabled the menu still keeps one entry, command 0.
  for (cCmd& cmd : g_SystemData.m_MapMenu) cmd.bEnable = 0;
  Open();
  EXPECT_EQ(Scene()->m_nCmdCount, 1);
  EXPECT_EQ(Scene()->m_aCmd[0], 0) << "none shown: save alone";
}

TEST_F(WorldMapMenuTest, SavingIntoAChosenSlotSetsTheSlotAndKeepsTheAutoSave) {
  // Saved last in slot 15, the list opens on row 15 with that slot first; 13 ups bring the cursor
  // to row 2.
  g_SaveData.m_nSlot = 15;
  g_SaveData.m_nMapX = 7;
  Open();
  Choose(0);
  ASSERT_EQ(Scene()->m_nPhase, 2);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 15) << "on the slot saved last";
  EXPECT_EQ(Scene()->m_nFirstSlot, 15);
  Taps(VK_UP, 13);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 2);
  Tap('Z');
  EXPECT_EQ(Scene()->m_nStep, 2);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 1) << "やっぱりやめる preselected";
  EXPECT_TRUE(CellAt(g_MenuCursor.lpPrev->nX, g_MenuCursor.lpPrev->nY, 80, 0)) << "the mark on the chosen slot";
  // Up to the confirm row and Z gives sound 5. The record takes slot 2 while auto-save stays off,
  // and the file holds slot 2 and map x 7.
  Tap(VK_UP);
  ClearSent();
  Tap('Z');
  EXPECT_EQ(Sounds(), std::vector<int32_t>{5});
  EXPECT_EQ(Scene()->m_nStep, 1) << "back in the slot list";
  EXPECT_EQ(g_SaveData.m_nSlot, 2);
  EXPECT_EQ(g_SaveData.m_bAutoSave, 0);
  EXPECT_EQ(g_SaveSlots.CheckedVectorAt(2).m_bUsed, 1) << "the list shows the new save";
  const cSaveData stored = Stored(2);
  EXPECT_EQ(stored.m_nSlot, 2);
  EXPECT_EQ(stored.m_nMapX, 7);

  // Cancel on the confirmation writes nothing; cancel on the list goes back.
  Tap(VK_DOWN);
  Tap('Z');
  ClearSent();
  Tap('X');
  EXPECT_EQ(Sounds(), std::vector<int32_t>{2});
  EXPECT_EQ(g_SaveData.m_nSlot, 2);
  Tap('X');
  EXPECT_EQ(Scene()->m_nPhase, 1);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 0);
}

TEST_F(WorldMapMenuTest, AnUnreadableSlotIsRefusedAndAFailedWriteSoundsRefused) {
  cSaveData other;
  std::string tooNew = RecordImageAt(other);
  const int32_t version = 837;
  std::memcpy(tooNew.data(), &version, sizeof version);
  // Slot 0 holds a too-new image; slot 1 is a folder, so writing there fails.
  WriteFileBytes(SlotFile(0), tooNew);
  fs::create_directories(SlotFile(1));  // a folder where the file would go

  g_SaveData.m_nSlot = 0;
  Open();
  Choose(0);
  ClearSent();
  // The list opens on slot 0. Deciding the unreadable slot is refused without a confirmation, and
  // its bytes stay.
  Tap('Z');
  EXPECT_EQ(Sounds(), std::vector<int32_t>{3});
  EXPECT_EQ(Scene()->m_nStep, 1) << "no confirmation for an unreadable slot";
  EXPECT_EQ(ReadFileBytes(SlotFile(0)), tooNew);

  // Row 1, then confirm: the write fails with sound 3, the header stays unused and the report
  // names the slot's file.
  Tap(VK_DOWN);
  Tap('Z');
  Tap(VK_UP);
  ClearSent();
  Tap('Z');
  EXPECT_EQ(Sounds(), std::vector<int32_t>{3});
  EXPECT_EQ(g_SaveSlots.CheckedVectorAt(1).m_bUsed, 0) << "the header is unchanged";
  EXPECT_NE(Report().find("Story02.dat"), std::string::npos) << Report();
}

TEST_F(WorldMapMenuTest, AutoSaveOnIsSwitchedOnBeforeTheSaveAndNeedsASlot) {
  // No slot yet: the message, and nothing changes.
  Open();
  Choose(1);
  ASSERT_EQ(Scene()->m_nPhase, 3);
  EXPECT_EQ(Scene()->m_nStep, 2);
  Tap('Z');
  EXPECT_EQ(Scene()->m_nPhase, 1);
  EXPECT_EQ(g_SaveData.m_bAutoSave, 0);
  EXPECT_FALSE(fs::exists(SlotFile(0)));

  // Setting the slot while the menu is open is enough; the next decide reads it.
  g_SaveData.m_nSlot = 4;
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 1) << "back on the entry";
  Tap('Z');
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 1) << "off preselected";
  // Up to on, then Z. Auto-save is switched on before the save, so slot 4's stored record has it
  // on.
  Tap(VK_UP);
  Tap('Z');
  EXPECT_EQ(Scene()->m_nPhase, 1);
  EXPECT_EQ(g_SaveData.m_bAutoSave, 1);
  EXPECT_EQ(Stored(4).m_bAutoSave, 1) << "the slot keeps it on";

  // Deciding again preselects on, the current value; down to off and Z clears it.
  Tap('Z');
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 0) << "on preselected";
  Tap(VK_DOWN);
  Tap('Z');
  EXPECT_EQ(g_SaveData.m_bAutoSave, 0);
}

TEST_F(WorldMapMenuTest, TheTotalScoreBoxShowsOnlyAScoreAboveZero) {
  g_SystemData.m_bMapMenuShowTotal = 1;
  // The pixel at (2, 2) is taken as the ground. Any other colour on row 268 between x 200 and 439
  // counts as the box.
  for (int32_t total : {0, 1234}) {
    SCOPED_TRACE(total);
    g_SaveData.m_nTotalScore = total;
    Open();
    Frame();
    const uint32_t ground = PixelAt(g_SDBackBuffer, 2, 2);
    bool drawn = false;
    for (int32_t x = 200; x < 440 && !drawn; ++x) drawn = PixelAt(g_SDBackBuffer, x, 268) != ground;
    EXPECT_EQ(drawn, total > 0);
    g_SceneManager.DeleteScenes();
  }
}

TEST_F(WorldMapMenuTest, CancelAndBackReturnToTheMapAndTheTitleNeedsAConfirmation) {
  Open();
  Tap('X');
  EXPECT_EQ(Leave(), kSceneWorldMap);
  g_SceneManager.DeleteScenes();

  Open();
  Choose(2);
  // The pointer is kept so the phase can be read after the hand-over; -1 means the scene would run
  // its entry again.
  cScene* const menu = Scene();
  EXPECT_EQ(Leave(), kSceneWorldMap);
  EXPECT_EQ(menu->m_nPhase, -1) << "entered again if it were kept";
  g_SceneManager.DeleteScenes();

  Open();
  Choose(3);
  // The title entry asks first. Deciding the preselected row returns to the menu on row 3;
  // deciding again, up, then Z goes to the title.
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 1) << "やっぱりやめる preselected";
  Tap('Z');
  EXPECT_EQ(Scene()->m_nPhase, 1);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 3);
  Tap('Z');
  Tap(VK_UP);
  Tap('Z');
  EXPECT_EQ(Leave(), kSceneTitle);
}

}  // namespace
