/*
 * Starts, waits for and ends the child processes of desktop tests through POSIX calls, and runs a
 * watchdog thread that kills them after a time limit. cChild builds its argument and environment
 * arrays before fork, so the child only calls chdir, dup2, sigprocmask and execve. WaitExit and
 * Kill reap once and keep the status for HowEnded. cGuard's thread waits on a condition variable
 * until the destructor sets m_bDone or the limit passes, then kills the watched programs and,
 * after a further wait, the server.
 */
#include "app/desktop/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "support/temp_dir.h"

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // Using <= keeps the last entry; an empty entry, as in a::b or after a trailing colon, yields
  // the bare name, relative to the current folder.
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  // Checks at 0, 50, ... up to the limit, so 100 ms gives three checks.
  for (int waited = 0; waited <= milliseconds; waited += 50) {
    if (done()) return true;
    usleep(50000);
  }
  return false;
}

cChild::cChild(const std::vector<std::string>& argv, const fs::path& folder, const std::vector<std::string>& env,
               const fs::path& out) {
  // Everything is made before the fork: the test runs a guard thread, and
  // only async-signal-safe calls belong between fork and exec.
  std::vector<std::string> environment = env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The key keeps its '=', so PATH= never matches PATHX=; an entry without '=' gets an empty
    // key, which any extra entry matches, so it is dropped whenever extras are given.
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
  // When the output file cannot open, no process starts and m_nPid stays -1.
  if (outFd < 0) return;
  sigset_t none;
  sigemptyset(&none);
  m_nPid = fork();
  if (m_nPid == 0) {
    // Codes 120 and 122 tell a failed setup from a failed execve in the exit status.
    if (chdir(folder.c_str()) != 0 || dup2(outFd, 1) < 0 || dup2(outFd, 2) < 0) _exit(120);
    // The test process may block the close signals; the program sets its own.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(args[0], args.data(), envp.data());
    _exit(122);
  }
  close(outFd);
}

int cChild::WaitExit(int milliseconds) {
  for (int waited = 0; waited <= milliseconds; waited += 10) {
    int status = 0;
    // Once reaped, the saved status answers again, since waitpid cannot report a reaped pid twice.
    if (m_bReaped || waitpid(m_nPid, &status, WNOHANG) == m_nPid) {
      if (!m_bReaped) m_nStatus = status;
      m_bReaped = true;
      return WIFEXITED(m_nStatus) ? WEXITSTATUS(m_nStatus) : -1;
    }
    usleep(10000);
  }
  return -1;
}

std::string cChild::HowEnded() const {
  if (!m_bReaped) return "still running";
  if (WIFSIGNALED(m_nStatus)) return "signal " + std::to_string(WTERMSIG(m_nStatus));
  return "exit " + std::to_string(WEXITSTATUS(m_nStatus));
}

void cChild::Kill() {
  if (m_nPid > 0 && !m_bReaped) {
    kill(m_nPid, SIGKILL);
    // Waiting after SIGKILL reaps the child, so HowEnded can report the signal.
    waitpid(m_nPid, &m_nStatus, 0);
    m_bReaped = true;
  }
}

cGuard::~cGuard() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bDone = true;
  }
  m_Wake.notify_all();
  m_Thread.join();
}

void cGuard::WatchProgram(pid_t pid) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Programs.push_back(pid);
}

void cGuard::Forget(pid_t pid) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::erase(m_Programs, pid);
}

void cGuard::Watch() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  if (m_Wake.wait_for(lock, m_Limit, [this] { return m_bDone; })) return;
  std::fprintf(stderr, "guard: the test ran past %lld s; ending its processes. Report log:\n%s\n",
               static_cast<long long>(m_Limit.count()), ReadFileBytes(m_Report).c_str());
  for (const pid_t pid : m_Programs) kill(pid, SIGKILL);
  if (m_Wake.wait_for(lock, kGuardServer, [this] { return m_bDone; })) return;
  if (m_nServer > 0) kill(m_nServer, SIGKILL);
}
