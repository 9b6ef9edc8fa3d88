// The player's run of the start-up data steps: every step in order, the
// working folders made, the project's files in the globals.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/startup/data_startup.h"
#include "core/mesbox/mesbox.h"
#include "records/palette/common_palette.h"
#include "records/project/project_host_path.h"
#include "records/project/working_folders.h"
#include "records/worldmap/world_map.h"
#include "support/current_folder.h"
#include "tools/tool_project.h"

namespace {

namespace fs = std::filesystem;

TEST(DataStartupTest, ThePlayerRunsEveryStepInOrderAndMakesTheWorkingFolders) {
  TempDir dir;
  cToolProject project(dir.path());
  project.worldMap.m_nStartX = 4;
  project.palette.m_BlockPalette.resize(3);
  project.WriteAll();
  std::vector<std::string> boxes;
  SetMesBoxAnswerer([&](const std::string& text, const std::string&, unsigned) {
    boxes.push_back(text);
    return IDOK;
  });
  std::vector<std::string> steps;
  std::string workingFolders;
  cDataStartupOptions options;
  options.onStep = [&](const cDataStepReport& report) {
    steps.push_back(std::string(report.lpName) + (report.bOk ? "" : " failed"));
    if (steps.size() == 2) workingFolders = report.strDetail;
  };

  cDataStartupResult result;
  {
    const cCurrentFolder inProject(dir.path());
    result = RunDataStartup(options);
  }
  SetMesBoxAnswerer({});

  EXPECT_TRUE(result.bOk);
  EXPECT_TRUE(boxes.empty());
  const std::vector<std::string> expected = {"data folder", "working folders", "database",
                                             "project settings", "options", "world map",
                                             "common palette"};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(workingFolders.rfind("created user_data", 0), 0u) << workingFolders;
  for (const char* const* name = g_WorkingFolders; *name != nullptr; ++name) {
    EXPECT_TRUE(fs::is_directory(ProjectHostPath(dir.path(), *name))) << *name;
  }
  EXPECT_EQ(g_WorldMap.m_nStartX, 4);
  // The written palette, not the one-part default.
  EXPECT_EQ(g_CommonPalette.m_BlockPalette.size(), 3u);
}

}  // namespace

namespace {

// Start-up runs the table in three ranges at its own places; together they
// are the whole table. A flow flagged to be dropped stays only for a test
// play the editor started.
TEST(DataStartupTest, RangesRunTheirStepsAndTheEditorKeepsFlaggedFlows) {
  TempDir dir;
  cToolProject project(dir.path());
  // Entry 0 of a palette is its empty part; the chara is entry 1.
  project.palette.m_CharaPalette.resize(2);
  cVector<cFlow>& flows = project.palette.m_CharaPalette.CheckedVectorAt(1).m_Flows;
  flows.resize(2);
  flows.CheckedVectorAt(0).m_nFlowId = 1;  // a flow without an id or content is dropped anyway
  flows.CheckedVectorAt(1).m_nFlowId = 2;
  flows.CheckedVectorAt(1).m_bDropAfterLoad = 1;
  project.WriteAll();
  const cCurrentFolder inProject(dir.path());
  for (const bool fromEditor : {false, true}) {
    SCOPED_TRACE(fromEditor);
    std::vector<std::string> steps;
    bool allOk = true;
    const int32_t ranges[][2] = {{kDataStepDataFolder, kDataStepOptions},
                                 {kDataStepOptions, kDataStepWorldMap},
                                 {kDataStepWorldMap, kDataStepCount}};
    for (const auto& range : ranges) {
      cDataStartupOptions options;
      options.nFirstStep = range[0];
      options.nEndStep = range[1];
      options.bFromEditor = fromEditor;
      options.onStep = [&](const cDataStepReport& report) { steps.push_back(report.lpName); };
      allOk = RunDataStartup(options).bOk && allOk;
    }
    EXPECT_TRUE(allOk);
    const std::vector<std::string> expected = {"data folder", "working folders", "database", "project settings",
                                               "options", "world map", "common palette"};
    EXPECT_EQ(steps, expected);
    ASSERT_EQ(g_CommonPalette.m_CharaPalette.size(), 2u);
    EXPECT_EQ(g_CommonPalette.m_CharaPalette.CheckedVectorAt(1).m_Flows.size(), fromEditor ? 2u : 1u);
  }
}

}  // namespace
