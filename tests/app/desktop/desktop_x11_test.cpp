// The built program on a real X server: shown, drawn and sounding, closed
// with the close box's message, ended by SIGTERM, and started again where the
// saved placement says; its end when another client destroys its window or
// the server goes away; full screen with and without a window manager.

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/window/window_pos.h"
#include "core/text/cp932.h"
#include "records/record/record_file.h"
#include "support/temp_dir.h"
#include "support/utf8_literal.h"
#include "tools/sample/data/sample_settings.h"

// Last: it brings Xlib's macros.
#include "app/desktop/desktop_fixture.h"

namespace {

// The project in a folder of an ASCII name, and in one whose path the host
// spells otherwise than the data (UTF-8 against CP932; "ソ" and "表" end in
// 0x5C in CP932): the report log and the placement inside it either way.
class DesktopX11FolderTest : public DesktopX11Test, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override { folder_ = fs::path(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Folders, DesktopX11FolderTest, testing::Values("sample", Utf8(u8"ソフト表/ゲーム")));

TEST_P(DesktopX11FolderTest, ShowsDrawsSoundsClosesAndReopensWhereItWasPlaced) {
  cGuard guard(report());
  const std::string display = StartXvfb(guard);
  ASSERT_FALSE(display.empty());

  ASSERT_NO_FATAL_FAILURE(MakeSampleShowingFps());

  cXView view(display);
  ASSERT_TRUE(view.Ok()) << display;
  view.BlackRoot();

  // Run 1: shown, drawn, sounding; the close box's message ends it.
  StartGame(guard, display);
  Window window = WaitForWindow(view);
  ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
  const int firstLook = view.AnyDrawn(window, 490, 458, 10, 10);
  ASSERT_NE(firstLook, -1) << "the window's pixels cannot be read";
  ASSERT_TRUE(WaitDrawn(view, window)) << "no frame reached the screen; first look " << firstLook << "\n"
                                       << ReadFileBytes(report()) << GameLog();
  long sizeBefore = -1;
  EXPECT_TRUE(WaitFor([&] { return (sizeBefore = FileSize(audio())) > 0; }, kStepWaitMs)) << "no audio written";
  EXPECT_TRUE(WaitFor([&] { return FileSize(audio()) > sizeBefore; }, kStepWaitMs)) << "the audio stopped";
  EXPECT_TRUE(WaitFor(
      [&] {
        const std::string log = ReadFileBytes(report());
        return log.find("Driver : x11") != std::string::npos && log.find("Mode : Window") != std::string::npos;
      },
      kStepWaitMs))
      << ReadFileBytes(report());
  const cXView::cGeometry shown = view.Geometry(window);
  view.SendDelete(window);
  ASSERT_EQ(game_->WaitExit(kExitWaitMs), 0) << ReadFileBytes(report()) << GameLog();
  guard.Forget(game_->Pid());
  ExpectSavedAndReported(shown);
  // A close at the title never asks.
  EXPECT_EQ(GameLog().find(Utf8(u8"終了確認")), std::string::npos) << GameLog();

  // Run 2: ended by SIGTERM, its placement written afresh.
  fs::remove(project() / "user_data" / "Window.dat");
  StartGame(guard, display);
  window = WaitForWindow(view);
  ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
  ASSERT_TRUE(WaitDrawn(view, window)) << ReadFileBytes(report()) << GameLog();
  const cXView::cGeometry running = view.Geometry(window);
  ASSERT_EQ(kill(game_->Pid(), SIGTERM), 0);
  ASSERT_EQ(game_->WaitExit(kExitWaitMs), 0) << ReadFileBytes(report()) << GameLog();
  guard.Forget(game_->Pid());
  ExpectSavedAndReported(running);

  // Run 3: a placement of our own, where the window then opens.
  cWindowPos placed;
  placed.Set(100, 60, 640, 480, 0);
  const std::vector<uint8_t> image = SaveRecordImage(placed);
  WriteFileBytes(project() / "user_data" / "Window.dat", std::string(image.begin(), image.end()));
  StartGame(guard, display);
  window = WaitForWindow(view);
  ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
  EXPECT_TRUE(WaitFor(
      [&] {
        const cXView::cGeometry g = view.Geometry(window);
        return g.x == 100 && g.y == 60;
      },
      kStepWaitMs))
      << "opened at " << view.Geometry(window).x << ", " << view.Geometry(window).y;
  ASSERT_TRUE(WaitDrawn(view, window)) << ReadFileBytes(report()) << GameLog();
  const cXView::cGeometry opened = view.Geometry(window);
  view.SendDelete(window);
  ASSERT_EQ(game_->WaitExit(kExitWaitMs), 0) << ReadFileBytes(report()) << GameLog();
  guard.Forget(game_->Pid());
  ExpectSavedAndReported(opened);
}

// The window or the whole X connection goes away under a running program. It
// ends as a close ends it: no signal, the cause in the report log, and the
// placement an earlier run saved still there and whole.
TEST_F(DesktopX11Test, EndsInOrderWhenItsWindowOrItsServerGoes) {
  cGuard guard(report());
  ASSERT_NO_FATAL_FAILURE(MakeSampleShowingFps());
  cWindowPos placed;
  placed.Set(100, 60, 640, 480, 0);
  const std::vector<uint8_t> image = SaveRecordImage(placed);
  const fs::path placement = project() / "user_data" / "Window.dat";
  fs::create_directories(placement.parent_path());

  struct Case {
    const char* name;
    bool killServer;  // else another client destroys the window
    int exitCode;
    const char* reported;
  };
  const Case cases[] = {
      {"another client destroys the window", false, 0, "Display : the window was destroyed"},
      {"the X server goes", true, 1, "Display : the connection to the X server was lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopXvfb();
    const std::string display = StartXvfb(guard);
    ASSERT_FALSE(display.empty());
    WriteFileBytes(placement, std::string(image.begin(), image.end()));
    auto view = std::make_unique<cXView>(display);
    ASSERT_TRUE(view->Ok()) << display;
    view->BlackRoot();
    StartGame(guard, display);
    const Window window = WaitForWindow(*view);
    ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
    ASSERT_TRUE(WaitDrawn(*view, window)) << ReadFileBytes(report()) << GameLog();
    if (c.killServer) {
      // The test's own connection goes first: Xlib would end the test with it.
      view.reset();
      ASSERT_EQ(kill(xvfb_->Pid(), SIGTERM), 0);
      EXPECT_NE(xvfb_->WaitExit(kExitWaitMs), -1);
    } else {
      view->Destroy(window);
    }
    const int code = game_->WaitExit(kExitWaitMs);
    guard.Forget(game_->Pid());
    EXPECT_EQ(code, c.exitCode) << game_->HowEnded() << "\n" << ReadFileBytes(report()) << GameLog();
    EXPECT_NE(ReadFileBytes(report()).find(c.reported), std::string::npos) << ReadFileBytes(report());
    cWindowPos kept = ReadPlacement(placement);
    EXPECT_EQ(SaveRecordImage(kept), image);
  }
}

// Full screen shows the whole frame on the 1280 x 1024 screen, scaled 2x with
// its aspect kept: 1280 x 960, centred, black bands of 32 rows above and
// below; on a bare server (no window manager to carry out a full-screen
// request) as under a window manager. With DESKTOP_SHOTS set to a folder the
// screens are kept there as PPM files.
TEST_F(DesktopX11Test, FullScreenShowsTheWholeFrameCentredWithAndWithoutAWindowManager) {
  cGuard guard(report());
  ASSERT_NO_FATAL_FAILURE(MakeSampleShowingFps());
  std::string ini = ReadFileBytes(project() / "System.ini");
  ASSERT_NE(ini.find("WindowMode=1"), std::string::npos) << ini;
  ini.replace(ini.find("WindowMode=1"), 12, "WindowMode=0");
  WriteFileBytes(project() / "System.ini", ini);
  for (const bool withManager : {false, true}) {
    SCOPED_TRACE(withManager ? "under a window manager" : "on a bare X server");
    const std::string display = FreshServer(guard);
    ASSERT_FALSE(display.empty());
    cXView view(display);
    ASSERT_TRUE(view.Ok()) << display;
    view.BlackRoot();
    if (withManager) {
      ASSERT_TRUE(StartWindowManager(guard, display, view));
    }
    StartGame(guard, display);
    Window window = 0;
    const bool covers = WaitFor(
        [&] {
          window = view.FindTitled(Cp932ToUtf8(kSampleTitle).value_or(""));
          const cXView::cGeometry g = view.Geometry(window);
          return window != 0 && g.viewable && g.x == 0 && g.y == 0 && g.width == 1280 && g.height == 1024;
        },
        kStepWaitMs);
    const cXView::cGeometry g = view.Geometry(window);
    ASSERT_TRUE(covers) << "window at " << g.x << ", " << g.y << " size " << g.width << " x " << g.height << "\n"
                        << ReadFileBytes(report()) << GameLog();
    // The FPS box's bottom-right corner, frame (490, 458), at twice the size
    // below the top band.
    EXPECT_TRUE(WaitFor([&] { return view.AnyDrawn(view.Root(), 980, 32 + 916, 20, 20) == 1; }, kStepWaitMs))
        << "the frame's bottom right is not where the whole frame would put it";
    EXPECT_EQ(view.AnyDrawn(view.Root(), 0, 0, 1280, 32), 0) << "the band above";
    EXPECT_EQ(view.AnyDrawn(view.Root(), 0, 992, 1280, 32), 0) << "the band below";
    EXPECT_EQ(view.AnyDrawn(view.Root(), 0, 32, 1280, 960), 1) << "the frame between";
    KeepScreen(view, withManager ? "fullscreen-wm" : "fullscreen-bare");
    view.SendDelete(window);
    EXPECT_EQ(game_->WaitExit(kExitWaitMs), 0) << ReadFileBytes(report()) << GameLog();
    guard.Forget(game_->Pid());
  }
}

}  // namespace
