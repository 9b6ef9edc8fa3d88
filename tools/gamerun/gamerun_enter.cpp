#include "tools/gamerun/gamerun_enter.h"

#include <atomic>
#include <string>

#include "app/run_state.h"
#include "app/scenes/menus/scene_stage_select.h"
#include "app/scenes/menus/scene_title.h"
#include "app/scenes/menus/scene_world_map.h"
#include "app/scenes/menus/story_start.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "app/startup/first_scene.h"
#include "core/log/report_log.h"
#include "records/ranking/ranking.h"
#include "records/ranking/ranking_file.h"
#include "records/replay/replay_file.h"
#include "records/save/play_mode.h"
#include "records/save/save_data.h"
#include "records/stage/load_stage_file.h"
#include "records/stage/stage_globals.h"
#include "records/worldmap/world_map.h"

namespace {

// K of challenge:K, N of story:N; read by the hook on the game thread.
std::atomic<int32_t> g_gamerunEnterStage{0};

// Loads a menu's stage file; a file that is not there is reported as the
// program's own failed load reports it.
bool LoadEnteredStage(const std::string& name) {
  const eStageFileLoad load = LoadStageFileStatus(name, 1, &g_StageInitial, &g_HeroDef);
  if (load == eStageFileLoad::NotFound) ReportLog("「%s」の読み込みに失敗しました！", name.c_str());
  return load == eStageFileLoad::Loaded;
}

// The chosen stage's ranking, as the menus load it when a stage is selected.
void LoadEnteredRanking() {
  if (g_SceneManager.m_bRanking == 0) return;
  LoadRankingFile(g_Ranking, g_SceneManager.m_nPlayMode, g_SaveData.m_strStageFile, g_SaveData.m_bUseKey,
                  g_SaveData.m_nKey1, g_SaveData.m_nKey2);
}

bool EnterReplay(std::string& file) {
  if (file.empty()) return true;
  if (OpenReplayForPlay(file) == 0) {
    ReportLog("リプレイファイル %s の読み込みに失敗しました！", file.c_str());
    return false;
  }
  SetPlayMode(3);                  // replay
  g_SceneManager.m_nGameMode = 4;  // replay
  g_SceneManager.m_nScene = kSceneStagePlay;
  g_SceneManager.m_nPrevScene = kSceneTitle;
  return true;
}

bool EnterChallenge(std::string&) {
  const int32_t stage = g_gamerunEnterStage.load();
  g_SceneManager.m_nGameMode = 2;  // challenge
  SetPlayMode(kPlayModeChallenge);
  if (!PrepareChallenge(g_SaveData)) return false;
  std::string name;
  ChallengeStageFile(name, stage);
  g_SaveData.SetStageName(name, 0, 0, 0);
  LoadEnteredRanking();
  if (!LoadEnteredStage(name)) return false;
  g_SaveData.SetStageName(g_Stage.m_strPath, 0, 0, 0);
  g_SaveData.m_nStage = stage;
  g_SaveData.m_nStageNumber = 1;
  StartRunLives(g_SaveData, kPlayModeChallenge);
  g_SaveData.m_bMultiPart = 1;
  g_SceneManager.m_nSelectRow = stage - 1;
  g_SceneManager.m_nSelectTop = 0;
  g_SceneManager.m_nScene = kSceneStagePlay;
  g_SceneManager.m_nPrevScene = kSceneStageSelect;
  return true;
}

// The world map's n-th entry that plays a stage (from 1), with its node.
struct cStoryPoint {
  const cWorldNode* lpNode = nullptr;
  const cWorldStage* lpStage = nullptr;
};

cStoryPoint FindStoryPoint(int32_t n) {
  for (const cWorldNode& node : g_WorldMap.m_Nodes) {
    for (const cWorldStage& entry : node.m_Stages) {
      if (entry.m_nKind == kWorldStagePlay && --n == 0) return {&node, &entry};
    }
  }
  return {};
}

bool EnterStory(std::string&) {
  const int32_t n = g_gamerunEnterStage.load();
  const cStoryPoint point = FindStoryPoint(n);
  if (point.lpStage == nullptr) {
    ReportLog("The world map has no stage %d", n);
    return false;
  }
  // The hero walks only on the map: a node off its edges is one no prompt
  // enters, and the save data would keep a cell off the map.
  if (point.lpNode->m_nX < 0 || point.lpNode->m_nY < 0) {
    ReportLog("The world map's stage %d lies off the map", n);
    return false;
  }
  // The title's new story in the first slot ...
  g_bFreeStage = 0;
  g_SceneManager.m_nGameMode = 0;  // story
  SetPlayMode(kPlayModeStory);
  StartNewStory();
  g_SaveData.m_nSlot = 0;
  g_SaveData.m_bAutoSave = 1;
  // ... the hero on the stage's node, which the map's prompt enters.
  g_SaveData.m_nMapX = g_SaveData.m_nMapPrevX = point.lpNode->m_nX;
  g_SaveData.m_nMapY = g_SaveData.m_nMapPrevY = point.lpNode->m_nY;
  g_SaveData.m_bMapReturn = 0;
  const cWorldStage& entry = *point.lpStage;
  g_SaveData.SetStageName(entry.m_strStageFile, entry.m_bUseKey, entry.m_nKey1, entry.m_nKey2);
  LoadEnteredRanking();
  if (!LoadEnteredStage(entry.m_strStageFile)) return false;
  PrepareStage(g_SaveData, entry, g_Stage.m_strPath);
  g_SceneManager.m_nScene = kSceneStagePlay;
  g_SceneManager.m_nPrevScene = kSceneWorldMap;
  return true;
}

}  // namespace

void InstallGamerunEnter(eGamerunEnter enter, int32_t nStage) {
  g_gamerunEnterStage = nStage;
  switch (enter) {
    case eGamerunEnter::Free: g_FirstSceneHook = nullptr; break;
    case eGamerunEnter::Replay: g_FirstSceneHook = &EnterReplay; break;
    case eGamerunEnter::Challenge: g_FirstSceneHook = &EnterChallenge; break;
    case eGamerunEnter::Story: g_FirstSceneHook = &EnterStory; break;
  }
}
