#include "fuzz/harness/fuzz_project.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "fuzz/harness/scratch_folder.h"
#include "tools/gamedata/box_capture.h"
#include "tools/gamedata/file_project.h"
#include "tools/sample/sample_project.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void SetupFailed(const std::string& why) {
  std::fprintf(stderr, "fuzz project: %s\n", why.c_str());
  std::abort();
}

// Boxes a load asks for are answered at once for the whole run.
cBoxCapture& FuzzBoxes() {
  static cBoxCapture boxes;
  return boxes;
}

cFuzzProject* MakeFuzzProject() {
  // Resaves replace files through a temporary and a flush: kept in memory.
  static const cScratchFolder scratch("vp-fuzz");
  FuzzBoxes();
  auto* project = new cFuzzProject;
  const fs::path& root = scratch.Path();
  project->dir = root / "project";
  project->work = root / "work";
  std::error_code ec;
  fs::create_directories(project->work, ec);
  if (ec) SetupFailed("cannot make " + project->work.string());
  std::string why;
  if (!WriteSampleProject(project->dir, why)) SetupFailed("sample project: " + why);
  cFileProject loaded;
  if (!LoadFileProject(project->dir / "data" / "System.dat", eProjectNeed::Project, loaded, why)) {
    SetupFailed(why);
  }
  project->context = loaded.context;
  FuzzBoxes().Take();
  return project;
}

}  // namespace

const cFuzzProject& FuzzProject() {
  static const cFuzzProject* project = MakeFuzzProject();
  // Installed once and never removed: every load and resave of the run
  // validates against the project.
  static const cValidateContextScope scope(project->context);
  return *project;
}

std::vector<std::string> TakeFuzzBoxes() { return FuzzBoxes().Take(); }
