// The boxes of start-up, answered from the keyboard on a bare X server (no
// window manager gives anything the keyboard there) while the pointer rests
// away from them: one shown before the game window is, in a window of its
// own; one shown after the renderer choice, over the game window.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/utf8_literal.h"

// Last: it brings Xlib's macros.
#include "app/desktop/desktop_fixture.h"

namespace {

class DesktopX11StartupBoxTest : public DesktopX11Test {
 protected:
  // The sample with this System.ini, started on a fresh bare server with the
  // pointer in a corner away from every window; null, with the failure
  // noted, when that could not be done.
  std::unique_ptr<cXView> StartWithSystemIni(cGuard& guard, const std::string& ini) {
    MakeSample();
    if (HasFatalFailure()) return nullptr;
    WriteSystemIni(ini);
    const std::string display = FreshServer(guard);
    if (display.empty()) return nullptr;
    auto view = std::make_unique<cXView>(display);
    if (!view->Ok() || !view->HasXTest()) {
      ADD_FAILURE() << "no view of " << display << " or no XTest";
      return nullptr;
    }
    view->BlackRoot();
    view->MovePointer(2, 2);
    StartGame(guard, display);
    return view;
  }

  // The renderer choice in the game window, which has no title yet: the
  // window, and its picture once settled; empty with the failure noted.
  std::vector<uint32_t> RendererChoice(cXView& view, Window* window) {
    WaitFor([&] { return (*window = view.FindShown(640, 480)) != 0; }, kStepWaitMs);
    std::vector<uint32_t> choice;
    if (*window != 0) choice = SettledPictureOtherThan(view, *window, {}, kStepWaitMs, kSceneHoldMs);
    if (choice.empty()) ADD_FAILURE() << "no renderer choice; " << view.KeyboardAndWindows(*window) << ReportAndLog();
    return choice;
  }

  std::string ReportAndLog() { return ReadFileBytes(report()) + GameLog(); }
};

// A System.ini that cannot be read (it has no "Exit" line) is said in a box
// before the game window shows. SDL's own box took no key there unless the
// pointer rested over it. Now Return answers it: start-up goes on with the
// defaults, whose renderer choice then shows in the game window and takes
// Return as well.
TEST_F(DesktopX11StartupBoxTest, AnUnreadableSystemIniIsAnsweredWithReturn) {
  cGuard guard(report());
  const std::unique_ptr<cXView> view = StartWithSystemIni(guard, "Direct3D=1\nWindowMode=1\n");
  ASSERT_NE(view, nullptr);

  const Window box = WaitForBox(*view, Utf8(u8"エラー"));
  ASSERT_NE(box, 0u) << "no box; " << view->KeyboardAndWindows(0) << ReportAndLog();
  EXPECT_TRUE(WaitBoxDrawn(*view, box)) << "not the program's own box";
  EXPECT_EQ(view->KeyboardOwner(), box) << view->KeyboardAndWindows(0);
  KeepScreen(*view, "system-ini-box");
  view->Type(XK_Return);
  ASSERT_TRUE(WaitFor([&] { return !view->Geometry(box).viewable; }, kKeyWaitMs))
      << "Return did not answer the box; " << view->KeyboardAndWindows(0) << ReportAndLog();

  // The renderer choice of the defaults: Return starts the game.
  Window window = 0;
  ASSERT_FALSE(RendererChoice(*view, &window).empty());
  view->Type(XK_Return);
  EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(report()).find("Renderer : ") != std::string::npos; }, kStepWaitMs))
      << "the renderer choice took no Return; " << view->KeyboardAndWindows(window) << ReportAndLog();
  ASSERT_EQ(kill(game_->Pid(), SIGTERM), 0);
  EXPECT_EQ(game_->WaitExit(kExitWaitMs), 0) << game_->HowEnded() << "\n" << ReportAndLog();
  guard.Forget(game_->Pid());
}

// Direct3D=2 asks for the renderer in the game window; a 16-bit colour depth
// in a window on this 32-bit display is then an invalid screen mode. Its box
// came up as SDL's own beside the game window, which kept the keyboard, and
// only a click ended the program. Now it shows over the game window: Return at
// the choice, Return at the error, and the program ends as a failed start
// ends (status 1).
TEST_F(DesktopX11StartupBoxTest, TheScreenModeErrorAfterTheRendererChoiceIsAnsweredWithReturn) {
  cGuard guard(report());
  const std::unique_ptr<cXView> view =
      StartWithSystemIni(guard, "Direct3D=2\nWindowMode=1\nBpp=16\nVSync=1\nShowFps=0\nExit\n");
  ASSERT_NE(view, nullptr);
  Window window = 0;
  const std::vector<uint32_t> choice = RendererChoice(*view, &window);
  ASSERT_FALSE(choice.empty());
  view->Type(XK_Return);

  const std::vector<uint32_t> error = SettledPictureOtherThan(*view, window, choice, kStepWaitMs);
  ASSERT_FALSE(error.empty()) << "no error over the game window; " << view->KeyboardAndWindows(window)
                              << ReportAndLog();
  const cChange box = ChangeBetween(std::vector<uint32_t>(error.size(), 0), error);
  EXPECT_TRUE(box.left > 0 && box.right < 640 && box.top > 0 && box.bottom < 480 && box.left < 320 &&
              box.right > 320 && box.top < 240 && box.bottom > 240)
      << "the error lies at " << box.left << ", " << box.top << " to " << box.right << ", " << box.bottom;
  EXPECT_EQ(view->FindTitled(Utf8(u8"エラー")), 0u) << "a box beside the game window; "
                                                   << view->KeyboardAndWindows(window);
  KeepScreen(*view, "screen-mode-error");
  view->Type(XK_Return);
  EXPECT_EQ(game_->WaitExit(kExitWaitMs), 1) << game_->HowEnded() << "; " << view->KeyboardAndWindows(window)
                                             << ReportAndLog();
  guard.Forget(game_->Pid());
}

}  // namespace
