/*
 * Starts a run of one stage file. StartFreePlay resets progress, loads the stage and takes the
 * lives from the free-play entry of the system settings. StartFreeStage sets g_bFreeStage first,
 * because StartFreePlay reads it to choose infinite lives, and clears m_bMultiPart after a
 * successful start.
 */
#include "app/scenes/run_start.h"

#include <string>

#include "app/run_state.h"
#include "core/path/path_relative.h"
#include "core/thread/messages.h"
#include "records/replay/file_dialog_request.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"

namespace {

constexpr int32_t kFreePlayMode = 2;  // the free-play entry of the per-mode lists

}  // namespace

int32_t StartFreePlay(std::string_view path, int32_t numbered, eStageFileLoad* lpLoad) {
  std::string stagePath(path);
  g_SaveData.ResetProgress();
  const eStageFileLoad load = LoadStageFileStatus(stagePath, numbered, &g_StageInitial, &g_HeroDef);
  if (lpLoad != nullptr) *lpLoad = load;
  // On a failed load g_SaveData stays reset and nothing else is set.
  if (load != eStageFileLoad::Loaded) return 0;
  g_SaveData.m_nStage = 1;
  g_SaveData.m_nStageNumber = 1;
  // Otherwise one of the starting lives is in play, so 3 starting lives leave m_nLives at 2.
  if (g_bFreeStage != 0 || g_SystemData.m_InfiniteLives.CheckedVectorAt(kFreePlayMode) != 0) {
    g_SaveData.m_nStartLives = kInfiniteLives;
    g_SaveData.m_nLives = kInfiniteLives;
  } else {
    const int32_t lives = g_SystemData.m_StartLives.CheckedVectorAt(kFreePlayMode);
    g_SaveData.m_nStartLives = lives;
    g_SaveData.m_nLives = lives - 1;
  }
  PathToRelative(stagePath);
  g_SaveData.SetStageName(stagePath, 0, 0, 0);
  return 1;
}

int32_t StartFreeStage(std::string_view path, int32_t numbered, eStageFileLoad* lpLoad) {
  g_bFreeStage = 1;
  if (StartFreePlay(path, numbered, lpLoad) == 0) return 0;
  g_SaveData.m_bMultiPart = 0;
  return 1;
}

int32_t RequestOpenStage() { return RequestFileDialog(WM_APP_OPEN_STAGE, 0); }
