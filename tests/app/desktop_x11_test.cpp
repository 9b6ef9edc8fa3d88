// The built program on a real X server with its real video and audio drivers:
// its own virtual server (Xvfb picks a free display), a fresh sample showing
// the FPS box, and three runs on one copy: closed with the close box's
// message, ended by SIGTERM, and started again where the saved placement
// says; the program's end when another client destroys its window or the
// server goes away; and the quit question answered from the keyboard, typed
// through XTest as a person types, with and without window managers. Nothing
// is shown to a person and nobody is waited for: a guard ends the processes
// this test started after a minute, so a box or a hang fails the test instead
// of stopping the run.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/window/window_pos.h"
#include "core/text/cp932.h"
#include "records/record/record_file.h"
#include "support/temp_dir.h"
#include "support/utf8_literal.h"
#include "tools/sample/data/sample_settings.h"

// Last: Xlib's macros (Status, None, Bool ...) would rename the project's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

constexpr int kStepWaitMs = 20000;  // each check
constexpr int kExitWaitMs = 10000;  // each run's end
constexpr auto kGuard = std::chrono::seconds(60);
constexpr auto kGuardServer = std::chrono::seconds(25);  // after the programs

// The full path of a program on PATH, or empty.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// A process this test started: ended by its id when the test leaves it behind.
class cChild {
 public:
  // Runs argv in folder with the extra environment, stdout and stderr to out.
  // Open descriptors without close-on-exec go along (the display pipe).
  cChild(const std::vector<std::string>& argv, const fs::path& folder, const std::vector<std::string>& env,
         const fs::path& out) {
    // Everything is made before the fork: the test runs a guard thread, and
    // only async-signal-safe calls belong between fork and exec.
    std::vector<std::string> environment = env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      const std::string key = text.substr(0, text.find('=') + 1);
      bool replaced = false;
      for (const std::string& own : env) replaced = replaced || own.compare(0, key.size(), key) == 0;
      if (!replaced) environment.push_back(text);
    }
    std::vector<char*> args, envp;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (outFd < 0) return;
    sigset_t none;
    sigemptyset(&none);
    m_nPid = fork();
    if (m_nPid == 0) {
      if (chdir(folder.c_str()) != 0 || dup2(outFd, 1) < 0 || dup2(outFd, 2) < 0) _exit(120);
      // The test process may block the close signals; the program sets its own.
      sigprocmask(SIG_SETMASK, &none, nullptr);
      execve(args[0], args.data(), envp.data());
      _exit(122);
    }
    close(outFd);
  }
  ~cChild() { Kill(); }
  cChild(const cChild&) = delete;
  cChild& operator=(const cChild&) = delete;

  pid_t Pid() const { return m_nPid; }
  // The exit code within the time; -1 while it runs or after a signal ended it.
  int WaitExit(int milliseconds) {
    for (int waited = 0; waited <= milliseconds; waited += 10) {
      int status = 0;
      if (m_bReaped || waitpid(m_nPid, &status, WNOHANG) == m_nPid) {
        if (!m_bReaped) m_nStatus = status;
        m_bReaped = true;
        return WIFEXITED(m_nStatus) ? WEXITSTATUS(m_nStatus) : -1;
      }
      usleep(10000);
    }
    return -1;
  }
  bool Running() { return WaitExit(0) == -1 && !m_bReaped; }
  // How a reaped process ended, for failure messages.
  std::string HowEnded() const {
    if (!m_bReaped) return "still running";
    if (WIFSIGNALED(m_nStatus)) return "signal " + std::to_string(WTERMSIG(m_nStatus));
    return "exit " + std::to_string(WEXITSTATUS(m_nStatus));
  }
  void Kill() {
    if (m_nPid > 0 && !m_bReaped) {
      kill(m_nPid, SIGKILL);
      waitpid(m_nPid, &m_nStatus, 0);
      m_bReaped = true;
    }
  }

 private:
  pid_t m_nPid = -1;
  bool m_bReaped = false;
  int m_nStatus = 0;
};

