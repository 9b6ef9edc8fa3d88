#pragma once
// The player works in its project's folder: tests that run its data steps
// enter one for a scope and go back at its end.
//
//   const cCurrentFolder inProject(dir.path());

#include <filesystem>

class cCurrentFolder {
 public:
  explicit cCurrentFolder(const std::filesystem::path& dir) : m_Previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~cCurrentFolder() { std::filesystem::current_path(m_Previous); }
  cCurrentFolder(const cCurrentFolder&) = delete;
  cCurrentFolder& operator=(const cCurrentFolder&) = delete;

 private:
  std::filesystem::path m_Previous;
};
