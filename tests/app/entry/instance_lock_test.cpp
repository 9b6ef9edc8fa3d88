// One copy per project: a free or stale lock is taken silently; a held one
// asks, and only this program running in this folder is asked to close.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/entry/instance_lock.h"
#include "core/mesbox/mesbox.h"
#include "support/temp_dir.h"

namespace {

struct cBox {
  std::string text;
  std::string caption;
  unsigned type;
};

// Answers every box with answer and keeps what it was asked.
class cBoxAnswers {
 public:
  explicit cBoxAnswers(int answer) {
    SetMesBoxAnswerer([this, answer](const std::string& text, const std::string& caption, unsigned type) {
      boxes.push_back({text, caption, type});
      return (type & MB_TYPEMASK) == MB_OK ? IDOK : answer;
    });
  }
  ~cBoxAnswers() { SetMesBoxAnswerer({}); }
  std::vector<cBox> boxes;
};

int PidInFile(const std::string& path) { return std::atoi(ReadFileBytes(path).c_str()); }

// Holds the lock through a second descriptor of this process, with id
// written inside, as another copy would.
class cForeignHolder {
 public:
  cForeignHolder(const std::string& path, const std::string& id) {
    m_nFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    EXPECT_EQ(flock(m_nFd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(pwrite(m_nFd, id.data(), id.size(), 0), static_cast<ssize_t>(id.size()));
  }
  ~cForeignHolder() { close(m_nFd); }

 private:
  int m_nFd = -1;
};

// A child of this test (so the same executable) holding the lock in folder.
// With ignoreTerm it never lets go of it when asked; the test ends it.
pid_t StartHoldingChild(const std::string& folder, bool ignoreTerm) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls in the child of a threaded process.
    // A test of the close signals may have left them blocked in this process.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &term, nullptr);
    signal(SIGTERM, ignoreTerm ? SIG_IGN : SIG_DFL);
    if (chdir(folder.c_str()) != 0) _exit(3);
    const int fd = open(kInstanceLockFile, O_RDWR | O_CREAT, 0644);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(4);
    char text[16];
    int n = 0;
    char digits[16];
    int nd = 0;
    for (pid_t v = getpid(); v > 0; v /= 10) digits[nd++] = static_cast<char>('0' + v % 10);
    while (nd > 0) text[n++] = digits[--nd];
    text[n++] = '\n';
    if (ftruncate(fd, 0) != 0 || write(fd, text, static_cast<size_t>(n)) != n) _exit(5);
    if (write(ready[1], "r", 1) != 1) _exit(6);
    for (;;) pause();
  }
  close(ready[1]);
  char c = 0;
  EXPECT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  return pid;
}

TEST(InstanceLockTest, AFreeOrStaleLockIsTakenWithoutAQuestion) {
  TempDir dir;
  const std::string path = dir.file(kInstanceLockFile);
  cBoxAnswers answers(IDNO);
  {
    cInstanceLock lock;
    EXPECT_EQ(lock.Acquire(dir.path().string()), eInstanceLock::Held);
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_EQ(PidInFile(path), getpid());
  }
  // A copy that ended without a word leaves its id behind; the lock went
  // with its process.
  WriteFileBytes(path, "4194304\n");
  cInstanceLock lock;
  EXPECT_EQ(lock.Acquire(dir.path().string()), eInstanceLock::Held);
  EXPECT_EQ(PidInFile(path), getpid());
  EXPECT_TRUE(answers.boxes.empty());
}

TEST(InstanceLockTest, AHeldLockAsksAndNoLeavesTheHolderAlone) {
  TempDir dir;
  const pid_t child = StartHoldingChild(dir.path().string(), false);
  ASSERT_GT(child, 0);
  {
    cBoxAnswers answers(IDNO);
    cInstanceLock lock;
    EXPECT_EQ(lock.Acquire(dir.path().string()), eInstanceLock::Quit);
    EXPECT_FALSE(lock.IsHeld());
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].caption, "二重起動");
    EXPECT_EQ(answers.boxes[0].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_NE(answers.boxes[0].text.find("Restart?"), std::string::npos);
  }
  EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the running copy must be left alone";
  EXPECT_EQ(PidInFile(dir.file(kInstanceLockFile)), child);

  // Yes: the holder gets its normal close and this copy takes over.
  cBoxAnswers answers(IDYES);
  cInstanceLock lock;
  EXPECT_EQ(lock.Acquire(dir.path().string()), eInstanceLock::Held);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_EQ(answers.boxes.size(), 1u);
  EXPECT_EQ(PidInFile(dir.file(kInstanceLockFile)), getpid());
}

// A holder that is not a running copy of this program here has no copy to
// end: after Yes this copy starts without the lock, and nobody is signalled.
TEST(InstanceLockTest, AnUntrustedHolderIsLeftAloneAndThisCopyStarts) {
  TempDir dir;
  const std::string folder = dir.path().string();
  struct Case {
    const char* name;
    std::string id;
  };
  // Process 1 is not this program; 0 and text are no id at all; our own id
  // must never be signalled.
  const Case cases[] = {{"another program", "1\n"}, {"no id", ""}, {"text", "abc"},
                        {"this process", std::to_string(getpid())}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(dir.file(kInstanceLockFile).c_str());
    cForeignHolder holder(dir.file(kInstanceLockFile), c.id);
    cBoxAnswers answers(IDYES);
    cInstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder), eInstanceLock::Unidentified);
    EXPECT_FALSE(lock.IsHeld());
    ASSERT_EQ(answers.boxes.size(), 1u) << "only the question";
    EXPECT_EQ(answers.boxes[0].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(ReadFileBytes(dir.file(kInstanceLockFile)), c.id) << "the holder's file is left as it was";
  }

  // This program in another folder is not the holder of this project.
  TempDir other;
  const pid_t elsewhere = StartHoldingChild(other.path().string(), false);
  EXPECT_FALSE(IsThisProgramIn(elsewhere, folder));
  EXPECT_TRUE(IsThisProgramIn(elsewhere, other.path().string()));
  kill(elsewhere, SIGKILL);
  waitpid(elsewhere, nullptr, 0);
}

// Only a running copy that was found and did not end is reported.
TEST(InstanceLockTest, ARunningCopyThatDoesNotEndIsReportedAndLeftRunning) {
  TempDir dir;
  const std::string folder = dir.path().string();
  // A holder that ignores the request keeps running; after the (shortened)
  // wait this copy gives up with the box.
  const pid_t stubborn = StartHoldingChild(folder, true);
  {
    cBoxAnswers answers(IDYES);
    cInstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder, 100), eInstanceLock::Quit);
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_EQ(answers.boxes[1].text, "プログラムの終了に失敗しました。");
    EXPECT_EQ(answers.boxes[1].caption, "二重起動");
    EXPECT_EQ(answers.boxes[1].type & MB_TYPEMASK, MB_OK);
  }
  EXPECT_EQ(waitpid(stubborn, nullptr, WNOHANG), 0);
  kill(stubborn, SIGKILL);
  waitpid(stubborn, nullptr, 0);
}

}  // namespace
