#include "fuzz/harness/scratch_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path ScratchRoot() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  return fs::temp_directory_path();
}

// Starts the watcher of root: a child that holds the read end of a pipe
// whose write end only this process holds (and no program it starts), so
// the read returns once this process is gone; the child then removes root.
// The child ignores the signals a user or a fuzzer's parent sends the
// group, so that it outlives the process it watches. Between the fork and
// the exec it makes only calls that are safe in the child of a process with
// threads.
void WatchRemoval(const fs::path& root) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  std::string path = root.string();
  char rm[] = "/bin/rm";
  char flags[] = "-rf";
  char stop[] = "--";
  char* const argv[] = {rm, flags, stop, path.data(), nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2}) sigaction(signal, &ignore, nullptr);
    close(ends[1]);
    // The watched process's output may be a pipe someone reads to its end.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    char byte;
    for (;;) {
      const ssize_t got = read(ends[0], &byte, 1);
      if (got == 0 || (got < 0 && errno != EINTR)) break;
    }
    execv(argv[0], argv);
    _exit(1);
  }
  close(ends[0]);
  if (pid < 0) close(ends[1]);
}

}  // namespace

cScratchFolder::cScratchFolder(const std::string& prefix)
    : m_Root(ScratchRoot() / (prefix + "-" + std::to_string(getpid()))) {
  WatchRemoval(m_Root);
}

cScratchFolder::~cScratchFolder() {
  std::error_code ec;
  fs::remove_all(m_Root, ec);
}
