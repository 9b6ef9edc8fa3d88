#include "app/startup/first_scene.h"

#include <filesystem>
#include <system_error>

#include "app/scenes/run_start.h"
#include "app/scenes/scene_manager.h"
#include "core/log/report_log.h"
#include "core/path/host_path.h"
#include "core/path/numbered_file.h"

namespace {

bool IsFile(const std::string& dataPath) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ResolveDataPath(dataPath), ec);
}

}  // namespace

FirstSceneHook g_FirstSceneHook = nullptr;

bool ChooseFirstScene(std::string& freeStage) {
  if (g_FirstSceneHook != nullptr) return g_FirstSceneHook(freeStage);
  if (freeStage.empty()) return true;
  // Only a numbered version found here asks the loader to search again: a
  // name without numbered versions is loaded as it stands.
  const int32_t numbered = FindNewestNumbered(freeStage, freeStage, "stg4") != 0 ? 1 : 0;
  if (!IsFile(freeStage)) {
    ReportLog("「%s」の読み込みに失敗しました！", freeStage.c_str());
    freeStage.clear();
    return true;
  }
  eStageFileLoad load = eStageFileLoad::Loaded;
  if (StartFreeStage(freeStage, numbered, &load) == 0) {
    if (load == eStageFileLoad::NotFound) ReportLog("「%s」の読み込みに失敗しました！", freeStage.c_str());
    return false;
  }
  g_SceneManager.m_nPlayMode = 2;  // free play
  g_SceneManager.m_bRanking = 1;
  g_SceneManager.m_nGameMode = 3;  // free play
  g_SceneManager.m_nScene = 4;     // stage play
  g_SceneManager.m_nPrevScene = 0;
  return true;
}
