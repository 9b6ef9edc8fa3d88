#include "fuzz/stage_play/play_project.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <system_error>

#include "app/startup/data_startup.h"
#include "app/startup/project_validate_context.h"
#include "records/database/database.h"
#include "records/record/record_file.h"
#include "records/settings/system_data.h"
#include "records/stage/load_stage_file.h"
#include "records/stage/stage_globals.h"
#include "fuzz/harness/scratch_folder.h"
#include "tools/gamedata/box_capture.h"
#include "tools/sample/sample_project.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void SetupFailed(const std::string& why) {
  std::fprintf(stderr, "play project: %s\n", why.c_str());
  std::abort();
}

// The first numbered version of each stage but the crowded benchmark stage,
// whose hundreds of charas make every frame slow; in name order.
std::vector<std::string> StageNames(const fs::path& project) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(project / "data" / "stg4")) {
    const std::string name = entry.path().filename().string();
    const std::string first = ".stg4_000";
    if (name.size() <= first.size() || name.compare(name.size() - first.size(), first.size(), first) != 0) continue;
    if (name.rfind("bench", 0) == 0) continue;
    names.push_back("data\\stg4\\" + name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Boxes the program asks for are answered at once for the whole run.
cBoxCapture& PlayBoxes() {
  static cBoxCapture boxes;
  return boxes;
}

cPlayProject* MakePlayProject() {
  // The stage is written and read for every input: kept in memory.
  static const cScratchFolder scratch("vp-simfuzz");
  PlayBoxes();
  const fs::path& root = scratch.Path();
  std::string why;
  if (!WriteSampleProject(root, why)) SetupFailed("sample project: " + why);
  std::error_code ec;
  fs::current_path(root, ec);
  if (ec) SetupFailed("cannot enter " + root.string());
  cDataStartupOptions startup;
  startup.bCreateWorkingFolders = false;
  if (!RunDataStartup(startup).bOk) SetupFailed("the data steps of start-up failed");
  auto* project = new cPlayProject;
  project->context = ProjectValidateContext(g_Database, g_SystemData);
  const cValidateContextScope scope(project->context);
  for (const std::string& name : StageNames(root)) {
    if (LoadStageFile(name, 0, nullptr, nullptr) == 0) SetupFailed(name + " does not load");
    project->bases.push_back(g_Stage);
  }
  if (project->bases.empty()) SetupFailed("the project has no stages");
  PlayBoxes().Take();
  return project;
}

}  // namespace

const cPlayProject& PlayProject() {
  static const cPlayProject* project = MakePlayProject();
  // Installed once and never removed: every load and save of the run
  // validates against the project.
  static const cValidateContextScope scope(project->context);
  return *project;
}

std::vector<std::string> TakePlayBoxes() { return PlayBoxes().Take(); }

void WritePlayStage(cStageData& stage) {
  PlayProject();
  const std::vector<uint8_t> image = SaveRecordImage(stage);
  std::ofstream out(fs::path("data") / "stg4" / "fuzz.stg4_000", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  if (!out) SetupFailed("cannot write the stage");
}
