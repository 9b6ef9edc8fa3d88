/*
 * Runs the program's modal dialogs for start-up and the main window. The renderer choice combines
 * System.ini's Direct3D, Boot.dat and the boot dialog. File selection and ranking name entry only
 * build their dialog objects and return DoModal's result.
 */
#include "app/dialogs/app_dialogs.h"

#include "app/dialogs/boot_dialog.h"
#include "app/dialogs/rank_name_dialog.h"
#include "app/ini/system_ini.h"
#include "core/log/report_log.h"
#include "platform/ui/main_window.h"
#include "records/options/boot_setting.h"

namespace {
bool (*g_bootDialogForTests)() = nullptr;
}  // namespace

bool RunBootDialog() {
  if (g_bootDialogForTests != nullptr) return g_bootDialogForTests();
  const char* source = "System.ini";
  if (g_SystemIni.Direct3D >= 2) {
    LoadBootSetting(g_BootSetting);
    source = "Boot.dat";
    if (g_BootSetting.m_bNoAsk == 0) {
      // The dialog draws inside the main window, which start-up has not shown yet.
      if (g_MainWindow.HasWindow()) g_MainWindow.Show(true);
      if (cBootDialog().DoModal(0) == 0) return false;
      source = "dialog";
    }
    // From here Direct3D holds Boot.dat's or the dialog's renderer, so the log reports the one
    // that is used. Values 0 and 1 skip this block and keep System.ini's choice.
    g_SystemIni.Direct3D = g_BootSetting.m_nRenderer;
  }
  ReportLog("Renderer : %s (%s)", g_SystemIni.Direct3D == 1 ? "Direct3D" : "DirectDraw", source);
  return true;
}

void SetBootDialogForTests(bool (*dialog)()) { g_bootDialogForTests = dialog; }

int32_t RunFileSelectDialog(int32_t kind, std::string& path) { return cFileSelectDialog(&path, kind).DoModal(); }

int32_t RunRankNameDialog() { return cRankNameDialog().DoModal(0); }
