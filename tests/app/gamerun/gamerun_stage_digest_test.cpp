// The program's play of each sample stage against the stage runner's: the
// keys script of every story and challenge stage, held in the program's play
// phase, gives frame by frame the digests build/stagerun prints for the same
// script, from the build to the clear; the fall's death ends at the runner's
// frame, and the restart plays the runner's digests of its own seed. A hero
// its start flows left on the wrong animation begins play on its own in both.

#include <filesystem>
#include <functional>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "records/script/cmd_kind_table.h"
#include "records/script/direction_codes.h"
#include "records/script/ed_move.h"
#include "records/script/flow.h"
#include "records/stage/stage_data.h"
#include "support/hovering_chara.h"
#include "support/nested_run_stage.h"
#include "tests/app/gamerun/gamerun_digests.h"
#include "tests/app/gamerun/gamerun_stage_edit.h"
#include "tools/sample/data/sample_commands.h"

namespace {

// Frames from the program's start to the first play frame and from the clear
// through the tally, with room to spare.
constexpr int64_t kFramesAroundPlay = 250;

struct cSampleStage {
  const char* keys;   // tools/sample/keys/KEYS.keys
  const char* stage;  // the stage file's name in data\stg4
  int64_t nLast;      // the play frame the runner's run ends on
  int32_t nEnd;       // and how: 1 the clear, 6 the death's end
};

const cSampleStage kStoryStages[] = {
    {"w01-1", "w01-1", 695, 1}, {"w02-1", "w02-1", 588, 1}, {"w03-1", "w03-1", 699, 1}, {"w04-1", "w04-1", 466, 1}};
const cSampleStage kChallengeStages[] = {
    {"c01-1", "c01-1", 367, 1}, {"c02-1", "c02-1", 383, 1}, {"c03-1", "c03-1", 355, 1}};
const cSampleStage kLongStage = {"c04-1", "c04-1", 2470, 1};
const cSampleStage kFall = {"w01-1-fall", "w01-1", 340, 6};

class GamerunStageDigestTest : public GamerunFixture {
 protected:
  static std::string KeysFile(const cSampleStage& c) { return std::string(SAMPLE_KEYS_DIR) + "/" + c.keys + ".keys"; }
  static std::string StageFile(const cSampleStage& c) { return std::string("data\\stg4\\") + c.stage + ".stg4"; }

  // The runner's digests of the stage's keys with the given seed, in a
  // folder of its own so that runs may overlap.
  std::future<std::vector<cFrameDigest>> RunnerDigests(const cSampleStage& c, int64_t seed) {
    const std::string folder = scratch_.path().string() + "/runner-" + c.keys + "-" + std::to_string(seed);
    std::filesystem::create_directories(folder);
    const std::string sample = (s_Dir->path() / "sample").string();
    const std::vector<std::string> args = {sample, StageFile(c), "--keys", KeysFile(c), "--seed",
                                           std::to_string(seed), "--frames", std::to_string(c.nLast + 10)};
    return std::async(std::launch::async, [folder, args] { return StagerunDigests(folder, args); });
  }

  // The program plays the stage from its file with the keys, while the
  // runner plays it from seed 0.
  cGamerunRun PlayBoth(const cSampleStage& c, std::vector<cFrameDigest>* runner, int64_t frames) {
    auto future = RunnerDigests(c, 0);
    const cGamerunRun run = Run(c.keys, "1 keys " + KeysFile(c) + "\n",
                                {"--digests", "--frames", std::to_string(frames), "--", StageFile(c)});
    *runner = future.get();
    return run;
  }

  // The program's run of the stage, whose first build has given the
  // runner's digests up to the runner's end.
  // The program's play of the first story stage, changed by edit, ends at
  // its frame limit and gives the runner's digests of the same stage; the
  // runner's last state line.
  RunJson ExpectRunnersDigestsOfEdited(const std::string& name, const std::function<void(cStageData&)>& edit) {
    constexpr int64_t kPlayFrames = 60;
    const cSampleStage& c = kStoryStages[0];
    const cGamerunRun run =
        Run(name, "", {"--digests", "--frames", std::to_string(kPlayFrames + kFramesAroundPlay), "--", StageFile(c)},
            true, WithStage(c.stage, edit));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Kind("exit").size(), 1u);
    if (run.Kind("exit").size() == 1) {
      EXPECT_EQ(run.Kind("exit").front()["reason"], "limit");
    }

