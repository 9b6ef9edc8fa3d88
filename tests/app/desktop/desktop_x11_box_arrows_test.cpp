// The arrow keys in the boxes drawn in the game window: they move the frame
// between the buttons as Tab does, so Return presses the button the player
// moved to.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

// Last: it brings Xlib's macros.
#include "app/desktop/desktop_fixture.h"

namespace {

using DesktopX11BoxArrowsTest = DesktopX11Test;

// The quit question (Yes framed at first, No the second button) asked again
// and again past the title, on a bare server. Each row's arrows, then Return:
// No keeps the options list as it was, Yes ends the program with status 0.
// Before, the arrows did nothing and every Return answered Yes.
TEST_F(DesktopX11BoxArrowsTest, ArrowKeysMoveTheFrameBetweenTheQuitQuestionsButtons) {
  ASSERT_NO_FATAL_FAILURE(MakeSample());
  cGuard guard(report());
  const std::string display = StartXvfb(guard);
  ASSERT_FALSE(display.empty());
  cXView view(display);
  ASSERT_TRUE(view.Ok()) << display;
  ASSERT_TRUE(view.HasXTest()) << "the server has no XTest";
  view.BlackRoot();
  StartGame(guard, display);
  const Window window = WaitForWindow(view);
  ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
  ASSERT_TRUE(WaitDrawn(view, window)) << Where(view, window);
  const std::vector<uint32_t> options = OpenOptionsList(view, window);
  ASSERT_FALSE(options.empty());

  struct Case {
    const char* name;
    std::vector<KeySym> arrows;
    bool yes;
  };
  const Case cases[] = {
      {"Right", {XK_Right}, false},
      {"Down", {XK_Down}, false},
      {"Left, round from the first button to the last", {XK_Left}, false},
      {"Up", {XK_Up}, false},
      {"Right, Right: round to the first again", {XK_Right, XK_Right}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.Type(XK_Escape);
    ASSERT_FALSE(SettledPictureOtherThan(view, window, options, kKeyWaitMs).empty())
        << "no question; " << Where(view, window);
    for (const KeySym key : c.arrows) view.Type(key);
    if (c.arrows.size() == 1 && c.arrows[0] == XK_Right) KeepScreen(view, "quit-question-right");
    view.Type(XK_Return);
    if (c.yes) {
      EXPECT_EQ(game_->WaitExit(kExitWaitMs), 0) << Where(view, window);
      guard.Forget(game_->Pid());
      continue;
    }
    ASSERT_TRUE(ShowsPicture(view, window, options, kKeyWaitMs)) << "not answered No; " << Where(view, window);
    ASSERT_TRUE(game_->Running()) << Where(view, window);
  }
}

}  // namespace
