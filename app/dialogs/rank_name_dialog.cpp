/*
 * Builds the ranking-name dialog. The constructor registers the template, places the window and
 * pointer, and binds the edit to the string RankNameTarget picks. OnInitDialog attaches that edit
 * and selects its text. OK reads the edit back into the string before ending with 1. With no
 * target the edit is never bound, so OK ends the dialog without writing any name.
 */
#include "app/dialogs/rank_name_dialog.h"

#include <climits>

#include "app/ini/system_ini.h"
#include "app/ranking/ranking_name.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "platform/ui/cursor_position.h"
#include "platform/ui/main_window.h"
#include "platform/ui/window_registry.h"
#include "records/options/option_data.h"
#include "stage/objects/stage_play.h"

namespace {
constexpr int32_t kOptionsGameMode = 5;
}  // namespace

void RegisterRankNameTemplate() {
  if (FindDialogTemplate(kRankNameTemplate) != nullptr) return;
  // The dialog is given a 100 x 100 client, smaller than the template: every
  // item lies inside it, and OK lies under the pointer the constructor places.
  // The label is two lines tall: its text is wider than the client and wraps.
  RegisterDialogTemplate(
      kRankNameTemplate,
      {"", WS_POPUP | DS_MODALFRAME, 110, 65, 9, "ＭＳ Ｐゴシック",
       {{kRankNameLabel, eDialogItemKind::kLabel, "登録名(3文字まで)", 4, 2, 58, 16},
        {kRankNameEdit, eDialogItemKind::kEdit, "", 4, 19, 58, 11, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
        {kRankNameOk, eDialogItemKind::kDefPushButton, "OK", 22, 32, 40, 13, WS_TABSTOP},
        {kRankNamePicture, eDialogItemKind::kPicture, "", 0, 0, 1, 1}}});
}

std::string* RankNameTarget() {
  // The options check comes first, so in game mode 5 the options' name is edited even if a stage
  // play also exists.
  if (g_SceneManager.m_nGameMode == kOptionsGameMode) return &g_OptionData.m_strRankingName;
  // Both the stage-play scene and the manager's stage play must be set; if either is null there is
  // no target.
  if (g_lpSceneStagePlay != nullptr && g_SceneManager.m_lpStagePlay != nullptr) {
    return &g_SceneManager.m_lpStagePlay->m_strRankName;
  }
  return nullptr;
}

cRankNameDialog::cRankNameDialog() : cDialog(kRankNameTemplate, &g_MainWindow, &g_WindowRegistry) {
  RegisterRankNameTemplate();
  SetGeometry(100, 100, 0, 0, 640, 480, 0);
  SetInitialPos(240, 220);
  SetCursorPos(320, 285);
  m_lpTarget = RankNameTarget();
  if (m_lpTarget != nullptr) {
    const cEditLimits limits = RankingNameLimits();
    m_Edit.SetParam({kRankNameEdit, m_lpTarget, limits.nTotal, limits.nPerLine, limits.nLines, limits.bCountChars});
  }
}

void cRankNameDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  if (m_lpTarget != nullptr) {
    m_Edit.Attach(this);
    AddControl(&m_Edit);
  }
  WriteControls();
  // Focus goes to the edit with its whole text selected (0 to INT_MAX), so typing replaces the
  // current name instead of adding to it.
  SetFocusItem(kRankNameEdit);
  SetEditSel(kRankNameEdit, 0, INT_MAX);
  if (g_SystemIni.English == 1) SetDlgItemText(kRankNameLabel, "     Name");
  m_bInitialized = 1;
}

void cRankNameDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (PreCommand(wParam) == 0) return;
  cDialog::OnCommand(wParam, lParam);
  if (LOWORD(wParam) != kRankNameOk) return;
  ReadControls();
  End(1);
}
