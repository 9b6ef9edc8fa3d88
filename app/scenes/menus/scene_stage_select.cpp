/*
 * Runs challenge mode's stage list. Enter restores the row and first row kept in the scene manager
 * and clamps them to the current list size. It then selects that stage, so g_SaveData's stage name
 * and the loaded ranking match the cursor before the list is drawn onto the scene surface. Each
 * PhaseList frame recounts the rows, moves g_MenuCursor and reselects the stage on any direction
 * input. It then handles decide, cancel and the two ranking buttons, in that order. Decide loads
 * the stage file; only when it loads does it fill g_SaveData for a challenge run and store the
 * list position back for the next return.
 */
#include "app/scenes/menus/scene_stage_select.h"

#include <algorithm>

#include "app/ranking/ranking_draw.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/menus/menu_scene.h"
#include "app/scenes/menus/story_start.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "core/input/input_state.h"
#include "core/mesbox/error_mesbox.h"
#include "core/text/sjis.h"
#include "core/text/str_format.h"
#include "core/thread/sound_request.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/fonts.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "records/project/path_table.h"
#include "records/ranking/ranking.h"
#include "records/ranking/ranking_file.h"
#include "records/save/format_number.h"
#include "records/save/play_mode.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/load_stage_file.h"
#include "records/stage/stage_globals.h"

namespace {

constexpr int32_t kSelectMenuKind = 2;         // the stage list's entry of the menu music lists
constexpr int32_t kSelectHeadingCommand = 2;   // the title-menu entry that names the list
constexpr int32_t kSelectListX = 32;           // the cursor column
constexpr int32_t kSelectListY = 160;
// Pixel height of one row: a row's y is kSelectListY plus kSelectRow times its place on the shown
// page.
constexpr int32_t kSelectRow = 32;
constexpr int32_t kTextRowLabel = 0;           // "ワールド"
constexpr int32_t kTextBestHeader = 3;         // "ハイスコア"
constexpr int32_t kTextTotal = 4;              // "トータルスコア"

// Whether the challenge play mode's entry in the mode flag list is enabled; this gates both the
// ranking toggle and the ranking table.
bool ChallengeRankings() {
  return g_SystemData.m_ModeFlagList.CheckedVectorAt(kPlayModeChallenge).m_bEnabled != 0;
}

// The table needs both the project's challenge rankings and the player's toggle, so turning
// rankings off in the settings hides it even with m_bShowRanking still set.
bool RankingShown() { return ChallengeRankings() && g_SaveData.m_bShowRanking != 0; }

const std::string& Text(int32_t n) { return g_SystemData.m_TextList.CheckedVectorAt(n); }

}  // namespace

// Example: with 20 project stages and all-open off, a results file claiming 25 reached lists 20,
// and one claiming -3 lists 0; a negative stage setting counts as 0 stages.
int32_t ChallengeListCount(const cSaveData& data) {
  const cSystemData& settings = data.Settings();
  const int32_t stages = std::max(settings.m_nChallengeStages, 0);
  const int32_t listed = settings.m_bChallengeAllOpen != 0 ? stages : data.m_nChallengeReached;
  return std::clamp(listed, 0, stages);
}

// Example: n = 3 gives the prefix, "03-1." and the extension; %02d is only a minimum width, so n =
// 100 gives three digits.
void ChallengeStageFile(std::string& out, int32_t n) {
  StrFormat(out, "%s%02d-1.%s", g_PathTable[kPathChallengeStagePrefix], n, g_ExtTable[kExtStage]);
}

// Example: count 25, row 17, first 3: the row stays 17 and the first row stays inside [0, 15].
// Since 17 >= 3 + 10, the first row becomes 8, so rows 8 to 17 show and the cursor sits on the
// last line. An empty list gives row 0, first 0.
void ClampListPosition(int32_t count, int32_t* lpRow, int32_t* lpFirst) {
  *lpRow = std::clamp(*lpRow, 0, std::max(count - 1, 0));
  *lpFirst = std::clamp(*lpFirst, 0, std::max(count - kStageSelectRows, 0));
  if (*lpFirst > *lpRow) *lpFirst = *lpRow;
  if (*lpRow >= *lpFirst + kStageSelectRows) *lpFirst = *lpRow - (kStageSelectRows - 1);
}

// PhaseList is the only registered phase; FadeIn moves to phase 1 once the fade finishes, and
// decide or cancel set phase 2.
cSceneStageSelect::cSceneStageSelect() { SetPhases<cSceneStageSelect>({&cSceneStageSelect::PhaseList}); }

// Releases the same pictures Enter loads.
cSceneStageSelect::~cSceneStageSelect() { ReleaseScenePictures({kBmpAccessory, kBmpWindow}); }

