// The close on slow storage, through the whole program with a preloaded
// library that makes fsync slow (support/slow_fsync/slow_fsync.c) and a
// SIGTERM from outside. During a save of the game thread's (build/gamerun
// takes the program there), the save lands whole: the file holds the new
// bytes, no temporary is left, the program ends with 0 within the save's
// longer bound, and the report log says the close waited for it. A slow save
// of the window thread's own (the placement, build/game at the title) leaves
// the workers their whole time: the idle game thread is not left behind.
// Before, the workers' bound began before the placement was saved, and a
// worker inside a save at the bound was abandoned there: the file kept its
// old bytes and the new ones stayed in the temporary.

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/child_process.h"
#include "records/options/option_data.h"
#include "records/record/record_file.h"
#include "records/save/save_data.h"
#include "support/sanitized_build.h"
#include "tests/app/gamerun/gamerun_fixture.h"

namespace {

// Longer than the workers' 3 s to stop, far within the 10 s more a save gets.
constexpr int kSlowFlushMs = 4500;
// The longest a close may take: the workers' bound, the save's, the while
// after it, and a second for the signal to arrive.
constexpr int kLongestCloseMs = 3000 + 10000 + 1000 + 1000;
// From the start to the save; the sanitizer builds start slowly.
constexpr int kUntilSaveMs = 60000;
// What start-up still takes after its sound has failed (a world map, a
// palette, the first scene): milliseconds, many times that under the
// sanitizers and on a busy machine.
constexpr useconds_t kRestOfStartUpUs = kSanitizedBuild ? 2000000 : 500000;

// The sanitizer runtime this test program runs with, which the program under
// test shares and which must come first among the libraries it preloads;
// empty in the release build.
std::string SanitizerRuntime() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t path = line.find('/');
    if (path == std::string::npos) continue;
    const std::string name = line.substr(line.rfind('/') + 1);
    if (name.starts_with("libasan.so") || name.starts_with("libtsan.so")) return line.substr(path);
  }
  return "";
}

// The environment that slows every flush of the files whose path holds match,
// each noted in mark first.
std::vector<std::string> SlowFlushes(const std::string& match, const fs::path& mark) {
  const std::string runtime = SanitizerRuntime();
  return {"LD_PRELOAD=" + (runtime.empty() ? "" : runtime + ":") + SLOW_FSYNC_LIBRARY,
          "SLOW_FSYNC_MS=" + std::to_string(kSlowFlushMs), "SLOW_FSYNC_MATCH=" + match,
          "SLOW_FSYNC_MARK=" + mark.string()};
}

std::vector<uint8_t> SavedImage(const fs::path& file) {
  const std::string text = ReadFileBytes(file);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The temporaries of a target left in its folder.
std::vector<std::string> TemporariesOf(const fs::path& target) {
  std::vector<std::string> left;
  const std::string prefix = "." + target.filename().string() + ".tmp-";
  for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path())) {
    if (entry.path().filename().string().starts_with(prefix)) left.push_back(entry.path().filename().string());
  }
  return left;
}

// The title's sixth row opens the options; the palette goes up once and
// "もどる" (up from the first row) leaves them, which saves Option.dat.
constexpr char kOptionsSave[] = R"(wait scene 0 phase 1
+5 tap Down
+7 tap Down
+9 tap Down
+11 tap Down
+13 tap Down
+20 tap Z
wait scene 5 phase 1
+10 tap Z
+14 tap Up
+18 tap Z
+22 tap Up
+26 tap Z
)";

// A new story in the free slot 1, then the map menu's save into slot 2,
// which holds another story; Up on the question is its Yes.
constexpr char kStorySave[] = R"(wait scene 0 phase 1
+5 tap Z
wait scene 0 phase 2
+10 tap Z
wait scene 1 phase 1
+10 tap X
wait scene 2 phase 1
+10 tap Z
wait scene 2 phase 2
+10 tap Down
+15 tap Z
+25 tap Up
+30 tap Z
)";

std::vector<uint8_t> DefaultOptions() {
  cOptionData options;
  return SaveRecordImage(options);
}

// The story slot 2 holds before the save: a hero on the cleared meadow.
std::vector<uint8_t> StoryInSlotTwo() {
  cSaveData save;
  save.m_nMapX = 7;
  save.m_nMapY = 7;
  save.m_MapFlags.CheckedVectorAt(1) = 1;
  save.m_nSlot = 1;
  return SaveRecordImage(save);
}

struct cSaveCase {
  const char* name;
  const char* script;
  const char* file;  // in the project, the one the save replaces
  std::vector<uint8_t> (*oldBytes)();
  // Checks the saved file's bytes as the program loads them.
  std::function<void(const std::vector<uint8_t>& saved)> check;
};

void PrintTo(const cSaveCase& c, std::ostream* os) { *os << c.name; }

