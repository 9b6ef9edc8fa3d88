/*
 * Thin wrappers that tie the global ranking store and the ranking drawing to the current run.
 * Loading and saving pass the scene manager's play mode with the save data's stage file and key
 * values, so the file used follows the run's mode and stage. Table lookups and inserts go through
 * checked access on the ranking's table list. The drawing wrappers target the back buffer at a
 * fixed point or at a menu-table position.
 */
#include "app/scenes/stage_play/scene_stage_links.h"

#include "app/dialogs/ranking_name_request.h"
#include "app/ranking/ranking_draw.h"
#include "app/scenes/menus/draw_text_menu.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "platform/dd/screen_surfaces.h"
#include "records/ranking/ranking.h"
#include "records/ranking/ranking_file.h"
#include "records/save/save_data.h"

void LoadRunRanking() {
  LoadRankingFile(g_Ranking, g_SceneManager.m_nPlayMode, g_SaveData.m_strStageFile, g_SaveData.m_bUseKey,
                  g_SaveData.m_nKey1, g_SaveData.m_nKey2);
}

int32_t RunRankingPlace(int32_t table, int32_t value) {
  return g_Ranking.m_Tables.CheckedVectorAt(table).FindRank(value);
}

void InsertRunRanking(int32_t table, const std::string& name, int32_t value) {
  g_Ranking.m_Tables.CheckedVectorAt(table).Insert(name, value);
}

int32_t SaveRunRanking() {
  return SaveRankingFile(g_Ranking, g_SceneManager.m_nPlayMode, g_SaveData.m_strStageFile, g_SaveData.m_bUseKey,
                         g_SaveData.m_nKey1, g_SaveData.m_nKey2);
}

// The dialog edits the name it is given on the window thread, with this
// thread waiting.
int32_t AskRankingName(std::string& /*name*/) { return RequestRankingName(); }

void DrawResultPanelOf(const cSceneStagePlay& scene) { DrawResultPanel(&g_SDBackBuffer, 336, 224, scene.m_RankPos); }

void DrawRankingTableOf(const cSceneStagePlay& scene) {
  const int32_t table = g_SaveData.m_nRankTable;
  // Places come from the scene's list only for a table number inside it (a list of n entries
  // accepts 0..n-1); any other table draws with place -1, so no row is marked.
  const int32_t place =
      table >= 0 && table < scene.m_RankPos.VectorSize() ? scene.m_RankPos.CheckedVectorAt(table) : -1;
  // The table is anchored at g_MenuPos[2], which the play file initialises to (184, 64).
  DrawRankingTable(g_Ranking, &g_SDBackBuffer, g_MenuPos[2].x, g_MenuPos[2].y, table, place);
}

void DrawTextMenuOf(int32_t x, int32_t y, int32_t first, int32_t count, int32_t cursor) {
  DrawTextMenu(x, y, first, count, cursor);
}
