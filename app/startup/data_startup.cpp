/*
 * Loads a project's data as a fixed table of named steps that RunDataStartup runs in order over a
 * chosen range. Each step is a function that takes the options and a detail string, and returns
 * false to end the run. Steps hand results on through globals, so the table's order is required:
 * the database comes first, then the settings use its BGM count, then the palette is checked
 * against both. The onStep callback gets each step's report as it finishes, and the result lists
 * the names of the steps that completed.
 */
#include "app/startup/data_startup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/startup/project_validate_context.h"
#include "core/log/report_log.h"
#include "records/database/database.h"
#include "records/database/runtime/anime_steps.h"
#include "records/database/runtime/effect_state_tables.h"
#include "records/options/option_data.h"
#include "records/palette/common_palette.h"
#include "records/project/project_folders.h"
#include "records/project/path_table.h"
#include "records/project/project_host_path.h"
#include "records/project/working_folders.h"
#include "records/settings/system_data.h"
#include "records/worldmap/world_map_load.h"
#include "stage/script/cmd_param_table.h"

namespace {

// Any filesystem error is caught in ec and counts as the folder being absent.
bool FolderExists(const char* dataPath) {
  std::error_code ec;
  return std::filesystem::is_directory(ProjectHostPath({}, dataPath), ec);
}

bool PrepareDataFolder(const cDataStartupOptions&, std::string& detail) {
  // This check comes before SetUpDataFolder because the folder exists afterwards, and only the
  // earlier state shows whether the default data was copied.
  const bool hadData = FolderExists(g_PathTable[kPathData]);
  if (!SetUpDataFolder()) return false;
  if (!hadData) detail = "copied default\\ to data\\";
  return true;
}

// The folders a project lacks, by name.
std::string MissingWorkingFolders() {
  std::string missing;
  // g_WorkingFolders ends with a null entry. The names of missing folders are joined with ", ",
  // for example "a, b".
  for (const char* const* name = g_WorkingFolders; *name != nullptr; ++name) {
    if (FolderExists(*name)) continue;
    if (!missing.empty()) missing += ", ";
    missing += *name;
  }
  return missing;
}

// A folder that cannot be made is passed over: the program runs without it.
bool PrepareWorkingFolders(const cDataStartupOptions& options, std::string& detail) {
  const std::string missing = MissingWorkingFolders();
  if (missing.empty()) return true;
  if (options.bCreateWorkingFolders) {
    CreateWorkingFolders();
    detail = "created " + missing;
  } else {
    detail = "missing (the player creates them): " + missing;
  }
  return true;
}

bool LoadDatabase(const cDataStartupOptions&, std::string&) {
  if (!g_Database.LoadFiles()) {
    ReportLogMesBox("データベースの読み込みに失敗…");
    return false;
  }
  // These runtime tables are built only after LoadFiles succeeds, from the lists it filled.
  BuildAnimeSteps(g_AnimeSteps);
  BuildEffectSteps(g_EffectSteps);
  BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesRev);
  BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
  return true;
}

bool LoadSystemData(const cDataStartupOptions&, std::string&) {
  // This depends on the database step having run, and is set before the settings file loads.
  g_SystemData.SetBgmCount(g_Database.m_Bgms.VectorSize());
  const char* path = g_PathTable[kPathSystemDat];
  if (!g_SystemData.LoadFromFile(path)) {
    ReportLogMesBox("%s の読み込みに失敗…", path);
    return false;
  }
  return true;
}

// Every status other than Missing or TooNew reads as "damaged".
const char* UnloadedBecause(eRecordFile status) {
  switch (status) {
    case eRecordFile::Missing:
      return "missing";
    case eRecordFile::TooNew:
      return "too new";
    default:
      return "damaged";
  }
}

// The user's options are optional: without them the defaults stay, and the
// player says nothing.
bool LoadOptions(const cDataStartupOptions&, std::string& detail) {
  const eRecordFile status = LoadOptionData(g_OptionData);
  if (status != eRecordFile::Ok) {
    // The detail reads as the option file's path, then the reason, then the fixed tail, for
    // example "<path> missing: the default options stay".
    detail = std::string(g_PathTable[kPathOption]) + " " + UnloadedBecause(status) +
             ": the default options stay";
  }
  return true;
}

// Only a LoadWorldMap result of 1 counts as success.
bool LoadWorldMapStep(const cDataStartupOptions&, std::string&) { return LoadWorldMap() == 1; }

// The palette's flows and parts are checked against the database and settings
// just loaded.
bool LoadCommonPalette(const cDataStartupOptions& options, std::string&) {
  cValidateContext context = ProjectValidateContext(g_Database, g_SystemData);
  context.bFromEditor = options.bFromEditor;
  // The scope lives until the function returns, so the palette load below runs inside it.
  const cValidateContextScope scope(context);
  const char* path = g_PathTable[kPathCommonPalette];
  if (!g_CommonPalette.LoadFromFile(path)) {
    ReportLogMesBox("%s のロードに失敗！", path);
    return false;
  }
  return true;
}

// Pairs the name given in reports and strReached with the step's function.
struct cStep {
  const char* name;
  bool (*run)(const cDataStartupOptions& options, std::string& detail);
};

// Each step reports its own failure. In eDataStep's order.
constexpr cStep kSteps[kDataStepCount] = {
    {"data folder", PrepareDataFolder},
    {"working folders", PrepareWorkingFolders},
    {"database", LoadDatabase},
    {"project settings", LoadSystemData},
    {"options", LoadOptions},
    {"world map", LoadWorldMapStep},
    {"common palette", LoadCommonPalette},
};

}  // namespace

cDataStartupResult RunDataStartup(const cDataStartupOptions& options) {
  // Before any data is read: loading validates commands, and a stage run
  // (the player or stagerun) applies variable links through this table.
  if (options.nFirstStep <= kDataStepDataFolder) BuildCmdParamTable();
  cDataStartupResult result;
  // The range is clamped to the table. With nFirstStep -3 and nEndStep 99, all seven steps run.
  // With 4 and 5, only the options step runs and the table build above is skipped. When first is
  // not below end, nothing runs and bOk is true with strReached empty.
  const int32_t first = std::max<int32_t>(options.nFirstStep, 0);
  const int32_t end = std::min<int32_t>(options.nEndStep, kDataStepCount);
  for (int32_t i = first; i < end; ++i) {
    const cStep& step = kSteps[i];
    cDataStepReport report;
    report.lpName = step.name;
    report.bOk = step.run(options, report.strDetail);
    if (options.onStep) options.onStep(report);
    // An early return leaves bOk false, and strReached names only the steps before the failing
    // one.
    if (!report.bOk) return result;
    if (!result.strReached.empty()) result.strReached += ", ";
    result.strReached += step.name;
  }
  result.bOk = true;
  return result;
}