// Ends the programs the test started, by their ids, after the time unless
// stopped first, and prints the report log, which says where start-up stood.
// The X server goes last, and only if the test is still stuck a while later:
// the test's own Xlib connection ends the test program when it goes.
class cGuard {
 public:
  explicit cGuard(fs::path report) : m_Report(std::move(report)), m_Thread([this] { Watch(); }) {}
  ~cGuard() {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_bDone = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
  }
  void WatchServer(pid_t pid) { m_nServer = pid; }
  void WatchProgram(pid_t pid) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Programs.push_back(pid);
  }
  // A program that has been reaped: its id may be reused.
  void Forget(pid_t pid) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::erase(m_Programs, pid);
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Wake.wait_for(lock, kGuard, [this] { return m_bDone; })) return;
    std::fprintf(stderr, "guard: the test ran past %lld s; ending its processes. Report log:\n%s\n",
                 static_cast<long long>(kGuard.count()), ReadFileBytes(m_Report).c_str());
    for (const pid_t pid : m_Programs) kill(pid, SIGKILL);
    if (m_Wake.wait_for(lock, kGuardServer, [this] { return m_bDone; })) return;
    if (m_nServer > 0) kill(m_nServer, SIGKILL);
  }

  fs::path m_Report;
  std::atomic<pid_t> m_nServer{0};
  std::vector<pid_t> m_Programs;
  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  bool m_bDone = false;
  std::thread m_Thread;
};

bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  for (int waited = 0; waited <= milliseconds; waited += 50) {
    if (done()) return true;
    usleep(50000);
  }
  return false;
}

// What the test sees of the X server.
class cXView {
 public:
  explicit cXView(const std::string& display) : m_pDisplay(XOpenDisplay(display.c_str())) {
    // A window that went away between two calls is an error the test expects;
    // Xlib's own handler would end the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~cXView() {
    if (m_pDisplay != nullptr) XCloseDisplay(m_pDisplay);
  }
  cXView(const cXView&) = delete;
  cXView& operator=(const cXView&) = delete;

  bool Ok() const { return m_pDisplay != nullptr; }

  // The server draws a patterned root; black makes "nothing drawn yet" plain.
  void BlackRoot() {
    const Window root = DefaultRootWindow(m_pDisplay);
    XSetWindowBackground(m_pDisplay, root, BlackPixel(m_pDisplay, DefaultScreen(m_pDisplay)));
    XClearWindow(m_pDisplay, root);
    XSync(m_pDisplay, False);
  }

  // A window with the title as its _NET_WM_NAME, a top-level one or one a
  // window manager's frame holds; 0 when none.
  Window FindTitled(const std::string& title, Window under = 0, int depth = 2) {
    if (under == 0) under = DefaultRootWindow(m_pDisplay);
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_pDisplay, under, &rootOut, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      if (Title(children[i]) == title) found = children[i];
      else if (depth > 1) found = FindTitled(title, children[i], depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  Window Root() const { return DefaultRootWindow(m_pDisplay); }

  // Whether a window manager keeping the desktop conventions runs: the root
  // names its check window, which names itself.
  bool HasWindowManager() {
    const Atom check = XInternAtom(m_pDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    const Window child = NamedWindow(Root(), check);
    return child != 0 && NamedWindow(child, check) == child;
  }

  // The whole screen as a binary PPM, for a person to look at.
  void SaveScreen(const fs::path& file) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_pDisplay, Root(), &attributes);
    XImage* image = XGetImage(m_pDisplay, Root(), 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return;
    std::string ppm = "P6\n" + std::to_string(attributes.width) + " " + std::to_string(attributes.height) + "\n255\n";
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        ppm += {static_cast<char>((p >> 16) & 0xFF), static_cast<char>((p >> 8) & 0xFF), static_cast<char>(p & 0xFF)};
      }
    }
    XDestroyImage(image);
    WriteFileBytes(file, ppm);
  }

