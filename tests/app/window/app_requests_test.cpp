// The workers' private requests: each dialog request parks the workers while
// its dialog runs, handles the chosen file, reports failures in a box and
// goes on, and sets its done flag last; a close during a dialog waits for the
// request to finish.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/window/app_requests.h"
#include "app/window/app_window_world.h"
#include "platform/sound/sound_slots.h"
#include "platform/ui/dialog_script.h"
#include "records/replay/file_dialog_request.h"
#include "records/save/save_data.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string g_started;
int32_t g_startResult = 1;

// A project folder as the current folder, with a stage and a damaged replay.
class AppRequestsTest : public testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    for (const char* name : {"data/stg4/a.stg4_000", "user_data/rpl4/bad.rpl4_836"}) {
      fs::create_directories((dir_.path() / name).parent_path());
      WriteFileBytes(dir_.path() / name, "not what it should be");
    }
    fs::current_path(dir_.path());
    g_started.clear();
    g_startResult = 1;
    g_AppRequestHooks.lpStartFreePlay = [](std::string_view path) {
      g_started = path;
      return g_startResult;
    };
    g_bFileDialogDone = 0;
    g_bFileDialogOk = 1;
  }
  void TearDown() override {
    g_AppRequestHooks = {};
    fs::current_path(before_);
  }

  TempDir dir_;
  fs::path before_;
};

// During a script step: the game thread does not move while the dialog runs.
void ExpectGameParked(cAppWindowWorld& world) {
  const int steps = world.gameSteps.load();
  SDL_Delay(20);
  EXPECT_EQ(world.gameSteps.load(), steps);
}

TEST_F(AppRequestsTest, OpenStageStartsTheChosenFileWithTheWorkersParked) {
  struct Case {
    const char* name;
    bool choose;
    int32_t startResult;
    int32_t ok;
  };
  const Case cases[] = {
      {"chosen and started", true, 1, 1},
      {"chosen, the stage refused (its loader said why)", true, 0, 0},
      {"cancelled", false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cAppWindowWorld world;
    g_startResult = c.startResult;
    g_started.clear();
    g_bFileDialogDone = 0;
    DialogScript script;
    script.Do([&](cDialog&) {
      ExpectGameParked(world);
      EXPECT_EQ(g_bFileDialogDone.load(), 0);
    });
    if (c.choose) {
      script.Type("a.stg4_000");
      script.Key(SDL_SCANCODE_RETURN);
    } else {
      script.Key(SDL_SCANCODE_ESCAPE);
    }
    SendMessage(g_hWnd, WM_APP_OPEN_STAGE, 0, 0);
    EXPECT_EQ(g_bFileDialogDone.load(), 1);
    EXPECT_EQ(g_bFileDialogOk.load(), c.ok);
    EXPECT_EQ(g_started, c.choose ? "data\\stg4\\a.stg4_000" : "");
    EXPECT_TRUE(world.Pump()) << "the program goes on";
    EXPECT_TRUE(world.boxes.empty());
  }
}

TEST_F(AppRequestsTest, AReplayThatCannotBeReadIsReportedAndTheProgramGoesOn) {
  cAppWindowWorld world;
  DialogScript script;
  script.Type("bad.rpl4_836");
  script.Key(SDL_SCANCODE_RETURN);
  SendMessage(g_hWnd, WM_APP_OPEN_REPLAY, 0, 0);
  EXPECT_EQ(g_bFileDialogDone.load(), 1);
  EXPECT_EQ(g_bFileDialogOk.load(), 0);
  ASSERT_EQ(world.boxes.size(), 1u);
  EXPECT_EQ(world.boxes[0], "エラー: リプレイファイル user_data\\rpl4\\bad.rpl4_836 の読み込みに失敗しました！");
  EXPECT_TRUE(world.Pump());
  EXPECT_FALSE(HasClosed());
}

TEST_F(AppRequestsTest, ACloseDuringTheDialogCancelsItAndRunsOnceTheRequestIsDone) {
  cAppWindowWorld world;
  DialogScript script;
  script.Do([](cDialog&) { RequestClose(); });
  script.Do([](cDialog&) { ADD_FAILURE() << "the dialog should have ended at the close"; });
  script.ExpectDry();
  SendMessage(g_hWnd, WM_APP_OPEN_STAGE, 0, 0);
  EXPECT_EQ(g_bFileDialogDone.load(), 1);
  EXPECT_EQ(g_bFileDialogOk.load(), 0);
  EXPECT_EQ(g_started, "");
  EXPECT_FALSE(HasClosed()) << "the game thread is still in its request";
  EXPECT_FALSE(world.Pump());
  EXPECT_TRUE(HasClosed());
  EXPECT_TRUE(world.boxes.empty());
}

TEST_F(AppRequestsTest, TheRankingNameStandInEndsAsClosed) {
  cAppWindowWorld world;
  g_bNameDialogDone = 0;
  SendMessage(g_hWnd, WM_APP_RANKING_NAME, 0, 0);
  EXPECT_EQ(g_bNameDialogDone.load(), 1);
}

TEST_F(AppRequestsTest, ASoundOutsideTheSlotsIsABadIndexThatCloses) {
  cAppWindowWorld world;
  g_SoundSlots.resize(3);
  SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 2, 0);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, g_hWnd, false));
  SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 999, 0);
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, false));
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_EQ(msg.wParam, kCloseByProgram);
  g_SoundSlots.clear();
}

TEST_F(AppRequestsTest, StageMusicKeepsItsNumberAndOtherKindsDoNothing) {
  cAppWindowWorld world;
  g_SaveData.m_nBgmPlaying = 7;
  SendMessage(g_hWnd, WM_APP_BGM, 5, 3);
  EXPECT_EQ(g_SaveData.m_nBgmPlaying, 7);
  SendMessage(g_hWnd, WM_APP_BGM, 4, 0);
  EXPECT_EQ(g_SaveData.m_nBgmPlaying, 0);
}

}  // namespace
