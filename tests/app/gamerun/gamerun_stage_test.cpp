// build/gamerun playing a stage of the sample: a stage runner's keys script
// held in play, the scene and play lines of --digests, and the dumps at every
// phase's first frame and every K frames.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/app/gamerun/gamerun_fixture.h"

namespace {

class GamerunStageTest : public GamerunFixture {};

const std::string kStage = "data\\stg4\\w01-1.stg4";
const std::string kKeys = std::string(SAMPLE_KEYS_DIR) + "/w01-1.keys";

TEST_F(GamerunStageTest, AKeysScriptPlaysTheStageToTheStageRunnersClear) {
  const cGamerunRun run =
      Run("w01-1", "1 keys " + kKeys + "\n", {"--digests", "--frames", "1000", "--", kStage});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<RunJson> plays = run.Kind("play");
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays[0]["build"], 1);
  EXPECT_EQ(plays[0]["playFrame"], 0);
  EXPECT_EQ(plays[0]["end"], 0);

  // The first build's lines: one a play frame in order, frames rising.
  std::vector<RunJson> first;
  for (const RunJson& play : plays) {
    if (play["build"] == 1) first.push_back(play);
  }
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(first[i]["playFrame"], i);
    EXPECT_EQ(first[i]["seed"], first[0]["seed"]);
    if (i > 0) {
      EXPECT_GT(first[i]["frame"].get<int64_t>(), first[i - 1]["frame"].get<int64_t>());
    }
  }
  // The stage runner's clear frame of this keys script.
  EXPECT_EQ(first.back()["end"], 1) << "the run reaches its clear";
  EXPECT_EQ(first.back()["playFrame"], 695);
}

TEST_F(GamerunStageTest, SceneLinesFollowThePhasesAndTheirFirstFramesAreDumped) {
  const cGamerunRun run = Run("phases", "1 keys " + kKeys + "\n1 dump phases\n200 dump every 100\n",
                              {"--digests", "--frames", "450", "--out", "dumps", "--", kStage});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<RunJson> scenes = run.Kind("scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes[0]["frame"], 1);
  bool play = false;
  std::vector<int64_t> starts;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    SCOPED_TRACE(scenes[i].dump());
    if (i > 0) {
      EXPECT_GT(scenes[i]["frame"].get<int64_t>(), scenes[i - 1]["frame"].get<int64_t>());
      EXPECT_TRUE(scenes[i]["scene"] != scenes[i - 1]["scene"] || scenes[i]["phase"] != scenes[i - 1]["phase"] ||
                  scenes[i]["step"] != scenes[i - 1]["step"]);
    }
    if (i == 0 || scenes[i]["scene"] != scenes[i - 1]["scene"] || scenes[i]["phase"] != scenes[i - 1]["phase"]) {
      starts.push_back(scenes[i]["frame"]);
    }
    play |= scenes[i]["scene"] == 4 && scenes[i]["phase"] == 2;
  }
  EXPECT_TRUE(play) << "the stage reaches its play phase";
  // Exactly the phases' first frames and every 100th frame from 200 are dumped.
  std::vector<int64_t> wanted;
  for (int64_t frame = 1; frame <= 450; ++frame) {
    const bool start = std::find(starts.begin(), starts.end(), frame) != starts.end();
    if (start || (frame >= 200 && frame % 100 == 0)) wanted.push_back(frame);
  }
  std::vector<int64_t> dumped;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_.path() / "dumps")) {
    long long frame = 0;
    if (std::sscanf(entry.path().filename().c_str(), "frame_%lld.bmp", &frame) == 1) dumped.push_back(frame);
  }
  std::sort(dumped.begin(), dumped.end());
  EXPECT_EQ(dumped, wanted);
  // Play frames are stepped only in the play phase: the first play line
  // after the build belongs to a frame of phase 2.
  const std::vector<RunJson> plays = run.Kind("play");
  ASSERT_GE(plays.size(), 2u);
  const int64_t firstStep = plays[1]["frame"];
  int32_t phase = -1;
  for (const RunJson& scene : scenes) {
    if (scene["frame"].get<int64_t>() <= firstStep) phase = scene["phase"];
  }
  EXPECT_EQ(phase, 2);
}