  struct cGeometry {
    bool viewable = false;
    int x = 0, y = 0, width = 0, height = 0;
  };
  cGeometry Geometry(Window window) {
    cGeometry g;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(m_pDisplay, window, &attributes) == 0) return g;
    g.viewable = attributes.map_state == IsViewable;
    g.width = attributes.width;
    g.height = attributes.height;
    Window child = 0;
    XTranslateCoordinates(m_pDisplay, window, DefaultRootWindow(m_pDisplay), 0, 0, &g.x, &g.y, &child);
    return g;
  }

  // Whether any pixel of the rectangle of the window is not black; -1 when it
  // could not be read.
  int AnyDrawn(Window window, int x, int y, int width, int height) {
    XImage* image = XGetImage(m_pDisplay, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    int drawn = 0;
    for (int py = 0; py < height && drawn == 0; ++py) {
      for (int px = 0; px < width; ++px) {
        if ((XGetPixel(image, px, py) & 0xFFFFFFu) != 0) {
          drawn = 1;
          break;
        }
      }
    }
    XDestroyImage(image);
    return drawn;
  }

  // The window's 640 x 480 picture, one RGB value a dot; empty when it could
  // not be read.
  std::vector<uint32_t> Picture(Window window) {
    XImage* image = XGetImage(m_pDisplay, window, 0, 0, 640, 480, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<uint32_t> picture;
    picture.reserve(640 * 480);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) picture.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFu));
    }
    XDestroyImage(image);
    return picture;
  }

  // Whether the server types and moves the pointer for its clients.
  bool HasXTest() {
    int event = 0, error = 0, major = 0, minor = 0;
    return XTestQueryExtension(m_pDisplay, &event, &error, &major, &minor) != 0;
  }

  // A key pressed and let go as a person does, to whichever window has the
  // keyboard; then a pause, as between two keys typed.
  void Type(KeySym key) {
    const KeyCode code = XKeysymToKeycode(m_pDisplay, key);
    XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
    XSync(m_pDisplay, False);
    usleep(100000);
    XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
    XSync(m_pDisplay, False);
    usleep(120000);
  }

  void MovePointer(int x, int y) {
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
    XSync(m_pDisplay, False);
  }

  // Who has the keyboard and which windows are shown, for a failure's message.
  std::string KeyboardAndWindows(Window game) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_pDisplay, &focus, &revert);
    std::string text = "keyboard: ";
    if (focus == game) text += "the game window";
    else if (focus == Root() || focus == PointerRoot) text += "the root window";
    else if (focus == 0) text += "nobody";
    else text += "window " + std::to_string(focus);
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_pDisplay, Root(), &rootOut, &parent, &children, &count) != 0) {
      for (unsigned int i = 0; i < count; ++i) {
        const cGeometry g = Geometry(children[i]);
        if (!g.viewable) continue;
        text += "; shown: " + std::to_string(g.width) + " x " + std::to_string(g.height) + " at " +
                std::to_string(g.x) + ", " + std::to_string(g.y);
      }
    }
    if (children != nullptr) XFree(children);
    return text;
  }

  // The close box's message, as a window manager sends it.
  void SendDelete(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_pDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_pDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_pDisplay, window, False, NoEventMask, &event);
    XSync(m_pDisplay, False);
  }

  // What another client does to a window it does not own (a window manager's
  // kill of the window alone, a tool's window close).
  void Destroy(Window window) {
    XDestroyWindow(m_pDisplay, window);
    XSync(m_pDisplay, False);
  }

 private:
  std::string Title(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(m_pDisplay, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_pDisplay, "UTF8_STRING", False);
    std::string title;
    if (XGetWindowProperty(m_pDisplay, window, name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
      title.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) XFree(data);
    return title;
  }

  Window NamedWindow(Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(m_pDisplay, window, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr && items == 1) {
      named = *reinterpret_cast<const Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return named;
  }

  Display* m_pDisplay;
};

long FileSize(const fs::path& file) {
  struct stat info {};
  return stat(file.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

cWindowPos ReadPlacement(const fs::path& file) {
  cWindowPos pos;
  const std::string bytes = ReadFileBytes(file);
  EXPECT_EQ(LoadRecordImage(pos, std::vector<uint8_t>(bytes.begin(), bytes.end())), eRecordFile::Ok) << file;
  return pos;
}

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
  std::string StartXvfb(cGuard& guard) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
      ADD_FAILURE() << "Xvfb not found: run tools/setup.sh";
      return {};
    }
    int fds[2];
    if (pipe(fds) != 0) return {};
    xvfb_ = std::make_unique<cChild>(
        std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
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
  std::string FreshServer(cGuard& guard) {
    game_.reset();
    wm_.reset();
    StopXvfb();
    return StartXvfb(guard);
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

  // Each run writes its own report log and placement.
  void StartGame(cGuard& guard, const std::string& display) {
    fs::remove(report());
    const char* asan = std::getenv("ASAN_OPTIONS");
    env_ = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=disk",
            "SDL_DISKAUDIOFILE=" + audio().string(),
            // The X and GL libraries' own allocations are not the program's.
            "ASAN_OPTIONS=" + std::string(asan != nullptr && *asan != 0 ? std::string(asan) + ":" : "") +
                "detect_leaks=0"};
    game_ = std::make_unique<cChild>(std::vector<std::string>{GAME_EXE}, project(), env_,
                                     dir_.path() / ("game_" + std::to_string(++runs_) + ".log"));
    guard.WatchProgram(game_->Pid());
  }
  std::string GameLog() const { return ReadFileBytes(dir_.path() / ("game_" + std::to_string(runs_) + ".log")); }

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

  TempDir dir_;
  std::unique_ptr<cChild> wm_;
  // The project's folder below the test's.
  fs::path folder_ = "sample";
  std::unique_ptr<cChild> xvfb_;
  std::unique_ptr<cChild> game_;
  std::vector<std::string> env_;
  int runs_ = 0;
};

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

}  // namespace

namespace {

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
    if (const char* keep = std::getenv("DESKTOP_SHOTS")) {
      view.SaveScreen(fs::path(keep) / (withManager ? "fullscreen-wm.ppm" : "fullscreen-bare.ppm"));
    }
    view.SendDelete(window);
    EXPECT_EQ(game_->WaitExit(kExitWaitMs), 0) << ReadFileBytes(report()) << GameLog();
    guard.Forget(game_->Pid());
  }
}

}  // namespace

