// The whole program in this process on the sample under the dummy drivers:
// a normal run closed at its first frame, the user's cancel of the renderer
// question (no failure), and a close that arrives during start-up (a failed
// start without a further box).

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/app_dialogs.h"
#include "app/entry/app_state.h"
#include "app/entry/win_main.h"
#include "app/ini/system_ini.h"
#include "app/scenes/scene_manager.h"
#include "app/window/close_sequence.h"
#include "core/mesbox/mesbox.h"
#include "core/thread/messages.h"
#include "platform/dd/font_table.h"
#include "platform/dd/frame_handoff.h"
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
    ResetWindowQueue();
    ResetCloseSequence();
    SetWindowThread();
    g_bRunning = 0;
    g_bActive = 0;
    g_framesPosted = 0;
    fontTable_ = g_FontTable;
  }
  void TearDown() override {
    g_FrameHandoff.SetPostHook(nullptr);
    SetBootDialogForTests(nullptr);
    SetMesBoxAnswerer({});
    ResetWindowQueue();
    ResetCloseSequence();
    g_bRunning = 0;
    g_bActive = 0;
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

}  // namespace