const cSaveCase kSaveCases[] = {
    {"options", kOptionsSave, "user_data/Option.dat", DefaultOptions,
     [](const std::vector<uint8_t>& saved) {
       cOptionData options;
       ASSERT_EQ(LoadRecordImage(options, saved), eRecordFile::Ok);
       EXPECT_EQ(options.m_nPalette, 1) << "the palette went up once";
     }},
    {"story", kStorySave, "user_data/story/Story02.dat", StoryInSlotTwo,
     [](const std::vector<uint8_t>& saved) {
       cSaveData save;
       ASSERT_EQ(LoadRecordImage(save, saved), eRecordFile::Ok);
       EXPECT_EQ(save.m_nSlot, 1);
       EXPECT_EQ(save.m_MapFlags.CheckedVectorAt(1), 0) << "the new story's, not the meadow's";
     }},
};

// Runs on copies of the sample, each program's flushes of one file slowed.
class cSlowStorageFixture : public GamerunFixture {
 protected:
  // Starts program (build/game or build/gamerun) with args in folder.
  std::unique_ptr<cChild> Start(const std::string& program, const std::vector<std::string>& args,
                                const fs::path& folder, const std::string& match,
                                const std::vector<std::string>& moreEnv = {}) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = SlowFlushes(match, mark());
    env.insert(env.end(), moreEnv.begin(), moreEnv.end());
    return std::make_unique<cChild>(argv, folder, env, scratch_.path() / "run.out");
  }
  fs::path mark() const { return scratch_.path() / "flushes"; }
  std::string output() const { return ReadFileBytes(scratch_.path() / "run.out"); }
};

class GamerunSlowStorageTest : public cSlowStorageFixture, public ::testing::WithParamInterface<cSaveCase> {};

TEST_P(GamerunSlowStorageTest, ASignalDuringASlowSaveLetsTheSaveLandAndEndsWithZero) {
  const cSaveCase& c = GetParam();
  const fs::path project = CopySample(c.name, true, [&c](const fs::path& copy) {
    fs::create_directories((copy / c.file).parent_path());
    const std::vector<uint8_t> old = c.oldBytes();
    WriteFileBytes(copy / c.file, std::string(old.begin(), old.end()));
  });
  const fs::path target = project / c.file;
  WriteFileBytes(scratch_.path() / "run.script", c.script);
  const std::unique_ptr<cChild> game =
      Start(GAMERUN_EXE, {project.string(), "run.script"}, scratch_.path(), target.filename().string());
  ASSERT_TRUE(WaitFor([&] { return fs::exists(mark()); }, kUntilSaveMs)) << output();
  const auto signalled = std::chrono::steady_clock::now();
  ASSERT_EQ(kill(game->Pid(), SIGTERM), 0);
  EXPECT_EQ(game->WaitExit(kLongestCloseMs + 5000), 0) << game->HowEnded() << "\n" << output();
  const auto tookMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled).count();
  EXPECT_LT(tookMs, kLongestCloseMs);

  const std::vector<uint8_t> saved = SavedImage(target);
  EXPECT_NE(saved, c.oldBytes()) << "the new bytes replaced the old";
  c.check(saved);
  EXPECT_EQ(TemporariesOf(target), std::vector<std::string>{});
  const std::string log = ReadFileBytes(project / "Report_Game.txt");
  EXPECT_NE(log.find("Close: thGame is inside a save at the end of the workers' 3000 ms to stop"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Close: thGame ended after its save"), std::string::npos) << log;
  EXPECT_EQ(log.find("Close: thGame has not ended"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Saves, GamerunSlowStorageTest, ::testing::ValuesIn(kSaveCases),
                         [](const ::testing::TestParamInfo<cSaveCase>& info) { return std::string(info.param.name); });

using GameBinarySlowStorageTest = cSlowStorageFixture;

// The program at the title, its game thread waiting for the next frame, and
// the placement's save longer than the workers' bound.
TEST_F(GameBinarySlowStorageTest, ASlowPlacementSaveLeavesTheWorkersTheirWholeTime) {
  const fs::path project = CopySample("placement");
  const fs::path report = project / "Report_Game.txt";
  // Without an audio device the report log tells when start-up is almost
  // done; a signal before its end would end the start instead.
  const std::unique_ptr<cChild> game =
      Start(GAME_EXE, {}, project, "Window.dat", {"SDL_AUDIODRIVER=no-such-audio-driver"});
  ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(report).find("Sound : none") != std::string::npos; },
                      kUntilSaveMs))
      << output();
  usleep(kRestOfStartUpUs);
  ASSERT_EQ(kill(game->Pid(), SIGTERM), 0);
  EXPECT_EQ(game->WaitExit(kSlowFlushMs + kLongestCloseMs), 0) << game->HowEnded() << "\n" << output();
  EXPECT_TRUE(fs::exists(mark())) << "the placement's save was slowed";
  EXPECT_TRUE(fs::is_regular_file(project / "user_data/Window.dat"));
  const std::string log = ReadFileBytes(report);
  EXPECT_NE(log.find("Close: the window placement took"), std::string::npos) << log;
  EXPECT_EQ(log.find("Close: thGame has not ended"), std::string::npos) << log;
}

}  // namespace
