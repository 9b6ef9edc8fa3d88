#include "app/dialogs/app_dialogs.h"

#include <cstring>

#include "app/dialogs/boot_dialog.h"
#include "app/dialogs/rank_name_dialog.h"
#include "app/ini/system_ini.h"
#include "core/log/report_log.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/main_window.h"
#include "records/options/boot_setting.h"
#include "records/replay/replay_file_name.h"

namespace {

const char* Title(const char* japanese, const char* english) {
  return g_SystemIni.English == 1 ? english : japanese;
}

constexpr char kStageFilter[] = "StageFile ( *.stg4_*;*.rpl4_* )\0*.stg4_*;*.rpl4_*\0";
constexpr char kReplayFilter[] = "ReplayFile ( *.rpl4_* )\0*.rpl4_*\0";

int32_t OpenDialog(std::string& path, const char* folder, const char* title, const char* filter,
                   const char* defaultExt) {
  char buffer[kSaveFileBufferSize] = {};
  const bool chosen =
      OpenFileDialog(&g_MainWindow, buffer, sizeof buffer, folder, title, filter, defaultExt, false, nullptr);
  path = chosen ? buffer : "";
  return chosen ? 1 : 0;
}

int32_t SaveReplayDialog(std::string& path) {
  const std::string ext = ReplayExtension();
  // "description\0pattern\0" and the list's closing empty string.
  std::string filter = "ReplayFile ( *." + ext + " )";
  filter += '\0';
  filter += "*." + ext;
  filter += '\0';
  filter += '\0';
  char buffer[kSaveFileBufferSize] = {};
  // A suggestion that does not fit is not offered rather than cut.
  if (path.size() < sizeof buffer) std::memcpy(buffer, path.data(), path.size());
  const bool chosen = SaveFileDialog(&g_MainWindow, buffer, kReplayFolder,
                                     Title("リプレイファイルの保存", "save replay file"), filter.c_str(),
                                     ext.c_str(), true);
  if (chosen) path = buffer;
  return chosen ? 1 : 0;
}

}  // namespace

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
    g_SystemIni.Direct3D = g_BootSetting.m_nRenderer;
  }
  ReportLog("Renderer : %s (%s)", g_SystemIni.Direct3D == 1 ? "Direct3D" : "DirectDraw", source);
  return true;
}

void SetBootDialogForTests(bool (*dialog)()) { g_bootDialogForTests = dialog; }

int32_t RunFileSelectDialog(int32_t kind, std::string& path) {
  switch (kind) {
    case kFileSelectOpenStage:
      return OpenDialog(path, "data\\stg4\\", Title("ステージファイルの読み込み", "load stage file"), kStageFilter,
                        "stg4_*;rpl4_*");
    case kFileSelectOpenReplay:
      return OpenDialog(path, "user_data\\rpl4", Title("リプレイファイルの読み込み", "load replay file"),
                        kReplayFilter, "rpl4_*");
    case kFileSelectSaveReplay:
      return SaveReplayDialog(path);
    default:
      return 0;
  }
}

int32_t RunRankNameDialog() { return cRankNameDialog().DoModal(0); }
