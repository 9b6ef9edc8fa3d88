// A second start on a project whose game runs: the restart question, asked
// before the second copy has a game window, answered from the keyboard while
// the pointer rests away from it, and the one-copy lock that the copy which
// goes on holds, so that the next start asks in turn.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/entry/instance_lock.h"
#include "support/temp_dir.h"
#include "support/utf8_literal.h"

// Last: it brings Xlib's macros.
#include "app/desktop/desktop_fixture.h"

namespace {

class DesktopX11SecondCopyTest : public DesktopX11Test {
 protected:
  // The restart question's window, once it shows; 0 when it did not.
  Window WaitForQuestion(cXView& view) { return WaitForBox(view, Utf8(u8"二重起動")); }

  // Whether the window went within the time.
  static bool WaitGone(cXView& view, Window window) {
    return WaitFor([&] { return !view.Geometry(window).viewable; }, kKeyWaitMs);
  }

  int LockHolder() const { return std::atoi(ReadFileBytes(project() / kInstanceLockFile).c_str()); }

  // A fresh server, with evilwm when asked, and the first copy running at its
  // title; the pointer rests in a corner, away from every window.
  void StartFirstCopy(cGuard& guard, std::unique_ptr<cXView>& view, bool evilwm) {
    const std::string display = FreshServer(guard);
    ASSERT_FALSE(display.empty());
    view = std::make_unique<cXView>(display);
    ASSERT_TRUE(view->Ok()) << display;
    ASSERT_TRUE(view->HasXTest()) << "the server has no XTest";
    view->BlackRoot();
    if (evilwm) {
      ASSERT_TRUE(StartWindowManager(guard, display, *view));
    }
    view->MovePointer(2, 2);
    display_ = display;
    StartGame(guard, display);
    const Window window = WaitForWindow(*view);
    ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
    ASSERT_TRUE(WaitDrawn(*view, window)) << Where(*view, window);
  }