namespace {

constexpr int kKeyWaitMs = 5000;  // the picture's answer to a key

// The picture a window settles on: the same at every look for hold
// milliseconds, other than the picture given and not of one colour (the
// screen between two scenes, or a scene's ground before its first whole
// frame); empty when it did not settle so within the time. A scene's fade can
// stall on a busy machine, so a new scene is given a longer hold than a key's
// answer within one. The sample's title, its options list and the quit
// question hold still.
constexpr int kKeyHoldMs = 150;
constexpr int kSceneHoldMs = 600;
using PicturePredicate = std::function<bool(const std::vector<uint32_t>& picture)>;
std::vector<uint32_t> SettledPictureOtherThan(cXView& view, Window window, const std::vector<uint32_t>& other,
                                              int milliseconds, int hold = kKeyHoldMs,
                                              const PicturePredicate& wanted = nullptr) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::vector<uint32_t> seen;
  auto since = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < end) {
    const std::vector<uint32_t> now = view.Picture(window);
    const auto at = std::chrono::steady_clock::now();
    if (now != seen) {
      seen = now;
      since = at;
    } else if (at - since >= std::chrono::milliseconds(hold) && !now.empty() && now != other &&
               !std::all_of(now.begin(), now.end(), [&](uint32_t dot) { return dot == now[0]; }) &&
               (!wanted || wanted(now))) {
      return now;
    }
    usleep(50000);
  }
  return {};
}

// The sample's options list stands on blue stripes where the title, however
// far faded, has its brown ground: the bottom rows' blue outweighs their red.
bool OnTheOptionsGround(const std::vector<uint32_t>& picture) {
  long red = 0, blue = 0;
  for (int y = 460; y < 480; ++y) {
    for (int x = 0; x < 100; ++x) {
      const uint32_t dot = picture[static_cast<std::size_t>(y * 640 + x)];
      red += (dot >> 16) & 0xFF;
      blue += dot & 0xFF;
    }
  }
  return blue > red + 20 * 100 * 20;
}

