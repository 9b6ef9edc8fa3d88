// Temporaries left beside a target by a writer that died mid-save: the next
// save of that target removes those whose process is gone or is another
// program, and nothing else. A worker is marked as saving while its save is
// under way, which the close waits for.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/thread/thread.h"
#include "records/io/atomic_file.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

double SecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool HasEntryStartingWith(const fs::path& dir, const std::string& prefix) {
  for (const std::string& name : FolderNames(dir)) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

// A child process of this program that waits to be killed.
pid_t ForkSleeper() {
  const pid_t child = fork();
  if (child == 0) {
    for (;;) pause();
  }
  return child;
}

// The id of a process that has ended and been reaped.
pid_t EndedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

void EndChild(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(AtomicFileTest, TheSaveAfterOneKilledMidWriteLeavesOnlyTheFile) {
  TempDir dir;
  const std::string target = dir.file("stage.stg4");
  const std::string tempPrefix = ".stage.stg4.tmp-";
  const std::vector<uint8_t> large(32u << 20, 0x5a);
  bool leftover = false;
  // The kill may land just after a rename; then the child is tried again.
  for (int attempt = 0; attempt < 20 && !leftover; ++attempt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) WriteFileAtomically(target, large);
    }
    const double deadline = SecondsNow() + 10;
    while (!HasEntryStartingWith(dir.path(), tempPrefix) && SecondsNow() < deadline) {
    }
    EndChild(child);
    leftover = HasEntryStartingWith(dir.path(), tempPrefix);
  }
  ASSERT_TRUE(leftover) << "no save was ever caught mid-write";

  const std::vector<uint8_t> small = {1, 2, 3};
  ASSERT_TRUE(WriteFileAtomically(target, small));
  EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"stage.stg4"});
  EXPECT_EQ(ReadFileBytes(target), std::string("\1\2\3", 3));
}

TEST(AtomicFileTest, OnlyTheTargetsTemporariesNoWriterCanFinishAreRemoved) {
  TempDir dir;
  const std::string ended = std::to_string(EndedProcessId());
  const pid_t zombie = fork();
  if (zombie == 0) _exit(0);
  const pid_t sameProgram = ForkSleeper();
  pid_t otherProgram = 0;
  char sleepName[] = "sleep";
  char sleepTime[] = "30";
  char* sleepArgs[] = {sleepName, sleepTime, nullptr};
  ASSERT_EQ(posix_spawnp(&otherProgram, "sleep", nullptr, nullptr, sleepArgs, environ), 0);
  // Until the zombie has ended it would still count as a writer.
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);
  // And until the spawned program has replaced the child's copy of this one.
  const fs::path otherExe = "/proc/" + std::to_string(otherProgram) + "/exe";
  const double deadline = SecondsNow() + 10;
  while (fs::read_symlink(otherExe) == fs::read_symlink("/proc/self/exe") && SecondsNow() < deadline) {
    usleep(1000);
  }

  struct cLeftover {
    std::string name;
    bool kept;
  } leftovers[] = {
      {".a.dat.tmp-" + ended + "-0-0", false},
      {".a.dat.tmp-" + std::to_string(zombie) + "-3-1", false},
      {".a.dat.tmp-" + std::to_string(otherProgram) + "-0-0", false},
      {".a.dat.tmp-" + std::to_string(getpid()) + "-99-0", true},    // another thread's save
      {".a.dat.tmp-" + std::to_string(sameProgram) + "-0-0", true},  // another copy's save
      {".b.dat.tmp-" + ended + "-0-0", true},                        // another target's
      {".a.dat.tmp-" + ended, true},
      {".a.dat.tmp-" + ended + "-0-0x", true},
      {".a.dat.tmp--0-0", true},
      {"a.dat.tmp-" + ended + "-0-0", true},
  };
  for (const cLeftover& leftover : leftovers) WriteFileBytes(dir.path() / leftover.name, "part");

  const std::vector<uint8_t> bytes = {7};
  EXPECT_TRUE(WriteFileAtomically(dir.file("a.dat"), bytes));
  EndChild(sameProgram);
  EndChild(otherProgram);
  waitpid(zombie, nullptr, 0);

  std::vector<std::string> expected = {"a.dat"};
  for (const cLeftover& leftover : leftovers) {
    if (leftover.kept) expected.push_back(leftover.name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderNames(dir.path()), expected);
}

std::vector<std::pair<std::string, bool>> g_Observed;

void ObserveWrite(const std::string& hostPath, bool ok) { g_Observed.emplace_back(hostPath, ok); }

TEST(AtomicFileTest, TheObserverHearsOfEverySaveMadeOrFailedAndNothingElse) {
  TempDir dir;
  g_Observed.clear();
  SetAtomicWriteObserver(&ObserveWrite);
  const std::vector<uint8_t> bytes = {1, 2};
  EXPECT_TRUE(WriteFileAtomically(dir.file("a.dat"), bytes));
  EXPECT_FALSE(WriteFileAtomically(dir.file("missing/b.dat"), bytes)) << "no folder for the temporary";
  fs::create_directory(dir.path() / "c.dat");
  EXPECT_FALSE(WriteFileAtomically(dir.file("c.dat"), bytes)) << "a folder is not replaced";
  {
    cAtomicFile dropped;
    ASSERT_TRUE(dropped.Open(dir.file("d.dat")));
  }
  SetAtomicWriteObserver(nullptr);
  EXPECT_TRUE(WriteFileAtomically(dir.file("e.dat"), bytes));

  const std::vector<std::pair<std::string, bool>> expected = {
      {dir.file("a.dat"), true}, {dir.file("missing/b.dat"), false}, {dir.file("c.dat"), false}};
  EXPECT_EQ(g_Observed, expected) << "a dropped file was never a save; none is heard after the observer goes";
}

// A close that gives up on a busy worker still waits for one inside a save:
// the mark must cover the save from its temporary to the rename, also in an
// object it was moved into (a record file is returned so), and end with the
// save, landed or dropped.
TEST(AtomicFileTest, AWorkerIsMarkedAsSavingFromItsTemporaryToTheRename) {
  TempDir dir;
  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "committed" : "dropped");
    const std::string target = dir.file(commit ? "committed.dat" : "dropped.dat");
    std::atomic<int> step{0};
    std::atomic<int> allowed{0};
    const auto waitFor = [](const std::atomic<int>& value, int wanted) {
      while (value.load() < wanted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    cThread worker;
    ASSERT_EQ(worker.Start([&] {
                cAtomicFile opened;
                if (!opened.Open(target)) {
                  step = 3;
                  return;
                }
                cAtomicFile file = std::move(opened);
                step = 1;
                waitFor(allowed, 1);
                if (commit) {
                  file.Commit(std::vector<uint8_t>{1, 2});
                } else {
                  file.Discard();
                }
                step = 2;
                waitFor(allowed, 2);
              }),
              1);
    waitFor(step, 1);
    ASSERT_EQ(step.load(), 1) << "the temporary could not be made";
    EXPECT_TRUE(worker.IsSaving());
    allowed = 1;
    waitFor(step, 2);
    EXPECT_FALSE(worker.IsSaving());
    allowed = 2;
    worker.Exit();
    EXPECT_EQ(fs::exists(target), commit);
  }
}

}  // namespace
