// Whole-program runs through the file selection: the title's free play opens
// a stage (a replay among the stage files is not offered), F1 in play saves
// the attempt under the name made for it, the title's replay entry plays a
// saved replay back, and a cancel leaves the title as it was. The dialogs
// are dumped as they open (dialog_NNN.bmp) beside frames of play. With
// GAMERUN_RUNS_KEEP set to a folder, each run's dumps are kept there (one
// folder a run) for a reviewer to look at.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/utf8_literal.h"
#include "tests/app/gamerun/gamerun_fixture.h"

namespace {

namespace fs = std::filesystem;

// The request messages of the title's entries and of F1.
constexpr int kOpenStageRequest = 1026;
constexpr int kOpenReplayRequest = 1027;
constexpr int kSaveReplayRequest = 1028;

// The replay of the sample's free stage, saved at gamerun's fixed moment.
const std::string kSavedReplay = "f01__2000__01_01__00_00.rpl4_836";
const std::string kSavedReplay2 = "f01__2000__01_01__00_00 (2).rpl4_836";

// The title menu's entry below the first, chosen once the menu runs.
std::string ChooseTitleEntry(int downs) {
  std::string script = "wait scene 0 phase 1\n";
  int frame = 1;
  for (int i = 0; i < downs; ++i, frame += 2) script += "+" + std::to_string(frame) + " tap Down\n";
  return script + "+" + std::to_string(frame + 4) + " tap Z\n";
}
const std::string kChooseFreePlay = ChooseTitleEntry(3);
const std::string kChooseReplay = ChooseTitleEntry(4);
const std::string kOpenFreeStage = kChooseFreePlay + "dialog browser text \"f01-1.stg4_000\" key Return\n";
// Scripts and output lines are UTF-8; narrow literals here are CP932.
const std::string kQuit = Utf8(u8"box yes \"終了\"\n");
const std::string kExistsText = Utf8(u8" は既に存在します");

class GamerunFileDialogRunTest : public GamerunFixture {
 protected:
  cGamerunRun RunFiles(const std::string& name, const std::string& script) {
    const char* keep = std::getenv("GAMERUN_RUNS_KEEP");
    dumps_ = keep != nullptr ? fs::path(keep) / name : scratch_.path() / (name + "-dumps");
    fs::remove_all(dumps_);  // an earlier run's dumps
    return Run(name, script, {"--digests", "--frames", "3000", "--out", dumps_.string()});
  }
  // A file of the project a run of that name plays; Run copies the sample
  // around what is placed before it.
  fs::path ProjectFile(const std::string& run, const std::string& path) const {
    return scratch_.path() / run / fs::path(path);
  }
  void Place(const std::string& run, const std::string& path, const std::string& bytes) const {
    fs::create_directories(ProjectFile(run, path).parent_path());
    WriteFileBytes(ProjectFile(run, path), bytes);
  }
  // A replay of the free stage, saved with F1 after 60 frames of play, and
  // how many play frames it holds (the play frame on which it was saved).
  std::string SavedReplay(int32_t* playFrames) {
    const cGamerunRun run = RunFiles("record", kOpenFreeStage +
                                                   "dialog browser key Return\n"
                                                   "wait scene 4 phase 2\n"
                                                   "+60 tap F1\n+70 close\n" +
                                                   kQuit);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    *playFrames = PlayFrameAt(run, FrameOfRequest(run, kSaveReplayRequest));
    return ReadFileBytes(ProjectFile("record", "user_data/rpl4/" + kSavedReplay));
  }

  static std::vector<int> Requests(const cGamerunRun& run, const std::vector<int>& of) {
    std::vector<int> messages;
    for (const RunJson& line : run.Kind("request")) {
      const int message = line["message"].get<int>();
      if (std::find(of.begin(), of.end(), message) != of.end()) messages.push_back(message);
    }
    return messages;
  }
  static int64_t FrameOfRequest(const cGamerunRun& run, int message) {
    for (const RunJson& line : run.Kind("request")) {
      if (line["message"] == message) return line["frame"].get<int64_t>();
    }
    return -1;
  }
  // The play frame of the first build's play line on that frame.
  static int32_t PlayFrameAt(const cGamerunRun& run, int64_t frame) {
    for (const RunJson& line : run.Kind("play")) {
      if (line["frame"] == frame && line["build"] == 1) return line["playFrame"].get<int32_t>();
    }
    return -1;
  }
  static bool ReachesPlay(const cGamerunRun& run) {
    for (const RunJson& line : run.Kind("scene")) {
      if (line["scene"] == 4 && line["phase"] == 2) return true;
    }
    return false;
  }
  static std::vector<int32_t> DialogResults(const cGamerunRun& run) {
    std::vector<int32_t> results;
    for (const RunJson& line : run.Kind("dialog")) {
      EXPECT_EQ(line["dialog"], "browser");
      EXPECT_TRUE(line["scripted"].get<bool>());
      results.push_back(line["result"].get<int32_t>());
    }
    return results;
  }

