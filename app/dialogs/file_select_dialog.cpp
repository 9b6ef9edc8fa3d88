#include "app/dialogs/file_select_dialog.h"

#include <cstring>
#include <iterator>

#include "app/ini/system_ini.h"
#include "core/path/path_parts.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/main_window.h"
#include "records/replay/replay_file_name.h"

namespace {

struct cFileSelectKind {
  bool bSave;
  const char* folder;
  const char* titleJapanese;
  const char* titleEnglish;
  const char* filterName;
  // The files' extension pattern, which is also the default extension; null:
  // the extension replays are written with now.
  const char* extension;
};

// The open-stage list offers stage files only: a replay opened as a stage
// fails the stage file's checks and ends the program. Replays have their own
// entry on the title.
constexpr cFileSelectKind kFileSelectKinds[] = {
    {false, "data\\stg4\\", "ステージファイルの読み込み", "load stage file", "StageFile", "stg4_*"},
    {false, "user_data\\rpl4", "リプレイファイルの読み込み", "load replay file", "ReplayFile", "rpl4_*"},
    {true, kReplayFolder, "リプレイファイルの保存", "save replay file", "ReplayFile", nullptr},
};

// "Name ( *.ext )\0*.ext\0" and the list's closing empty string.
std::string FileSelectFilter(const char* name, const std::string& extension) {
  std::string filter = std::string(name) + " ( *." + extension + " )";
  filter += '\0';
  filter += "*." + extension;
  filter += '\0';
  filter += '\0';
  return filter;
}

// The suggestion is an absolute path, which a deep project folder makes longer
// than the dialog's buffer. Its folder is the replay folder the dialog opens
// anyway, so only the name is offered; a name that does not fit is left out
// rather than cut.
void OfferFileName(const std::string& suggestion, char (&buffer)[kSaveFileBufferSize]) {
  std::string name = suggestion;
  PathStripDir(name);
  if (name.size() < sizeof buffer) std::memcpy(buffer, name.data(), name.size());
}

}  // namespace

int32_t cFileSelectDialog::DoModal() {
  if (m_lpPath == nullptr || m_nKind < 0 || m_nKind >= static_cast<int32_t>(std::size(kFileSelectKinds))) return 0;
  const cFileSelectKind& kind = kFileSelectKinds[m_nKind];
  const std::string extension = kind.extension != nullptr ? kind.extension : ReplayExtension();
  const std::string filter = FileSelectFilter(kind.filterName, extension);
  const char* title = g_SystemIni.English == 1 ? kind.titleEnglish : kind.titleJapanese;
  char buffer[kSaveFileBufferSize] = {};
  bool chosen = false;
  if (kind.bSave) {
    OfferFileName(*m_lpPath, buffer);
    chosen = SaveFileDialog(&g_MainWindow, buffer, kind.folder, title, filter.c_str(), extension.c_str(), true);
    if (chosen) *m_lpPath = buffer;
  } else {
    chosen = OpenFileDialog(&g_MainWindow, buffer, sizeof buffer, kind.folder, title, filter.c_str(),
                            extension.c_str(), false, nullptr);
    *m_lpPath = chosen ? buffer : "";
  }
  return chosen ? 1 : 0;
}
