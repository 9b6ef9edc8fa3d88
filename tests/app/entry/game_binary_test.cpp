// The built program on the sample project under the dummy drivers: it starts,
// runs, and ends with 0 on SIGTERM with its placement saved, also while the
// game thread is busy for many seconds; a second copy
// takes the restart question's safe answer and leaves the first alone (its
// Yes, which only a scripted answer gives, is in gamerun_harness_test); a
// command line it cannot use ends with 2 before anything runs; a failed start
// ends with 1, also where no display can be opened; the editor hears of each.

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/text/cp932.h"
#include "support/leak_check.h"
#include "support/sanitized_build.h"
#include "support/temp_dir.h"
#include "support/utf8_literal.h"
#include "tests/app/entry/long_stage_set_up.h"
#include "tests/app/gamerun/gamerun_stage_edit.h"
#include "tools/sample/sample_project.h"

namespace {

namespace fs = std::filesystem;

// One run of the program in folder, its outputs in files beside it. It runs
// with no display: DISPLAY and WAYLAND_DISPLAY are removed, then display
// ("NAME=value" each) is set. An empty videoDriver names none.
class cGameProcess {
 public:
  cGameProcess(const fs::path& folder, const std::vector<std::string>& args, const std::string& editorSocket = "",
               const std::string& audioDriver = "dummy", const std::string& videoDriver = "dummy",
               const std::vector<std::string>& display = {})
      : m_Out((folder / "..").lexically_normal() / ("game_out_" + std::to_string(++s_runs))) {
    m_nPid = fork();
    if (m_nPid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(120);
      FILE* out = std::freopen(m_Out.c_str(), "w", stdout);
      if (out == nullptr || dup2(fileno(stdout), 2) < 0) _exit(121);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      for (const std::string& variable : display) putenv(const_cast<char*>(variable.c_str()));
      if (videoDriver.empty()) {
        unsetenv("SDL_VIDEODRIVER");
      } else {
        setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
      }
      setenv("SDL_AUDIODRIVER", audioDriver.c_str(), 1);
      if (editorSocket.empty()) {
        unsetenv("GAME_EDITOR_SOCKET");
      } else {
        setenv("GAME_EDITOR_SOCKET", editorSocket.c_str(), 1);
      }
      // The test process may block the close signals; the program sets its own.
      sigset_t all;
      sigemptyset(&all);
      sigprocmask(SIG_SETMASK, &all, nullptr);
      std::vector<char*> argv{const_cast<char*>(GAME_EXE)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(GAME_EXE, argv.data());
      _exit(122);
    }
  }
  ~cGameProcess() {
    // A run the test left behind is ended by its id; a hang fails the test.
    if (m_nPid > 0 && !m_bReaped) {
      kill(m_nPid, SIGKILL);
      waitpid(m_nPid, nullptr, 0);
    }
  }

  pid_t Pid() const { return m_nPid; }
  // The exit code within the time, or -1 (still running, or killed).
  int WaitExit(int milliseconds) {
    for (int waited = 0; waited <= milliseconds; waited += 10) {
      int status = 0;
      if (waitpid(m_nPid, &status, WNOHANG) == m_nPid) {
        m_bReaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10000);
    }
    return -1;
  }
  std::string Output() const { return ReadFileBytes(m_Out); }

 private:
  static inline int s_runs = 0;
  fs::path m_Out;
  pid_t m_nPid = -1;
  bool m_bReaped = false;
};

bool WaitForText(const fs::path& file, const std::string& text, int milliseconds) {
  for (int waited = 0; waited <= milliseconds; waited += 20) {
    if (ReadFileBytes(file).find(text) != std::string::npos) return true;
    usleep(20000);
  }
  return false;
}

// The display report is written during start-up; a close before start-up
// has ended is a failed start (exit 1). The rest of start-up takes a few tens
// of milliseconds; this leaves it ample time, also in the sanitizer builds.
bool WaitUntilRunning(const fs::path& report) {
  if (!WaitForText(report, "Mode : Window", 20000)) return false;
  usleep(3000000);
  return true;
}

// The editor's end of the link.
class cEditorListener {
 public:
  explicit cEditorListener(const std::string& path) : m_strPath(path) {
    m_nFd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(m_nFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~cEditorListener() { close(m_nFd); }
  const std::string& Path() const { return m_strPath; }
  std::vector<std::array<int32_t, 3>> Received() {
    std::vector<std::array<int32_t, 3>> all;
    int32_t values[3];
    while (recv(m_nFd, values, sizeof values, MSG_DONTWAIT) == static_cast<ssize_t>(sizeof values)) {
      all.push_back({values[0], values[1], values[2]});  // little-endian host
    }
    return all;
  }

 private:
  std::string m_strPath;
  int m_nFd = -1;
};

class GameBinaryTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteSampleProject(project(), error)) << error;
    WriteFileBytes(project() / "System.ini", "Direct3D=1\r\nWindowMode=1\r\nBpp=0\r\nVSync=1\r\nShowFps=0\r\nExit\r\n");
  }
  fs::path project() const { return dir_.path() / "sample"; }
  fs::path report() const { return project() / "Report_Game.txt"; }