    const std::string folder = (scratch_.path() / (name + "-runner")).string();
    std::filesystem::create_directories(folder);
    std::string err;
    const std::vector<RunJson> states = StagerunStates(
        folder, {(scratch_.path() / name).string(), StageFile(c), "--frames", std::to_string(kPlayFrames)}, &err);
    const std::vector<cFrameDigest> runner = StateDigests(states);
    EXPECT_EQ(runner.size(), static_cast<std::size_t>(kPlayFrames + 1)) << err;
    std::vector<cFrameDigest> played = PlayDigests(run, 1);
    EXPECT_GE(played.size(), runner.size());
    played.resize(runner.size());
    EXPECT_EQ(played, runner);
    return states.empty() ? RunJson() : states.back();
  }

  cGamerunRun ExpectRunnersDigests(const cSampleStage& c, int64_t frames = 0) {
    SCOPED_TRACE(c.keys);
    std::vector<cFrameDigest> runner;
    const cGamerunRun run = PlayBoth(c, &runner, frames > 0 ? frames : c.nLast + kFramesAroundPlay);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(runner.size(), static_cast<std::size_t>(c.nLast + 1)) << "the runner's run ends on its frame";
    const cPlayEnd end = LastPlay(run, 1);
    EXPECT_EQ(end.nFrame, c.nLast);
    EXPECT_EQ(end.nEnd, c.nEnd);
    EXPECT_EQ(PlayDigests(run, 1), runner);
    return run;
  }
};

// Under the sanitizers the first stage of each table.
template <std::size_t N>
std::span<const cSampleStage> StagesToPlay(const cSampleStage (&stages)[N]) {
  return std::span<const cSampleStage>(stages, kSanitizedBuild ? 1 : N);
}

TEST_F(GamerunStageDigestTest, EachStoryStagePlaysTheRunnersDigestsToItsClear) {
  for (const cSampleStage& c : StagesToPlay(kStoryStages)) ExpectRunnersDigests(c);
}

TEST_F(GamerunStageDigestTest, EachShortChallengeStagePlaysTheRunnersDigestsToItsClear) {
  for (const cSampleStage& c : StagesToPlay(kChallengeStages)) ExpectRunnersDigests(c);
}

TEST_F(GamerunStageDigestTest, TheLongChallengeStagePlaysTheRunnersDigestsToItsClear) {
  if (kSanitizedBuild) GTEST_SKIP() << "2470 play frames take many minutes under the sanitizers";
  ExpectRunnersDigests(kLongStage);
}

TEST_F(GamerunStageDigestTest, TheFallEndsAtTheRunnersDeathAndTheRestartPlaysItsOwnSeed) {
  const cGamerunRun run = ExpectRunnersDigests(kFall, 2 * (kFall.nLast + kFramesAroundPlay));
  // The restart seeds from the clock, as the runner does from --seed: with
  // that seed the runner gives the restart's digests.
  int64_t seed = -1;
  for (const RunJson& play : run.Kind("play")) {
    if (play["build"] == 2) seed = play["seed"].get<int64_t>();
  }
  ASSERT_GE(seed, 0) << "the stage is built again after the death";
  EXPECT_NE(seed, 0) << "the clock has moved since the first build";
  const cPlayEnd end = LastPlay(run, 2);
  EXPECT_EQ(end.nFrame, kFall.nLast);
  EXPECT_EQ(end.nEnd, kFall.nEnd);
  EXPECT_EQ(PlayDigests(run, 2), RunnerDigests(kFall, seed).get());
}

// Before the start the hero's own flow makes it fly (ステータスの操作2, the
// flying state, fly mode 2): the build has placed it on its standing
// animation, which the flow leaves as it is. From the first play frame on,
// another of its flows drifts it right by inertia asking for no animation, so
// its flow passes never choose one: the animation play began with stays.
void FlyAndDriftFromTheStart(cStageData& stage) {
  constexpr int32_t kStateFlying = 3;
  constexpr int32_t kFlies = 2;
  cFlowCmd fly = CommandOf(kCmdSetFlow, kFlowCmdStatus2, {0, kStateFlying, kFlies});
  fly.m_bParallel = 1;  // only parallel commands run before the start
  cFlowCmd drift = MoveCmd(kFlowCmdLinearMove, kDirRight, 10, 30);
  drift.m_Move->m_bInertia = 1;
  drift.m_Move->m_nMaxSpeed = 10;
  drift.m_Move->m_nAnimeMode = kMoveAnimeOther;  // and no animation of its own
  cCharaDef& hero = stage.m_PlacedCharas.CheckedVectorAt(stage.FindHero());
  hero.m_Flows.push_back(TriggeredFlow(kTriggerBeforeStart, {fly}));
  hero.m_Flows.push_back(FlowOf({drift}));
}

