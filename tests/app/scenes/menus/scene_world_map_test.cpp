// The world map: which entry of a node is active, the variable comparisons,
// walking and what blocks it, the run's start at a stage; and whole runs of
// the scene through the scene manager's frame on the sample project: the
// arrival prompt and the cells on which it does not open by itself, retreats,
// the stage loads that fail, the automatic save and the ranking keys.

#include "app/scenes/menus/scene_world_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/menus/story_start.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "platform/input/virtual_keys.h"
#include "records/save/play_mode.h"
#include "records/save/save_data.h"
#include "records/save/save_slot.h"
#include "records/stage/load_stage_file.h"
#include "records/worldmap/world_grid.h"
#include "records/worldmap/world_node.h"
#include "records/worldmap/world_stage.h"
#include "tests/app/scenes/scene_run_fixture.h"
#include "support/display/display_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each code names one comparison of v against e, as the rows require: 0 equal, 1 not equal, 2 v >=
// e, 3 v <= e, 4 v > e, 5 v < e, 6 v a multiple of e and 7 not a multiple, while 8 and -1 always
// fail; e of 0 counts as a multiple, and the INT_MIN rows with e of -1 or INT_MIN need an answer
// where a plain % cannot give one.
TEST(WorldMapRulesTest, VariableComparisonsWorkForEveryInt32) {
  struct Case {
    int32_t v;
    int32_t e;
    int32_t code;
    bool want;
  };
  // Worked rows for code 6: -9 is 3 x -3, so true; -8 leaves a remainder, so false; INT_MIN leaves
  // 2 over a multiple of 7, so false, and code 7 turns it true.
  const Case cases[] = {
      {3, 3, 0, true},   {3, 4, 0, false},  {3, 4, 1, true},   {3, 3, 1, false},  {4, 3, 2, true},
      {3, 3, 2, true},   {2, 3, 2, false},  {3, 3, 3, true},   {4, 3, 3, false},  {4, 3, 4, true},
      {3, 3, 4, false},  {2, 3, 5, true},   {3, 3, 5, false},  {-9, 3, 6, true}, {-8, 3, 6, false},
      {5, 0, 6, true},   {5, 0, 7, false},  {-8, 3, 7, true},  {-9, 3, 7, false}, {INT_MIN, -1, 6, true},
      {INT_MIN, -1, 7, false}, {INT_MIN, 7, 6, false}, {INT_MIN, 7, 7, true}, {INT_MIN, INT_MIN, 6, true},
      {0, 0, 8, false},  {1, 1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " code " << c.code << " " << c.e);
    EXPECT_EQ(CompareWorldVar(c.v, c.e, c.code), c.want);
  }
}

// A 6 x 4 map of free chips with a blocked one at (2, 1), and the save data
// that reads it.
class WorldMapLogicTest : public ::testing::Test {
 protected:
  // Chip 0 is free and chip 1 is blocked, so a cell's value is the index of its chip.
  void SetUp() override {
    map_.SetSize(6, 4);
    map_.m_Chips.clear();
    cWorldChip free;
    cWorldChip blocked;
    blocked.m_bBlocked = 1;
    map_.m_Chips = {free, blocked};
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < 6; ++x) map_.Cell(x, y) = 0;
    }
    map_.Cell(2, 1) = 1;
    // (4, 1) is blocked too, so the road point put there in the walking test stands on a blocked
    // chip.
    map_.Cell(4, 1) = 1;
    map_.m_Nodes.clear();
    // Progress is reset after the project is bound; the tests then index flags and variables by
    // number through CheckedVectorAt.
    data_.UseProject(settings_, map_);
    data_.ResetProgress();
  }
  // Appends a node with copies of the given entries and returns the map's own copy; each test
  // reads a returned node before adding the next.
  cWorldNode& AddNode(int32_t x, int32_t y, std::vector<cWorldStage> stages) {
    cWorldNode node;
    node.m_nX = x;
    node.m_nY = y;
    node.m_Stages.clear();
    for (const cWorldStage& stage : stages) node.m_Stages.push_back(stage);
    map_.m_Nodes.push_back(node);
    return map_.m_Nodes.back();
  }
  // Only the kind and the clear flag are set; every other condition of the entry keeps its
  // default.
  static cWorldStage Entry(int32_t kind, int32_t clearFlag) {
    cWorldStage entry;
    entry.m_nKind = kind;
    entry.m_nClearFlag = clearFlag;
    return entry;
  }

  cSystemData settings_;
  cWorldMap map_;
  cSaveData data_;
};

