#pragma once
// The scratch folder of a fuzz target's process: in memory where the system
// has such a folder (inputs are written and read for every run, and a flush
// to the disk would dominate it), named after the process, and removed when
// the process ends, however it ends. A crash, a sanitizer's report or a
// timeout ends a fuzz process without running its destructors, and a long
// run with several workers ends many such processes: a small watcher
// process of its own, started with the folder, waits for the fuzz process
// to end and removes the folder then.
//
//   static const cScratchFolder scratch("vp-fuzz");   // /dev/shm/vp-fuzz-PID

#include <filesystem>
#include <string>

class cScratchFolder {
 public:
  explicit cScratchFolder(const std::string& prefix);
  ~cScratchFolder();
  cScratchFolder(const cScratchFolder&) = delete;
  cScratchFolder& operator=(const cScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Root; }

 private:
  std::filesystem::path m_Root;
};
