#include "fuzz/harness/scratch_folder.h"

#include <unistd.h>

#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path ScratchRoot() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

cScratchFolder::cScratchFolder(const std::string& prefix)
    : m_Root(ScratchRoot() / (prefix + "-" + std::to_string(getpid()))) {}

cScratchFolder::~cScratchFolder() {
  std::error_code ec;
  fs::remove_all(m_Root, ec);
}
