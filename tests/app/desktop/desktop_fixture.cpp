/*
 * File helpers for the desktop tests: a size through stat, and a placement record whose load
 * failure fails the test.
 */
#include "app/desktop/desktop_fixture.h"

#include <sys/stat.h>


long FileSize(const fs::path& file) {
  struct stat info {};
  return stat(file.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

cWindowPos ReadPlacement(const fs::path& file) {
  cWindowPos pos;
  const std::string bytes = ReadFileBytes(file);
  EXPECT_EQ(LoadRecordImage(pos, std::vector<uint8_t>(bytes.begin(), bytes.end())), eRecordFile::Ok) << file;
  return pos;
}