  TempDir dir_;
};

TEST_F(GameBinaryTest, RunsUntilSigtermAndASecondCopyLeavesItAlone) {
  cGameProcess game(project(), {});
  ASSERT_TRUE(WaitUntilRunning(report())) << ReadFileBytes(report()) << game.Output();
  const std::string reportBefore = ReadFileBytes(report());

  // Nobody can answer the question under the dummy driver: its safe answer
  // is No, which keeps the running copy.
  cGameProcess second(project(), {});
  EXPECT_EQ(second.WaitExit(10000), 0) << second.Output();
  EXPECT_NE(second.Output().find(Utf8(u8"二重起動")), std::string::npos) << second.Output();
  EXPECT_EQ(ReadFileBytes(report()).substr(0, reportBefore.size()), reportBefore) << "the first copy's log is kept";
  EXPECT_EQ(game.WaitExit(0), -1) << "the first copy runs on";

  ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Output();
  EXPECT_TRUE(fs::is_regular_file(project() / "user_data/Window.dat"));
  EXPECT_EQ(game.Output().find(Utf8(u8"終了確認")), std::string::npos) << "a signal never asks";
}

// A signal while the game thread builds a stage for many seconds: after the
// close's bound of 3 s the program ends without the game thread, with 0 and
// the placement saved; in the sanitizer build with the leak check on as
// well, which an exit that leaves a thread behind does not run. Before, the
// close waited for the game thread to park until the set-up was over.
TEST_F(GameBinaryTest, ASignalDuringALongStageSetUpEndsTheProgramAfterTheClosesBound) {
  ASSERT_NO_FATAL_FAILURE(WithStage("w01-1", SetUpForManySeconds)(project()));
  cGameProcess game(project(), {"data/stg4/w01-1.stg4"});
  ASSERT_TRUE(WaitForText(report(), kLongSetUpBegun, 20000)) << ReadFileBytes(report()) << game.Output();
  ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
  EXPECT_EQ(game.WaitExit(6000), 0) << ReadFileBytes(report()) << game.Output();
  EXPECT_NE(ReadFileBytes(report()).find("Close: thGame has not ended"), std::string::npos) << ReadFileBytes(report());
  EXPECT_TRUE(fs::is_regular_file(project() / "user_data/Window.dat"));
}

TEST_F(GameBinaryTest, ACommandLineItCannotUseEndsWithTwoBeforeAnythingRuns) {
  cGameProcess game(project(), {"a.stg4", "b.stg4"});
  EXPECT_EQ(game.WaitExit(10000), 2);
  EXPECT_NE(game.Output().find("more than one stage file"), std::string::npos) << game.Output();
  EXPECT_FALSE(fs::exists(report()));
}

TEST_F(GameBinaryTest, TheEditorHearsOfAStartAndOfBothEnds) {
  cEditorListener editor((dir_.path() / "editor.sock").string());
  {
    cGameProcess game(project(), {"--from-editor"}, editor.Path());
    ASSERT_TRUE(WaitUntilRunning(report())) << game.Output();
    ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
    EXPECT_EQ(game.WaitExit(10000), 0) << game.Output();
    const std::vector<std::array<int32_t, 3>> expected = {{1, 1, game.Pid()}, {0, 1, 0}};
    EXPECT_EQ(editor.Received(), expected);
  }
  // Without the project's data nothing can start: one box (logged), exit 1,
  // and the editor is told with the window still there.
  fs::remove_all(project() / "data");
  fs::remove_all(project() / "default");
  cGameProcess failed(project(), {"--from-editor"}, editor.Path());
  EXPECT_EQ(failed.WaitExit(20000), 1) << failed.Output();
  EXPECT_NE(failed.Output().find(Utf8(u8"「data」フォルダの作成に失敗")), std::string::npos) << failed.Output();
  const std::vector<std::array<int32_t, 3>> expected = {{1, 1, failed.Pid()}, {0, 0, failed.Pid()}};
  EXPECT_EQ(editor.Received(), expected);
}

}  // namespace

