// The sample's whole story played through build/gamerun as a player plays it
// (data/story_playthrough.script): new game into slot 1, the map's four
// stages each cleared by its keys, the boss's clear back to the title, and
// the title's continue back onto the map. The slot the story wrote holds
// every clear. With GAMERUN_RUNS_KEEP set to a folder its dumps are kept
// there for a reviewer to look at.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "records/save/save_data.h"
#include "support/temp_dir.h"
#include "support/utf8_literal.h"
#include "tests/app/gamerun/gamerun_fixture.h"

namespace {

namespace fs = std::filesystem;

// The script with its keys files, written from the repository's folder, found
// where this build keeps them.
std::string StoryScript() {
  std::string script = ReadFileBytes(fs::path(GAMERUN_DATA_DIR) / "story_playthrough.script");
  const std::string relative = "tools/sample/keys/";
  const std::string absolute = std::string(SAMPLE_KEYS_DIR) + "/";
  for (std::size_t at = script.find(relative); at != std::string::npos;
       at = script.find(relative, at + absolute.size())) {
    script.replace(at, relative.size(), absolute);
  }
  return script;
}

class GamerunStoryTest : public GamerunFixture {};

TEST_F(GamerunStoryTest, TheWholeStoryIsPlayedSavedAndContinued) {
  const char* keep = std::getenv("GAMERUN_RUNS_KEEP");
  const fs::path dumps = keep != nullptr ? fs::path(keep) / "story_playthrough" : scratch_.path() / "story-dumps";
  fs::remove_all(dumps);
  const cGamerunRun run =
      Run("playthrough", StoryScript(), {"--digests", "--frames", "20000", "--out", dumps.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.Kind("exit").at(0)["reason"], "quit") << "the continued map's close box, not a wait or the limit";

  // Map and play in turn, the boss's clear to the title, the continue's map.
  std::vector<int32_t> scenes, modes;
  for (const RunJson& line : run.Kind("switch")) {
    scenes.push_back(line["scene"].get<int32_t>());
    modes.push_back(line["game_mode"].get<int32_t>());
  }
  EXPECT_EQ(scenes, (std::vector<int32_t>{1, 4, 1, 4, 1, 4, 1, 4, 0, 1}));
  EXPECT_EQ(modes.front(), 0) << "a new game";
  EXPECT_EQ(modes.back(), 1) << "a continue";

  // Each stage is built once and cleared once: no death, no retry.
  int32_t clears = 0;
  for (const RunJson& line : run.Kind("play")) {
    EXPECT_NE(line["end"], 6) << line.dump();
    clears += line["end"] == 1;
    EXPECT_LE(line["build"].get<int32_t>(), 4);
  }
  EXPECT_EQ(clears, 4);

  // The automatic save after every clear, the last before the title; the
  // only box is the close's question.
  int32_t saves = 0;
  for (const RunJson& line : run.Kind("write")) {
    if (!line["path"].get<std::string>().ends_with("user_data/story/Story01.dat")) continue;
    EXPECT_TRUE(line["ok"].get<bool>());
    ++saves;
  }
  EXPECT_EQ(saves, 4);
  const std::vector<RunJson> boxes = run.Kind("box");
  ASSERT_EQ(boxes.size(), 1u) << run.out;
  EXPECT_EQ(boxes[0]["caption"], Utf8(u8"終了確認"));

  cSaveData saved;
  ASSERT_EQ(saved.LoadFromFile((scratch_.path() / "playthrough" / "user_data" / "story" / "Story01.dat").string()), 1);
  EXPECT_EQ(saved.m_nSlot, 0);
  EXPECT_EQ(saved.m_nStage, 4);
  EXPECT_EQ(saved.m_nMapX, 16) << "on the castle";
  EXPECT_EQ(saved.m_nMapY, 7);
  for (int32_t flag = 0; flag <= 4; ++flag) {
    SCOPED_TRACE(flag);
    EXPECT_EQ(saved.m_MapFlags.CheckedVectorAt(flag), 1);
  }
  ASSERT_EQ(saved.m_StageClears.VectorSize(), 4);
  int32_t total = 0;
  for (int32_t i = 0; i < 4; ++i) {
    const std::string file = "data\\stg4\\w0" + std::to_string(i + 1) + ".";
    EXPECT_EQ(saved.m_StageClears.CheckedVectorAt(i).m_strStageFile, file);
    total += saved.m_StageClears.CheckedVectorAt(i).m_nScore;
  }
  EXPECT_EQ(saved.m_nTotalScore, total);
  EXPECT_GT(total, 0) << "the boss's stage scores";

  // The sample is what a maker copies: a whole session on it finds every file
  // the program loads, and its report log holds no error.
  const std::string log = ReadFileBytes(scratch_.path() / "playthrough" / "Report_Game.txt");
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
}

}  // namespace
