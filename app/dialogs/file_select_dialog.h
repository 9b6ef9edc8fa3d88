#pragma once
// The file selection of the title's free play and replay entries and of the
// replay save keys: by kind, which of the in-window file dialogs opens, in
// which folder, under which title and for which files. The file dialogs are
// modal dialogs of the window thread already, so this is their table and
// their call, not a window of its own.
//
//   std::string path;
//   if (cFileSelectDialog(&path, kFileSelectOpenStage).DoModal() == 1)
//     ... path is "data\\stg4\\f01-1.stg4_000"

#include <cstdint>
#include <string>

// The file-selection kinds.
enum : int32_t {
  kFileSelectOpenStage = 0,
  kFileSelectOpenReplay = 1,
  kFileSelectSaveReplay = 2,
};

class cFileSelectDialog {
 public:
  // path: in, the suggested name for saving (only its file-name part is
  // offered, in the replay folder); out, the chosen data path, relative to
  // the project folder. It must outlive DoModal.
  cFileSelectDialog(std::string* path, int32_t kind) : m_lpPath(path), m_nKind(kind) {}

  // 1 when a file was chosen. 0 otherwise: a cancelled open leaves the path
  // empty, a cancelled save leaves it as it was. An unknown kind opens
  // nothing and gives 0 with the path unchanged.
  int32_t DoModal();

 private:
  std::string* m_lpPath;
  int32_t m_nKind;
};