namespace {

// Each start-up failure ends with 1 after saying why, in the report log and,
// where the step has one, in a box (shown as output under the dummy driver);
// the editor hears of the start and of the failed end. Without a window
// nothing starts, so the editor hears nothing.
TEST_F(GameBinaryTest, AFailedStartSaysWhyAndEndsWithOne) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path& project);
    std::u8string box;     // the box's text in the program's output; empty: no box
    std::u8string logged;  // in the report log (a box is logged with its text)
    const char* videoDriver = "dummy";
  };
  const Case cases[] = {
      {"no data and no default", [](const fs::path& p) { fs::remove_all(p / "data"); fs::remove_all(p / "default"); },
       u8"「data」フォルダの作成に失敗", u8"「data」フォルダの作成に失敗"},
      {"a damaged database file", [](const fs::path& p) { WriteFileBytes(p / "data/database/Effect.dat", "bad"); },
       u8"data\\database\\Effect.dat の読み込みに失敗しました！", u8"データベースの読み込みに失敗…"},
      {"no System.dat", [](const fs::path& p) { fs::remove(p / "data/System.dat"); }, u8"の読み込みに失敗…",
       u8"の読み込みに失敗…"},
      {"Bpp 8 in a window",
       [](const fs::path& p) { WriteFileBytes(p / "System.ini", "Direct3D=1\nWindowMode=1\nBpp=8\nExit\n"); },
       u8"画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！", u8"画面モードが不正です！"},
      {"Bpp 16 in a window on a 32-bit desktop",
       [](const fs::path& p) { WriteFileBytes(p / "System.ini", "Direct3D=0\nWindowMode=1\nBpp=16\nExit\n"); },
       u8"ウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！",
       u8"ウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！"},
      {"no Debug.bmp", [](const fs::path& p) { fs::remove(p / "bmp/Debug.bmp"); }, u8"bmp\\Debug.bmp",
       u8"bmp\\Debug.bmp"},
      {"a damaged palette", [](const fs::path& p) { WriteFileBytes(p / "bmp/plt/Palette.bmp", "BM"); }, u8"",
       u8"Start-up: the palette"},
      {"no hbt00.dat at 8 bits",
       [](const fs::path& p) {
         WriteFileBytes(p / "System.ini", "Direct3D=0\nWindowMode=0\nBpp=8\nVSync=0\nExit\n");
         fs::remove(p / "bmp/hbt/hbt00.dat");
       },
       u8"bmp\\hbt\\hbt00.dat の読み込みに失敗！", u8"Start-up: the colour scheme 0 could not be applied"},
      {"no world map", [](const fs::path& p) { fs::remove(p / "data/WorldMap.dat"); }, u8"のロードに失敗！",
       u8"のロードに失敗！"},
      {"no common palette", [](const fs::path& p) { fs::remove(p / "data/CommonPalette.cplt4"); },
       u8"data\\CommonPalette.cplt4 のロードに失敗！", u8"data\\CommonPalette.cplt4 のロードに失敗！"},
      {"an unknown video driver", [](const fs::path&) {}, u8"ウインドウが生成出来ません！",
       u8"SDL video: no-such-video-driver not available", "no-such-video-driver"},
  };
  cEditorListener editor((dir_.path() / "editor.sock").string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path copy = dir_.path() / "copy";
    fs::remove_all(copy);
    fs::copy(project(), copy, fs::copy_options::recursive);
    c.spoil(copy);
    cGameProcess game(copy, {"--from-editor"}, editor.Path(), "dummy", c.videoDriver);
    EXPECT_EQ(game.WaitExit(20000), 1) << game.Output();
    const std::string box(c.box.begin(), c.box.end());
    if (!box.empty()) {
      EXPECT_NE(game.Output().find(box), std::string::npos) << game.Output();
    }
    // The report log keeps the program's CP932.
    const std::string logged(c.logged.begin(), c.logged.end());
    const std::string log = ReadFileBytes(copy / "Report_Game.txt");
    EXPECT_NE(log.find(Utf8ToCp932(logged).value_or("?")), std::string::npos) << Cp932ToUtf8Lossy(log);
    std::vector<std::array<int32_t, 3>> told;
    if (std::string(c.videoDriver) == "dummy") told = {{1, 1, game.Pid()}, {0, 0, game.Pid()}};
    EXPECT_EQ(editor.Received(), told);
  }
}