void cSceneStageSelect::Enter() {
  g_SceneManager.RequestBgm(g_SystemData.m_MenuBgm.CheckedVectorAt(kSelectMenuKind),
                            g_SystemData.m_MenuBgmKeep.CheckedVectorAt(kSelectMenuKind), kSelectMenuKind);
  LoadScenePictures({kBmpAccessory, kBmpWindow});
  g_MenuCursor.Reset();
  // A row kept from a longer list (an older results file) is brought inside.
  int32_t row = g_SceneManager.m_nSelectRow;
  m_nFirstRow = g_SceneManager.m_nSelectTop;
  ClampListPosition(ChallengeListCount(g_SaveData), &row, &m_nFirstRow);
  // The cursor's y comes from its place on the page: row 12 with first row 8 gives 160 + 32 * 4 =
  // 288.
  g_MenuCursor.lpCur->nRow = row;
  g_MenuCursor.lpCur->nX = kSelectListX;
  g_MenuCursor.lpCur->nY = kSelectListY + kSelectRow * (row - m_nFirstRow);
  // Rows are 0-based and stage numbers 1-based. Selecting before the surface is built means the
  // ranking it loads is the one the first drawing shows.
  SelectStage(row + 1);
  BuildScreenSurface();
  m_nStep = 0;
}

void cSceneStageSelect::SelectStage(int32_t n) {
  std::string name;
  ChallengeStageFile(name, n);
  g_SaveData.SetStageName(name, 0, 0, 0);
  if (g_SceneManager.m_bRanking != 0) {
    LoadRankingFile(g_Ranking, g_SceneManager.m_nPlayMode, g_SaveData.m_strStageFile, g_SaveData.m_bUseKey,
                    g_SaveData.m_nKey1, g_SaveData.m_nKey2);
  }
}

// m_nRows is the number of rows on the current page: count 13 and first row 8 give min(5, 10) = 5;
// a first row at or past the count gives 0.
void cSceneStageSelect::UpdateCounts() {
  m_nCount = ChallengeListCount(g_SaveData);
  m_nRows = std::max(std::min(m_nCount - m_nFirstRow, kStageSelectRows), 0);
}

void cSceneStageSelect::BuildScreenSurface() {
  if (MakeSceneSurface(640, 480, 0)) DrawScreen();
}

// Paints everything into the scene surface. It is called again after each change of stage or
// ranking toggle, because Draw only shows the surface.
void cSceneStageSelect::DrawScreen() {
  DDSURFACEDATA* lpScreen = SceneSurface();
  if (lpScreen == nullptr) return;
  Font& large = g_Fonts[2];
  Font& small = g_Fonts[1];
  large.DrawWindow(lpScreen, 1, 1, 638, 478);
  const std::string& heading = g_SystemData.m_TitleMenu.CheckedVectorAt(kSelectHeadingCommand).strName;
  // Centred on x = 320 at 32 pixels per character: a 5-character heading starts at 240.
  large.DrawText(lpScreen, 320 - 16 * SjisCharCount(heading.c_str()), 32, heading.c_str());
  const int32_t total = g_SaveData.m_nTotalScore;
  if (g_SystemData.m_bSelectShowTotal != 0 && total > 0) {
    const std::string& label = Text(kTextTotal);
    // The small font takes 16 pixels per character: a 7-character label and a 5-digit total give
    // 192 pixels, starting at x = 224.
    const int32_t width = (SjisCharCount(label.c_str()) + CountDigits(total)) * 16;
    const std::string line = label + std::to_string(total);
    small.DrawText(lpScreen, 320 - width / 2, 88, line.c_str());
  }
  // The best-score header is left out while the ranking table covers that area.
  if (!RankingShown() && g_SystemData.m_bSelectShowBest != 0) {
    const std::string header = "         " + Text(kTextBestHeader);
    large.DrawText(lpScreen, 32, 128, header.c_str());
  }
  UpdateCounts();
  const std::string& label = Text(kTextRowLabel);
  const int32_t labelChars = SjisCharCount(label.c_str());
  for (int32_t i = 0; i < m_nRows; ++i) {
    const int32_t s = m_nFirstRow + i;
    const int32_t y = kSelectListY + kSelectRow * i;
    const std::string row = label + std::to_string(s + 1);
    large.DrawText(lpScreen, 64, y, row.c_str());
    // The results are sized to the project's stages, which bound the count.
    if (s >= g_SaveData.m_StageProgress.VectorSize()) continue;
    const cStageResult& result = g_SaveData.m_StageProgress.CheckedVectorAt(s);
    if (result.m_bCleared != 0) {
      // The clear mark sits four 32-pixel cells past the label: a 4-character label puts it at x =
      // 256.
      DDBlt(lpScreen, (labelChars + 4) * 32, y, 32, 32, &g_SDTable[kBmpAccessory], 96, 0, 1);
    }
    if (g_SystemData.m_bSelectShowBest != 0) {
      large.DrawText(lpScreen, 32 * labelChars + 192, y, std::to_string(result.m_nBestScore).c_str());
    }
  }
  // The table is drawn last, over the rows.
  if (RankingShown()) {
    DrawRankingTable(g_Ranking, lpScreen, g_ptStageRanking.x, g_ptStageRanking.y, g_SaveData.m_nRankTable, -1);
  }
}

