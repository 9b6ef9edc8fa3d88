/*
 * Writes the sample project's data files: the database, System.ini, the settings, the world map,
 * the common palette and every stage. WriteSampleDataFiles saves the database first, then keeps a
 * validate context sized from it active for every later save. While the stages are saved, the
 * sample palette replaces g_CommonPalette. Each data file is written again under default\, and the
 * first failed write makes the whole call return false.
 */
#include "tools/sample/data/sample_data_files.h"

#include <string>
#include <utility>
#include <vector>

#include "records/io/file_image.h"
#include "records/project/path_table.h"
#include "records/record/record_file.h"
#include "records/script/validate_context.h"
#include "tools/sample/data/sample_bench_stage.h"
#include "tools/sample/data/sample_database.h"
#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_settings.h"
#include "tools/sample/data/sample_showcase_stages.h"
#include "tools/sample/data/sample_stages.h"
#include "tools/sample/data/sample_world_map.h"

namespace {

constexpr char kDataFolder[] = "data\\";
constexpr char kDefaultFolder[] = "default\\";

// The default copy of a data path: "data\..." becomes "default\...".
std::string DefaultPathOf(const std::string& dataPath) {
  // sizeof counts the terminating null, so the cut skips the five characters of "data\":
  // "data\stage.dat" becomes "default\stage.dat". The path is expected to start with the data
  // folder.
  return kDefaultFolder + dataPath.substr(sizeof(kDataFolder) - 1);
}

bool WriteBoth(cProjectFiles& files, const std::string& dataPath, const std::vector<uint8_t>& bytes) {
  // The default copy is written only when the data copy succeeded.
  return files.Write(dataPath, bytes) && files.Write(DefaultPathOf(dataPath), bytes);
}

// The database saves itself into data\database\; its files are then copied.
bool WriteDatabase(cProjectFiles& files, cDatabase& database) {
  if (!files.MakeFolder("data\\database")) return false;
  if (!database.SaveFiles(files.Root())) return false;
  // The database's own save wrote these files, so they are read back from the host folder and the
  // default copy matches them byte for byte.
  for (int index : {kPathAnimeSet, kPathAnime, kPathBmpCharaExc, kPathSwordType, kPathEffect,
                    kPathCharaEffect, kPathScrEffect, kPathPicture, kPathSound, kPathBgm}) {
    const std::string dataPath = g_PathTable[index];
    std::vector<uint8_t> bytes;
    if (ReadFileImage(files.HostPath(dataPath).string(), bytes) != eFileRead::Ok) return false;
    if (!files.Write(DefaultPathOf(dataPath), bytes)) return false;
  }
  return true;
}

// Stage parts are checked against the common palette the program has loaded
// (g_CommonPalette): it is the sample's while the stages are saved.
class cCommonPaletteSwap {
 public:
  explicit cCommonPaletteSwap(const cCommonPalette& palette) : m_Saved(g_CommonPalette) { g_CommonPalette = palette; }
  ~cCommonPaletteSwap() { g_CommonPalette = m_Saved; }
  cCommonPaletteSwap(const cCommonPaletteSwap&) = delete;
  cCommonPaletteSwap& operator=(const cCommonPaletteSwap&) = delete;

 private:
  cCommonPalette m_Saved;
};

bool WriteStages(cProjectFiles& files, const cCommonPalette& palette) {
  // Lives until the function returns, so every stage is built and saved against the sample
  // palette, and the previous palette comes back even after an early false.
  cCommonPaletteSwap swap(palette);
  std::vector<cSampleStage> stages = BuildSampleStages(palette);
  for (cSampleStage& showcase : BuildShowcaseStages(palette)) stages.push_back(std::move(showcase));
  stages.push_back(BuildSampleBenchStage(palette));
  for (cSampleStage& sample : stages) {
    if (!WriteBoth(files, sample.strPath, SaveRecordImage(sample.stage))) return false;
  }
  return true;
}

}  // namespace

bool WriteSampleDataFiles(cProjectFiles& files) {
  cDatabase database = BuildSampleDatabase();
  if (!WriteDatabase(files, database)) return false;

  const cValidateContext context = SampleValidateContext(database);
  // Must stay declared before the saves below so that they are validated against the sample
  // database's sizes.
  cValidateContextScope scope(context);

  cSystemData settings = BuildSampleSettings();
  settings.SetBgmCount(database.m_Bgms.VectorSize());
  cWorldMap worldMap = BuildSampleWorldMap();
  cCommonPalette palette = BuildSamplePalette();
  // System.ini goes only to the project root, with no default copy.
  return files.Write("System.ini", BuildSampleSystemIni(settings)) &&
         WriteBoth(files, g_PathTable[kPathSystemDat], SaveRecordImage(settings)) &&
         WriteBoth(files, g_PathTable[kPathWorldMap], SaveRecordImage(worldMap)) &&
         WriteBoth(files, g_PathTable[kPathCommonPalette], SaveRecordImage(palette)) && WriteStages(files, palette);
}