  // The browser's dumps, numbered from 1, each written into the dumps folder.
  void ExpectDialogDumps(const cGamerunRun& run, std::size_t count) const {
    const std::vector<RunJson> dumps = run.Kind("dialog-dump");
    ASSERT_EQ(dumps.size(), count) << run.out;
    for (std::size_t i = 0; i < dumps.size(); ++i) {
      char file[32];
      std::snprintf(file, sizeof file, "dialog_%03zu.bmp", i + 1);
      EXPECT_EQ(dumps[i]["dialog"], "browser");
      EXPECT_EQ(dumps[i]["file"], file);
      EXPECT_TRUE(fs::exists(dumps_ / file)) << file;
    }
  }

  fs::path dumps_;
};

TEST_F(GamerunFileDialogRunTest, OpeningAStageOffersStageFilesOnlyAndPlaysTheOneChosen) {
  int32_t playFrames = 0;
  const std::string replay = SavedReplay(&playFrames);
  ASSERT_FALSE(replay.empty());
  struct Case {
    const char* name;
    const char* actions;
    std::size_t dialogDumps;
  };
  // The list's last entry: the copied replay's name sorts after every stage
  // file, so it would be the one opened were it offered. Dumps: the list as it
  // opens (and with its last entry chosen), a frame of play.
  const Case cases[] = {
      {"stage-by-name", "dump text \"f01-1.stg4_000\" key Return", 1},
      {"stage-last-listed", "dump key Tab key Tab key Tab key End dump key Return", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(c.name, "data/stg4/zz.rpl4_836", replay);
    const cGamerunRun run = RunFiles(c.name, kChooseFreePlay + "dialog browser " + c.actions +
                                                 "\n"
                                                 "wait scene 4 phase 2\n"
                                                 "+5 dump\n+10 close\n" +
                                                 kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.Kind("exit").at(0)["reason"], "quit") << run.out;
    EXPECT_EQ(DialogResults(run), std::vector<int32_t>{1});
    const std::vector<RunJson> switches = run.Kind("switch");
    ASSERT_EQ(switches.size(), 1u) << run.out;
    EXPECT_EQ(switches[0]["scene"], 4);
    EXPECT_EQ(switches[0]["play_mode"], 2);
    EXPECT_TRUE(ReachesPlay(run));
    ASSERT_EQ(run.Kind("box").size(), 1u) << "only the quit's, no broken-stage box\n" << run.out;
    ExpectDialogDumps(run, c.dialogDumps);
  }
}

TEST_F(GamerunFileDialogRunTest, F1SavesUnderTheMadeNameThenTheNextNumberAndAnExistingNameAsks) {
  // Dumps: the replay folder with the made name, then with " (2)"; a frame of
  // play after the saves.
  const cGamerunRun run = RunFiles("save", kOpenFreeStage +
                                               "dialog browser dump key Return\n"
                                               "dialog browser dump key Return\n"
                                               "dialog browser text \"" + kSavedReplay +
                                               "\" key Return\n"
                                               "box yes \"" + kSavedReplay + kExistsText +
                                               "\"\n"
                                               "wait scene 4 phase 2\n"
                                               "+30 tap F1\n+60 tap F1\n+90 tap F1\n+100 dump\n+120 close\n" +
                                               kQuit);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.Kind("exit").at(0)["reason"], "quit") << run.out;
  EXPECT_EQ(DialogResults(run), (std::vector<int32_t>{1, 1, 1, 1}));
  std::vector<std::string> written;
  for (const RunJson& line : run.Kind("write")) {
    if (!line["path"].get<std::string>().starts_with("user_data/rpl4/")) continue;
    EXPECT_TRUE(line["ok"].get<bool>());
    written.push_back(line["path"]);
  }
  EXPECT_EQ(written, (std::vector<std::string>{"user_data/rpl4/" + kSavedReplay, "user_data/rpl4/" + kSavedReplay2,
                                               "user_data/rpl4/" + kSavedReplay}))
      << "the made name, then the next number, then the existing name chosen";
  ExpectDialogDumps(run, 2);
  const std::vector<RunJson> boxes = run.Kind("box");
  ASSERT_EQ(boxes.size(), 2u) << run.out;
  EXPECT_EQ(boxes[0]["caption"], Utf8(u8"リプレイファイルの保存"));
  EXPECT_TRUE(boxes[0]["text"].get<std::string>().starts_with(kSavedReplay + kExistsText)) << boxes[0];
  EXPECT_EQ(boxes[0]["answer"], "yes");
  EXPECT_TRUE(fs::exists(ProjectFile("save", "user_data/rpl4/" + kSavedReplay)));
  EXPECT_TRUE(fs::exists(ProjectFile("save", "user_data/rpl4/" + kSavedReplay2)));
}

TEST_F(GamerunFileDialogRunTest, TheTitlesReplayEntryPlaysTheSavedAttemptBack) {
  int32_t playFrames = 0;
  const std::string replay = SavedReplay(&playFrames);
  ASSERT_FALSE(replay.empty());
  ASSERT_GT(playFrames, 0);
  Place("replay", "user_data/rpl4/" + kSavedReplay, replay);
  // Dumps: the replay list, the playback's stage banner.
  const cGamerunRun run = RunFiles("replay", kChooseReplay + "dialog browser dump text \"" + kSavedReplay +
                                                 "\" key Return\n"
                                                 "wait scene 4 phase 1\n"
                                                 "+40 dump\n"
                                                 "wait scene 4 phase 2\n"
                                                 "+" +
                                                 std::to_string(playFrames + 20) + " close\n" + kQuit);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.Kind("exit").at(0)["reason"], "quit") << run.out;
  EXPECT_EQ(DialogResults(run), std::vector<int32_t>{1});
  EXPECT_EQ(Requests(run, {kOpenStageRequest, kOpenReplayRequest}), std::vector<int>{kOpenReplayRequest});
  const std::vector<RunJson> switches = run.Kind("switch");
  ASSERT_EQ(switches.size(), 1u) << run.out;
  EXPECT_EQ(switches[0]["scene"], 4);
  EXPECT_EQ(switches[0]["game_mode"], 4) << "replay playback";
  ExpectDialogDumps(run, 1);
  // The playback runs the attempt's frames and ends where the save was made.
  int32_t last = -1;
  bool ended = false;
  for (const RunJson& line : run.Kind("play")) {
    if (line["build"] != 1) continue;
    if (line["end"] != 0) {
      ended = true;
      break;
    }
    last = line["playFrame"].get<int32_t>();
  }
  EXPECT_TRUE(ended) << "the playback reaches the end of the replay";
  EXPECT_EQ(last, playFrames);
}

TEST_F(GamerunFileDialogRunTest, CancellingTheStageChoiceLeavesTheTitleOnItsEntry) {
  // The second Z opens the stage choice again: the cursor stayed on free play.
  // Dumps: the stage list, the title after the cancel.
  const cGamerunRun run = RunFiles("cancel", kChooseFreePlay +
                                                 "dialog browser dump key Escape\n"
                                                 "+20 dump\n+25 tap Z\n"
                                                 "dialog browser key Escape\n"
                                                 "+40 close\n" +
                                                 kQuit);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.Kind("exit").at(0)["reason"], "quit") << run.out;
  EXPECT_EQ(DialogResults(run), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(Requests(run, {kOpenStageRequest, kOpenReplayRequest}),
            (std::vector<int>{kOpenStageRequest, kOpenStageRequest}));
  EXPECT_TRUE(run.Kind("switch").empty()) << "no stage loaded";
  EXPECT_TRUE(run.Kind("play").empty());
  for (const RunJson& line : run.Kind("scene")) {
    EXPECT_EQ(line["scene"], 0);
    EXPECT_NE(line["phase"], 4) << "the title never fades out";
  }
  ExpectDialogDumps(run, 1);
}

}  // namespace
