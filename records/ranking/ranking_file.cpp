/*
 * Builds the path of a stage's ranking file from a play mode and a stage name, and loads or saves
 * a cRanking through that path. MakeRankingPath is the one place the path is made, so a load and a
 * later save with the same arguments reach the same file. A load that fails for any reason leaves
 * the ranking reset. A save first checks the file already on disk and refuses to replace one that
 * holds a too new data version.
 */
#include "records/ranking/ranking_file.h"

#include <iterator>

#include "core/log/report_log.h"
#include "core/path/path_parts.h"
#include "records/project/path_table.h"
#include "records/ranking/ranking.h"
#include "records/record/record_file.h"
#include "records/save/save_data.h"

namespace {

// The ranking folder of each play mode that has rankings.
constexpr PathTableIndex kRankingFolders[] = {kPathRankingStory, kPathRankingChallenge, kPathRankingFree};

}  // namespace

int MakeRankingPath(std::string& out, int32_t playMode, std::string_view stageName, int32_t suffixFlag,
                    int32_t key1, int32_t key2) {
  out.clear();
  // Only modes 0 to 2 have a folder. A negative mode or mode 3 returns 0 and leaves out cleared.
  if (playMode < 0 || playMode >= static_cast<int32_t>(std::size(kRankingFolders))) return 0;
  std::string name(stageName);
  // A story stage point with challenge keys keeps its own ranking.
  if (playMode == 0) AppendChallengeSuffix(name, suffixFlag, key1, key2);
  PathStripDir(name);
  out = g_PathTable[kRankingFolders[playMode]];
  out += name;
  out += g_ExtTable[kExtRanking];
  return 1;
}

int LoadRankingFile(cRanking& ranking, int32_t playMode, std::string_view stageName, int32_t suffixFlag,
                    int32_t key1, int32_t key2) {
  std::string path;
  if (MakeRankingPath(path, playMode, stageName, suffixFlag, key1, key2) && ranking.LoadFromFile(path)) {
    return 1;
  }
  // Reached both when the path cannot be built and when the load fails, so the ranking never keeps
  // the previous stage's places.
  ranking.Reset();
  return 0;
}

int SaveRankingFile(cRanking& ranking, int32_t playMode, std::string_view stageName, int32_t suffixFlag,
                    int32_t key1, int32_t key2) {
  std::string path;
  if (!MakeRankingPath(path, playMode, stageName, suffixFlag, key1, key2)) return 0;
  // Checked before SaveToFile is called, so a too new file is never opened for writing.
  if (IsRecordFileTooNew(path)) {
    ReportLog("%s : written by a newer version; not overwritten", path.c_str());
    return 0;
  }
  return ranking.SaveToFile(path);
}
