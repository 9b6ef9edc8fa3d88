// The workers' private requests: each dialog request parks the workers while
// its dialog runs, handles the chosen file, reports failures in a box and
// goes on, and sets its done flag last; a close during a dialog waits for the
// request to finish.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/window/app_requests.h"
#include "app/window/app_window_world.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/bgm_manager.h"
#include "platform/sound/bgm_tables.h"
#include "platform/sound/ogg_fixtures.h"
#include "platform/sound/sound_slots.h"
#include "platform/ui/dialog_script.h"
#include "records/database/database.h"
#include "records/settings/system_data.h"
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

// The save offers the name made from the stage played and writes the
// attempt there.
TEST_F(AppRequestsTest, SaveReplayOffersTheMadeNameAndWritesTheAttempt) {
  cAppWindowWorld world;
  g_SaveData.m_strStageFile = "data\\stg4\\a";
  std::string chosen;
  DialogScript script;
  script.Do([&](cDialog& d) { chosen = d.GetDlgItemText(1152); });
  script.Key(SDL_SCANCODE_RETURN);
  SendMessage(g_hWnd, WM_APP_SAVE_REPLAY, 0, 0);
  EXPECT_EQ(chosen.rfind("a", 0), 0u) << chosen;
  EXPECT_NE(chosen.find(".rpl4_836"), std::string::npos) << chosen;
  EXPECT_EQ(g_bFileDialogDone.load(), 1);
  EXPECT_EQ(g_bFileDialogOk.load(), 1);
  EXPECT_TRUE(fs::is_regular_file(dir_.path() / "user_data/rpl4" / chosen));
  EXPECT_TRUE(world.boxes.empty());
  g_SaveData.m_strStageFile.clear();
}

TEST_F(AppRequestsTest, TheRankingNameRequestRunsTheDialogAndSetsTheFlag) {
  cAppWindowWorld world;
  DialogScript script;
  script.ExpectDry();  // however the dialog ends, the flag is set
  script.Key(SDL_SCANCODE_RETURN);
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

// Menu kinds 0..3 play the project's tune of the kind, or stop for tune 0;
// kind 4 is the stage's tune, kept in the save data; other kinds do nothing.
TEST_F(AppRequestsTest, MusicRequestsPlayTheProjectsTunesOrStop) {
  cAppWindowWorld world;
  g_AudioOutput.SetDeviceless(true);
  const std::vector<uint8_t> ogg = SineOgg(44100, 1, 440, 0.5, 1.0);
  WriteFileBytes(dir_.path() / "tune.ogg", std::string(ogg.begin(), ogg.end()));
  ASSERT_EQ(g_Bgm.Init(1, g_BgmOggTable, g_BgmMidTable, kBgmTableSize), 1);
  g_Database.m_Bgms.resize(2);
  g_Database.m_Bgms.CheckedVectorAt(1).m_strFile = dir_.file("tune.ogg");
  g_SystemData.m_MenuBgm.assign(4, 1);
  g_SystemData.m_MenuBgmKeep.assign(4, 1);
  for (int32_t kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    g_SystemData.m_MenuBgm.CheckedVectorAt(kind) = 1;
    SendMessage(g_hWnd, WM_APP_BGM, static_cast<WPARAM>(kind), 0);
    EXPECT_EQ(g_Bgm.m_nCurrent, kind);
    EXPECT_EQ(g_Bgm.m_OggPlayer.m_nCurrent, 0) << "its one channel sounds";
    g_SystemData.m_MenuBgm.CheckedVectorAt(kind) = 0;
    SendMessage(g_hWnd, WM_APP_BGM, static_cast<WPARAM>(kind), 0);
    EXPECT_EQ(g_Bgm.m_OggPlayer.m_nCurrent, -1) << "tune 0 stops the music";
  }
  SendMessage(g_hWnd, WM_APP_BGM, 4, 1);
  EXPECT_EQ(g_SaveData.m_nBgmPlaying, 1);
  EXPECT_EQ(g_Bgm.m_nCurrent, 4);
  EXPECT_EQ(g_Bgm.m_OggPlayer.m_nCurrent, 0);
  g_SystemData.m_MenuBgm.CheckedVectorAt(0) = 1;
  SendMessage(g_hWnd, WM_APP_BGM, 5, 0);
  EXPECT_EQ(g_Bgm.m_nCurrent, 4) << "no such kind";
  SendMessage(g_hWnd, WM_APP_BGM, 4, 0);
  EXPECT_EQ(g_SaveData.m_nBgmPlaying, 0);
  EXPECT_EQ(g_Bgm.m_OggPlayer.m_nCurrent, -1);
  g_Bgm.Release();
  g_AudioOutput.SetDeviceless(false);
  g_Database.m_Bgms.clear();
  g_SystemData.m_MenuBgm.clear();
  g_SystemData.m_MenuBgmKeep.clear();
}

}  // namespace
