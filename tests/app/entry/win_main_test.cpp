// The whole program in this process on the sample under the dummy drivers:
// a normal run closed at its first frame, the user's cancel of the renderer
// question (no failure), a close that arrives during start-up (a failed
// start without a further box), and the first scene a named stage gives.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/app_dialogs.h"
#include "app/entry/win_main.h"
#include "app/ini/system_ini.h"
#include "app/run_state.h"
#include "app/scenes/scene_manager.h"
#include "app/window/close_sequence.h"
#include "core/mesbox/mesbox.h"
#include "core/thread/messages.h"
#include "platform/dd/font_table.h"
#include "platform/dd/frame_handoff.h"
#include "records/stage/load_stage_file.h"
#include "support/temp_dir.h"
#include "tools/sample/sample_project.h"

namespace {

namespace fs = std::filesystem;

std::atomic<int> g_framesPosted{0};

// The first frame handed to the window closes the program.
void CloseAtFirstFrame(uint64_t) {
  if (g_framesPosted.fetch_add(1) == 0) RequestClose();
}

class WinMainTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteSampleProject(dir_.path(), error)) << error;
    before_ = fs::current_path();
    fs::current_path(dir_.path());
    SetMesBoxAnswerer([this](const std::string& text, const std::string&, unsigned type) {
      boxes.push_back(text);
      return MesBoxSafeDefault(type);
    });
    fontTable_ = g_FontTable;
    ResetRun();
    SetWindowThread();
  }
  // Another run of the program in the same test, as from a fresh start (the
  // window thread is named again after it).
  void ResetRun() {
    ResetWindowQueue();
    ResetCloseSequence();
    g_bRunning = 0;
    g_bActive = 0;
    g_framesPosted = 0;
    g_SceneManager.m_nScene = 0;
    g_bFreeStage = 0;
    AllowStageLoads();  // the last run's close stopped them
    boxes.clear();
  }
  void TearDown() override {
    g_FrameHandoff.SetPostHook(nullptr);
    SetBootDialogForTests(nullptr);
    SetMesBoxAnswerer({});
    ResetRun();
    // What start-up decided stays in the globals; the other tests start from
    // the program's defaults.
    g_SceneManager.m_nTargetFps = 0;
    g_SceneManager.m_nFadeStep = 0;
    g_SystemIni = cSystemIni{};
    g_bWindowed = 0;
    g_bBltPresent = 0;
    g_FontTable = fontTable_;
    fs::current_path(before_);
  }
  void Ini(const std::string& text) { WriteFileBytes(dir_.path() / "System.ini", text); }
  std::string Report() const { return ReadFileBytes(dir_.path() / "Report_Game.txt"); }

  TempDir dir_;
  fs::path before_;
  std::vector<std::string> boxes;
  std::array<FONTDATA, kFontCount> fontTable_;
};

TEST_F(WinMainTest, ARunClosedAtItsFirstFrameEndsWithZeroAndSavesThePlacement) {
  Ini("Direct3D=1\r\nWindowMode=1\r\nBpp=0\r\nVSync=0\r\nExit\r\n");
  g_FrameHandoff.SetPostHook(CloseAtFirstFrame);
  EXPECT_EQ(WinMain("", 1), 0);
  EXPECT_GE(g_framesPosted.load(), 1);
  EXPECT_TRUE(HasClosed());
  EXPECT_TRUE(fs::is_regular_file(dir_.path() / "user_data/Window.dat"));
  EXPECT_TRUE(boxes.empty());
  EXPECT_NE(Report().find("Mode : Window"), std::string::npos);
}

TEST_F(WinMainTest, TheUsersCancelOfTheRendererQuestionIsNoFailure) {
  Ini("Direct3D=2\r\nWindowMode=1\r\nExit\r\n");
  SetBootDialogForTests([] { return false; });
  EXPECT_EQ(WinMain("", 1), 0);
  EXPECT_NE(Report().find("Start-up: the renderer dialog was cancelled"), std::string::npos);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WinMainTest, ACloseDuringStartUpIsAFailedStartWithoutAFurtherBox) {
  Ini("Direct3D=1\r\nWindowMode=1\r\nExit\r\n");
  RequestClose();  // kept by the queue before the window exists
  EXPECT_EQ(WinMain("", 1), 1);
  EXPECT_FALSE(HasClosed());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Report().find("Mode : Window"), std::string::npos) << "start-up ended at its first step";
}

// The stage named on the command line wins over System.ini's FreeStage; a
// FreeStage line ending in CRLF names its file without the CR (an unnumbered
// file is then found as it stands); a stage that does not exist is noted in
// the report log and the title runs instead, without a box.
TEST_F(WinMainTest, ANamedStageIsPlayedFromTheFirstFrameOrNotedWhenMissing) {
  for (const char* name : {"solo.stg4", "other.stg4"}) {
    fs::copy_file(dir_.path() / "data/stg4/f01-1.stg4_000", dir_.path() / "data/stg4" / name);
  }
  const struct {
    const char* name;
    const char* ini;
    const char* commandLine;
    const char* played;  // empty: the title
  } cases[] = {
      {"FreeStage in a CRLF file", "Direct3D=1\r\nWindowMode=1\r\nFreeStage=data\\stg4\\solo.stg4\r\nExit\r\n", "",
       "data\\stg4\\solo.stg4"},
      {"the command line over FreeStage", "Direct3D=1\nWindowMode=1\nFreeStage=data\\stg4\\solo.stg4\nExit\n",
       "data\\stg4\\other.stg4", "data\\stg4\\other.stg4"},
      {"a missing stage", "Direct3D=1\nWindowMode=1\nFreeStage=data\\stg4\\missing.stg4\nExit\n", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    SetWindowThread();
    Ini(c.ini);
    fs::remove(dir_.path() / "Report_Game.txt");
    g_FrameHandoff.SetPostHook(CloseAtFirstFrame);
    EXPECT_EQ(WinMain(c.commandLine, 1), 0);
    EXPECT_TRUE(HasClosed());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(g_SystemIni.FreeStage, c.played);
    const bool played = *c.played != '\0';
    EXPECT_EQ(g_SceneManager.m_nScene, played ? 4 : 0);
    EXPECT_EQ(g_bFreeStage, played ? 1 : 0);
    const bool noted = Report().find("「data\\stg4\\missing.stg4」の読み込みに失敗しました！") != std::string::npos;
    EXPECT_EQ(noted, !played);
  }
}

}  // namespace
