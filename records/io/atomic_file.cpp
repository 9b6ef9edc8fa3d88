#include "records/io/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

namespace {

std::atomic<AtomicWriteObserver> g_WriteObserver{nullptr};

void NoteWrite(const std::string& target, bool ok) {
  if (AtomicWriteObserver observer = g_WriteObserver.load()) observer(target, ok);
}

// The folder part of a path, for the temporary's name and the folder flush.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The target's name without its folder.
std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What every temporary of a target begins with; the rest is "PID-N-ATTEMPT".
std::string TempPrefixFor(const std::string& target) { return "." + NameOf(target) + ".tmp-"; }

std::string TempNameFor(const std::string& target, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = NameOf(target);
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u-%u", static_cast<long>(getpid()),
                counter.fetch_add(1), attempt);
  return folder + "." + name + suffix;
}

// Reads one run of decimal digits at text's front, at most 18 of them.
bool TakeNumber(std::string_view& text, long long& value) {
  std::size_t digits = 0;
  value = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    if (digits == 18) return false;
    value = value * 10 + (text[digits] - '0');
    ++digits;
  }
  text.remove_prefix(digits);
  return digits > 0;
}

// The process id of a temporary's name "PID-N-ATTEMPT" (the part after the
// prefix); 0 when the rest is not exactly that.
pid_t WriterOf(std::string_view rest) {
  long long pid = 0;
  long long number = 0;
  if (!TakeNumber(rest, pid) || rest.empty() || rest.front() != '-') return 0;
  rest.remove_prefix(1);
  if (!TakeNumber(rest, number) || rest.empty() || rest.front() != '-') return 0;
  rest.remove_prefix(1);
  if (!TakeNumber(rest, number) || !rest.empty()) return 0;
  return pid > 0 && pid <= 0x7fffffff ? static_cast<pid_t>(pid) : 0;
}

// Whether the process may still be writing one of its temporaries: it runs, and
// it is this program. Whatever cannot be told (another user's process) counts
// as a writer, so a file in use is never taken away.
bool MayStillWrite(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
  struct stat self {};
  struct stat other {};
  if (::stat("/proc/self/exe", &self) != 0) return true;
  const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
  if (::stat(exe.c_str(), &other) != 0) {
    // Gone meanwhile, or a zombie, which has no program any more.
    return errno != ENOENT;
  }
  return self.st_dev == other.st_dev && self.st_ino == other.st_ino;
}

// A process killed between creating its temporary and renaming it leaves the
// temporary behind, and nothing else would ever remove it. Those of this target
// whose writer is gone (or is another program now wearing its id) go before the
// next save. Best effort: a folder that cannot be read is left as it is.
void RemoveLeftoversOf(const std::string& target) {
  DIR* dir = ::opendir(FolderOf(target).c_str());
  if (dir == nullptr) return;
  const std::string prefix = TempPrefixFor(target);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const pid_t pid = WriterOf(name.substr(prefix.size()));
    if (pid != 0 && !MayStillWrite(pid)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. A folder that cannot be opened or flushed
// does not undo a rename that has happened, so this is best effort.
void FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

cAtomicFile::cAtomicFile(cAtomicFile&& other) noexcept
    : m_nFd(std::exchange(other.m_nFd, -1)),
      m_strTarget(std::move(other.m_strTarget)),
      m_strTemp(std::move(other.m_strTemp)),
      m_Saving(std::move(other.m_Saving)) {}

cAtomicFile& cAtomicFile::operator=(cAtomicFile&& other) noexcept {
  if (this != &other) {
    Discard();
    m_nFd = std::exchange(other.m_nFd, -1);
    m_strTarget = std::move(other.m_strTarget);
    m_strTemp = std::move(other.m_strTemp);
    m_Saving = std::move(other.m_Saving);
  }
  return *this;
}

bool cAtomicFile::Open(const std::string& hostPath) {
  Discard();
  if (hostPath.empty()) return false;
  RemoveLeftoversOf(hostPath);
  // A name taken by another writer (or left by a crash) is skipped, never reused.
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    std::string temp = TempNameFor(hostPath, attempt);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      m_nFd = fd;
      m_Saving = cSaveMark::OnThisThread();
      m_strTarget = hostPath;
      m_strTemp = std::move(temp);
      return true;
    }
    if (errno != EEXIST) break;
  }
  NoteWrite(hostPath, false);
  return false;
}

bool cAtomicFile::Commit(std::span<const uint8_t> bytes) {
  if (!IsOpen()) return false;
  const bool written = WriteAll(m_nFd, bytes) && ::fsync(m_nFd) == 0;
  const bool closed = ::close(std::exchange(m_nFd, -1)) == 0;
  if (!written || !closed || ::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0) {
    Discard();
    NoteWrite(m_strTarget, false);
    return false;
  }
  m_strTemp.clear();
  // The rename is done: the save has landed, durable or not, whatever
  // becomes of the worker now.
  m_Saving.End();
  FlushFolder(FolderOf(m_strTarget));
  NoteWrite(m_strTarget, true);
  return true;
}

void cAtomicFile::Discard() {
  if (m_nFd >= 0) ::close(std::exchange(m_nFd, -1));
  if (!m_strTemp.empty()) {
    ::unlink(m_strTemp.c_str());
    m_strTemp.clear();
  }
  m_Saving.End();
}

void SetAtomicWriteObserver(AtomicWriteObserver observer) { g_WriteObserver = observer; }

bool WriteFileAtomically(const std::string& hostPath, std::span<const uint8_t> bytes) {
  cAtomicFile file;
  return file.Open(hostPath) && file.Commit(bytes);
}