// Entries are tried in order: before flag 5 is set, the first entry fails and the second is
// active; once it is set, the first wins.
TEST_F(WorldMapLogicTest, TheFirstEntryWhoseConditionsPassIsActive) {
  cWorldStage first = Entry(0, 1);
  first.m_nNeedFlag = 5;
  cWorldStage second = Entry(0, 2);
  const cWorldNode& node = AddNode(1, 1, {first, second});
  EXPECT_EQ(FindActiveStage(&node, data_), &node.m_Stages.CheckedVectorAt(1)) << "before flag 5";
  data_.m_MapFlags.CheckedVectorAt(5) = 1;
  EXPECT_EQ(FindActiveStage(&node, data_), &node.m_Stages.CheckedVectorAt(0)) << "after flag 5";
  EXPECT_EQ(FindActiveStage(nullptr, data_), nullptr);

  // The score condition is inclusive: a total of 499 fails and 500 passes, while the variable
  // entry needs variable 7 >= 3 (code 2).
  cWorldStage scored = Entry(0, 3);
  scored.m_nNeedScore = 500;
  cWorldStage varied = Entry(0, 4);
  varied.m_nVarNo = 7;
  varied.m_nVarValue = 3;
  varied.m_nVarCompare = 2;
  const cWorldNode& other = AddNode(2, 2, {scored, varied});
  data_.m_nTotalScore = 499;
  EXPECT_EQ(FindActiveStage(&other, data_), nullptr) << "score below, variable 0 < 3";
  data_.m_Vars.CheckedVectorAt(7) = 3;
  EXPECT_EQ(FindActiveStage(&other, data_), &other.m_Stages.CheckedVectorAt(1));
  data_.m_nTotalScore = 500;
  EXPECT_EQ(FindActiveStage(&other, data_), &other.m_Stages.CheckedVectorAt(0)) << "score at the total";
  // The change is made on the local entry, so only the node added next carries comparison code 8.
  varied.m_nVarCompare = 8;
  const cWorldNode& unknown = AddNode(3, 3, {varied});
  EXPECT_EQ(FindActiveStage(&unknown, data_), nullptr) << "an unknown comparison code fails";
}

