// A replay saved from the program's play gives the play's digests again: the
// script saves an attempt through the replay keys and the save dialog, then
// build/stagerun plays the file back frame by frame and the program enters
// it as a replay, and both print the digests of the saved attempt's play
// lines. Cases: the clear of every story and challenge stage of the sample, a
// clear after a pause resumed with the decide button held across the resume
// (the stage hidden behind the pause menu and shown under it), the clear of a
// pause-menu retry, a fall whose dying attempt is saved with F2 after the
// restart, and the showcase stage saved in play. Runs entered as the menus
// enter them (a story's world map, the challenge's stage list) carry the
// save data of their start into the replay (lives after a death, run totals,
// common variables): there the playback shows the run's very pictures too,
// the lives on the status bar with them.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/gamerun/gamerun_digests.h"
#include "tests/app/gamerun/gamerun_settings.h"

namespace {

// The replay keys in the result phase, the suggested name taken.
const std::string kSaveInResult =
    "wait scene 4 phase 4 within 3000\n"
    "+30 tap F1\n"
    "dialog browser key Return\n";

// The showcase's walk under fire (the stage runner's showcase test plays it).
constexpr const char* kShowcaseKeys =
    "1 right\n30 right b1\n40 right\n90 b2\n106 down\n110 b3\n112 left\n200 left b1\n215 left\n"
    "260 right\n330 b2\n406 down\n410 b3\n420 left\n520 left b1\n540 -\n";

// The replay keys 60 frames into the first play.
const std::string kSaveInPlay = "wait scene 4 phase 2 within 600\n+60 tap F1\ndialog browser key Return\n";

// Holds right from the start: the hero runs into the first danger of w03-1,
// w04-1 and c02-1 (their deaths end at play frames 126, 390 and 104).
constexpr const char* kRunIntoDanger = "1 right\n";

struct cReplayCase {
  const char* name;
  const char* stage;  // in data\stg4
  const char* keys;   // tools/sample/keys/KEYS.keys, from frame 1; null: ownKeys
  std::string lines;  // the rest of the script
  int32_t nBuild;     // the build whose attempt the file holds
  int64_t nFrames;    // the run's length
  // The attempt ends without a clear (a death's end, a save in play): where
  // its log ends the playback builds the stage again.
  bool bRestarts;
  // Changes the copy of the sample before the run and the replay's run.
  std::function<void(const std::filesystem::path& project)> prepare = nullptr;
  const char* ownKeys = nullptr;  // the keys script when keys is null
  // gamerun's --enter (story:N, challenge:K) instead of the stage on the
  // command line.
  const char* enter = nullptr;
};

// Names the case in the test list, not its bytes.
void PrintTo(const cReplayCase& c, std::ostream* os) { *os << c.name; }

// Space pauses in play frame 200 (right held); Z decides "resume" and stays
// down into play, where the held button is ignored until released.
// The story's continue prompt after the death: retry; then the saving key in
// the retry's play (the hero still running right).
std::string RetryThenSave(const char* key) {
  return std::string("wait scene 4 phase 5 within 1500\n+5 tap z\nwait scene 4 phase 2 within 400\n+40 tap ") + key +
         "\ndialog browser key Return\n";
}

// The challenge restarts after a death by itself, at once: the saving key
// 45 frames into the restart's play (c02-1's first play ends at its frame 104).
std::string RestartThenSave(const char* key) {
  return std::string("wait scene 4 phase 2 within 600\n+150 tap ") + key + "\ndialog browser key Return\n";
}

const std::string kPauseResumedWithZHeld = "370 tap space\n380 key z down\n395 key z up\n";

// The run's frames beyond a stage's clear: the fade-in and both banners
// before the play (170), the result phase up to the save (30) and a few more.
constexpr int64_t kFramesAroundClear = 230;

const cReplayCase kReplayCases[] = {
    {"clear", "w01-1", "w01-1", kSaveInResult, 1, 1300, false},
    // The sample hides the stage behind the pause menu; shown, its objects
    // are drawn from the frame's preview under the menu.
    {"pause", "w01-1", "w01-1", kPauseResumedWithZHeld + kSaveInResult, 1, 1300, false},
    {"pause_shown", "w01-1", "w01-1", kPauseResumedWithZHeld + kSaveInResult, 1, 1300, false,
     WithSettings([](cSystemData& s) { s.m_bPauseHideStage = 0; })},
    // The pause menu's retry builds the stage again; the keys start over.
    {"retry", "w01-1", "w01-1", "370 tap space\n380 tap down\n384 tap z\n" + kSaveInResult, 2, 1300, false},
    // The fall dies at play frame 340 and restarts; F2 in the restart's play
    // saves the attempt before it.
    {"fall", "w01-1", "w01-1-fall", "620 tap F2\ndialog browser key Return\n", 1, 700, true},
    // The other stages' keys scripts to their clears (play frames 588, 699,
    // 466, 367, 383, 355 and 2470).
    {"w02_1", "w02-1", "w02-1", kSaveInResult, 1, 588 + kFramesAroundClear, false},
    {"w03_1", "w03-1", "w03-1", kSaveInResult, 1, 699 + kFramesAroundClear, false},
    {"w04_1", "w04-1", "w04-1", kSaveInResult, 1, 466 + kFramesAroundClear, false},
    {"c01_1", "c01-1", "c01-1", kSaveInResult, 1, 367 + kFramesAroundClear, false},
    {"c02_1", "c02-1", "c02-1", kSaveInResult, 1, 383 + kFramesAroundClear, false},
    {"c03_1", "c03-1", "c03-1", kSaveInResult, 1, 355 + kFramesAroundClear, false},
    {"c04_1", "c04-1", "c04-1", kSaveInResult, 1, 2470 + kFramesAroundClear, false},
    // The showcase under fire, with its messages, pictures and timed waits,
    // saved with F1 in play.
    {"showcase", "f02-1", nullptr, "1000 tap F1\ndialog browser key Return\n", 1, 1050, true, nullptr,
     kShowcaseKeys},
    // Entered from the menus. A first attempt saved in play; the attempt
    // after a death and the story's continue prompt (lives one fewer than
    // the run's start), or the challenge's own restart; and the dying
    // attempt before it, saved with F2.
    {"story_first", "w03-1", nullptr, kSaveInPlay, 1, 400, true, nullptr,
     kRunIntoDanger, "story:3"},
    // w04-1 shows the lives on its status bar (w03-1 and c02-1 have none).
    {"story_continue", "w04-1", nullptr, RetryThenSave("F1"), 2, 900, true, nullptr, kRunIntoDanger, "story:4"},
    {"story_death_f2", "w03-1", nullptr, RetryThenSave("F2"), 1, 700, true, nullptr, kRunIntoDanger, "story:3"},
    {"challenge_first", "c02-1", nullptr, kSaveInPlay, 1, 400, true, nullptr,
     kRunIntoDanger, "challenge:2"},
    {"challenge_retry", "c02-1", nullptr, RestartThenSave("F1"), 2, 600, true, nullptr, kRunIntoDanger,
     "challenge:2"},
    {"challenge_death_f2", "c02-1", nullptr, RestartThenSave("F2"), 1, 600, true, nullptr, kRunIntoDanger,
     "challenge:2"},
};

class GamerunReplayDigestTest : public GamerunFixture, public ::testing::WithParamInterface<cReplayCase> {
 protected:
  // The one replay file the run wrote, as a path on the host.
  std::string SavedReplay(const cGamerunRun& run, const std::string& project) {
    std::vector<std::string> written;
    for (const RunJson& write : run.Kind("write")) {
      const std::string path = write["path"];
      if (write["ok"] == true && path.find("rpl4") != std::string::npos) written.push_back(path);
    }
    EXPECT_EQ(written.size(), 1u) << run.out;
    return written.empty() ? std::string() : (scratch_.path() / project / written.front()).string();
  }
};

TEST_P(GamerunReplayDigestTest, TheSavedAttemptPlaysBackToTheSameDigests) {
  const cReplayCase& c = GetParam();
  if (kSanitizedBuild && std::string(c.stage) != kReplayCases[0].stage) {
    GTEST_SKIP() << "under the sanitizers the first stage's attempts: a stage's runs take minutes there";
  }
  std::string keys = std::string(SAMPLE_KEYS_DIR) + "/" + (c.keys != nullptr ? c.keys : "") + ".keys";
  if (c.keys == nullptr) {
    keys = scratch_.file(std::string(c.name) + ".keys");
    WriteFileBytes(keys, c.ownKeys);
  }
  std::vector<std::string> options = {"--digests", "--frames", std::to_string(c.nFrames)};
  if (c.enter != nullptr) {
    options.insert(options.end(), {"--enter", c.enter});
  } else {
    options.insert(options.end(), {"--", std::string("data\\stg4\\") + c.stage + ".stg4"});
  }
  const cGamerunRun run = Run(c.name, "1 keys " + keys + "\n" + c.lines, options, true, c.prepare);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<cFrameDigest> played = PlayDigests(run, c.nBuild);
  // The shortest attempts end 40 play frames into a restart.
  ASSERT_GT(played.size(), 30u);
  const std::string replay = SavedReplay(run, c.name);
  ASSERT_FALSE(replay.empty());

  // The stage runner plays the file back, frame by frame.
  const std::string folder = (scratch_.path() / (std::string(c.name) + "-runner")).string();
  std::filesystem::create_directories(folder);
  std::string err;
  const std::vector<cFrameDigest> runner =
      StagerunDigests(folder, {(scratch_.path() / c.name).string(), "-", "--replay", replay, "--frames", "3000"}, &err);
  ASSERT_GE(runner.size(), 2u) << err;
  if (c.bRestarts) {
    // The attempt's frames, then the stage built again from the replay
    // where the run had ended the death or went on playing.
    const std::vector<cFrameDigest> attempt(runner.begin(), runner.end() - 1);
    ASSERT_LE(attempt.size(), played.size());
    EXPECT_EQ(attempt, std::vector<cFrameDigest>(played.begin(), played.begin() + attempt.size()));
    EXPECT_EQ(runner.back().nFrame, 0) << "the replay's stage built again";
  } else {
    EXPECT_EQ(runner, played);
  }

  // The program plays it back as the title's replay choice does.
  const cGamerunRun again =
      Run(std::string(c.name) + "-replay", "",
          {"--digests", "--enter", "replay", "--frames", std::to_string(runner.size() + 400), "--", replay}, true,
          c.prepare);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(PlayDigests(again, 1), runner);
  if (c.enter != nullptr) {
    // What the player sees, the status bar's lives and scores included: a
    // run from the command line shows its own hint line, a menu's does not.
    const std::vector<std::string> shown = PlayPictures(again, 1);
    const std::vector<std::string> seen = PlayPictures(run, c.nBuild);
    ASSERT_LE(shown.size(), seen.size());
    EXPECT_EQ(shown, std::vector<std::string>(seen.begin(), seen.begin() + shown.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Attempts, GamerunReplayDigestTest, ::testing::ValuesIn(kReplayCases),
                         [](const ::testing::TestParamInfo<cReplayCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(GamerunReplayDigestTest, FramesThatStepNothingGiveNoPlayLine) {
  // The frame that asks for the pause menu and the one whose F1 saves a
  // replay end before they step: the build's play lines still count one a
  // frame.
  const std::string script = "1 keys " + std::string(SAMPLE_KEYS_DIR) +
                             "/w01-1.keys\n370 tap space\n380 tap z\n450 tap F1\ndialog browser key Return\n";
  const cGamerunRun run = Run("unstepped", script, {"--digests", "--frames", "520", "--", "data\\stg4\\w01-1.stg4"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Kind("dialog").size(), 1u) << "the replay keys were read in play";
  const std::vector<cFrameDigest> plays = PlayDigests(run, 1);
  ASSERT_GT(plays.size(), 250u);
  for (std::size_t i = 0; i < plays.size(); ++i) EXPECT_EQ(plays[i].nFrame, static_cast<int64_t>(i));
}

}  // namespace
