#pragma once
// The start of a run's state: a new story from the title, and the lives every
// run from a menu starts with.
//
//   StartNewStory();            // g_SaveData: reset, hero on the map's start
//   StartRunLives(g_SaveData, kPlayModeChallenge);

#include <cstdint>

class cSaveData;

// The lives of play mode playMode by the project's lists: infinite (999999
// both) when its m_InfiniteLives entry is set; otherwise m_nStartLives = its
// m_StartLives entry n and m_nLives = n - 1, the life being played not counted.
void StartRunLives(cSaveData& data, int32_t playMode);

// A new story: data reset for a new run, the hero on the world map's start,
// round 0, the story's lives. No slot (m_nSlot -1) until the title gives one.
void StartNewStory(cSaveData& data);
void StartNewStory();