// A wall point blocks even a free chip, and a road point lets the hero pass a blocked one, so a
// point's kind is weighed before the chip.
TEST_F(WorldMapLogicTest, WallsAndBlockedChipsStopTheHeroButARoadPointPasses) {
  AddNode(1, 2, {Entry(kWorldStageWall, 0)});
  AddNode(4, 1, {Entry(kWorldStageRoad, 0)});
  struct Case {
    const char* what;
    WORLDPOINT cell;
    bool blocked;
  };
  const Case cases[] = {
      {"a free chip", {0, 0}, false},
      {"a blocked chip", {2, 1}, true},
      {"a wall point", {1, 2}, true},
      {"a road point on a blocked chip", {4, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsMapCellBlocked(map_, data_, c.cell), c.blocked);
  }
}

// The direction bits, as the rows show, are 1 left, 2 right, 4 up and 8 down; the returned facing
// is 0 down, 1 up, 2 left, 3 right, or -1 with nothing pressed.
TEST_F(WorldMapLogicTest, OneStepAFrameInsideTheMap) {
  struct Case {
    const char* what;
    WORLDPOINT from;
    int16_t wDir;
    WORLDPOINT to;
    int32_t facing;
  };
  // At an edge the cell stays but the facing is still returned; with several bits, left wins over
  // right and up (7 gives (2, 2)), and up wins over down (12 gives (3, 1)).
  const Case cases[] = {
      {"left edge", {0, 2}, 1, {0, 2}, 2},     {"right edge", {5, 2}, 2, {5, 2}, 3},
      {"top edge", {3, 0}, 4, {3, 0}, 1},      {"bottom edge", {3, 3}, 8, {3, 3}, 0},
      {"left, right and up", {3, 2}, 7, {2, 2}, 2}, {"up and down", {3, 2}, 12, {3, 1}, 1},
      {"nothing pressed", {3, 2}, 0, {3, 2}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WORLDPOINT cell = c.from;
    EXPECT_EQ(StepHero(map_, c.wDir, cell), c.facing);
    EXPECT_EQ(cell.x, c.to.x);
    EXPECT_EQ(cell.y, c.to.y);
  }
  // Coordinates are clamped into the map: -1 becomes 0 and 99 becomes row 3, the last of four.
  EXPECT_EQ(WorldCellIndex(map_, -1, 99), WorldCellIndex(map_, 0, 3)) << "a cell past the edges takes the edges'";
}

// The start lives come from the settings in this order: infinite lives win even when lives are
// kept; kept lives are the current 4 plus the life about to be played, 5; otherwise the story's
// start lives, 3.
TEST_F(WorldMapLogicTest, AStageStartsWithTheStorysLives) {
  cWorldStage entry = Entry(0, 3);
  entry.m_bUseKey = 1;
  entry.m_nKey1 = 2;
  entry.m_nKey2 = 5;
  struct Case {
    const char* what;
    int32_t infinite;
    int32_t keep;
    int32_t startLives;
  };
  const Case cases[] = {{"infinite", 1, 1, kInfiniteLives}, {"kept", 0, 1, 5}, {"the start lives", 0, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings_.m_InfiniteLives.CheckedVectorAt(kPlayModeStory) = c.infinite;
    settings_.m_bStoryKeepLives = c.keep;
    settings_.m_StartLives.CheckedVectorAt(kPlayModeStory) = 3;
    data_.m_nLives = 4;
    // From "w03-1.stg4_000" the stage file keeps "w03" and a dot, and the number after the dash
    // becomes stage number 1; the stage itself is the entry's clear flag, 3.
    PrepareStage(data_, entry, "data\\stg4\\w03-1.stg4_000");
    EXPECT_EQ(data_.m_nStartLives, c.startLives);
    EXPECT_EQ(data_.m_lpMapStage, &entry);
    EXPECT_EQ(data_.m_nStage, 3);
    EXPECT_EQ(data_.m_nStageNumber, 1);
    EXPECT_EQ(data_.m_strStageFile, "data\\stg4\\w03.");
    EXPECT_EQ(data_.m_nKey1, 2);
  }
}

// Each digit moves the window 16 pixels left of 589: two digits give 573 and six digits give 589 -
// 5 x 16 = 509.
TEST(WorldMapRulesTest, TheLivesWindowGrowsLeftByDigits) {
  EXPECT_EQ(MapLivesWindowX(12), 573);
  EXPECT_EQ(MapLivesWindowX(5), 589);
  EXPECT_EQ(MapLivesWindowX(kInfiniteLives), 589) << "one sign for infinite lives";
  EXPECT_EQ(MapLivesWindowX(999998), 509);
}

// The sample map: the start (3, 7) on the road, stage points at (7, 7) and
// (12, 7) that open on arrival.
class WorldMapSceneTest : public SceneRunFixture {
 protected:
  // Every scene test starts from a fresh story on the sample map.
  void SetUp() override {
    SceneRunFixture::SetUp();
    StartNewStory();
  }
  cSceneWorldMap* Scene() { return static_cast<cSceneWorldMap*>(g_SceneManager.m_lpWorldMap); }
  // The node at (x, 7) must exist; its first entry is the stage point tested.
  cWorldStage& Point(int32_t x) { return g_WorldMap.FindNode(x, 7)->m_Stages.CheckedVectorAt(0); }
  // The map with the hero at (x, y), come from scene prev.
  void Begin(int32_t x, int32_t prev, int32_t y = 7) {
    // The position is written to the save data before the scene starts, so the scene reads the
    // hero's cell from there.
    g_SaveData.m_nMapX = x;
    g_SaveData.m_nMapY = y;
    g_SceneManager.m_nPrevScene = prev;
    StartAt(kSceneWorldMap);
    // Frames run, at most 20, until the scene exists and has left phases 0 and -1; ClearSent then
    // drops what the start sent, so later checks see only the test's own input.
    for (int i = 0; i < 20 && (Scene() == nullptr || Scene()->m_nPhase == 0 || Scene()->m_nPhase == -1); ++i) Frame();
    ASSERT_NE(Scene(), nullptr);
    ClearSent();
  }
  // The hero's cell is read from the first level of the menu cursor: column is x, row is y.
  int32_t HeroX() const { return g_MenuCursor.vStack.CheckedVectorAt(0).nCol; }
  int32_t HeroY() const { return g_MenuCursor.vStack.CheckedVectorAt(0).nRow; }
  // Runs frames until the scene is no longer the world map, giving up after 20, and returns the
  // scene then current.
  int32_t Leave() {
    for (int i = 0; i < 20 && g_SceneManager.m_nScene == kSceneWorldMap; ++i) Frame();
    return g_SceneManager.m_nScene;
  }
  // Drains the window's message queue while counting WM_CLOSE, so a second call counts only closes
  // posted after the first.
  size_t Closes() {
    size_t n = 0;
    MSG msg;
    while (PeekMessage(&msg, g_hWnd, true)) n += msg.message == WM_CLOSE ? 1 : 0;
    return n;
  }
};

// Four steps right from (3, 7) reach the point at (7, 7), which opens the prompt (phase 2) with
// its stage already loaded.
TEST_F(WorldMapSceneTest, ArrivalOpensThePromptCancelStepsBackAndDecideEntersTheStage) {
  Begin(3, kSceneTitle);
  ASSERT_EQ(Scene()->m_nPhase, 1);
  Taps(VK_RIGHT, 4);
  EXPECT_EQ(Scene()->m_nPhase, 2) << "opened on arrival";
  EXPECT_EQ(g_SaveData.m_nMapX, 7);
  EXPECT_EQ(g_bMapStageLoaded, 1);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 1) << "やっぱりやめる preselected";
  // Deciding on the preselected row 1 closes the prompt and puts the hero back at 6, the cell he
  // came from.
  Tap('Z');
  EXPECT_EQ(Scene()->m_nPhase, 1);
  EXPECT_EQ(HeroX(), 6) << "back on the cell he came from";
  EXPECT_TRUE(Boxes().empty());

  Tap(VK_RIGHT);
  ASSERT_EQ(Scene()->m_nPhase, 2);
  Frame();
  // Row 0 is the choice that enters the stage.
  Tap(VK_UP);
  Tap('Z');
  EXPECT_EQ(Leave(), kSceneStagePlay);
  EXPECT_EQ(g_SaveData.m_strStageFile, "data\\stg4\\w01.");
  EXPECT_EQ(g_SaveData.m_nStage, 1);
  EXPECT_EQ(g_SaveData.m_lpMapStage, &Point(7));
  // The save data's clear value carries the hero's facing into the stage: 3, right.
  EXPECT_EQ(g_SaveData.m_nClearValue, 3) << "facing right";
  EXPECT_EQ(g_SceneManager.m_nPrevScene, kSceneWorldMap);
}

// On arrival none of these points opens the prompt; decide opens a passable point, and a cleared
// one only when it allows replay.
TEST_F(WorldMapSceneTest, APassablePointOrACleardOneOpensOnlyOnDecide) {
  struct Case {
    const char* what;
    int32_t passable;
    int32_t cleared;
    int32_t replay;
    bool opens;
  };
  const Case cases[] = {
      {"passable", 1, 0, 0, true},
      {"cleared, no replay", 0, 1, 0, false},
      {"cleared, replay", 0, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Point(7).m_bPassable = c.passable;
    Point(7).m_bReplay = c.replay;
    // Flag 1 is the clear flag of the point at (7, 7).
    g_SaveData.m_MapFlags.CheckedVectorAt(1) = c.cleared;
    Begin(6, kSceneTitle);
    Tap(VK_RIGHT);
    EXPECT_EQ(HeroX(), 7);
    EXPECT_EQ(Scene()->m_nPhase, 1) << "not on arrival";
    Tap('Z');
    EXPECT_EQ(Scene()->m_nPhase, c.opens ? 2 : 1);
    // Scenes are deleted so the next case's Begin starts a new world map scene.
    g_SceneManager.DeleteScenes();
  }
}

// The pond's channel at x 9, a tree row at y 3, and a wall point put at (5, 6).
TEST_F(WorldMapSceneTest, AStepIntoWaterATreeOrAWallKeepsTheHeroOnHisCellButTurnsHim) {
  // A wall point added to the sample map at (5, 6), right below the fourth case's start (5, 5).
  cWorldNode wall;
  wall.m_nX = 5;
  wall.m_nY = 6;
  cWorldStage entry;
  entry.m_nKind = kWorldStageWall;
  wall.m_Stages = {entry};
  g_WorldMap.m_Nodes.push_back(wall);
  const struct {
    const char* what;
    WORLDPOINT from;
    int key;
    int32_t facing;
  } kCases[] = {
      {"water on the right", {8, 6}, VK_RIGHT, 3},
      {"water on the left", {10, 6}, VK_LEFT, 2},
      {"a tree above", {4, 4}, VK_UP, 1},
      {"a wall point below", {5, 5}, VK_DOWN, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The starting facing is read from the clear value; it is set one away from the expected
    // facing, so a turn is seen.
    g_SaveData.m_nClearValue = (c.facing + 1) % 4;
    Begin(c.from.x, kSceneTitle, c.from.y);
    // The drawn origin before the step; an unchanged one afterwards shows the map did not scroll.
    const POINT drawn = g_ptMapDrawn;
    Tap(c.key);
    EXPECT_EQ(HeroX(), c.from.x);
    EXPECT_EQ(HeroY(), c.from.y);
    EXPECT_EQ(Scene()->m_nFacing, c.facing) << "turned to the way he tried";
    EXPECT_EQ(g_ptMapDrawn.x, drawn.x) << "the map did not scroll";
    EXPECT_EQ(g_ptMapDrawn.y, drawn.y);
    EXPECT_EQ(Scene()->m_nPhase, 1);
    g_SceneManager.DeleteScenes();
  }
}

// Arrival from the map menu on a point neither enters the stage nor opens the prompt.
TEST_F(WorldMapSceneTest, BackFromTheMenuOnAPointThePromptWaitsUntilHeStepsOffAndBack) {
  Begin(7, kSceneWorldMapMenu);
  EXPECT_EQ(Scene()->m_nPhase, 1) << "no stage entered on arrival from the menu";
  Frame();
  EXPECT_EQ(Scene()->m_nPhase, 1) << "nor a prompt";
  Tap('Z');
  ASSERT_EQ(Scene()->m_nPhase, 2) << "decide opens it";
  Frame();
  Tap('X');
  EXPECT_EQ(Scene()->m_nPhase, 1);
  EXPECT_EQ(HeroX(), 7);
  // A prompt closed where the hero stands stays closed until he leaves the cell and comes back.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Scene()->m_nPhase, 1) << "closed where he stands: not opened again";
  Tap(VK_LEFT);
  EXPECT_EQ(HeroX(), 6);
  Tap(VK_RIGHT);
  EXPECT_EQ(Scene()->m_nPhase, 2) << "stepped off and back";
}

// Unlike arrival from the menu, a start from the title on an arrival point goes straight to phase
// 3 and schedules stage play.
TEST_F(WorldMapSceneTest, BegunOnAnArrivalPointTheStageIsEnteredAtOnce) {
  Begin(7, kSceneTitle);
  EXPECT_EQ(Scene()->m_nPhase, 3);
  EXPECT_EQ(g_SceneManager.m_nNextScene, kSceneStagePlay);
  EXPECT_EQ(g_SaveData.m_nMapPrevX, 7);
  EXPECT_EQ(g_SaveData.m_nStage, 1);
}

// The stage file cannot be read: one box names it and one close is posted to the window.
TEST_F(WorldMapSceneTest, AStageThatCannotBeLoadedAtTheStartShowsOneBoxAndClosesOnce) {
  Point(7).m_strStageFile = "data\\stg4\\zz01-1.stg4";
  Begin(7, kSceneTitle);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("ステージファイル data\\stg4\\zz01-1.stg4 が読み込めません！"), std::string::npos)
      << Boxes()[0].text;
  EXPECT_EQ(Closes(), 1u);
  // After that, frames, decide and a step change nothing: no second load, no second close, and the
  // hero stays at 7.
  for (int i = 0; i < 30; ++i) Frame();
  Tap('Z');
  Tap(VK_LEFT);
  EXPECT_EQ(Boxes().size(), 1u) << "no load again";
  EXPECT_EQ(Closes(), 0u);
  EXPECT_EQ(Scene()->m_nPhase, 1);
  EXPECT_EQ(HeroX(), 7) << "the map only shows";
}

TEST_F(WorldMapSceneTest, ADamagedStageFileShowsOnlyTheLoadersBox) {
  // The damaged stage is the first 64 bytes of the sample's own stage file.
  const std::string bytes = ReadFileBytes("data/stg4/w01-1.stg4_000");
  ASSERT_GT(bytes.size(), 64u);
  WriteFileBytes("data/stg4/zz02-1.stg4_000", bytes.substr(0, 64));
  Point(7).m_strStageFile = "data\\stg4\\zz02-1.stg4";
  // Passable, so arrival does not load it; the load happens on decide.
  Point(7).m_bPassable = 1;
  Begin(7, kSceneTitle);
  Tap('Z');
  // The damaged file is removed before the assertions, so a failing one cannot leave it behind.
  fs::remove("data/stg4/zz02-1.stg4_000");
  ASSERT_EQ(Scene()->m_nPhase, 2);
  EXPECT_EQ(g_bMapStageLoaded, 0);
  ASSERT_EQ(Boxes().size(), 1u);
  // Only the loader's box is shown: the scene adds no message of its own.
  EXPECT_EQ(Boxes()[0].text.find("が読み込めません"), std::string::npos) << Boxes()[0].text;
  EXPECT_NE(Boxes()[0].text.find("zz02-1.stg4_000"), std::string::npos) << "the loader's, naming the file it read";
}

TEST_F(WorldMapSceneTest, AStageLoadStoppedForTheCloseShowsNothing) {
  // Loads are stopped as they are while the program closes; they are allowed again right after the
  // start so nothing else in the test is stopped.
  StopStageLoads();
  Begin(7, kSceneTitle);
  AllowStageLoads();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Closes(), 0u) << "the program is closing already";
  EXPECT_EQ(Scene()->m_nPhase, 1);
}

// Coming from the menu at 6, the step onto the point opens the prompt although its load fails with
// a box.
TEST_F(WorldMapSceneTest, AfterAFailedLoadThePointOpensOnlyOnDecide) {
  Point(7).m_strStageFile = "data\\stg4\\zz01-1.stg4";
  Begin(6, kSceneWorldMapMenu);
  Tap(VK_RIGHT);
  ASSERT_EQ(Scene()->m_nPhase, 2);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(g_bMapStageLoaded, 0);
  // Choosing to enter a stage that is not loaded closes the prompt and puts the hero back at 6.
  Tap(VK_UP);
  Tap('Z');
  EXPECT_EQ(Scene()->m_nPhase, 1) << "not loaded: the prompt closes";
  EXPECT_EQ(HeroX(), 6);
  Tap(VK_RIGHT);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Scene()->m_nPhase, 1) << "no prompt by itself";
  EXPECT_EQ(Boxes().size(), 1u);
  // After the failure, a step onto the point does not open it; decide does, and loads again,
  // showing a second box.
  Tap('Z');
  EXPECT_EQ(Scene()->m_nPhase, 2) << "decide retries";
  EXPECT_EQ(Boxes().size(), 2u);
}

// With a return pending, the hero goes back to the saved previous cell (6, 7) only from an
// uncleared point; the pending flag is cleared in every case.
TEST_F(WorldMapSceneTest, ARetreatGoesBackButAClearOrNoPointKeepsHimAndTheReturnIsCleared) {
  struct Case {
    const char* what;
    int32_t at;
    int32_t cleared;
    int32_t want;
  };
  const Case cases[] = {
      {"retreat from an uncleared point", 7, 0, 6},
      {"after a clear", 7, 1, 7},
      {"no point under him", 5, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_SaveData.m_MapFlags.CheckedVectorAt(1) = c.cleared;
    g_SaveData.m_bMapReturn = 1;
    g_SaveData.m_nMapPrevX = 6;
    g_SaveData.m_nMapPrevY = 7;
    Begin(c.at, kSceneStagePlay);
    EXPECT_EQ(Scene()->m_nPhase, 1);
    EXPECT_EQ(HeroX(), c.want);
    EXPECT_EQ(g_SaveData.m_bMapReturn, 0);
    g_SceneManager.DeleteScenes();
  }
}

// The save after stage play writes the current slot: slot 2 is read back with the hero's x of 5.
TEST_F(WorldMapSceneTest, TheAutomaticSaveAfterStagePlayWritesTheSlotOrLogsWhy) {
  g_SaveData.m_bAutoSave = 1;
  g_SaveData.m_nSlot = 2;
  Begin(5, kSceneStagePlay);
  cSaveData stored;
  ASSERT_EQ(stored.LoadSlot(2), 1);
  EXPECT_EQ(stored.m_nMapX, 5);
  g_SceneManager.DeleteScenes();

  // A folder in place of slot 3's file makes the write fail; the report names the file Story04.dat
  // and "save slot 4" for slot index 3.
  fs::remove(SlotFile(3));
  fs::create_directories(SlotFile(3));
  g_SaveData.m_nSlot = 3;
  Begin(5, kSceneStagePlay);
  EXPECT_NE(Report().find("Story04.dat"), std::string::npos) << Report();
  EXPECT_NE(Report().find("save slot 4"), std::string::npos) << Report();
}

// The step left to 4 is made first, so the menu must open at the cell he stands on, not at the one
// he began on.
TEST_F(WorldMapSceneTest, CancelOpensTheMenuWhereHeStands) {
  Begin(5, kSceneTitle);
  Tap(VK_LEFT);
  Tap('X');
  // Only sound 4 is played: the step itself plays none.
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{4}));
  EXPECT_EQ(Leave(), kSceneWorldMapMenu);
  EXPECT_EQ(g_SaveData.m_nMapX, 4);
  EXPECT_EQ(g_SceneManager.m_nPrevScene, kSceneWorldMap);
}

