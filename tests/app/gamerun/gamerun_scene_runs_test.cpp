// Whole-program runs through the menus of the sample, written with scene
// waits: the options leave Option.dat behind, a new story reaches the map and
// its menu saves a slot and goes back to the title, the challenge reaches the
// stage list. Each names its dumps; with GAMERUN_RUNS_KEEP set to a folder,
// they are kept there (one folder a run) for a reviewer to look at.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/gamerun/gamerun_fixture.h"

namespace {

namespace fs = std::filesystem;

class GamerunSceneRunTest : public GamerunFixture {
 protected:
  cGamerunRun RunScenes(const std::string& name, const std::string& script) {
    const char* keep = std::getenv("GAMERUN_RUNS_KEEP");
    dumps_ = keep != nullptr ? fs::path(keep) / name : scratch_.path() / (name + "-dumps");
    fs::remove_all(dumps_);  // an earlier run's dumps
    return Run(name, script, {"--frames", "3000", "--out", dumps_.string()});
  }

  // The frames of the switch lines, scene by scene.
  static std::vector<int32_t> Scenes(const cGamerunRun& run) {
    std::vector<int32_t> scenes;
    for (const RunJson& line : run.Kind("switch")) scenes.push_back(line["scene"].get<int32_t>());
    return scenes;
  }

  // The write lines whose path ends with the file's.
  static std::vector<RunJson> Writes(const cGamerunRun& run, const std::string& file) {
    std::vector<RunJson> writes;
    for (const RunJson& line : run.Kind("write")) {
      if (line["path"].get<std::string>().ends_with(file)) writes.push_back(line);
    }
    return writes;
  }

  fs::path dumps_;
};

// The number of .bmp dumps the run left.
std::size_t DumpCount(const fs::path& dumps) {
  std::size_t count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dumps)) count += entry.path().extension() == ".bmp";
  return count;
}

TEST_F(GamerunSceneRunTest, TheOptionsChangedAndLeftAreWrittenToOptionDat) {
  // Dumps: the title menu, the option list, the palette editor at 2, the list
  // after the volume's edit, the title again.
  const cGamerunRun run = RunScenes("options",
                                    "wait scene 0 phase 1\n"
                                    "+5 dump\n"
                                    "+10 tap Down\n+12 tap Down\n+14 tap Down\n+16 tap Down\n+18 tap Down\n"
                                    "+30 tap Z\n"
                                    "wait scene 5 phase 1\n"
                                    "+5 dump\n"
                                    "+10 tap Z\n+14 tap Up\n+18 tap Up\n+20 dump\n+22 tap Z\n"
                                    "+26 tap Down\n+28 tap Down\n+30 tap Z\n+34 tap Down\n+38 tap Z\n+40 dump\n"
                                    "+50 tap X\n"
                                    "wait scene 0 phase 1\n"
                                    "+5 dump\n+10 close\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Scenes(run), (std::vector<int32_t>{5, 0}));
  const std::vector<RunJson> switches = run.Kind("switch");
  EXPECT_EQ(switches.at(0)["game_mode"], 5);
  EXPECT_EQ(switches.at(1)["prev"], 5);
  const std::vector<RunJson> writes = Writes(run, "user_data/Option.dat");
  ASSERT_EQ(writes.size(), 1u) << run.out;
  EXPECT_TRUE(writes[0]["ok"].get<bool>());
  EXPECT_LT(writes[0]["frame"].get<int64_t>(), switches.at(1)["frame"].get<int64_t>())
      << "written while the options fade out, before the title runs";
  EXPECT_TRUE(run.Kind("box").empty());
  EXPECT_EQ(DumpCount(dumps_), 5u);
}

TEST_F(GamerunSceneRunTest, ANewStoryReachesTheMapWhoseMenuSavesASlotAndGoesBackToTheTitle) {
  // Dumps: the slot list, the map, the map menu, the slot list of the save,
  // its confirmation, the title confirmation, the title again.
  const cGamerunRun run = RunScenes("story",
                                    "wait scene 0 phase 1\n"
                                    "+5 tap Z\n+20 dump\n+25 tap Z\n"
                                    "wait scene 1 phase 1\n"
                                    "+5 dump\n+10 tap X\n"
                                    "wait scene 2 phase 1\n"
                                    "+5 dump\n+10 tap Z\n+20 dump\n+25 tap Z\n+30 dump\n+35 tap Up\n+40 tap Z\n"
                                    "+50 tap X\n+60 tap Down\n+62 tap Down\n+64 tap Down\n+70 tap Z\n+80 dump\n"
                                    "+85 tap Up\n+90 tap Z\n"
                                    "wait scene 0 phase 1\n"
                                    "+5 dump\n+10 close\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Scenes(run), (std::vector<int32_t>{1, 2, 0}));
  const std::vector<RunJson> switches = run.Kind("switch");
  EXPECT_EQ(switches.at(0)["game_mode"], 0);
  EXPECT_EQ(switches.at(0)["play_mode"], 0);
  const std::vector<RunJson> saves = Writes(run, "user_data/story/Story01.dat");
  ASSERT_EQ(saves.size(), 1u) << "starting the story writes nothing; the menu's save writes slot 1\n" << run.out;
  EXPECT_TRUE(saves[0]["ok"].get<bool>());
  EXPECT_GT(saves[0]["frame"].get<int64_t>(), switches.at(1)["frame"].get<int64_t>());
  EXPECT_LT(saves[0]["frame"].get<int64_t>(), switches.at(2)["frame"].get<int64_t>());
  EXPECT_TRUE(fs::exists(scratch_.path() / "story" / "user_data" / "story" / "Story01.dat"));
  EXPECT_TRUE(run.Kind("box").empty());
  EXPECT_EQ(DumpCount(dumps_), 7u);
}

TEST_F(GamerunSceneRunTest, TheChallengeReachesTheStageListAndCancelGoesBackToTheTitle) {
  // Dumps: the stage list with its best-score header, the title.
  const cGamerunRun run = RunScenes("challenge",
                                    "wait scene 0 phase 1\n"
                                    "+1 tap Down\n+3 tap Down\n+7 tap Z\n"
                                    "wait scene 3 phase 1\n"
                                    "+5 dump\n+10 tap X\n"
                                    "wait scene 0 phase 1\n"
                                    "+5 dump\n+10 close\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Scenes(run), (std::vector<int32_t>{3, 0}));
  EXPECT_EQ(run.Kind("switch").at(0)["game_mode"], 2);
  EXPECT_EQ(run.Kind("switch").at(0)["play_mode"], 1);
  EXPECT_TRUE(Writes(run, "Challenge.dat").empty()) << "looking at the list writes nothing";
  EXPECT_EQ(DumpCount(dumps_), 2u);
}

TEST_F(GamerunSceneRunTest, ASceneNeverReachedEndsTheRunWithTheWaitsLine) {
  const cGamerunRun run = Run("unreached",
                              "wait scene 0 phase 1\n"
                              "+1 dump\n"
                              "wait scene 3 within 40\n"
                              "+1 tap Z\n",
                              {"--frames", "3000"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("script:3: scene 3 not reached\n"), std::string::npos) << run.err;
  const std::vector<RunJson> exits = run.Kind("exit");
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0]["code"], 2);
  EXPECT_EQ(exits[0]["reason"], "wait");
  EXPECT_TRUE(run.Kind("switch").empty()) << "the tap after the wait never came";
  const int64_t last = exits[0]["frame"].get<int64_t>();
  EXPECT_GE(last, 40);
  EXPECT_LT(last, 200) << "it gives up after 40 frames, not at the frame limit";
}

}  // namespace
