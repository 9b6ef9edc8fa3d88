#pragma once
// Saves made to fail, to show what a failed save leaves behind. A folder made
// read-only stops only other users: the superuser, as CI runs, writes into it.
// A file-size limit of 0 stops the superuser too: no privilege lifts a limit
// in force, so every write that would make a file longer fails (EFBIG), while
// creating, renaming and removing files still work.
//
//   for (const eWriteBlock block : WriteBlocksForThisUser()) {
//     SCOPED_TRACE(WriteBlockName(block));
//     EXPECT_EQ(WriteBlocked(block, folder, [&] { return record.SaveToFile(path); }), 0);
//   }

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

// While it lives, no file can grow past 0 bytes.
class cNoFileGrowth {
 public:
  cNoFileGrowth() {
    getrlimit(RLIMIT_FSIZE, &m_Saved);
    m_PreviousSignal = std::signal(SIGXFSZ, SIG_IGN);  // else the write kills the process
    rlimit none = m_Saved;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~cNoFileGrowth() {
    setrlimit(RLIMIT_FSIZE, &m_Saved);
    std::signal(SIGXFSZ, m_PreviousSignal);
  }
  cNoFileGrowth(const cNoFileGrowth&) = delete;
  cNoFileGrowth& operator=(const cNoFileGrowth&) = delete;

 private:
  rlimit m_Saved{};
  void (*m_PreviousSignal)(int) = SIG_DFL;
};

enum class eWriteBlock { ReadOnlyFolder, NoFileGrowth };

// The blocks that stop whoever runs the test.
inline std::vector<eWriteBlock> WriteBlocksForThisUser() {
  if (geteuid() == 0) return {eWriteBlock::NoFileGrowth};
  return {eWriteBlock::ReadOnlyFolder, eWriteBlock::NoFileGrowth};
}

inline const char* WriteBlockName(eWriteBlock block) {
  return block == eWriteBlock::ReadOnlyFolder ? "read-only folder" : "no file growth";
}

// What write returns, called with block in force on the folder it writes
// into; the block is lifted again afterwards.
template <class Write>
auto WriteBlocked(eWriteBlock block, const std::filesystem::path& folder, Write write) {
  namespace fs = std::filesystem;
  if (block == eWriteBlock::NoFileGrowth) {
    const cNoFileGrowth limit;
    return write();
  }
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  auto result = write();
  fs::permissions(folder, fs::perms::owner_all);
  return result;
}