TEST_F(WorldMapSceneTest, TheRankingWindowKeyWorksOnlyWithStoryRankings) {
  // Case 1 runs with story rankings on, case 0 with them off.
  for (int32_t enabled : {1, 0}) {
    SCOPED_TRACE(enabled);
    g_SystemData.m_ModeFlagList.CheckedVectorAt(kPlayModeStory).m_bEnabled = enabled;
    g_SceneManager.m_bRanking = enabled;
    // The switch starts at the opposite of the expected result, so a toggle and no toggle are told
    // apart.
    g_SaveData.m_bShowRanking = 1 - enabled;
    // Passable, so a start on (7, 7) from the title does not enter the stage at once.
    Point(7).m_bPassable = 1;
    Begin(7, kSceneTitle);
    Tap('C');
    EXPECT_EQ(g_SaveData.m_bShowRanking, enabled);
    EXPECT_EQ(Sounds(), enabled ? std::vector<int32_t>{6} : std::vector<int32_t>{});
    // The next table, when there is more than one to step through.
    ClearSent();
    const int32_t table = g_SaveData.m_nRankTable;
    Tap('V');
    // The table steps only with rankings on and at least two story tables enabled.
    const bool steps = enabled != 0 && g_SystemData.CountEnabled(kPlayModeStory) >= 2;
    EXPECT_EQ(Sounds(), steps ? std::vector<int32_t>{6} : std::vector<int32_t>{});
    EXPECT_EQ(g_SaveData.m_nRankTable != table, steps);
    g_SceneManager.DeleteScenes();
  }
}