// The animation sequence, step and tick of hero 0 in a runner's state line.
std::vector<int32_t> HeroAnime(const RunJson& state) {
  const RunJson& anime = state["heroes"].at(0)["m_Anime"];
  return {anime["m_nSequence"].get<int32_t>(), anime["m_nStep"].get<int32_t>(), anime["m_nTick"].get<int32_t>()};
}

// Play begins from the flying animation whatever the start flows left the
// hero on: the runner's first play frame has it, and the program's play of
// the same stage, untouched, gives the runner's digests frame by frame.
TEST_F(GamerunStageDigestTest, AHeroMadeToFlyBeforeTheStartPlaysFromItsFlyingAnimationInBoth) {
  constexpr int64_t kPlayFrames = 120;
  const cSampleStage& c = kStoryStages[0];
  const cGamerunRun run =
      Run("flies", "",
          {"--digests", "--frames", std::to_string(kPlayFrames + kFramesAroundPlay), "--", StageFile(c)}, true,
          WithStage(c.stage, FlyAndDriftFromTheStart));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::string folder = (scratch_.path() / "flies-runner").string();
  std::filesystem::create_directories(folder);
  std::string err;
  const std::vector<RunJson> states =
      StagerunStates(folder,
                     {(scratch_.path() / "flies").string(), StageFile(c), "--frames",
                      std::to_string(kPlayFrames)},
                     &err);
  ASSERT_EQ(states.size(), static_cast<std::size_t>(kPlayFrames + 1)) << err;
  ASSERT_EQ(states[0]["heroes"].at(0)["m_bFlying"], 1) << "the flow made the hero fly";
  ASSERT_NE(states[1]["heroes"].at(0)["m_dInertiaX"], 0.0) << "the hero drifts, so no flow pass chose an animation";
  EXPECT_EQ(HeroAnime(states[0]), (std::vector<int32_t>{0, 0, 0})) << "the build left it standing";
  EXPECT_EQ(HeroAnime(states[1]), (std::vector<int32_t>{2, 0, 1})) << "flying from the first play frame's start";

  const std::vector<cFrameDigest> runner = StateDigests(states);
  std::vector<cFrameDigest> played = PlayDigests(run, 1);
  ASSERT_GE(played.size(), runner.size());
  played.resize(runner.size());
  EXPECT_EQ(played, runner);
}

// A chara beside the hero with three flows that run before the start, each
// starting every other: their runs would multiply without end, and the
// program stood still at its first frame until its watchdog gave up on it
// ("stall"). The runs end at the bound of their nesting, the same in both.
TEST_F(GamerunStageDigestTest, BeforeStartFlowsStartingEveryOtherPlayTheRunnersDigests) {
  const auto threeFlows = [](cStageData& stage) {
    cFlowCmd start = CommandOf(kCmdSetFlow, kFlowCmdFlowOperation, {0, 1});  // start, every flow but this one
    start.m_bParallel = 1;  // only parallel commands run before the start
    const cFlow flow = TriggeredFlow(kTriggerBeforeStart, {start});
    PlaceHoveringBesideHero(stage, {flow, flow, flow});
  };
  ExpectRunnersDigestsOfEdited("branching", threeFlows);
}

// The hero's before-start flow starts a manager's set-up flow, which hands
// the hero a power-up whose command adds eight flows to the hero's: applied
// while the hero's run was still under way, the program crashed as the
// stage started. The change waits for the hero's first flow pass, the same
// in both.
TEST_F(GamerunStageDigestTest, APowerUpHandedToTheHeroBeforeTheStartPlaysTheRunnersDigests) {
  constexpr int32_t kAdded = 8;
  const auto powerUp = [](cStageData& stage) {
    nested_run::HeroPowerUpStage(stage, kTriggerBeforeStart, nested_run::kChangeFlowsAdd, 0, kAdded);
  };
  const RunJson last = ExpectRunnersDigestsOfEdited("power-up", powerUp);
  // The hero's run went on past the item (S1), and each added flow started (S3).
  ASSERT_TRUE(last.is_object());
  EXPECT_EQ(last["play"]["m_StageVar"].value("1", 0), 1);
  EXPECT_EQ(last["play"]["m_StageVar"].value("3", 0), kAdded);
}

}  // namespace
