/*
 * Sets the lives and map place a run starts with. StartNewStory resets progress, puts the hero on
 * the world map's start at round 0, then takes story mode's lives from StartRunLives.
 */
#include "app/scenes/menus/story_start.h"

#include "records/save/play_mode.h"
#include "records/save/save_data.h"

void StartRunLives(cSaveData& data, int32_t playMode) {
  const cSystemData& settings = data.Settings();
  if (settings.m_InfiniteLives.CheckedVectorAt(playMode) != 0) {
    data.m_nStartLives = kInfiniteLives;
    data.m_nLives = kInfiniteLives;
    return;
  }
  const int32_t lives = settings.m_StartLives.CheckedVectorAt(playMode);
  data.m_nStartLives = lives;
  // One life is in play, so a start of 3 leaves m_nLives at 2.
  data.m_nLives = lives - 1;
}

void StartNewStory(cSaveData& data) {
  data.ResetProgress();
  data.m_nMapX = data.WorldMap().m_nStartX;
  data.m_nMapY = data.WorldMap().m_nStartY;
  data.m_nRound = 0;
  StartRunLives(data, kPlayModeStory);
}

void StartNewStory() { StartNewStory(g_SaveData); }