  std::string display_;
};

// On a bare server the running copy's game window has the keyboard, and
// SDL's own box opened beside it never got it: the Escape a player pressed
// to answer No quit the running game at its title instead, and the question
// stayed up until clicked. Now the question takes the keyboard when it shows
// and gives it back when it goes: SIGTERM ends the asking copy with status 0,
// Escape answers No, that copy ends 0 and the first runs on untouched, with
// the keyboard again; a further start's Return answers Yes, the first copy
// closes as a close asked from outside closes it (status 0), and the new one
// runs.
TEST_F(DesktopX11SecondCopyTest, TheRestartQuestionIsAnsweredFromTheKeyboardWithTheRunningCopyUntouched) {
  ASSERT_NO_FATAL_FAILURE(MakeSample());
  cGuard guard(report(), std::chrono::seconds(120));
  std::unique_ptr<cXView> view;
  ASSERT_NO_FATAL_FAILURE(StartFirstCopy(guard, view, false));
  const Window first = WaitForWindow(*view);
  const std::vector<uint32_t> title = SettledPictureOtherThan(*view, first, {}, kStepWaitMs, kSceneHoldMs);
  ASSERT_FALSE(title.empty()) << "no title; " << Where(*view, first);

  // A close asked from outside while the question is open: the safe answer,
  // without waiting for anybody.
  std::unique_ptr<cChild> closed = StartCopy(guard, display_);
  const int closedRun = runs_;
  const Window asked = WaitForQuestion(*view);
  ASSERT_NE(asked, 0u) << "no question; " << Where(*view, first) << CopyLog(closedRun);
  ASSERT_EQ(kill(closed->Pid(), SIGTERM), 0);
  EXPECT_EQ(closed->WaitExit(kExitWaitMs), 0) << closed->HowEnded() << "; " << Where(*view, first)
                                              << CopyLog(closedRun);
  guard.Forget(closed->Pid());
  EXPECT_TRUE(WaitGone(*view, asked)) << Where(*view, first);
  EXPECT_TRUE(WaitFor([&] { return view->KeyboardOwner() == first; }, kKeyWaitMs))
      << "the keyboard did not come back; " << Where(*view, first);

  // Escape: No.
  std::unique_ptr<cChild> second = StartCopy(guard, display_);
  const int secondRun = runs_;
  const Window question = WaitForQuestion(*view);
  ASSERT_NE(question, 0u) << "no question; " << Where(*view, first) << CopyLog(secondRun);
  EXPECT_TRUE(WaitBoxDrawn(*view, question)) << "not the program's own box";
  EXPECT_EQ(view->KeyboardOwner(), question) << Where(*view, first);
  KeepScreen(*view, "restart-question");
  view->Type(XK_Escape);
  EXPECT_EQ(second->WaitExit(kExitWaitMs), 0) << second->HowEnded() << "; " << Where(*view, first) << CopyLog(secondRun);
  guard.Forget(second->Pid());
  ASSERT_TRUE(game_->Running()) << "the Escape reached the running copy; " << Where(*view, first);
  EXPECT_TRUE(WaitGone(*view, question)) << Where(*view, first);
  EXPECT_EQ(view->Picture(first), title) << "the running copy was touched; " << Where(*view, first);
  EXPECT_TRUE(WaitFor([&] { return view->KeyboardOwner() == first; }, kKeyWaitMs))
      << "the keyboard did not come back; " << Where(*view, first);
  ASSERT_TRUE(TypeForTheGame(*view, first, XK_Up, title)) << "the running copy takes no key; " << Where(*view, first);
  EXPECT_EQ(LockHolder(), game_->Pid());

  // Return: Yes. The running copy closes, and the new one runs in its place.
  std::unique_ptr<cChild> third = StartCopy(guard, display_);
  const int thirdRun = runs_;
  ASSERT_NE(WaitForQuestion(*view), 0u) << "no question; " << Where(*view, first) << CopyLog(thirdRun);
  view->Type(XK_Return);
  EXPECT_EQ(game_->WaitExit(kExitWaitMs), 0) << game_->HowEnded() << "\n" << GameLog();
  guard.Forget(game_->Pid());
  const Window replaced = WaitForWindow(*view);
  ASSERT_NE(replaced, 0u) << view->KeyboardAndWindows(0) << CopyLog(thirdRun);
  EXPECT_TRUE(WaitDrawn(*view, replaced)) << view->KeyboardAndWindows(replaced) << CopyLog(thirdRun);
  EXPECT_TRUE(third->Running()) << third->HowEnded() << CopyLog(thirdRun);
  EXPECT_EQ(LockHolder(), third->Pid());
  ASSERT_EQ(kill(third->Pid(), SIGTERM), 0);
  EXPECT_EQ(third->WaitExit(kExitWaitMs), 0) << third->HowEnded() << CopyLog(thirdRun);
  guard.Forget(third->Pid());
}

// The running copy ends by itself while a second start asks. Yes then goes on
// where nothing runs any more; that copy must hold the lock as any running
// copy does, or a third start would run beside it without asking: two game
// windows on one project, each writing its saves. Under evilwm as well, where
// SDL's own box did take the keyboard.
TEST_F(DesktopX11SecondCopyTest, ACopyThatGoesOnAfterTheRunningOneEndedHoldsTheLock) {
  ASSERT_NO_FATAL_FAILURE(MakeSample());
  struct Case {
    const char* name;
    bool evilwm;
  };
  const Case cases[] = {{"evilwm", true}, {"no window manager", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cGuard guard(report(), std::chrono::seconds(120));
    std::unique_ptr<cXView> view;
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy(guard, view, c.evilwm));
    const Window first = WaitForWindow(*view);

    // B asks; A ends by itself (its close box, at the title: no question).
    std::unique_ptr<cChild> second = StartCopy(guard, display_);
    const int secondRun = runs_;
    ASSERT_NE(WaitForQuestion(*view), 0u) << "no question; " << Where(*view, first) << CopyLog(secondRun);
    view->SendDelete(first);
    ASSERT_EQ(game_->WaitExit(kExitWaitMs), 0) << game_->HowEnded() << "\n" << GameLog();
    guard.Forget(game_->Pid());

    // Yes in B: it runs, and holds the lock.
    view->Type(XK_Return);
    const Window window = WaitForWindow(*view);
    ASSERT_NE(window, 0u) << view->KeyboardAndWindows(0) << CopyLog(secondRun);
    ASSERT_TRUE(WaitDrawn(*view, window)) << view->KeyboardAndWindows(window) << CopyLog(secondRun);
    EXPECT_EQ(LockHolder(), second->Pid());

    // C asks; Escape in C leaves B running.
    std::unique_ptr<cChild> third = StartCopy(guard, display_);
    const int thirdRun = runs_;
    const Window question = WaitForQuestion(*view);
    EXPECT_NE(question, 0u) << "the third start did not ask; " << view->KeyboardAndWindows(window)
                            << CopyLog(thirdRun);
    if (question != 0) view->Type(XK_Escape);
    EXPECT_EQ(third->WaitExit(kExitWaitMs), 0) << third->HowEnded() << CopyLog(thirdRun);
    guard.Forget(third->Pid());
    EXPECT_TRUE(second->Running()) << second->HowEnded() << CopyLog(secondRun);
    ASSERT_EQ(kill(second->Pid(), SIGTERM), 0);
    EXPECT_EQ(second->WaitExit(kExitWaitMs), 0) << second->HowEnded() << CopyLog(secondRun);
    guard.Forget(second->Pid());
  }
}

}  // namespace