void cSceneStageSelect::Draw() {
  ShowSceneSurface([this] { DrawScreen(); });
}

// In palette mode the surface is repainted on each fade step; phase 1 is entered when
// SceneFadeInStep reports the fade done.
int32_t cSceneStageSelect::FadeIn() {
  if (ScenePaletteMode()) DrawScreen();
  Draw();
  if (SceneFadeInStep()) m_nPhase = 1;
  return 1;
}

int32_t cSceneStageSelect::FadeOut() {
  if (!SceneFadeOutStep()) return 1;
  ClearSceneScreen();
  LeaveScene(kSceneStageSelect);
  return 1;
}

int32_t cSceneStageSelect::PhaseList() {
  const cInput& input = g_InputList.CheckedVectorAt(0);
  UpdateCounts();
  g_MenuCursor.MoveInList(input.wDir, 1, &m_nFirstRow, kSelectListY, kSelectRow, kSelectListX, m_nRows, m_nCount,
                          1);
  PlayCursorSound(input.wDir, 3, 0);
  // Any direction input reselects, even one that left the cursor where it was at the top or bottom
  // of the list.
  if (input.wDir != 0) {
    SelectStage(g_MenuCursor.lpCur->nRow + 1);
    DrawScreen();
  }
  // Decide and cancel return before drawing, so the frame that leaves the list draws nothing.
  if (input.wButton & kMenuDecide) {
    Decide();
    return 1;
  }
  if (input.wButton & kMenuCancel) {
    PlaySE(2);
    g_SceneManager.m_nNextScene = kSceneTitle;
    g_SceneManager.m_nPrevScene = kSceneStageSelect;
    m_nPhase = 2;
    return 1;
  }
  // Ranking buttons are only read on a frame with neither decide nor cancel.
  RankingKeys(input.wButton);
  Draw();
  // The cursor is blitted onto the back buffer after the surface, so it lies on top.
  DDBlt(&g_SDBackBuffer, g_MenuCursor.lpCur->nX, g_MenuCursor.lpCur->nY, 32, 32, &g_SDTable[kBmpAccessory], 0, 0,
        1);
  return 1;
}

void cSceneStageSelect::Decide() {
  // An empty list has no stage to play: its clear would index no result.
  if (m_nCount <= 0) {
    PlaySE(3);
    return;
  }
  const int32_t row = g_MenuCursor.lpCur->nRow;
  std::string name;
  ChallengeStageFile(name, row + 1);
  // The stage is loaded here, at decide, rather than on selection; the name given to SetStageName
  // afterwards is the loaded stage's g_Stage.m_strPath.
  const eStageFileLoad load = LoadStageFileStatus(name, 1, &g_StageInitial, &g_HeroDef);
  if (load == eStageFileLoad::Stopped) return;  // the program is closing
  if (load != eStageFileLoad::Loaded) {
    PlaySE(3);
    // The loader showed its own box for a file it could not read.
    if (load == eStageFileLoad::NotFound) ErrMesBoxF("ステージファイル %s が読み込めません！", name.c_str());
    return;
  }
  PlaySE(1);
  g_SaveData.SetStageName(g_Stage.m_strPath, 0, 0, 0);
  // The run starts at part 1 of stage row + 1, with lives from the challenge mode's settings.
  g_SaveData.m_nStage = row + 1;
  g_SaveData.m_nStageNumber = 1;
  StartRunLives(g_SaveData, kPlayModeChallenge);
  g_SaveData.m_bMultiPart = 1;
  // Kept in the scene manager so Enter can put the list back where it was after the stage.
  g_SceneManager.m_nSelectRow = row;
  g_SceneManager.m_nSelectTop = m_nFirstRow;
  g_SceneManager.m_nNextScene = kSceneStagePlay;
  g_SceneManager.m_nPrevScene = kSceneStageSelect;
  m_nPhase = 2;
}

// Button 3 takes precedence over button 4. With challenge rankings off, button 3 clears
// m_bShowRanking silently without redrawing. Button 4 steps the ranking selection only when the
// play mode has two or more enabled entries, but redraws either way.
void cSceneStageSelect::RankingKeys(int16_t wButton) {
  if (wButton & kMenuButton3) {
    if (ChallengeRankings()) {
      PlaySE(6);
      g_SaveData.m_bShowRanking = g_SaveData.m_bShowRanking != 0 ? 0 : 1;
      DrawScreen();
    } else {
      g_SaveData.m_bShowRanking = 0;
    }
  } else if ((wButton & kMenuButton4) && ChallengeRankings()) {
    const int32_t playMode = g_SceneManager.m_nPlayMode;
    if (g_SystemData.CountEnabled(playMode) >= 2) {
      PlaySE(6);
      g_SaveData.StepSelection(playMode, 1);
    }
    DrawScreen();
  }
}

// Returns a new scene allocated with new for the caller to keep.
cScene* MakeSceneStageSelect() { return new cSceneStageSelect(); }
