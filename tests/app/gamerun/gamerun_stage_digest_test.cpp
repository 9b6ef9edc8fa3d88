// The program's play of each sample stage against the stage runner's: the
// keys script of every story and challenge stage, held in the program's play
// phase, gives frame by frame the digests build/stagerun prints for the same
// script, from the build to the clear; the fall's death ends at the runner's
// frame, and the restart plays the runner's digests of its own seed.

#include <filesystem>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "tests/app/gamerun/gamerun_digests.h"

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
    {"w01-1", "w01-1", 570, 1}, {"w02-1", "w02-1", 588, 1}, {"w03-1", "w03-1", 699, 1}, {"w04-1", "w04-1", 466, 1}};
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

}  // namespace