// Where no display can be opened (a text console, an ssh session, a display
// that is gone) and no driver is named, the program says so on standard
// error and in the report log, ends with 1 within seconds without a window,
// and leaves the folder free: the next start is asked about no running copy.
// Before, SDL's offscreen driver took the window and the program ran on,
// seen by nobody and holding the folder, until it was killed.
TEST_F(GameBinaryTest, WithoutADisplayItSaysSoAndEndsWithOne) {
  struct Case {
    const char* name;
    std::vector<std::string> display;
    const char* said;  // on standard error, after "game: "
  };
  // No X server answers on display 4242: the desktop tests' servers take the
  // first free numbers. SDL's X driver leaves D-Bus's allocations behind.
  const Case cases[] = {
      {"no display variables", {}, "no display found (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {"an X display that is not there",
       {"DISPLAY=:4242", AsanOptionsWithoutLeakCheck()},
       "no display found (DISPLAY=:4242 could not be opened)"},
      {"a Wayland display that is not there",
       {"WAYLAND_DISPLAY=no-such-wayland-0"},
       "no display found (WAYLAND_DISPLAY=no-such-wayland-0 could not be opened)"},
  };
  // The sanitizer builds start the program many times slower; the others
  // only name the display differently.
  for (const Case& c : std::span(cases).first(kSanitizedBuild ? 1 : std::size(cases))) {
    SCOPED_TRACE(c.name);
    fs::remove(report());
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start == 1 ? "the first start" : "the start right after");
      cGameProcess game(project(), {}, "", "dummy", "", c.display);
      ASSERT_EQ(game.WaitExit(10000), 1) << game.Output();
      const std::string output = game.Output();
      EXPECT_NE(output.find(std::string("game: ") + c.said + ": start the game"), std::string::npos) << output;
      EXPECT_EQ(output.find(Utf8(u8"二重起動")), std::string::npos) << "no running copy is left\n" << output;
      EXPECT_EQ(output.find(Utf8(u8"ウインドウが生成出来ません")), std::string::npos) << "one line, no box\n" << output;
      const std::string log = ReadFileBytes(report());
      EXPECT_NE(log.find(std::string("Start-up: ") + c.said), std::string::npos) << log;
      EXPECT_EQ(log.find("Mode : Window"), std::string::npos) << log;
    }
  }
}

// A driver the user names is what was asked for, even the one SDL falls back
// on without a display: the program starts on it. (The other tests here name
// the dummy driver, with no display either.) Its renderer runs on Mesa.
TEST_F(GameBinaryTest, TheOffscreenDriverNamedRunsWithoutADisplay) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "Mesa's threads are not seen by ThreadSanitizer (the desktop tests stay out for the same reason)";
#endif
  cGameProcess game(project(), {}, "", "dummy", "offscreen", {AsanOptionsWithoutLeakCheck()});
  ASSERT_TRUE(WaitForText(report(), "Driver : offscreen", 20000)) << ReadFileBytes(report()) << game.Output();
  ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Output();
  EXPECT_EQ(game.Output().find("no display found"), std::string::npos) << game.Output();
}

// Without an audio device the game runs silent and the log says so.
TEST_F(GameBinaryTest, NoAudioDeviceRunsSilent) {
  cGameProcess game(project(), {}, "", "no-such-audio-driver");
  ASSERT_TRUE(WaitUntilRunning(report())) << game.Output();
  EXPECT_NE(ReadFileBytes(report()).find("Sound : none (the game runs without sound)"), std::string::npos);
  ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
  EXPECT_EQ(game.WaitExit(10000), 0) << game.Output();
}

}  // namespace