// The 32 x 32 cell of sheet at (sx, sy) shows at (x, y) of surface, its
// transparent pixels left out (false for a cell with none to compare).
bool SheetCellAt(DDSURFACEDATA& surface, int32_t x, int32_t y, DDSURFACEDATA& sheet, int32_t sx, int32_t sy) {
  // The sheet's top left pixel is taken as its transparent colour; only pixels of another colour
  // are compared.
  const uint32_t key = PixelAt(sheet, 0, 0);
  bool any = false;
  for (int32_t dy = 0; dy < 32; ++dy) {
    for (int32_t dx = 0; dx < 32; ++dx) {
      const uint32_t source = PixelAt(sheet, sx + dx, sy + dy);
      if (source == key) continue;
      any = true;
      if (PixelAt(surface, x + dx, y + dy) != source) return false;
    }
  }
  return any;
}

TEST_F(WorldMapSceneTest, APointsMarkShowsWhetherItIsClearedAndTheMapIsRedrawnAsItScrolls) {
  Begin(5, kSceneTitle);
  DDSURFACEDATA& map = g_SDTable[67];
  DDSURFACEDATA& marks = g_SDTable[kBmpWorldEvent];
  const int32_t mark = Point(7).m_nMark;
  // Origin (-4, 0): the point (7, 7) is view cell (11, 7).
  EXPECT_TRUE(SheetCellAt(map, 352, 224, marks, 0, 32 * mark)) << "uncleared";
  g_SaveData.m_MapFlags.CheckedVectorAt(1) = 1;
  // The map surface is redrawn directly, so the changed flag shows without a step.
  Scene()->DrawMapSurface();
  EXPECT_TRUE(SheetCellAt(map, 352, 224, marks, 32, 32 * mark)) << "cleared";

  // Every step scrolls: the map is drawn again for the new origin.
  g_SaveData.m_MapFlags.CheckedVectorAt(1) = 0;
  // The flag is set back before the step, so the uncleared mark proves the map was drawn again.
  Tap(VK_UP);
  EXPECT_EQ(g_ptMapDrawn.x, -4);
  EXPECT_EQ(g_ptMapDrawn.y, -1);
  EXPECT_EQ(Scene()->m_ptOrigin.y, -1);
  // With the origin at y -1 the point is view row 8, drawn at y 256.
  EXPECT_TRUE(SheetCellAt(map, 352, 256, marks, 0, 32 * mark))
      << "redrawn with the flag cleared again";
}

