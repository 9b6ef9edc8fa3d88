#include "app/window/app_requests.h"

#include <string>

#include "app/dialogs/app_dialogs.h"
#include "app/entry/game_loop.h"
#include "app/run_state.h"
#include "app/window/close_sequence.h"
#include "core/mesbox/error_mesbox.h"
#include "platform/dd/present.h"
#include "platform/dd/surface_recovery.h"
#include "platform/sound/bgm_manager.h"
#include "platform/sound/sound_effects.h"
#include "platform/sound/sound_slots.h"
#include "records/database/database.h"
#include "records/replay/file_dialog_request.h"
#include "records/replay/replay_file.h"
#include "records/replay/replay_file_name.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"

cAppRequestHooks g_AppRequestHooks;

namespace {

// The common pattern of the dialog requests. dialog runs with the workers
// parked and gives 1 for a chosen file; handle then acts on it and says
// whether it worked. The flags are written last; a close that came during the
// dialog is posted again only after them (the scope ends last).
template <class Dialog, class Handle>
void RunDialogRequest(std::atomic<int32_t>& done, std::atomic<int32_t>* ok, Dialog dialog, Handle handle) {
  const cNestedRequestScope nested;
  int32_t result = 0;
  // A request that reaches a closing program is refused without a dialog.
  if (!HasClosed()) {
    DDDialogBoxMode(1);
    SuspendWorkers();
    result = dialog();
    DDDialogBoxMode(0);
    ResumeWorkers();
  }
  const bool handled = result != 0 && handle();
  if (ok != nullptr) ok->store(handled ? 1 : 0);
  done.store(1);
}

void OpenStage() {
  std::string path;
  RunDialogRequest(
      g_bFileDialogDone, &g_bFileDialogOk, [&] { return RunFileSelectDialog(kFileSelectOpenStage, path); },
      // A stage that cannot be started has said why in the loader's box; the
      // title stays.
      [&] { return g_AppRequestHooks.lpStartFreePlay != nullptr && g_AppRequestHooks.lpStartFreePlay(path) != 0; });
}

void OpenReplay() {
  std::string path;
  RunDialogRequest(
      g_bFileDialogDone, &g_bFileDialogOk, [&] { return RunFileSelectDialog(kFileSelectOpenReplay, path); },
      [&] {
        if (OpenReplayForPlay(path) != 0) return true;
        ErrMesBoxF("リプレイファイル %s の読み込みに失敗しました！", path.c_str());
        return false;
      });
}

void SaveReplay(WPARAM attempt) {
  std::string path;
  // The suggested name, made before the dialog as the stage is named now.
  MakeReplayFileName(path, g_SaveData.m_strStageFile);
  RunDialogRequest(
      g_bFileDialogDone, &g_bFileDialogOk, [&] { return RunFileSelectDialog(kFileSelectSaveReplay, path); },
      [&] {
        if (SaveAttemptReplay(path, attempt) != 0) return true;
        ErrMesBoxF("リプレイファイル %s の保存に失敗しました！", path.c_str());
        return false;
      });
}

void RankingName() {
  RunDialogRequest(g_bNameDialogDone, nullptr, [] { return RunRankNameDialog(); }, [] { return true; });
}

// Menu music kinds 0..3 play the project's menu tune with its own loop flag;
// kind 4 is the stage's music, looped as the stage asked.
void Bgm(WPARAM kind, LPARAM number) {
  if (kind <= 3) {
    const auto k = static_cast<int32_t>(kind);
    const int32_t n = g_SystemData.m_MenuBgm.CheckedVectorAt(k);
    if (n == 0) {
      g_Bgm.Stop();
      return;
    }
    const cBgm& bgm = g_Database.m_Bgms.CheckedVectorAt(n);
    g_Bgm.SetFile(k, bgm.m_strFile.c_str(), bgm.m_nVolume);
    g_Bgm.Play(0, k, g_SystemData.m_MenuBgmKeep.CheckedVectorAt(k), 0, 1);
    return;
  }
  if (kind != 4) return;
  const auto n = static_cast<int32_t>(number);
  g_SaveData.m_nBgmPlaying = n;
  const cBgm& bgm = g_Database.m_Bgms.CheckedVectorAt(n);
  g_Bgm.SetFile(4, bgm.m_strFile.c_str(), bgm.m_nVolume);
  if (n == 0) {
    g_Bgm.Stop();
    return;
  }
  g_Bgm.Play(0, 4, g_SaveData.m_nBgmOption, 0, 1);
}

}  // namespace

bool HandleAppRequest(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_APP_RANKING_NAME: RankingName(); return true;
    case WM_APP_OPEN_STAGE: OpenStage(); return true;
    case WM_APP_OPEN_REPLAY: OpenReplay(); return true;
    case WM_APP_SAVE_REPLAY: SaveReplay(wParam); return true;
    case WM_APP_PLAY_SOUND:
      DSPlay(&g_SoundSlots.CheckedVectorAt(static_cast<int32_t>(wParam)), 0);
      return true;
    case WM_APP_BGM: Bgm(wParam, lParam); return true;
    case WM_APP_RESTORE_DEVICE: DDRestoreSurface(); return true;
    default: return false;
  }
}
