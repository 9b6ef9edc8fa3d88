// The start of a new story and the lives each run from a menu starts with.

#include "app/scenes/menus/story_start.h"

#include <gtest/gtest.h>

#include "records/save/play_mode.h"
#include "records/save/save_data.h"

namespace {

// The start lives lists give 3, 5, 7 and 9 by play mode, and the map starts at (6, 4).
class StoryStartTest : public ::testing::Test {
 protected:
  StoryStartTest() {
    settings_.m_StartLives = {3, 5, 7, 9};
    settings_.m_InfiniteLives = {0, 0, 0, 0};
    map_.m_nStartX = 6;
    map_.m_nStartY = 4;
    data_.UseProject(settings_, map_);
  }

  cSystemData settings_;
  cWorldMap map_;
  cSaveData data_;
};

// A new story resets the progress, puts the hero on the map start and clears the slot to -1; flag
// 0 is set and every other flag cleared.
TEST_F(StoryStartTest, ANewStoryStartsResetOnTheMapStartWithoutASlot) {
  data_.m_nRound = 4;
  data_.m_nSlot = 12;
  data_.m_nScore = 300;
  data_.m_MapFlags.CheckedVectorAt(3) = 1;
  StartNewStory(data_);
  EXPECT_EQ(data_.m_nMapX, 6);
  EXPECT_EQ(data_.m_nMapY, 4);
  EXPECT_EQ(data_.m_nRound, 0);
  EXPECT_EQ(data_.m_nSlot, -1);
  EXPECT_EQ(data_.m_nScore, 0);
  EXPECT_EQ(data_.m_MapFlags.CheckedVectorAt(0), 1);
  EXPECT_EQ(data_.m_MapFlags.CheckedVectorAt(3), 0);
  EXPECT_EQ(data_.m_nStartLives, 3);
  // Lives are the start lives less the life being played: 3 - 1 = 2.
  EXPECT_EQ(data_.m_nLives, 2) << "the life being played is not counted";
}

// Each mode reads its own entry: challenge starts with 5 and keeps 4; infinite lives put the same
// constant in both.
TEST_F(StoryStartTest, EachModeTakesItsOwnEntryOfTheLivesLists) {
  struct Row {
    const char* what;
    int32_t playMode;
    int32_t infinite;
    int32_t wantStart;
    int32_t wantLives;
  };
  const Row rows[] = {
      {"story", kPlayModeStory, 0, 3, 2},
      {"story, infinite", kPlayModeStory, 1, kInfiniteLives, kInfiniteLives},
      {"challenge", kPlayModeChallenge, 0, 5, 4},
      {"challenge, infinite", kPlayModeChallenge, 1, kInfiniteLives, kInfiniteLives},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Every infinite switch is cleared first, so no row inherits the previous row's.
    settings_.m_InfiniteLives = {0, 0, 0, 0};
    settings_.m_InfiniteLives.CheckedVectorAt(row.playMode) = row.infinite;
    StartRunLives(data_, row.playMode);
    EXPECT_EQ(data_.m_nStartLives, row.wantStart);
    EXPECT_EQ(data_.m_nLives, row.wantLives);
  }
}

}  // namespace
