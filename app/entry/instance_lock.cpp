#include "app/entry/instance_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/mesbox/mesbox.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRestartQuestion =
    "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nRunning this program now. Restart?";
constexpr const char* kRestartFailed = "プログラムの終了に失敗しました。";
constexpr const char* kRestartCaption = "二重起動";
constexpr int kPollMs = 10;

std::string ReadLink(const std::string& path) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(path, ec);
  return ec ? std::string() : target.string();
}

}  // namespace

bool IsThisProgramIn(int pid, const std::string& folder) {
  if (pid <= 0 || pid == static_cast<int>(getpid())) return false;
  const std::string proc = "/proc/" + std::to_string(pid);
  const std::string exe = ReadLink(proc + "/exe");
  if (exe.empty() || exe != ReadLink("/proc/self/exe")) return false;
  std::error_code ec;
  const fs::path cwd = fs::canonical(proc + "/cwd", ec);
  if (ec) return false;
  const fs::path here = fs::canonical(folder, ec);
  return !ec && cwd == here;
}

eInstanceLock cInstanceLock::Acquire(const std::string& folder, int waitMs) {
  Release();
  const std::string path = (fs::path(folder) / kInstanceLockFile).string();
  m_nFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (m_nFd < 0) return eInstanceLock::Unavailable;
  if (TryLock()) return eInstanceLock::Held;

  if (MesBox(kRestartQuestion, kRestartCaption, MB_YESNO) != IDYES) {
    Release();
    return eInstanceLock::Quit;
  }
  const int holder = ReadHolderId();
  if (!IsThisProgramIn(holder, folder)) {
    // The running copy ended by itself while the question was open: the
    // lock is free, and this copy holds it as any copy that runs, so the
    // next start asks in turn.
    if (TryLock()) return eInstanceLock::Held;
    // No running copy to end (another program holds the file, or one that
    // left no id we can trust): nothing stands in this copy's way.
    Release();
    return eInstanceLock::Unidentified;
  }
  const bool closing = kill(holder, SIGTERM) == 0;
  for (int waited = 0; closing && waited < waitMs; waited += kPollMs) {
    usleep(kPollMs * 1000);
    if (TryLock()) return eInstanceLock::Held;
  }
  // The running copy was found and did not end.
  MesBox(kRestartFailed, kRestartCaption, MB_OK);
  Release();
  return eInstanceLock::Quit;
}

bool cInstanceLock::TryLock() {
  if (flock(m_nFd, LOCK_EX | LOCK_NB) != 0) return false;
  m_bHeld = true;
  WriteOwnId();
  return true;
}

void cInstanceLock::WriteOwnId() {
  char text[24];
  const int length = std::snprintf(text, sizeof text, "%d\n", static_cast<int>(getpid()));
  // Only a reader that finds the lock taken looks at the id; a short write
  // leaves an id nobody trusts, which is safe.
  if (ftruncate(m_nFd, 0) == 0 && pwrite(m_nFd, text, static_cast<size_t>(length), 0) == length) return;
}

int cInstanceLock::ReadHolderId() const {
  char text[24] = {};
  const ssize_t got = pread(m_nFd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  char* end = nullptr;
  const long id = std::strtol(text, &end, 10);
  return end != text && id > 0 && id <= (1L << 22) ? static_cast<int>(id) : 0;
}

void cInstanceLock::Release() {
  if (m_nFd >= 0) close(m_nFd);  // closing the last descriptor lets the flock go
  m_nFd = -1;
  m_bHeld = false;
}
