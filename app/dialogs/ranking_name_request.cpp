#include "app/dialogs/ranking_name_request.h"

#include "core/thread/messages.h"
#include "core/thread/thread_queue.h"
#include "core/thread/window_queue.h"

int RequestRankingName() {
  g_bNameDialogDone = 0;
  SendMessage(g_hWnd, WM_APP_RANKING_NAME, 0, 0);
  // The dialog may finish after the send has returned (a nested dialog loop).
  WaitServingSends([] { return g_bNameDialogDone != 0 || !g_hWnd->IsServing() || ThreadQuitRequested(); });
  return g_bNameDialogDone != 0 ? 1 : 0;
}
