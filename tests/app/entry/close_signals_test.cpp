// The close signals become one program close posted to the window.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/entry/close_signals.h"
#include "app/entry/instance_lock.h"
#include "core/mesbox/mesbox.h"
#include "core/thread/messages.h"
#include "platform/ui/message_box_end.h"
#include "platform/ui/sdl_message_box.h"
#include "support/temp_dir.h"

namespace {

// In its own process: the signals must be blocked in every thread, which a
// test process with threads of earlier tests cannot promise.
void TakeSignalsAndExitWithTheCloseCount() {
  ResetWindowQueue();
  SetWindowThread();
  BlockCloseSignals();
  StartCloseSignalWatcher();
  kill(getpid(), SIGTERM);
  MSG msg;
  if (!GetMessage(&msg, g_hWnd) || msg.message != WM_CLOSE || msg.wParam != 0) std::_Exit(10);
  // Later signals while the close runs add nothing to the queue.
  kill(getpid(), SIGINT);
  kill(getpid(), SIGHUP);
  for (int i = 0; i < 200 && CloseSignalsTaken() < 3; ++i) usleep(1000);
  if (CloseSignalsTaken() != 3) std::_Exit(11);
  usleep(20000);
  if (PeekMessage(&msg, g_hWnd, true)) std::_Exit(12);
  std::_Exit(0);
}

TEST(CloseSignalsDeathTest, EachSignalPostsOneCloseAtMostOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(TakeSignalsAndExitWithTheCloseCount(), ::testing::ExitedWithCode(0), "");
}

// The box as SDL shows it on a desktop: a process of its own, here one that
// never answers, waited for by the showing thread; a box whose process did
// not end by itself failed.
std::atomic<pid_t> g_boxProcess{0};

int ForkedBox(const SDL_MessageBoxData*, int* buttonId) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // It goes with the test's process, which an alarm may end.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (;;) pause();
  }
  g_boxProcess = child;
  int status = 0;
  while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  *buttonId = IDYES;
  return 0;
}

// The restart question open, a held lock behind it, and SIGTERM once the
// box's process runs. The exit code names the first check that failed.
int SignalWhileTheRestartQuestionIsOpen(const std::string& folder) {
  // A box nobody ends would wait for ever: the alarm ends the test instead.
  alarm(30);
  ResetWindowQueue();
  SetWindowThread();
  BlockCloseSignals();
  StartCloseSignalWatcher();
  InstallMesBoxPresenter();
  SetSdlShowMessageBoxFunction(&ForkedBox);
  // Another holder of the project's lock: a second open file of this process.
  const int holder = open((folder + "/" + kInstanceLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (holder < 0 || flock(holder, LOCK_EX | LOCK_NB) != 0) return 10;
  std::thread signaller([] {
    while (g_boxProcess.load() == 0) usleep(1000);
    kill(getpid(), SIGTERM);
  });
  cInstanceLock lock;
  const eInstanceLock result = lock.Acquire(folder);
  signaller.join();
  if (result != eInstanceLock::Quit) return 11;  // the question's safe answer, No
  if (CloseSignalsTaken() != 1 || !MessageBoxesEnded()) return 12;
  if (kill(g_boxProcess.load(), 0) == 0) return 13;  // the box's process is gone
  // The close is kept for the window, and start-up asks nothing more.
  MSG msg;
  if (!PeekMessage(&msg, g_hWnd, true) || msg.message != WM_CLOSE) return 14;
  g_boxProcess = 0;
  if (MesBox("x", "y", MB_OKCANCEL) != IDCANCEL || g_boxProcess.load() != 0) return 15;
  return 0;
}

TEST(CloseSignalsDeathTest, ASignalEndsTheRestartQuestionWithItsSafeAnswer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  const auto run = [&dir] {
    const int code = SignalWhileTheRestartQuestionIsOpen(dir.path().string());
    std::error_code ignored;
    std::filesystem::remove_all(dir.path(), ignored);  // this process's own folder
    std::_Exit(code);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
