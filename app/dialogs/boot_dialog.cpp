#include "app/dialogs/boot_dialog.h"

#include <string>

#include "app/ini/system_ini.h"
#include "core/log/report_log.h"
#include "platform/ui/cursor_position.h"
#include "platform/ui/main_window.h"
#include "platform/ui/window_registry.h"
#include "records/options/boot_setting.h"
#include "records/project/path_table.h"
#include "records/record/record_file.h"
#include "records/settings/system_data.h"

void RegisterBootTemplate() {
  if (FindDialogTemplate(kBootTemplate) != nullptr) return;
  // Start comes first so that it has the focus, and lies under the pointer
  // the constructor places; the radios form one group. The dialog ends the
  // top's margin below the buttons: the controls stay where the pointer
  // expects Start, and no empty band is left under them.
  RegisterDialogTemplate(
      kBootTemplate,
      {"", WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 222, 135, 9, "ＭＳ Ｐゴシック",
       {{kBootStart, eDialogItemKind::kDefPushButton, "ゲーム開始", 84, 110, 66, 18, WS_TABSTOP},
        {kBootCancel, eDialogItemKind::kPushButton, "ゲーム中止", 156, 110, 59, 18, WS_TABSTOP},
        {kBootGroup, eDialogItemKind::kGroupBox, "描画モード", 7, 7, 208, 48},
        {kBootDirect3D, eDialogItemKind::kRadio, "Direct3D", 20, 20, 90, 12, WS_GROUP | WS_TABSTOP},
        {kBootDirectDraw, eDialogItemKind::kRadio, "DirectDraw", 20, 36, 90, 12},
        {kBootNote, eDialogItemKind::kLabel, "詳細な設定は環境設定ファイル「System.ini」で行って下さい。", 7, 64, 208, 18},
        {kBootNoAsk, eDialogItemKind::kCheckBox, "次回からこのダイアログを表示しない", 7, 90, 208, 12,
         WS_GROUP | WS_TABSTOP},
        {kBootPicture, eDialogItemKind::kPicture, "", 7, 110, 20, 20}}});
}

cBootDialog::cBootDialog()
    : cDialog(kBootTemplate, &g_MainWindow, &g_WindowRegistry),
      m_Direct3D(&g_BootSetting.m_nRenderer, 1),
      m_DirectDraw(&g_BootSetting.m_nRenderer, 0),
      m_NoAsk(&g_BootSetting.m_bNoAsk) {
  RegisterBootTemplate();
  SetGeometry(0, 0, 100, 100, 640, 480, 0);
  SetInitialPos(133, 104);
  SetCursorPos(314, 302);
}

void cBootDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  SetWindowText(g_SystemData.m_strTitle.c_str());
  m_Direct3D.Attach(this, kBootDirect3D);
  AddControl(&m_Direct3D);
  m_DirectDraw.Attach(this, kBootDirectDraw);
  AddControl(&m_DirectDraw);
  m_NoAsk.Attach(this, kBootNoAsk);
  AddControl(&m_NoAsk);
  m_Note.Attach(this, kBootNote);
  AddControl(&m_Note);
  WriteControls();
  if (g_SystemIni.English == 1) {
    SetDlgItemText(kBootGroup, "Drawing mode");
    SetDlgItemText(kBootStart, "Start");
    SetDlgItemText(kBootCancel, "Cancel");
    SetDlgItemText(kBootNote, "Configure the detail settings at \"System.ini\".");
    SetDlgItemText(kBootNoAsk, "Do not ask this dialog again");
  }
  m_bInitialized = 1;
}

void cBootDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (PreCommand(wParam) == 0) return;
  cDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kBootStart: {
      ReadControls();
      // The choice holds for this run even when it cannot be kept. A file of
      // a newer version is refused, and logged, by the save itself.
      const char* path = g_PathTable[kPathBoot];
      if (SaveBootSetting(g_BootSetting) == 0 && !IsRecordFileTooNew(path)) {
        ReportLog("%s : could not be written; the renderer is asked again next time", path);
      }
      End(1);
      break;
    }
    case kBootCancel:
      End(0);
      break;
    default:
      break;
  }
}
