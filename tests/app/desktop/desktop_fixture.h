#pragma once
// The fixture of the desktop tests: the built program on a real X server with
// its real video and audio drivers, its own virtual server (Xvfb picks a free
// display), a fresh sample made by the generator, and window managers started
// on that server when a case asks for one. Nothing is shown to a person and
// nobody is waited for: each test keeps a cGuard.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/child_process.h"
#include "app/window/window_pos.h"
#include "core/text/cp932.h"
#include "support/leak_check.h"
#include "support/temp_dir.h"
#include "records/record/record_file.h"
#include "tools/sample/data/sample_settings.h"

// Last: Xlib's macros (Status, None, Bool ...) would rename the project's names.
#include "app/desktop/window_pictures.h"
#include "app/desktop/x_view.h"

inline constexpr int kStepWaitMs = 20000;  // each check
inline constexpr int kExitWaitMs = 10000;  // each run's end

// The virtual server's screen, as Xvfb takes it (width x height x depth).
inline constexpr char kScreenSize[] = "1280x1024x24";

// A file's size in bytes, -1 when it is not there.
long FileSize(const fs::path& file);

// The placement record in the file, which must load.
cWindowPos ReadPlacement(const fs::path& file);

class DesktopX11Test : public testing::Test {
 protected:
  void TearDown() override {
    game_.reset();
    wm_.reset();
    StopXvfb();
  }

  void StopXvfb() {
    if (xvfb_ != nullptr && xvfb_->Running()) {
      kill(xvfb_->Pid(), SIGTERM);
      if (xvfb_->WaitExit(5000) == -1) xvfb_->Kill();
    }
    xvfb_.reset();
  }

  fs::path project() const { return dir_.path() / folder_; }
  fs::path report() const { return project() / "Report_Game.txt"; }
  fs::path audio() const { return dir_.path() / "audio.raw"; }

