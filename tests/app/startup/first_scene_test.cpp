// The first scene: the title without a stage named; the newest numbered
// version of a named stage in free play with infinite lives; a missing stage
// noted in the report log and the title instead.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run_state.h"
#include "app/scenes/scene_manager.h"
#include "app/startup/data_startup.h"
#include "app/startup/first_scene.h"
#include "app/startup/project_validate_context.h"
#include "core/mesbox/mesbox.h"
#include "records/database/database.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "support/temp_dir.h"
#include "tools/sample/sample_project.h"

namespace {

namespace fs = std::filesystem;

// Each test runs inside a freshly written sample project that is the current folder, after the
// data start-up has loaded it. Boxes are collected instead of shown, and the scene globals are
// cleared both before and after the test.
class FirstSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteSampleProject(dir_.path(), error)) << error;
    // The current folder is kept in before_ and restored in TearDown, because start-up and the
    // stage names given to ChooseFirstScene resolve against it.
    before_ = fs::current_path();
    fs::current_path(dir_.path());
    SetMesBoxAnswerer([this](const std::string& text, const std::string&, unsigned) {
      boxes.push_back(text);
      return IDOK;
    });
    // RunDataStartup reads the project from the current folder, so it has to come after the change
    // of folder and after the answerer is set.
    ASSERT_TRUE(RunDataStartup().bOk);
    context_ = ProjectValidateContext(g_Database, g_SystemData);
    // The scope uses context_. TearDown resets the scope first, and context_ is declared before
    // scope_, so context_ outlives it either way.
    scope_.emplace(context_);
    g_SceneManager.m_nScene = 0;
    g_bFreeStage = 0;
  }
  void TearDown() override {
    scope_.reset();
    SetMesBoxAnswerer({});
    fs::current_path(before_);
    g_SceneManager.m_nScene = 0;
    g_bFreeStage = 0;
  }
  void Stage(const std::string& name) {
    // This copies the sample's own stage under any name into data/stg4, overwriting, so every case
    // has a loadable file with the name it needs.
    fs::copy_file(dir_.path() / "data/stg4/f01-1.stg4_000", dir_.path() / "data/stg4" / name,
                  fs::copy_options::overwrite_existing);
  }

  TempDir dir_;
  fs::path before_;
  std::vector<std::string> boxes;
  cValidateContext context_;
  std::optional<cValidateContextScope> scope_;
};

TEST_F(FirstSceneTest, TheNewestNumberedVersionOfANamedStageIsPlayed) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::string named;
    std::string played;  // the FreeStage start-up ends with
  };
  const Case cases[] = {
      {"numbered versions", {"a.stg4", "a.stg4_003", "a.stg4_010"}, "data\\stg4\\a.stg4", "data\\stg4\\a.stg4_010"},
      {"a numbered name", {"a.stg4_003", "a.stg4_010"}, "data\\stg4\\a.stg4_003", "data\\stg4\\a.stg4_010"},
      {"no numbered versions", {"b.stg4"}, "data\\stg4\\b.stg4", "data\\stg4\\b.stg4"},
  };
  // Files staged by one case stay for the next. The second case finds a.stg4_003 and a.stg4_010
  // again, and the third uses the name b so none of them match.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& file : c.files) Stage(file);
    // ChooseFirstScene sets these globals, so they are reset before each case.
    g_SceneManager.m_nScene = 0;
    g_bFreeStage = 0;
    std::string freeStage = c.named;
    // freeStage is both input and output: the named stage goes in, and the file actually played
    // comes out, here the highest numbered version.
    ASSERT_TRUE(ChooseFirstScene(freeStage));
    EXPECT_EQ(freeStage, c.played);
    EXPECT_EQ(g_SceneManager.m_nScene, 4);
    EXPECT_EQ(g_SceneManager.m_nPlayMode, 2);
    EXPECT_EQ(g_SceneManager.m_nGameMode, 3);
    EXPECT_EQ(g_bFreeStage, 1);
    EXPECT_EQ(g_SaveData.m_nLives, kInfiniteLives);
    EXPECT_EQ(g_SaveData.m_bMultiPart, 0);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(FirstSceneTest, NoStageOrAMissingOneStartsAtTheTitle) {
  // An empty name and a name with no file behind it take the same path.
  for (const std::string& named : {std::string(), std::string("data\\stg4\\missing.stg4")}) {
    SCOPED_TRACE(named);
    std::string freeStage = named;
    EXPECT_TRUE(ChooseFirstScene(freeStage));
    // In both cases the name is cleared and true is returned, so falling back to the title is not
    // a failure.
    EXPECT_EQ(freeStage, "");
    EXPECT_EQ(g_SceneManager.m_nScene, 0);
    EXPECT_EQ(g_bFreeStage, 0);
    EXPECT_TRUE(boxes.empty()) << "a missing stage is noted in the report log only";
  }
}

}  // namespace
