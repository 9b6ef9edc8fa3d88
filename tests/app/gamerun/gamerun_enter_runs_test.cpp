// Runs entered from gamerun's command line that end a stage as a menu's run
// does: --enter story:N plays the world map's N-th stage in a new story in
// slot 0 with auto-save, --enter challenge:K challenge stage K; each clear
// leaves its save file as the program's own run of the stage would.

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "records/worldmap/world_map.h"
#include "support/world_map_image.h"
#include "tests/app/gamerun/gamerun_digests.h"
#include "tools/sample/data/sample_world_map.h"

namespace {

struct cEnterCase {
  const char* enter;
  const char* keys;
  int64_t nClear;      // the play frame of the clear (the stage runner's)
  int32_t nMode;       // the game mode and the play mode (story 0, challenge 1 and 2)
  int32_t nPrevScene;  // the menu the stage is entered from
  int32_t nNextScene;  // where the run goes after the stage
  const char* file;    // the save file the clear leaves
  std::function<void(const RunJson&)> check;
};

// Names the case in the test list.
void PrintTo(const cEnterCase& c, std::ostream* os) { *os << c.enter; }

const cEnterCase kEnterCases[] = {
    // The last story stage returns to the title; the story is saved to its
    // slot on the way, or the clear would be lost.
    {"story:4", "w04-1", 466, 0, 1, 0, "user_data/story/Story01.dat",
     [](const RunJson& save) {
       EXPECT_EQ(save["m_nSlot"], 0);
       EXPECT_EQ(save["m_bAutoSave"], 1);
       EXPECT_EQ(save["m_nStage"], 4);
       EXPECT_EQ(save["m_MapFlags"][4], 1) << "the stage's clear flag";
       EXPECT_EQ(save["m_MapFlags"][3], 0) << "no other stage cleared";
     }},
    // The first returns to the world map, which saves the slot on its entry.
    {"story:1", "w01-1", 695, 0, 1, 1, "user_data/story/Story01.dat",
     [](const RunJson& save) {
       EXPECT_EQ(save["m_nSlot"], 0);
       EXPECT_EQ(save["m_nStage"], 1);
       EXPECT_EQ(save["m_MapFlags"][1], 1);
       EXPECT_EQ(save["m_MapFlags"][2], 0);
       EXPECT_EQ(save["m_nMapX"], 7) << "the hero stands on the stage's node";
     }},
    // A challenge clear records the stage and opens the next, back in the stage select.
    {"challenge:1", "c01-1", 367, 1, 3, 3, "user_data/challenge/Challenge.dat",
     [](const RunJson& save) {
       EXPECT_EQ(save["m_StageProgress"][0]["m_bCleared"], 1);
       EXPECT_GT(save["m_StageProgress"][0]["m_nBestScore"], 0);
       EXPECT_EQ(save["m_StageProgress"][1]["m_bCleared"], 0);
       EXPECT_EQ(save["m_nChallengeReached"], 2);
     }},
};

class GamerunEnterRunsTest : public GamerunFixture, public ::testing::WithParamInterface<cEnterCase> {
 protected:
  // build/gamedata's dump of a file the run left, its record's members.
  RunJson Dump(const std::string& project, const std::string& file) {
    const std::string out = scratch_.file(project + "-dump.json");
    const std::string command = "'" + std::string(GAMEDATA_EXE) + "' dump '" +
                                (scratch_.path() / project / file).string() + "' >'" + out + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return RunJson();
    const RunJson dump = ParseJsonText(ReadFileBytes(out), eBadJsonLine::Skip);
    return dump.is_discarded() ? RunJson() : dump["data"]["g_SaveData"];
  }
};

TEST_P(GamerunEnterRunsTest, AClearedStageLeavesItsSaveFileAndGoesOnAsItsModeSays) {
  const cEnterCase& c = GetParam();
  SCOPED_TRACE(c.enter);
  const std::string project = std::string("enter-") + c.keys;
  // Decide once the result can be left (counter 200).
  const std::string script = "1 keys " + std::string(SAMPLE_KEYS_DIR) + "/" + c.keys +
                             ".keys\nwait scene 4 phase 4 within 2000\n+220 tap z\n";
  const cGamerunRun run = Run(project, script, {"--digests", "--enter", c.enter, "--frames", "1500"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const cPlayEnd end = LastPlay(run, 1);
  EXPECT_EQ(end.nFrame, c.nClear);
  EXPECT_EQ(end.nEnd, 1);
  // The result, its fade-out and the next scene.
  const std::vector<RunJson> switches = run.Kind("switch");
  ASSERT_EQ(switches.size(), 2u) << run.out;
  EXPECT_EQ(switches[0]["scene"], 4);
  EXPECT_EQ(switches[0]["prev"], c.nPrevScene);
  EXPECT_EQ(switches[0]["game_mode"], c.nMode == 0 ? 0 : 2);
  EXPECT_EQ(switches[0]["play_mode"], c.nMode);
  EXPECT_EQ(switches[1]["scene"], c.nNextScene);
  bool written = false;
  for (const RunJson& write : run.Kind("write")) {
    if (write["path"] != c.file) continue;
    written = true;
    EXPECT_EQ(write["ok"], true);
    EXPECT_LE(write["frame"].get<int64_t>(), switches[1]["frame"].get<int64_t>()) << "saved by the switch";
  }
  EXPECT_TRUE(written) << run.out;
  const RunJson save = Dump(project, c.file);
  ASSERT_TRUE(save.is_object());
  c.check(save);
}

INSTANTIATE_TEST_SUITE_P(Entries, GamerunEnterRunsTest, ::testing::ValuesIn(kEnterCases),
                         [](const ::testing::TestParamInfo<cEnterCase>& info) {
                           std::string name = info.param.enter;
                           name[name.find(':')] = '_';
                           return name;
                         });

// story:99 on a map of four stages; story:1 on a copy whose first stage point
// lies off the map's left edge, where no hero can stand to enter it.
TEST_F(GamerunEnterRunsTest, AStoryStageTheMapDoesNotHaveOrCannotEnterEndsStartUp) {
  const struct {
    const char* name;
    const char* enter;
    std::function<void(const std::filesystem::path&)> prepare;
    const char* log;
  } kCases[] = {
      {"story-missing", "story:99", nullptr, "The world map has no stage 99"},
      {"story-off-map", "story:1",
       [](const std::filesystem::path& project) {
         cWorldMap map = BuildSampleWorldMap();
         map.m_Nodes.CheckedVectorAt(1).m_nX = -1;  // the meadow, the first stage point
         WriteFileBytes(project / "data" / "WorldMap.dat", WorldMapImageAsItStands(map));
       },
       "The world map's stage 1 lies off the map"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const cGamerunRun run = Run(c.name, "", {"--enter", c.enter, "--frames", "60"}, true, c.prepare);
    EXPECT_TRUE(run.Kind("frame").empty()) << run.out;
    EXPECT_TRUE(run.Kind("play").empty());
    const std::string log = ReadFileBytes(scratch_.path() / c.name / "Report_Game.txt");
    EXPECT_NE(log.find(c.log), std::string::npos) << log;
  }
}

}  // namespace
