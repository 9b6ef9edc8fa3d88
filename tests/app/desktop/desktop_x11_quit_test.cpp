// The quit question answered from the keyboard, typed through XTest as a
// person types, with and without window managers.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/desktop_fixture.h"
#include "app/desktop/window_pictures.h"
#include "support/temp_dir.h"

namespace {

// The quit question as a player meets it with only a keyboard, past the title
// (the sample's options list, which holds still): on a bare server, where the
// game window keeps the keyboard; under evilwm with the pointer over the
// window and beside it, where the keyboard goes where the pointer enters; and
// under openbox. Each time the question shows over the game window, Escape
// answers No and the game takes its keys again, while a key pressed during
// the question never reaches it; Return afterwards neither quits nor asks;
// Escape then Return ends the program with status 0, and so does SIGTERM
// while the question is open.
class DesktopX11QuitTest : public DesktopX11Test {
 protected:
  // How the program is ended at last, with the question open a second time:
  // Return (Yes), or SIGTERM, a close asked from outside, which must not wait
  // for anybody's answer.
  enum class eEnd { Yes, Signal };

  // shot: the name the screen with the question is kept under in
  // DESKTOP_SHOTS, when that names a folder.
  void AnswerFromTheKeyboard(eManager manager, bool pointerOver, eEnd end, const std::string& shot) {
    cGuard guard(report());
    const std::string display = FreshServer(guard);
    ASSERT_FALSE(display.empty());
    cXView view(display);
    ASSERT_TRUE(view.Ok()) << display;
    ASSERT_TRUE(view.HasXTest()) << "the server has no XTest";
    view.BlackRoot();
    ASSERT_TRUE(StartManager(guard, display, view, manager));
    // Where the last run's window manager left the window is no concern here.
    fs::remove(project() / "user_data" / "Window.dat");
    StartGame(guard, display);
    const Window window = WaitForWindow(view);
    ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
    const auto where = [&] { return Where(view, window); };
    ASSERT_TRUE(WaitDrawn(view, window)) << where();
    const cXView::cGeometry at = view.Geometry(window);
    view.MovePointer(pointerOver ? at.x + 320 : at.x - 60, at.y + 240);

    const std::vector<uint32_t> options = OpenOptionsList(view, window);
    ASSERT_FALSE(options.empty());

    // Escape asks, in a box over the middle of the game window.
    view.Type(XK_Escape);
    const std::vector<uint32_t> asking = SettledPictureOtherThan(view, window, options, kKeyWaitMs);
    ASSERT_FALSE(asking.empty()) << "no question over the game window; " << where();
    const cChange box = ChangeBetween(options, asking);
    EXPECT_TRUE(box.left > 0 && box.left < 320 && box.right > 320 && box.right < 640 && box.top > 0 &&
                box.top < 240 && box.bottom > 240 && box.bottom < 480)
        << "the question lies at " << box.left << ", " << box.top << " to " << box.right << ", " << box.bottom;
    KeepScreen(view, shot);

    // A key of the game typed during the question, then Escape: No. The list
    // is back as it was, its cursor unmoved, and nothing asks again.
    view.Type(XK_Down);
    view.Type(XK_Escape);
    const auto changed = [&](const std::vector<uint32_t>& from) {
      const std::vector<uint32_t> now = view.Picture(window);
      if (now.size() != from.size()) return std::string("the window cannot be read");
      const cChange c = ChangeBetween(from, now);
      return "changed from " + std::to_string(c.left) + ", " + std::to_string(c.top) + " to " +
             std::to_string(c.right) + ", " + std::to_string(c.bottom);
    };
    ASSERT_TRUE(ShowsPicture(view, window, options, kKeyWaitMs))
        << "Escape did not answer No, or the key reached the game: " << changed(options) << "; " << where();
    usleep(300000);
    ASSERT_TRUE(view.Picture(window) == options) << "asked again: " << changed(options) << "; " << where();

    // Play goes on: Down moves the list's cursor.
    ASSERT_TRUE(TypeForTheGame(view, window, XK_Down, options))
        << "the game takes no key after the question; " << where();
    const std::vector<uint32_t> moved = SettledPictureOtherThan(view, window, options, kKeyWaitMs);
    ASSERT_FALSE(moved.empty()) << where();

    // Return after the answered question neither quits nor asks.
    view.Type(XK_Return);
    usleep(300000);
    ASSERT_TRUE(game_->Running()) << game_->HowEnded() << "\n" << GameLog();
    ASSERT_EQ(view.Picture(window), moved) << where();

    // Escape, then Return (Yes, the default button) or SIGTERM: the program ends.
    view.Type(XK_Escape);
    ASSERT_FALSE(SettledPictureOtherThan(view, window, moved, kKeyWaitMs).empty())
        << "no question the second time; " << where();
    if (end == eEnd::Yes) view.Type(XK_Return);
    else ASSERT_EQ(kill(game_->Pid(), SIGTERM), 0);
    EXPECT_EQ(game_->WaitExit(kExitWaitMs), 0) << game_->HowEnded() << "\n" << ReadFileBytes(report()) << where();
    guard.Forget(game_->Pid());
  }
};

TEST_F(DesktopX11QuitTest, TheQuitQuestionIsAnsweredFromTheKeyboardUnderAnyWindowManager) {
  ASSERT_NO_FATAL_FAILURE(MakeSample());
  struct Case {
    const char* name;
    eManager manager;
    bool pointerOver;
    eEnd end;
    const char* shot;
  };
  const Case cases[] = {
      {"no window manager, the pointer beside the window", eManager::Bare, false, eEnd::Yes, "quit-bare"},
      {"evilwm, the pointer over the window", eManager::Small, true, eEnd::Yes, "quit-evilwm-over"},
      {"evilwm, the pointer beside the window", eManager::Small, false, eEnd::Yes, "quit-evilwm-beside"},
      {"openbox, the pointer beside the window", eManager::Full, false, eEnd::Yes, "quit-openbox"},
      {"openbox, SIGTERM while the question is open", eManager::Full, true, eEnd::Signal, "quit-signal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerFromTheKeyboard(c.manager, c.pointerOver, c.end, c.shot);
  }
}

}  // namespace