  // Starts the server; its display name, or empty with the failure noted.
  std::string StartXvfb(cGuard& guard, const std::string& screen = kScreenSize) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
      ADD_FAILURE() << "Xvfb not found: run tools/setup.sh";
      return {};
    }
    int fds[2];
    if (pipe(fds) != 0) return {};
    xvfb_ = std::make_unique<cChild>(
        std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                 "-nolisten", "tcp"},
        dir_.path(), std::vector<std::string>{}, dir_.path() / "xvfb.log");
    close(fds[1]);
    guard.WatchServer(xvfb_->Pid());
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&wait, 1, kStepWaitMs) > 0) {
      char buffer[32];
      const ssize_t got = read(fds[0], buffer, sizeof buffer);
      if (got <= 0) break;
      number.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      ADD_FAILURE() << "Xvfb gave no display: " << ReadFileBytes(dir_.path() / "xvfb.log");
      return {};
    }
    return ":" + number.substr(0, number.find('\n'));
  }

  // A new server for the next case, after the last case's program, window
  // manager and server have ended.
  std::string FreshServer(cGuard& guard, const std::string& screen = kScreenSize) {
    game_.reset();
    wm_.reset();
    StopXvfb();
    return StartXvfb(guard, screen);
  }

  // A fresh sample from the generator as a user would make it.
  void MakeSample() {
    fs::create_directories(project().parent_path());
    cChild make({MAKE_SAMPLE_EXE, project().string()}, dir_.path(), {}, dir_.path() / "make_sample.log");
    ASSERT_EQ(make.WaitExit(kStepWaitMs), 0) << ReadFileBytes(dir_.path() / "make_sample.log");
  }

  // The same with the FPS box.
  void MakeSampleShowingFps() {
    ASSERT_NO_FATAL_FAILURE(MakeSample());
    std::string ini = ReadFileBytes(project() / "System.ini");
    ASSERT_NE(ini.find("ShowFps=0"), std::string::npos) << ini;
    ini.replace(ini.find("ShowFps=0"), 9, "ShowFps=1");
    WriteFileBytes(project() / "System.ini", ini);
  }

  // Each run writes its own report log and placement; args follow the
  // program's name (a stage file plays at once).
  void StartGame(cGuard& guard, const std::string& display, const std::vector<std::string>& args = {}) {
    fs::remove(report());
    game_ = StartCopy(guard, display, args);
  }
  std::string GameLog() const { return CopyLog(runs_); }

  // One more copy of the program on the project, beside the one that runs
  // (a second start, as a person double-clicks again). Its output goes to
  // CopyLog(runs_) as it stands after the call.
  std::unique_ptr<cChild> StartCopy(cGuard& guard, const std::string& display,
                                    const std::vector<std::string>& args = {}) {
    env_ = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=disk",
            "SDL_DISKAUDIOFILE=" + audio().string(), AsanOptionsWithoutLeakCheck()};
    std::vector<std::string> argv{GAME_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    auto copy = std::make_unique<cChild>(argv, project(), env_, CopyLogPath(++runs_));
    guard.WatchProgram(copy->Pid());
    return copy;
  }
  fs::path CopyLogPath(int run) const { return dir_.path() / ("game_" + std::to_string(run) + ".log"); }
  std::string CopyLog(int run) const { return ReadFileBytes(CopyLogPath(run)); }

  // Who has the keyboard, which windows show, and how the program ended, for
  // a failure's message.
  std::string Where(cXView& view, Window window) {
    game_->Running();  // reaps an ended program, which HowEnded then tells
    return view.KeyboardAndWindows(window) + "; the program: " + game_->HowEnded() + "\n" + GameLog();
  }

  // The project's System.ini, replaced.
  void WriteSystemIni(const std::string& text) { WriteFileBytes(project() / "System.ini", text); }

  // From the title, once it has faded in and takes keys, to the sample's
  // options list, which holds still: two steps up, round to the options, each
  // seen on the screen, decided with Z. The title still shows until the
  // options list has settled in its place. The list's picture; empty, with the
  // failure noted, when the game did not get there.
  std::vector<uint32_t> OpenOptionsList(cXView& view, Window window) {
    std::vector<uint32_t> menu = SettledPictureOtherThan(view, window, {}, kStepWaitMs, kSceneHoldMs);
    if (menu.empty()) {
      ADD_FAILURE() << "no title; " << Where(view, window);
      return {};
    }
    for (int step = 0; step < 2; ++step) {
      if (!TypeForTheGame(view, window, XK_Up, menu)) {
        ADD_FAILURE() << "the title took no key; " << Where(view, window);
        return {};
      }
      menu = SettledPictureOtherThan(view, window, menu, kKeyWaitMs);
      if (menu.empty()) {
        ADD_FAILURE() << "the title's menu did not settle; " << Where(view, window);
        return {};
      }
    }
    if (!TypeForTheGame(view, window, XK_z, menu)) {
      ADD_FAILURE() << "the title took no key; " << Where(view, window);
      return {};
    }
    std::vector<uint32_t> options =
        SettledPictureOtherThan(view, window, menu, kStepWaitMs, kSceneHoldMs, OnTheOptionsGround);
    if (options.empty()) ADD_FAILURE() << "no options list; " << Where(view, window);
    return options;
  }

  // Keeps the screen for a person to look at, under the name, when
  // DESKTOP_SHOTS names a folder.
  static void KeepScreen(cXView& view, const std::string& name) {
    if (const char* keep = std::getenv("DESKTOP_SHOTS")) view.SaveScreen(fs::path(keep) / (name + ".ppm"));
  }

  // Waits for the game's window to show at 640 x 480; 0 when it did not.
  Window WaitForWindow(cXView& view) {
    Window window = 0;
    WaitFor(
        [&] {
          window = view.FindTitled(Cp932ToUtf8(kSampleTitle).value_or(""));
          if (window == 0) return false;
          const cXView::cGeometry g = view.Geometry(window);
          return g.viewable && g.width == 640 && g.height == 480;
        },
        kStepWaitMs);
    return window != 0 && view.Geometry(window).viewable ? window : 0;
  }

  // A box in a window of its own, titled with its caption, once it shows; 0
  // when it did not within the time.
  Window WaitForBox(cXView& view, const std::string& captionUtf8) {
    Window box = 0;
    const bool shown = WaitFor(
        [&] {
          box = view.FindTitled(captionUtf8);
          return box != 0 && view.Geometry(box).viewable;
        },
        kStepWaitMs);
    return shown ? box : 0;
  }

  // Whether the program's own box in that window is drawn: its caption bar
  // shows (until then the window shows what lay under it).
  static bool WaitBoxDrawn(cXView& view, Window box) {
    constexpr long kCaptionBar = 0x0A246A;
    return WaitFor([&] { return view.DotAt(box, 10, 10) == kCaptionBar; }, kStepWaitMs);
  }

  // Frames reach the screen: the FPS box's bottom-right corner (the window is
  // black before the first frame) shows drawn pixels. The game thread only runs
  // once start-up has ended, so a close after this is a close of a running
  // program, not a failed start.
  bool WaitDrawn(cXView& view, Window window) {
    return WaitFor([&] { return view.AnyDrawn(window, 490, 458, 10, 10) == 1; }, kStepWaitMs);
  }

  // After a run's end: its placement saved (where X showed the window, the
  // client size, not maximised) and its report log written.
  void ExpectSavedAndReported(const cXView::cGeometry& shown) {
    SCOPED_TRACE("run " + std::to_string(runs_));
    const fs::path file = project() / "user_data" / "Window.dat";
    ASSERT_TRUE(fs::is_regular_file(file));
    const cWindowPos saved = ReadPlacement(file);
    EXPECT_EQ(saved.m_nX, shown.x);
    EXPECT_EQ(saved.m_nY, shown.y);
    EXPECT_EQ(saved.m_nWidth, 640);
    EXPECT_EQ(saved.m_nHeight, 480);
    EXPECT_EQ(saved.m_bMaximised, 0);
    EXPECT_NE(ReadFileBytes(report()).find("Driver : x11"), std::string::npos) << ReadFileBytes(report());
  }

  // Starts a window manager on the display and waits until it runs: a small
  // one (evilwm), or a full one (openbox) that has also finished starting, so
  // that it treats the game's window as new and gives it the keyboard.
  bool StartWindowManager(cGuard& guard, const std::string& display, cXView& view, bool full = false) {
    const std::string program = FindOnPath(full ? "openbox" : "evilwm");
    if (program.empty()) {
      ADD_FAILURE() << (full ? "openbox" : "evilwm") << " not found: run tools/setup.sh";
      return false;
    }
    // evilwm's default font is not among the server's core fonts; openbox
    // reads its settings under HOME, which the test's folder keeps empty.
    const fs::path ready = dir_.path() / "wm.ready";
    fs::remove(ready);
    const std::vector<std::string> argv =
        full ? std::vector<std::string>{program, "--sm-disable", "--startup", "touch " + ready.string()}
             : std::vector<std::string>{program, "-fn", "fixed"};
    wm_ = std::make_unique<cChild>(argv, dir_.path(),
                                   std::vector<std::string>{"DISPLAY=" + display, "HOME=" + dir_.path().string()},
                                   dir_.path() / "wm.log");
    guard.WatchProgram(wm_->Pid());
    return WaitFor([&] { return view.HasWindowManager() && (!full || fs::exists(ready)); }, kStepWaitMs);
  }

  // The window managers a placement is proven under: none, one that frames
  // the window with a one-dot border (evilwm) and one that gives it a title
  // bar (openbox).
  enum class eManager { Bare, Small, Full };
  struct cManagerRow {
    const char* name;
    eManager manager;
  };
  static constexpr cManagerRow kEveryManager[] = {
      {"no window manager", eManager::Bare},
      {"evilwm", eManager::Small},
      {"openbox", eManager::Full},
  };
  // That manager on the display, once it runs; nothing to start without one.
  bool StartManager(cGuard& guard, const std::string& display, cXView& view, eManager manager) {
    return manager == eManager::Bare || StartWindowManager(guard, display, view, manager == eManager::Full);
  }

  TempDir dir_;
  std::unique_ptr<cChild> wm_;
  // The project's folder below the test's.
  fs::path folder_ = "sample";
  std::unique_ptr<cChild> xvfb_;
  std::unique_ptr<cChild> game_;
  std::vector<std::string> env_;
  int runs_ = 0;
};