TEST_F(GamerunStageTest, AReplayEnteredFromTheCommandLinePlaysToItsClear) {
  // The stage runner records the keyed run.
  const std::filesystem::path project = scratch_.path() / "recorder";
  std::filesystem::copy(s_Dir->path() / "sample", project, std::filesystem::copy_options::recursive);
  const std::string replay = scratch_.file("w01-1.rpy");
  const std::string command = "'" + std::string(STAGERUN_EXE) + "' '" + project.string() + "' '" + kStage +
                              "' --keys '" + kKeys + "' --seed 77 --frames 800 --save-replay '" + replay +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const cGamerunRun run = Run("replay", "", {"--digests", "--enter", "replay", "--frames", "1000", "--", replay});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<RunJson> plays = run.Kind("play");
  ASSERT_GE(plays.size(), 2u);
  EXPECT_EQ(plays[0]["playFrame"], 0);
  EXPECT_EQ(plays[0]["seed"], 77) << "the replay's own seed";
  bool clear = false;
  for (const RunJson& play : plays) {
    if (play["build"] != 1 || play["end"] != 1) continue;
    clear = true;
    EXPECT_EQ(play["playFrame"], 695);
  }
  EXPECT_TRUE(clear) << "the playback reaches the recorded clear";

  // A file that is no replay ends start-up as the program's own failed load.
  const cGamerunRun bad = Run("bad", "", {"--enter", "replay", "--frames", "60", "--", kStage});
  EXPECT_TRUE(bad.Kind("play").empty());
  EXPECT_TRUE(bad.Kind("frame").empty()) << bad.out;
}

TEST_F(GamerunStageTest, AChallengeStageEnteredFromTheCommandLinePlaysToItsClear) {
  const std::string keys = std::string(SAMPLE_KEYS_DIR) + "/c01-1.keys";
  const cGamerunRun run =
      Run("challenge", "1 keys " + keys + "\n", {"--digests", "--enter", "challenge:1", "--frames", "700"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<RunJson> plays = run.Kind("play");
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.front()["playFrame"], 0);
  bool clear = false;
  for (const RunJson& play : plays) {
    if (play["build"] != 1 || play["end"] != 1) continue;
    clear = true;
    EXPECT_EQ(play["playFrame"], 367) << "the stage runner's clear frame";
  }
  EXPECT_TRUE(clear);

  // A stage the project does not have ends start-up.
  const cGamerunRun missing = Run("missing", "", {"--enter", "challenge:99", "--frames", "60"});
  EXPECT_TRUE(missing.Kind("frame").empty()) << missing.out;
}

TEST_F(GamerunStageTest, KeysCountPlayFramesFromEachBuild) {
  // The fall ends in the death at 340; the restart's build plays the same
  // keys from its own first frame, so it falls at the same frame.
  const std::string fall = std::string(SAMPLE_KEYS_DIR) + "/w01-1-fall.keys";
  const cGamerunRun run = Run("fall", "1 keys " + fall + "\n", {"--digests", "--frames", "1400", "--", kStage});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::map<int32_t, std::vector<RunJson>> builds;
  for (const RunJson& play : run.Kind("play")) builds[play["build"]].push_back(play);
  ASSERT_GE(builds.size(), 2u);
  for (int32_t build : {1, 2}) {
    SCOPED_TRACE(build);
    const std::vector<RunJson>& lines = builds[build];
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["playFrame"], 0);
    EXPECT_EQ(lines.back()["end"], 6);
    EXPECT_EQ(lines.back()["playFrame"], 340);
  }
}

TEST_F(GamerunStageTest, WithoutDigestsNoSceneOrPlayLines) {
  const cGamerunRun run = Run("quiet", "", {"--frames", "120", "--", kStage});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.Kind("scene").empty());
  EXPECT_TRUE(run.Kind("play").empty());
}

}  // namespace
