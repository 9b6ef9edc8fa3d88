// The main window's close: who is asked, what is saved, how a stage waiting on
// the pause thread is ended, and that a close runs once.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/window/app_window_world.h"
#include "core/log/report_log.h"
#include "core/thread/save_mark.h"
#include "platform/input/virtual_keys.h"
#include "platform/ui/dialog_script.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/window_host.h"
#include "platform/ui/window_messages.h"
#include "support/display/display_fixture.h"
#include "support/temp_dir.h"

namespace {

int32_t g_scene = 0;
int g_stageQuits = 0;
int g_placements = 0;

void InstallHooks(int32_t scene) {
  g_scene = scene;
  g_stageQuits = 0;
  g_placements = 0;
  g_CloseHooks.lpCurrentScene = [] { return g_scene; };
  g_CloseHooks.lpStagePlayQuit = [] { ++g_stageQuits; };
  g_CloseHooks.lpSavePlacement = [](int32_t, int32_t, int32_t width, int32_t height, int32_t) {
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    ++g_placements;
  };
}

bool Closed() { return HasClosed() && !g_MainWindow.HasWindow() && !thGame.IsHeld(); }

constexpr int kEscape = -1;  // the Escape key instead of a posted close

TEST(CloseSequenceTest, WhoIsAskedAndWhatTheCloseDoes) {
  struct Case {
    const char* name;
    int kind;  // kEscape, or WM_CLOSE's wParam
    int32_t windowed;
    int32_t scene;
    int32_t editor;
    int answer;
    bool asked;
    bool closed;
    int placements;
  };
  const Case cases[] = {
      {"Escape at the title", kEscape, 1, 0, 0, IDNO, false, true, 1},
      {"Escape in play, yes", kEscape, 1, 4, 0, IDYES, true, true, 1},
      {"Escape in play, no", kEscape, 1, 4, 0, IDNO, true, false, 0},
      {"close box in the world map, yes", static_cast<int>(kCloseByUser), 1, 1, 0, IDYES, true, true, 1},
      {"full screen", kEscape, 0, 4, 0, IDNO, false, true, 0},
      {"started by the editor", kEscape, 1, 4, 1, IDNO, false, true, 1},
      {"a fatal close in play", static_cast<int>(kCloseByProgram), 1, 4, 0, IDNO, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cAppWindowWorld world;
    InstallHooks(c.scene);
    g_bWindowed = c.windowed;
    g_SystemIni.WindowMode = c.windowed;
    g_bFromEditor = c.editor;
    world.answers = {c.answer};
    if (c.kind == kEscape) {
      SendMessage(g_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    } else {
      PostMessage(g_hWnd, WM_CLOSE, static_cast<WPARAM>(c.kind), 0);
    }
    EXPECT_EQ(world.Pump(), !c.closed) << "WM_QUIT follows the window's destruction";
    EXPECT_EQ(world.boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(world.boxes[0], "終了確認: 終了しますか？\n");
    }
    EXPECT_EQ(Closed(), c.closed);
    EXPECT_EQ(g_placements, c.placements);
    if (!c.closed) {
      // The program runs on: the game thread was only parked for the question.
      const int steps = world.gameSteps.load();
      for (int i = 0; i < 2000 && world.gameSteps.load() == steps; ++i) ParkingSleep(1);
      EXPECT_GT(world.gameSteps.load(), steps);
    }
  }
}

// The main window's host as a window manager would report it minimised or
// maximised; the dummy video driver has neither state.
class cStateHost final : public cWindowHost {
 public:
  cStateHost(cWindowHost& real, bool minimised, bool maximised)
      : m_Real(real), m_bMinimised(minimised), m_bMaximised(maximised) {}
  bool Exists() const override { return m_Real.Exists(); }
  cFrameExtents Extents(uint32_t style) const override { return m_Real.Extents(style); }
  void ApplyStyle(uint32_t style) override { m_Real.ApplyStyle(style); }
  POINT OuterPos() const override { return m_Real.OuterPos(); }
  void SetOuterPos(int32_t x, int32_t y) override { m_Real.SetOuterPos(x, y); }
  void ClientSize(int32_t* width, int32_t* height) const override { m_Real.ClientSize(width, height); }
  void SetClientSize(int32_t width, int32_t height) override { m_Real.SetClientSize(width, height); }
  void SetSizeLimits(int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight) override {
    m_Real.SetSizeLimits(minWidth, minHeight, maxWidth, maxHeight);
  }
  RECT WorkArea() const override { return m_Real.WorkArea(); }
  RECT Desktop() const override { return m_Real.Desktop(); }
  POINT FrameToClient(POINT frame) const override { return m_Real.FrameToClient(frame); }
  void Show(bool show) override { m_Real.Show(show); }
  void Maximize() override { m_Real.Maximize(); }
  bool IsMinimized() const override { return m_bMinimised; }
  bool IsMaximized() const override { return m_bMaximised; }
  void SetTitle(const std::string& utf8) override { m_Real.SetTitle(utf8); }

 private:
  cWindowHost& m_Real;
  bool m_bMinimised;
  bool m_bMaximised;
};

std::vector<std::array<int32_t, 5>> g_saved;  // x, y, width, height, maximised

// The close saves where a window was and its client size, with the maximised
// state that start-up gives back; a minimised window's place is none to keep,
// and full screen has no window place at all.
TEST(CloseSequenceTest, ThePlacementSavedIsTheWindowsUnlessMinimisedOrFullScreen) {
  struct Case {
    const char* name;
    int32_t windowMode;
    bool minimised;
    bool maximised;
    std::vector<std::array<int32_t, 5>> saved;
  };
  const Case cases[] = {
      {"a window", 1, false, false, {{70, 80, 900, 700, 0}}},
      {"maximised: 1 with its size", 2, false, true, {{70, 80, 900, 700, 1}}},
      {"minimised: nothing", 1, true, false, {}},
      {"full screen: nothing", 0, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cAppWindowWorld world;
    InstallHooks(0);
    g_saved.clear();
    g_CloseHooks.lpSavePlacement = [](int32_t x, int32_t y, int32_t width, int32_t height, int32_t maximised) {
      g_saved.push_back({x, y, width, height, maximised});
    };
    g_SystemIni.WindowMode = c.windowMode;
    g_bWindowed = c.windowMode != 0 ? 1 : 0;
    g_MainWindow.Move(70, 80);
    g_MainWindow.SetClientSize(900, 700);
    cWindowHost* real = g_MainWindow.Host();
    cStateHost host(*real, c.minimised, c.maximised);
    g_MainWindow.AttachHost(&host);
    RequestClose();
    EXPECT_FALSE(world.Pump());
    EXPECT_TRUE(Closed());
    EXPECT_EQ(g_saved, c.saved);
    g_MainWindow.AttachHost(real);
  }
}

TEST(CloseSequenceTest, AHeldEscapeAsksOnlyForAFreshPress) {
  cAppWindowWorld world;
  InstallHooks(4);
  world.answers = {IDNO};
  SendMessage(g_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
  for (int repeat = 0; repeat < 5; ++repeat) SendMessage(g_hWnd, WM_KEYDOWN, VK_ESCAPE, 1 | kKeyWasDownBit);
  EXPECT_TRUE(world.Pump());
  EXPECT_EQ(world.boxes.size(), 1u);
  EXPECT_FALSE(HasClosed());
}

TEST(CloseSequenceTest, QueuedClosesRunOneSequence) {
  cAppWindowWorld world;
  InstallHooks(0);
  PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
  PostMessage(g_hWnd, WM_CLOSE, kCloseByUser, 0);
  RequestClose();
  EXPECT_FALSE(world.Pump());
  EXPECT_TRUE(Closed());
  EXPECT_EQ(g_placements, 1);
  // Later closes find nothing to do.
  EXPECT_EQ(SendMessage(g_hWnd, WM_CLOSE, kCloseByUser, 0), 0);
  EXPECT_TRUE(world.boxes.empty());
}

TEST(CloseSequenceTest, AStageWaitingOnThePauseThreadIsEndedFirstAndItsRepeatNeverAsks) {
  cAppWindowWorld world;
  InstallHooks(4);
  std::atomic<int> pauseSteps{0};
  StartStandIn(thPause, pauseSteps);
  world.answers = {IDYES};
  SendMessage(g_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(world.Pump());
  EXPECT_EQ(world.boxes.size(), 1u);
  EXPECT_EQ(g_stageQuits, 1);
  EXPECT_FALSE(HasClosed());
  EXPECT_TRUE(g_MainWindow.HasWindow());
  // The wait thread was told to stop; the stage lets it go, then closes again.
  thPause.Wait();
  RequestClose();
  EXPECT_FALSE(world.Pump());
  EXPECT_EQ(world.boxes.size(), 1u) << "the stage's repeat never asks";
  EXPECT_TRUE(Closed());
  EXPECT_EQ(g_stageQuits, 1);
}

int g_questions = 0;
int CountedBoxInWindow(const char* text, const char* caption, unsigned type) {
  ++g_questions;
  return ShowMessageBoxInWindow(text, caption, type);
}

// The question drawn in the window, as the program shows it on a desktop.
class cBoxesInWindow {
 public:
  cBoxesInWindow() {
    g_questions = 0;
    SetMesBoxAnswerer({});
    SetMesBoxPresenter(&CountedBoxInWindow);
  }
  ~cBoxesInWindow() { SetMesBoxPresenter(nullptr); }
  cBoxesInWindow(const cBoxesInWindow&) = delete;
  cBoxesInWindow& operator=(const cBoxesInWindow&) = delete;
};

// The question runs its own loop over the window, which takes the keys and the
// closes that come while it is open: the user's close is answered by it as
// Escape is (No, and nothing asks again); the program's ends it and closes
// without asking.
TEST(CloseSequenceTest, WhatComesWhileTheQuestionIsOpenAnswersIt) {
  struct Case {
    const char* name;
    std::function<void(DialogScript&)> act;
    bool closed;
  };
  const Case cases[] = {
      {"Escape: No", [](DialogScript& s) { s.Key(SDL_SCANCODE_ESCAPE); }, false},
      {"Return: Yes", [](DialogScript& s) { s.Key(SDL_SCANCODE_RETURN); }, true},
      {"the game window's close box: No", [](DialogScript& s) { s.CloseWindow(); }, false},
      {"a close the user asked for before: No",
       [](DialogScript& s) { s.Do([](cDialog&) { PostMessage(g_hWnd, WM_CLOSE, kCloseByUser, 0); }); }, false},
      {"the program's close: closed unasked", [](DialogScript& s) { s.Do([](cDialog&) { RequestClose(); }); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cAppWindowWorld world;
    InstallHooks(4);
    const cBoxesInWindow boxes;
    DialogScript script;
    c.act(script);
    SendMessage(g_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(world.Pump(), !c.closed);
    EXPECT_EQ(g_questions, 1);
    EXPECT_EQ(Closed(), c.closed);
    EXPECT_EQ(TopModalDialog(), nullptr);
  }
}

// A worker waits on a box when the program must close: the box gives the
// worker its safe answer, and the close runs once the box has gone.
TEST(CloseSequenceTest, TheProgramsCloseEndsABoxAWorkerWaitsOnThenCloses) {
  cAppWindowWorld world;
  InstallHooks(4);
  const cBoxesInWindow boxes;
  DialogScript script;
  script.Do([](cDialog&) { RequestClose(); });
  std::atomic<int> answer{0};
  std::thread worker([&answer] { answer = MesBox("読めません", "エラー", MB_RETRYCANCEL); });
  WaitServingSends([&answer] { return answer.load() != 0; });
  worker.join();
  EXPECT_EQ(answer.load(), IDCANCEL);
  EXPECT_FALSE(HasClosed()) << "the box's loop only ended the box";
  EXPECT_FALSE(world.Pump());
  EXPECT_TRUE(Closed());
  EXPECT_EQ(g_questions, 1) << "the program's close asks nothing";
}

// The program's close at the first of the boxes a worker raises one after
// another: that box gives its safe answer, and every later one is answered
// unshown, so the worker comes round to its stop and the program closes.
// Before, the wait for the worker showed the next box, and nothing was left
// to answer it.
TEST(CloseSequenceTest, BoxesAWorkerRaisesAfterTheProgramsCloseAreAnsweredUnshown) {
  TempDir dir;
  ASSERT_EQ(OpenReportLog(dir.file("Report_Game.txt").c_str()), 1);
  cAppWindowWorld world;
  InstallHooks(4);
  const cBoxesInWindow boxes;
  DialogScript script;
  script.Do([](cDialog&) { RequestClose(); });
  thGame.Exit();
  std::atomic<int> cancelled{0};
  ASSERT_EQ(thGame.Start([&cancelled] {
              while (!ThreadQuitRequested()) {
                if (MesBox("読めません", "エラー", MB_RETRYCANCEL) == IDCANCEL) ++cancelled;
              }
            }),
            1);
  WaitServingSends([&cancelled] { return cancelled.load() > 0; });
  EXPECT_FALSE(world.Pump());
  EXPECT_TRUE(Closed());
  EXPECT_EQ(g_questions, 1) << "only the box open at the close was shown";
  EXPECT_GT(cancelled.load(), 1);
  const std::string log = ReadFileBytes(dir.file("Report_Game.txt"));
  EXPECT_NE(log.find("MesBox [エラー] 読めません"), std::string::npos) << log;
}

// How long cHeldGameThread holds a step: until let go.
constexpr int kUntilLetGo = -1;

// A game thread that neither parks nor looks at its queue for a while: inside
// a save for saveMs, then busy for busyMs more, as one building a stage for
// many seconds is.
class cHeldGameThread {
 public:
  cHeldGameThread(int saveMs, int busyMs) {
    thGame.Exit();
    EXPECT_EQ(thGame.Start([this, saveMs, busyMs] {
                {
                  const cSaveMark mark = cSaveMark::OnThisThread();
                  m_bStarted = true;
                  Hold(saveMs);
                }
                Hold(busyMs);
                while (!ThreadQuitRequested()) ParkingSleep(1);
              }),
              1);
    while (!m_bStarted.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~cHeldGameThread() {
    m_bLetGo = true;
    thGame.Exit();
  }
  cHeldGameThread(const cHeldGameThread&) = delete;
  cHeldGameThread& operator=(const cHeldGameThread&) = delete;

 private:
  void Hold(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_bLetGo.load() && (milliseconds == kUntilLetGo || std::chrono::steady_clock::now() < end)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::atomic<bool> m_bLetGo{false};
  std::atomic<bool> m_bStarted{false};
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The user's close while the game thread is busy: the question shows although
// the thread cannot be parked for it, and after Yes the close waits its bound
// of 3 s for the thread, then destroys the window without it, the report log
// saying so. Before, the close waited for the park until the thread was done.
TEST(CloseSequenceTest, AGameThreadBusyPastTheBoundIsLeftRunningAndTheWindowGoes) {
  TempDir dir;
  ASSERT_EQ(OpenReportLog(dir.file("Report_Game.txt").c_str()), 1);
  cAppWindowWorld world;
  InstallHooks(4);
  world.answers = {IDYES};
  const cHeldGameThread busy(0, kUntilLetGo);
  const auto start = std::chrono::steady_clock::now();
  SendMessage(g_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(world.Pump());
  const double seconds = SecondsSince(start);
  EXPECT_EQ(world.boxes.size(), 1u);
  EXPECT_TRUE(HasClosed());
  EXPECT_FALSE(g_MainWindow.HasWindow());
  EXPECT_EQ(g_placements, 1);
  EXPECT_TRUE(WorkersLeftRunning());
  EXPECT_TRUE(thGame.IsHeld());
  EXPECT_GE(seconds, 2.9);
  EXPECT_LT(seconds, 5.0);
  const std::string log = ReadFileBytes(dir.file("Report_Game.txt"));
  EXPECT_NE(log.find("Close: thGame has not ended 3000 ms after the workers were asked to stop"), std::string::npos)
      << log;
}

// Bounds short enough to wait out: 0.3 s for the workers, 1.5 s more for a
// save, 0.3 s after it.
cStopBounds ShortBounds() {
  return {std::chrono::milliseconds(300), std::chrono::milliseconds(1500), std::chrono::milliseconds(300)};
}

// A game thread inside a save when the workers' bound ends is waited for
// until the save has landed, then ends; a save that never ends, or a thread
// still busy after its save, is left at its own bound. The report log says
// which. Before, the thread was left at the workers' bound, in the save.
TEST(CloseSequenceTest, AWorkerInsideASaveAtTheBoundIsWaitedForUnderTheSavesBound) {
  struct Case {
    const char* name;
    int saveMs;
    int busyMs;
    bool left;
    double atLeast;  // seconds from the close
    double below;
    const char* logged;  // empty: no line about a save
  };
  const Case cases[] = {
      {"a save that lands within the bound", 100, 0, false, 0.0, 0.3, ""},
      {"a save that lands after the bound", 800, 0, false, 0.75, 1.5, "Close: thGame ended after its save"},
      {"a save that never ends", kUntilLetGo, 0, true, 1.75, 2.5,
       "Close: thGame is still inside a save at the end of the 1500 ms more it had; the program ends without it"},
      {"a thread busy after its save", 800, kUntilLetGo, true, 1.05, 1.7,
       "Close: thGame has landed its save but not ended 300 ms after it; the program ends without it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(OpenReportLog(dir.file("Report_Game.txt").c_str()), 1);
    cAppWindowWorld world;
    InstallHooks(0);
    g_CloseHooks.bounds = ShortBounds();
    const cHeldGameThread held(c.saveMs, c.busyMs);
    const auto start = std::chrono::steady_clock::now();
    RequestClose();
    EXPECT_FALSE(world.Pump());
    const double seconds = SecondsSince(start);
    EXPECT_TRUE(HasClosed());
    EXPECT_EQ(WorkersLeftRunning(), c.left);
    EXPECT_GE(seconds, c.atLeast);
    EXPECT_LT(seconds, c.below);
    const std::string log = ReadFileBytes(dir.file("Report_Game.txt"));
    const std::string waited = "Close: thGame is inside a save at the end of the workers' 300 ms to stop; the close "
                               "waits up to 1500 ms more for it";
    if (*c.logged == '\0') {
      EXPECT_EQ(log.find("Close:"), std::string::npos) << log;
    } else {
      EXPECT_NE(log.find(waited), std::string::npos) << log;
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
  }
}

// The placement's save takes longer than the workers' bound, as on slow
// storage; a game thread that looks at its queue only every 50 ms, as one
// waiting for its next frame, still ends: its time starts after the save.
// Before, the save used it up and the thread was left behind.
TEST(CloseSequenceTest, ASlowPlacementSaveLeavesTheWorkersTheirWholeBound) {
  cAppWindowWorld world;
  InstallHooks(0);
  g_CloseHooks.bounds = ShortBounds();
  g_CloseHooks.lpSavePlacement = [](int32_t, int32_t, int32_t, int32_t, int32_t) {
    ++g_placements;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  };
  thGame.Exit();
  ASSERT_EQ(thGame.Start([] {
              while (!ThreadQuitRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }),
            1);
  RequestClose();
  EXPECT_FALSE(world.Pump());
  EXPECT_TRUE(Closed());
  EXPECT_EQ(g_placements, 1);
  EXPECT_FALSE(WorkersLeftRunning());
}

// A stage waiting on thPause is asked to end first and would post the close
// again; one that never does (a fault) is closed all the same at the bound.
TEST(CloseSequenceTest, AStageThatNeverClosesAgainIsClosedAtTheBound) {
  cAppWindowWorld world;
  InstallHooks(4);
  std::atomic<int> pauseSteps{0};
  StartStandIn(thPause, pauseSteps);
  const auto start = std::chrono::steady_clock::now();
  RequestClose();
  while (world.Pump() && SecondsSince(start) < 10) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const double seconds = SecondsSince(start);
  EXPECT_EQ(g_stageQuits, 1);
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(WorkersLeftRunning());
  EXPECT_GE(seconds, 2.9);
  EXPECT_LT(seconds, 5.0);
  EXPECT_EQ(g_placements, 1);
}

TEST(CloseSequenceTest, ACloseBeforeStartUpHasEndedOnlyEndsStartUp) {
  cAppWindowWorld world;
  InstallHooks(0);
  g_bRunning = 0;
  RequestClose();
  EXPECT_TRUE(world.Pump());
  EXPECT_TRUE(CloseRequestedDuringStartup());
  EXPECT_FALSE(HasClosed());
  EXPECT_TRUE(g_MainWindow.HasWindow());
  EXPECT_EQ(g_placements, 0);
}

TEST(CloseSequenceTest, ActivationIsKeptForTheWorkers) {
  cAppWindowWorld world;
  SendMessage(g_hWnd, WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(g_bActive.load(), 1);
  SendMessage(g_hWnd, WM_ACTIVATEAPP, 0, 0);
  EXPECT_EQ(g_bActive.load(), 0);
}

// Coming back to a full-screen Direct3D display asks for the device's
// restore once, before the game may run; a window or DirectDraw asks nothing.
TEST(CloseSequenceTest, ReactivationRestoresAFullScreenDirect3DDeviceOnce) {
  struct Case {
    cDisplayMode mode;
    int restores;
  };
  for (const Case& c : {Case{{1, 32, 0}, 1}, Case{{1, 32, 1}, 0}, Case{{0, 32, 0}, 0}}) {
    SCOPED_TRACE(c.mode.Name());
    cAppWindowWorld world;
    const ScopedDisplay display(c.mode);
    g_bWindowed = c.mode.nWindowMode;
    int restores = 0;
    int32_t activeAtRestore = -1;
    SetWindowProc([&](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_APP_RESTORE_DEVICE) {
        ++restores;
        activeAtRestore = g_bActive.load();
      }
      return MainWndProc(hWnd, message, wParam, lParam);
    });
    for (const WPARAM active : {WPARAM{1}, WPARAM{1}, WPARAM{0}}) SendMessage(g_hWnd, WM_ACTIVATEAPP, active, 0);
    EXPECT_EQ(g_bActive.load(), 0);
    SendMessage(g_hWnd, WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(restores, 2 * c.restores) << "once per return to the foreground";
    if (c.restores != 0) {
      EXPECT_EQ(activeAtRestore, 0) << "before the game may run";
    }
    EXPECT_EQ(g_bActive.load(), 1);
    SetWindowProc(MainWndProc);
  }
}

}  // namespace