// The background picture comes from the map's own file name: a file that
// cannot be read leaves the map on its fill colour without a box, and a name
// that no surface can keep is not even tried (a cut name could open another
// file).
TEST_F(WorldMapSceneTest, TheBackgroundPictureLoadsFromTheMapsNameAndFailsQuietly) {
  const std::string sample = g_WorldMap.m_strBackPicture;
  // Both long names name a real copy of the sample's picture, in a folder
  // deep enough that the whole name is 259 or 260 bytes.
  auto longName = [](std::size_t size) {
    // The folder part is 4 + 150 + 1 = 155 bytes, so for 259 bytes the file part is 259 - 155 - 4
    // = 100 bytes of 'f' before ".bmp".
    const std::string folder = "bmp\\" + std::string(150, 'd') + "\\";
    return folder + std::string(size - folder.size() - 4, 'f') + ".bmp";
  };
  const std::string fits = longName(259);
  const std::string tooLong = longName(260);
  // Both long names are real copies of the sample picture, so the 260-byte case fails only on the
  // length of its name.
  for (const std::string& name : {fits, tooLong}) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    fs::create_directories(fs::path(path).parent_path());
    fs::copy_file("bmp/WorldBack.bmp", path, fs::copy_options::overwrite_existing);
  }
  struct Case {
    const char* what;
    std::string name;
    bool loaded;
  };
  const Case cases[] = {
      {"the sample's", sample, true},
      {"a missing file", "bmp\\NoSuchBack.bmp", false},
      {"259 bytes", fits, true},
      {"260 bytes", tooLong, false},
      {"none", "", false},
  };
  Begin(3, kSceneTitle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_WorldMap.m_strBackPicture = c.name;
    const std::size_t reportBefore = Report().size();
    // Enter is called again for each name, so each case loads the background for its own name.
    Scene()->Enter();
    EXPECT_EQ(g_SDTable[kBmpWorldBack].Pixels() != nullptr, c.loaded);
    EXPECT_TRUE(Boxes().empty());
    // For a name of 260 bytes or more, no load error is reported after the case began, so no load
    // was tried.
    if (c.name.size() >= 260) {
      EXPECT_EQ(Report().find("LoadImage Err", reportBefore), std::string::npos) << "the name was not tried";
    }
  }
}

TEST_F(WorldMapSceneTest, AFacingOutsideTheFourIsDrawnFacingDown) {
  Begin(5, kSceneTitle);
  // The animation counter is reset before each draw, so every facing is drawn on the same frame;
  // the hero at 5 with origin -4 is view cell (9, 7), pixels 288..319 by 224..255.
  auto heroPixels = [&](int32_t facing) {
    Scene()->m_nFacing = facing;
    g_nHeroAnim = 0;
    Scene()->DrawHero();
    std::vector<uint32_t> pixels;
    for (int32_t y = 224; y < 256; ++y) {
      for (int32_t x = 288; x < 320; ++x) pixels.push_back(PixelAt(g_SDBackBuffer, x, y));
    }
    return pixels;
  };
  const std::vector<uint32_t> down = heroPixels(0);
  EXPECT_EQ(heroPixels(7), down);
  EXPECT_EQ(heroPixels(-3), down);
}

}  // namespace
