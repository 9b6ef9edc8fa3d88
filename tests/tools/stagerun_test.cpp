// build/stagerun on the sample project: exit codes, the shape of its lines,
// repeatable runs, and a saved replay played back to the same digest.

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/project/tree_snapshot.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_data.h"
#include "support/temp_dir.h"
#include "tools/stagerun_fixture.h"
#include "tools/tool_project.h"
#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_stages.h"
#include "tools/sample/sample_project.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kFreeStage = "data\\stg4\\f01-1.stg4";

// Collects an object's keys in the order they appear; since Json is ordered_json, the comparisons
// below check both which fields a line has and the order in which stagerun wrote them.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

}  // namespace

TEST_F(StagerunTest, LinesHaveTheirShapeAndTheRunEndsAfterItsFrames) {
  // The keys file takes one "frame keys" line per change, a '#' line as a comment and '-' to let
  // go of everything; a held key stays held until the next line.
  WriteScratch("keys.txt", "# run right, jump at frame 4\n1 right\n4 right b1\n6 -\n");
  // With --every 2 and 6 frames, states come at frames 0, 2, 4 and 6: frame 0 and the last frame
  // are printed as well as every second one.
  const cStagerunRun run = Run({Project(), kFreeStage, "--frames", "6", "--every", "2", "--keys", "keys.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Json> lines = run.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["kind"], "end");
  EXPECT_EQ(Keys(lines.back()), (std::vector<std::string>{"kind", "frame", "reason", "digest"}));
  EXPECT_EQ(lines.back()["reason"], "frames");
  EXPECT_EQ(lines.back()["frame"], 6);

  const std::vector<Json> states = run.Kind("state");
  std::vector<int> frames;
  for (const Json& state : states) frames.push_back(state["frame"]);
  EXPECT_EQ(frames, (std::vector<int>{0, 2, 4, 6}));
  const Json& state = states.back();
  EXPECT_EQ(Keys(state), (std::vector<std::string>{"kind", "frame", "digest", "play", "input", "save", "heroes",
                                                   "charas", "items", "shots", "blocks"}));
  // The last state and the end line both describe frame 6, so their digests match; a digest is 16
  // characters.
  EXPECT_EQ(state["digest"], lines.back()["digest"]);
  EXPECT_EQ(state["digest"].get<std::string>().size(), 16u);
  const Json& play = state["play"];
  for (const char* name : {"m_ScrollX", "m_ScrollY", "m_Random", "m_nSeed", "m_nFrameCount", "m_nSubStep",
                           "m_nSubStepTotal", "m_nStageClear", "m_nNextObjectId", "m_nTargetFps", "m_StageVar",
                           "m_bHoldButtons", "m_Replay", "m_Run"}) {
    EXPECT_TRUE(play.contains(name)) << name;
  }
  EXPECT_TRUE(play["m_ScrollX"].contains("m_dPos"));
  EXPECT_TRUE(play["m_StageVar"].is_object());
  // A scripted play from the command line reports this run block; a played-back replay reports
  // nGameMode 4 instead (see ASavedRunPlayedBackEndsWithTheSameDigest).
  EXPECT_EQ(play["m_Run"], (Json{{"nGameMode", 3}, {"nPlayMode", 2}, {"bFreeStage", 1}, {"bFromEditor", 0}}));
  EXPECT_EQ(Keys(state["input"]), (std::vector<std::string>{"wDir", "wButton", "nKeypad"}));
  EXPECT_EQ(Keys(state["save"]),
            (std::vector<std::string>{"m_nScore", "m_nLives", "m_nResultScore", "m_nBgmPlaying", "m_Vars"}));
  // Frame 4 held right and button 1; frame 6 nothing.
  EXPECT_EQ(states[2]["input"], (Json{{"wDir", 2}, {"wButton", 1}, {"nKeypad", 6}}));
  EXPECT_EQ(state["input"], (Json{{"wDir", 0}, {"wButton", 0}, {"nKeypad", 5}}));

  const std::vector<Json> requests = run.Kind("request");
  ASSERT_GE(requests.size(), 2u);
  // Requests that get an answer carry an "answer" key; SetTargetFps gets none, so its line has one
  // key fewer.
  EXPECT_EQ(requests[0], (Json{{"kind", "request"}, {"frame", 0}, {"subStep", 0}, {"name", "TickCount"},
                               {"args", Json::object()}, {"answer", 0}}));
  const auto fps = std::find_if(requests.begin(), requests.end(),
                                [](const Json& request) { return request["name"] == "SetTargetFps"; });
  ASSERT_NE(fps, requests.end());
  EXPECT_EQ((*fps)["frame"], 0);
  EXPECT_EQ(Keys(*fps), (std::vector<std::string>{"kind", "frame", "subStep", "name", "args"}));
  // The last request is the input poll for the final frame.
  EXPECT_EQ(requests.back()["name"], "PollInput");
  EXPECT_EQ(requests.back()["frame"], 6);
}

TEST_F(StagerunTest, EqualArgumentsGiveTheSameBytesAndAnotherSeedOtherNumbers) {
  // Without --seed, equal arguments must give byte-identical standard output.
  const std::vector<std::string> args = {Project(), kFreeStage, "--frames", "30", "--every", "10"};
  const cStagerunRun first = Run(args);
  const cStagerunRun second = Run(args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out);

  std::vector<std::string> seeded = args;
  // 4000000000 is above the signed 32-bit maximum of 2147483647, so reading it back as 4000000000u
  // checks that the seed is kept unsigned.
  seeded.insert(seeded.end(), {"--seed", "4000000000"});
  const cStagerunRun other = Run(seeded);
  ASSERT_EQ(other.exitCode, 0) << other.err;
  const Json a = first.Kind("state").front()["play"];
  const Json b = other.Kind("state").front()["play"];
  EXPECT_EQ(b["m_nSeed"], 4000000000u);
  // The random state differs already at frame 0, before any play.
  EXPECT_NE(a["m_Random"], b["m_Random"]);
  EXPECT_NE(first.Kind("end").front()["digest"], other.Kind("end").front()["digest"]);
}

TEST_F(StagerunTest, ASavedRunPlayedBackEndsWithTheSameDigest) {
  WriteScratch("keys.txt", "1 right\n10 right b1\n14 left\n20 -\n");
  const cStagerunRun recorded =
      Run({Project(), kFreeStage, "--frames", "25", "--keys", "keys.txt", "--seed", "77", "--save-replay", "run.rpl4"});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  ASSERT_TRUE(fs::exists(scratch_.path() / "run.rpl4"));

  // "-" in place of the stage takes both the stage and the seed from the replay file, which is why
  // m_nSeed comes back as 77 without --seed.
  const cStagerunRun played = Run({Project(), "-", "--replay", "run.rpl4", "--frames", "25"});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const Json end = played.Kind("end").front();
  EXPECT_EQ(end["reason"], "frames");
  EXPECT_EQ(end["digest"], recorded.Kind("end").front()["digest"]);
  const Json play = played.Kind("state").front()["play"];
  EXPECT_EQ(play["m_nSeed"], 77);
  EXPECT_EQ(play["m_Replay"]["bPlaying"], 1);
  EXPECT_EQ(play["m_Run"]["nGameMode"], 4);

  // Past the log's end the replay starts again, and the run ends there.
  const cStagerunRun past = Run({Project(), "-", "--replay", "run.rpl4", "--frames", "100"});
  ASSERT_EQ(past.exitCode, 0) << past.err;
  const Json pastEnd = past.Kind("end").front();
  EXPECT_EQ(pastEnd["reason"], "replay_end");
  EXPECT_EQ(pastEnd["digest"], past.Kind("state").front()["digest"]);  // frame 0's state again
}

TEST_F(StagerunTest, StatesArePrintedAtTheListedFramesBesidesEveryKth) {
  struct Case {
    std::vector<std::string> options;
    std::vector<int> frames;
  } const cases[] = {
      {{"--at", "5,1,3"}, {0, 1, 3, 5, 8}},
      {{"--at", "4", "--every", "3"}, {0, 3, 4, 6, 8}},
      {{"--at", "8,20"}, {0, 8}},
  };
  for (const Case& c : cases) {
    // options[1] is the value of the first option, which tells the cases apart.
    SCOPED_TRACE(c.options[1]);
    std::vector<std::string> args = {Project(), kFreeStage, "--frames", "8"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const cStagerunRun run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<int> frames;
    for (const Json& state : run.Kind("state")) frames.push_back(state["frame"]);
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(StagerunTest, ExitStatusSaysWhatFailed) {
  WriteScratch("bad_keys.txt", "1 right\n2 jump\n");
  WriteScratch("damaged.rpl4", "not a replay");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* err;  // a part of standard error
  } const cases[] = {
      {{Project(), "data\\stg4\\missing.stg4"}, 1, "missing.stg4"},
      {{Project(), "-", "--replay", "damaged.rpl4"}, 1, "damaged.rpl4"},
      {{Project(), "-", "--replay", "nowhere.rpl4"}, 1, "nowhere.rpl4"},
      {{(s_Dir->path() / "no_project").string(), kFreeStage}, 1, "no_project"},
      {{Project(), kFreeStage, "--frames", "-1"}, 2, "--frames"},
      {{Project(), kFreeStage, "--speed", "3"}, 2, "unknown option --speed"},
      {{Project(), kFreeStage, "--at", "0"}, 2, "--at: bad frame list"},
      {{Project(), kFreeStage, "--at", "3,,4"}, 2, "--at: bad frame list"},
      {{Project(), kFreeStage, "--at", "3,"}, 2, "--at: bad frame list"},
      {{Project()}, 2, "usage"},
      {{Project(), kFreeStage, "--keys", "bad_keys.txt"}, 2, "keys:2: unknown key \"jump\""},
      {{Project(), kFreeStage, "--keys", "no_keys.txt"}, 2, "no_keys.txt"},
      {{Project(), "-", "--replay", "damaged.rpl4", "--seed", "3"}, 2, "--replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const cStagerunRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    // Standard output stays empty on every failure, so no partial lines reach a reader of the
    // output.
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST_F(StagerunTest, SavingAReplayOfAProjectThatRecordsNoneIsAUsageError) {
  // The test works on a copy so the shared sample project is left unchanged for the other tests.
  const fs::path copy = scratch_.path() / "project";
  fs::copy(Project(), copy, fs::copy_options::recursive);
  const std::string system = (copy / "data" / "System.dat").string();
  cSystemData settings;
  // LoadFromFile and SaveToFile report success as 1.
  ASSERT_EQ(settings.LoadFromFile(system), 1);
  settings.m_bReplay = 0;
  ASSERT_EQ(settings.SaveToFile(system), 1);
  const cStagerunRun run = Run({copy.string(), kFreeStage, "--frames", "3", "--save-replay", "run.rpl4"});
  // A project whose settings turn replays off refuses --save-replay as a usage error, and no
  // replay file is written.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--save-replay"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(scratch_.path() / "run.rpl4"));
  // Without the option the project plays.
  EXPECT_EQ(Run({copy.string(), kFreeStage, "--frames", "3"}).exitCode, 0);
}

TEST_F(StagerunTest, AStageTheGridCannotHoldEndsTheRunAsAClose) {
  const fs::path copy = scratch_.path() / "project";
  fs::copy(Project(), copy, fs::copy_options::recursive);
  const std::string file = (copy / "data" / "stg4" / "f01-1.stg4_000").string();
  cStageData stage;
  ASSERT_EQ(stage.LoadFromFile(file), 1);
  // The run must not crash on this grid: building fails, the stage closes at frame 0 with the
  // close request last, no blocks are placed, and the scene's memory-shortage message appears on
  // standard error.
  stage.m_nWidth = 70000;  // a grid of 2^17 x 32 cells: past 2^22
  ASSERT_EQ(stage.SaveToFile((copy / "data" / "stg4" / "f01-1.stg4_001").string()), 1);
  const cStagerunRun run = Run({copy.string(), kFreeStage, "--frames", "10"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Json> requests = run.Kind("request");
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back()["name"], "RequestClose");
  const Json end = run.Kind("end").front();
  EXPECT_EQ(end["reason"], "close");
  EXPECT_EQ(end["frame"], 0);
  EXPECT_TRUE(run.Kind("state").front()["blocks"].empty());
  EXPECT_NE(run.err.find(Utf8(u8"メモリ不足により、ステージの初期設定に失敗しました！")), std::string::npos) << run.err;
}

TEST_F(StagerunTest, BuildingOnlyWritesTheBuildStateAndLeavesTheProjectAlone) {
  const auto before = TreeSnapshot(s_Dir->path() / "sample");
  // --frames 0 only builds the stage and prints the frame-0 state. Forward slashes in the stage
  // path are accepted. The before and after snapshots show that nothing in the sample tree is
  // written.
  const cStagerunRun run = Run({Project(), "data/stg4/f01-1.stg4", "--frames", "0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Json> states = run.Kind("state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["frame"], 0);
  EXPECT_EQ(run.Kind("end").front()["reason"], "frames");
  EXPECT_EQ(TreeSnapshot(s_Dir->path() / "sample"), before);
}

namespace {

// The charas besides the hero and the loose items a built stage places (an
// item a chara carries shows only when the chara drops it).
std::pair<std::size_t, std::size_t> PlacedCounts(const cStageData& stage) {
  // Only computer-controlled charas are counted, so the hero is left out. An item whose index
  // appears in a chara's m_nCarriedItem (any value of 0 or more) is subtracted from the items. For
  // example, 5 placed items with 2 carried give 3 loose items.
  std::size_t charas = 0;
  std::size_t carried = 0;
  for (const cCharaDef& chara : stage.m_PlacedCharas) {
    if (chara.m_nControl != cCharaDef::kControlComputer) continue;
    ++charas;
    carried += chara.m_nCarriedItem >= 0 ? 1 : 0;
  }
  return {charas, stage.m_PlacedItems.size() - carried};
}

TEST_F(StagerunTest, EverySampleStagePlacesItsMapAndStandsSixHundredIdleFrames) {
  const std::vector<cSampleStage> stages = BuildSampleStages(BuildSamplePalette());
  for (std::size_t i = 0; i < stages.size(); ++i) {
    // The sample's file paths carry a '_' suffix; stagerun is given the stage name up to the last
    // '_'.
    const std::string stage = stages[i].strPath.substr(0, stages[i].strPath.rfind('_'));
    SCOPED_TRACE(stage);
    const cStagerunRun run = Run({Project(), stage, "--frames", "600"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> states = run.Kind("state");
    // Without --every, only frame 0 and frame 600 are printed.
    ASSERT_EQ(states.size(), 2u);
    const std::vector<std::string>& map = SampleStageMap(i);
    const auto [charas, items] = PlacedCounts(stages[i].stage);
    EXPECT_EQ(states.front()["heroes"].size(), 1u);
    EXPECT_EQ(states.front()["charas"].size(), charas);
    EXPECT_EQ(states.front()["items"].size(), items);
    EXPECT_EQ(run.Kind("end").front()["reason"], "frames");
    // Nothing fell through a floor into the bottom margin.
    const double bottomOfStage = (static_cast<double>(map.size()) + 10) * 32;
    for (const Json& chara : states.back()["charas"]) EXPECT_LT(chara["m_dBottom"].get<double>(), bottomOfStage);
    for (const Json& hero : states.back()["heroes"]) EXPECT_LT(hero["m_dBottom"].get<double>(), bottomOfStage);
  }
}

TEST_F(StagerunTest, AnIdleChallengeRunsOutOfTimeAndEndsWithTheDeathPresentation) {
  // Challenge stages allow 120 s: the hero dies at frame 7200 and the run
  // ends when its death presentation does.
  const cStagerunRun run = Run({Project(), "data\\stg4\\c01-1.stg4", "--frames", "8000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json end = run.Kind("end").front();
  EXPECT_EQ(end["reason"], "death");
  // The 100-frame window after 7200 leaves room for the death presentation, and the 8000-frame cap
  // lies beyond it, so the run must end by death rather than by running out of frames.
  EXPECT_GT(end["frame"].get<int>(), 7200);
  EXPECT_LT(end["frame"].get<int>(), 7300);
  int deaths = 0;
  int deathEnds = 0;
  for (const Json& request : run.Kind("request")) {
    // Each comparison yields a bool, which adds 0 or 1, so each count is the number of matching
    // requests; both must be exactly one.
    deaths += request["name"] == "PlaySE" && request["args"]["n"] == 8;
    deathEnds += request["name"] == "OnDeathEnd";
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(deathEnds, 1);
}

// The keys scripts kept with the sample (tools/sample/keys): each plays its
// stage to the end written beside it, so a change of the simulation that
// breaks the game shows here.
struct cKeysRun {
  const char* script;  // file in the keys folder
  const char* stage;
  const char* reason;
  // The frame of the end line, which must match exactly.
  int frame;
};
constexpr cKeysRun kKeysRuns[] = {
    {"w01-1.keys", "w01-1", "clear", 695},
    {"w02-1.keys", "w02-1", "clear", 588},
    {"w03-1.keys", "w03-1", "clear", 699},
    {"w04-1.keys", "w04-1", "clear", 466},
    {"c01-1.keys", "c01-1", "clear", 367},
    {"c02-1.keys", "c02-1", "clear", 383},
    {"c03-1.keys", "c03-1", "clear", 355},
    {"c04-1.keys", "c04-1", "clear", 2470},
    {"w01-1-fall.keys", "w01-1", "death", 340},
};

std::vector<std::string> KeysRunArgs(const std::string& project, const cKeysRun& run) {
  // The 9000-frame cap lies well beyond the latest expected end (2470), so each run stops for its
  // written reason and not for the cap. SAMPLE_KEYS_DIR is a macro naming the keys folder.
  return {project, std::string("data\\stg4\\") + run.stage + ".stg4", "--keys",
          std::string(SAMPLE_KEYS_DIR) + "/" + run.script, "--frames", "9000", "--every", "60"};
}

TEST_F(StagerunTest, EveryKeysScriptEndsItsStageAsWritten) {
  for (const cKeysRun& c : kKeysRuns) {
    SCOPED_TRACE(c.script);
    const cStagerunRun run = Run(KeysRunArgs(Project(), c));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json end = run.Kind("end").front();
    EXPECT_EQ(end["reason"], c.reason);
    EXPECT_EQ(end["frame"], c.frame);
  }
}

// The digests of the state lines and the end line, in order.
std::vector<std::string> StateDigestsOf(const cStagerunRun& run) {
  std::vector<std::string> digests;
  // State and end lines carry a digest while request lines do not; order is kept so that the two
  // runs compare line by line.
  for (const Json& line : run.Lines()) {
    if (line["kind"] != "request") digests.push_back(line["digest"]);
  }
  return digests;
}

TEST_F(StagerunTest, EveryScriptedRunPlaysBackFromItsReplayWithTheSameDigests) {
  for (const cKeysRun& c : kKeysRuns) {
    SCOPED_TRACE(c.script);
    std::vector<std::string> args = KeysRunArgs(Project(), c);
    args.insert(args.end(), {"--save-replay", "run.rpl4"});
    const cStagerunRun recorded = Run(args);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // The replay ends where the recording did, so it is not started again.
    const int frames = recorded.Kind("end").front()["frame"];
    const cStagerunRun played = Run({Project(), "-", "--replay", "run.rpl4", "--frames", std::to_string(frames),
                                     "--every", "60"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    std::vector<std::string> digests = StateDigestsOf(recorded);
    std::vector<std::string> playedDigests = StateDigestsOf(played);
    // More than two digests are required so that trimming the last two on a death still leaves
    // something to compare.
    ASSERT_GT(digests.size(), 2u);
    ASSERT_EQ(playedDigests.size(), digests.size());
    const bool death = std::string(c.reason) == "death";
    if (death) {
      // A replay's attempt that ends in a death plays again: the stage is
      // built anew in that frame, so its last state line and end line hold
      // the fresh stage. Everything before them matches.
      EXPECT_EQ(playedDigests.back(), playedDigests.front());
      digests.resize(digests.size() - 2);
      playedDigests.resize(playedDigests.size() - 2);
    }
    EXPECT_EQ(playedDigests, digests);
    const Json end = played.Kind("end").front();
    // A playback ending in a death starts over and reports replay_end, and its frame is not
    // checked.
    EXPECT_EQ(end["reason"], death ? "replay_end" : c.reason);
    if (!death) {
      EXPECT_EQ(end["frame"], frames);
    }
  }
}

}  // namespace
