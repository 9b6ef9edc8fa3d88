// The workers' private requests: each dialog request parks the workers while
// its dialog runs, handles the chosen file, reports failures in a box and
// goes on, and sets its done flag last; a close during a dialog waits for the
// request to finish.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run_state.h"
#include "app/scenes/run_start.h"
#include "app/window/app_requests.h"
#include "app/window/app_window_world.h"
#include "core/log/report_log.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/bgm_manager.h"
#include "platform/sound/bgm_tables.h"
#include "platform/sound/ogg_fixtures.h"
#include "platform/sound/sound_effects.h"
#include "platform/sound/sound_slots.h"
#include "platform/sound/wave_fixtures.h"
#include "platform/ui/dialog_script.h"
#include "records/database/database.h"
#include "records/settings/system_data.h"
#include "records/replay/file_dialog_request.h"
#include "records/replay/input_log.h"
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

// A chosen file that cannot be used, through the program's own handling:
// one box saying why (for a stage, the loader's), Ok 0, and the program goes
// on where it was.
TEST_F(AppRequestsTest, AChosenFileThatCannotBeUsedIsReportedAndTheProgramGoesOn) {
  g_AppRequestHooks.lpStartFreePlay = [](std::string_view path) { return StartFreePlay(path, 0); };
  AllowStageLoads();  // an earlier close may have stopped them
  const struct {
    const char* name;
    UINT message;
    const char* file;
    const char* box;
  } cases[] = {
      {"a damaged stage", WM_APP_OPEN_STAGE, "a.stg4_000",
       "エラー: ステージファイル data\\stg4\\a.stg4_000 の読み込みに失敗しました！"},
      {"a damaged replay", WM_APP_OPEN_REPLAY, "bad.rpl4_836",
       "エラー: リプレイファイル user_data\\rpl4\\bad.rpl4_836 の読み込みに失敗しました！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cAppWindowWorld world;
    g_bFileDialogDone = 0;
    g_bFileDialogOk = 1;
    DialogScript script;
    script.Type(c.file);
    script.Key(SDL_SCANCODE_RETURN);
    SendMessage(g_hWnd, c.message, 0, 0);
    EXPECT_EQ(g_bFileDialogDone.load(), 1);
    EXPECT_EQ(g_bFileDialogOk.load(), 0);
    EXPECT_EQ(world.boxes, std::vector<std::string>{c.box});
    EXPECT_TRUE(world.Pump()) << "the program goes on";
    EXPECT_FALSE(HasClosed());
  }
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

// The save offers the name made from the stage played and writes there the
// attempt wParam names: 0 the one being played, 1 the one before. A write
// that fails (here the folder became a file while the dialog ran, which
// refuses even a root user) is reported and the program goes on.
TEST_F(AppRequestsTest, SaveReplayOffersTheMadeNameAndWritesTheAttemptAsked) {
  struct Case {
    const char* name;
    WPARAM attempt;
    bool folderGone;
    int32_t score;  // of the state saved; 0 when nothing is written
  };
  const Case cases[] = {
      {"the attempt being played", 0, false, 100},
      {"the attempt before", 1, false, 200},
      {"the folder gone during the dialog", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cAppWindowWorld world;
    g_SaveData.m_strStageFile = "data\\stg4\\a";
    g_SaveDataAtStart.m_nScore = 100;
    g_SaveDataAtStartPrev.m_nScore = 200;
    const fs::path folder = dir_.path() / "user_data/rpl4";
    std::string chosen;
    DialogScript script;
    script.Do([&](cDialog& d) {
      chosen = d.GetDlgItemText(1152);
      if (c.folderGone) {
        fs::remove_all(folder);
        WriteFileBytes(folder, "a file where the folder was");
      }
    });
    script.Key(SDL_SCANCODE_RETURN);
    SendMessage(g_hWnd, WM_APP_SAVE_REPLAY, c.attempt, 0);
    EXPECT_EQ(chosen.rfind("a", 0), 0u) << chosen;
    EXPECT_NE(chosen.find(".rpl4_836"), std::string::npos) << chosen;
    EXPECT_EQ(g_bFileDialogDone.load(), 1);
    EXPECT_EQ(g_bFileDialogOk.load(), c.folderGone ? 0 : 1);
    if (c.folderGone) {
      ASSERT_EQ(world.boxes.size(), 1u);
      EXPECT_EQ(world.boxes[0], "エラー: リプレイファイル user_data\\rpl4\\" + chosen + " の保存に失敗しました！");
      EXPECT_TRUE(world.Pump()) << "the program goes on";
      fs::remove(folder);
      fs::create_directories(folder);
    } else {
      EXPECT_TRUE(world.boxes.empty());
      cInputLog log;
      cStageData stage;
      cStageData initial;
      cSaveData state;
      ASSERT_EQ(log.LoadReplay((folder / chosen).string(), stage, initial, state), 1);
      EXPECT_EQ(state.m_nScore, c.score);
    }
  }
  g_SaveData.m_strStageFile.clear();
  g_SaveDataAtStart = cSaveData();
  g_SaveDataAtStartPrev = cSaveData();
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

// A sound number outside the slots is a bad index: logged, the program asked
// to close, and slot 0 played in its place so the frame ends normally.
TEST_F(AppRequestsTest, ASoundOutsideTheSlotsIsABadIndexThatPlaysSlotZeroAndCloses) {
  cAppWindowWorld world;
  ASSERT_EQ(OpenReportLog(dir_.file("Report_Game.txt").c_str()), 1);
  g_AudioOutput.SetDeviceless(true);
  ASSERT_TRUE(DS_Init(g_hWnd, 22050, 8, 1));
  WriteConstantWave(dir_.path() / "first.wav", 700, 50);
  cVector<SOUNDFILEDATA> files(3);
  ASSERT_TRUE(CopySoundPath(files.CheckedVectorAt(0).szPath, dir_.file("first.wav").c_str()));
  g_SoundSlots.resize(3);
  DSCreateSounds(&g_SoundSlots, &files, 0);
  const auto mixed = [] {
    int16_t out[2] = {};
    g_AudioOutput.Mixer().Mix(out, 1);
    return out[0];
  };

  SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 2, 0);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, g_hWnd, false));
  EXPECT_EQ(mixed(), 0) << "slot 2 has no sound";
  SendMessage(g_hWnd, WM_APP_PLAY_SOUND, 999, 0);
  EXPECT_EQ(mixed(), 700) << "slot 0 sounds instead";
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, false));
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_EQ(msg.wParam, kCloseByProgram);
  EXPECT_NE(ReadFileBytes(dir_.path() / "Report_Game.txt").find("err V[999] ( 3 , "), std::string::npos);
  DS_Release();
  g_AudioOutput.SetDeviceless(false);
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