bool ShowsPicture(cXView& view, Window window, const std::vector<uint32_t>& picture, int milliseconds) {
  return WaitFor([&] { return view.Picture(window) == picture; }, milliseconds);
}

// Types a key of the game until the window's picture leaves the one given. The
// game reads the keys once a frame, as they are held, and a tap on a busy
// machine can fall between two reads: a key nothing answered is typed again,
// up to three times. (The question's keys are events and are typed once.)
bool TypeForTheGame(cXView& view, Window window, KeySym key, const std::vector<uint32_t>& from) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    view.Type(key);
    if (WaitFor(
            [&] {
              const std::vector<uint32_t> now = view.Picture(window);
              return !now.empty() && now != from;
            },
            1500)) {
      return true;
    }
  }
  return false;
}

// The rectangle of the dots in which two pictures differ (right and bottom
// outside it); all zero when they are the same.
struct cChange {
  int left = 0, top = 0, right = 0, bottom = 0;
};
cChange ChangeBetween(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
  cChange change{640, 480, 0, 0};
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const auto at = static_cast<std::size_t>(y * 640 + x);
      if (before[at] == after[at]) continue;
      change = {std::min(change.left, x), std::min(change.top, y), std::max(change.right, x + 1),
                std::max(change.bottom, y + 1)};
    }
  }
  return change.right == 0 ? cChange{} : change;
}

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
  enum class eManager { Bare, Small, Full };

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
    if (manager != eManager::Bare) ASSERT_TRUE(StartWindowManager(guard, display, view, manager == eManager::Full));
    // Where the last run's window manager left the window is no concern here.
    fs::remove(project() / "user_data" / "Window.dat");
    StartGame(guard, display);
    const Window window = WaitForWindow(view);
    ASSERT_NE(window, 0u) << ReadFileBytes(report()) << GameLog();
    const auto where = [&] {
      game_->Running();  // reaps an ended program, which HowEnded then tells
      return view.KeyboardAndWindows(window) + "; the program: " + game_->HowEnded() + "\n" + GameLog();
    };
    ASSERT_TRUE(WaitDrawn(view, window)) << where();
    const cXView::cGeometry at = view.Geometry(window);
    view.MovePointer(pointerOver ? at.x + 320 : at.x - 60, at.y + 240);

    // The title's menu, once it has faded in and takes keys: two steps up,
    // round to the options, each seen on the screen, decided with Z. The title
    // still shows until the options list has settled in its place.
    std::vector<uint32_t> menu = SettledPictureOtherThan(view, window, {}, kStepWaitMs, kSceneHoldMs);
    ASSERT_FALSE(menu.empty()) << "no title; " << where();
    for (int step = 0; step < 2; ++step) {
      ASSERT_TRUE(TypeForTheGame(view, window, XK_Up, menu)) << "the title took no key; " << where();
      menu = SettledPictureOtherThan(view, window, menu, kKeyWaitMs);
      ASSERT_FALSE(menu.empty()) << where();
    }
    ASSERT_TRUE(TypeForTheGame(view, window, XK_z, menu)) << "the title took no key; " << where();
    const std::vector<uint32_t> options =
        SettledPictureOtherThan(view, window, menu, kStepWaitMs, kSceneHoldMs, OnTheOptionsGround);
    ASSERT_FALSE(options.empty()) << "no options list; " << where();

    // Escape asks, in a box over the middle of the game window.
    view.Type(XK_Escape);
    const std::vector<uint32_t> asking = SettledPictureOtherThan(view, window, options, kKeyWaitMs);
    ASSERT_FALSE(asking.empty()) << "no question over the game window; " << where();
    const cChange box = ChangeBetween(options, asking);
    EXPECT_TRUE(box.left > 0 && box.left < 320 && box.right > 320 && box.right < 640 && box.top > 0 &&
                box.top < 240 && box.bottom > 240 && box.bottom < 480)
        << "the question lies at " << box.left << ", " << box.top << " to " << box.right << ", " << box.bottom;
    if (const char* keep = std::getenv("DESKTOP_SHOTS")) view.SaveScreen(fs::path(keep) / (shot + ".ppm"));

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
