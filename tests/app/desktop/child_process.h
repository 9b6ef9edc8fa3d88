#pragma once
// The processes a desktop test starts (the X server, window managers, the
// program): each ended by its id when the test leaves it behind, and a guard
// that ends them all when the test runs past its time, so a box or a hang
// fails the test instead of stopping the run.

#include <sys/types.h>

// std::chrono comes with <condition_variable>: <chrono> itself holds a "µs"
// that the CP932 execution character set cannot hold.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

inline constexpr auto kGuard = std::chrono::seconds(60);
inline constexpr auto kGuardServer = std::chrono::seconds(25);  // after the programs

// The full path of a program on PATH, or empty.
std::string FindOnPath(const std::string& name);

// Whether done() holds within the time, looked at every 50 ms.
bool WaitFor(const std::function<bool()>& done, int milliseconds);

// A process this test started: ended by its id when the test leaves it behind.
class cChild {
 public:
  // Runs argv in folder with the extra environment, stdout and stderr to out.
  // Open descriptors without close-on-exec go along (the display pipe).
  cChild(const std::vector<std::string>& argv, const fs::path& folder, const std::vector<std::string>& env,
         const fs::path& out);
  ~cChild() { Kill(); }
  cChild(const cChild&) = delete;
  cChild& operator=(const cChild&) = delete;

  pid_t Pid() const { return m_nPid; }
  // The exit code within the time; -1 while it runs or after a signal ended it.
  int WaitExit(int milliseconds);
  bool Running() { return WaitExit(0) == -1 && !m_bReaped; }
  // How a reaped process ended, for failure messages.
  std::string HowEnded() const;
  void Kill();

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
  explicit cGuard(fs::path report, std::chrono::seconds limit = kGuard)
      : m_Report(std::move(report)), m_Limit(limit), m_Thread([this] { Watch(); }) {}
  ~cGuard();
  cGuard(const cGuard&) = delete;
  cGuard& operator=(const cGuard&) = delete;

  void WatchServer(pid_t pid) { m_nServer = pid; }
  void WatchProgram(pid_t pid);
  // A program that has been reaped: its id may be reused.
  void Forget(pid_t pid);

 private:
  void Watch();

  fs::path m_Report;
  std::chrono::seconds m_Limit;
  std::atomic<pid_t> m_nServer{0};
  std::vector<pid_t> m_Programs;
  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  bool m_bDone = false;
  std::thread m_Thread;
};
