// Whole-program runs that answer the program's own dialogs: a ranked
// challenge clear whose name is typed into the name dialog (Japanese, then a
// tie that goes after), a name fixed in the options, names stored longer
// than three characters (ranked cut), and the renderer asked at
// start-up (Direct3D, DirectDraw remembered, chosen by keys in English,
// cancelled). The files the runs leave are read with build/gamedata, as a
// user would. Each names its dumps; with GAMERUN_RUNS_KEEP set to a folder,
// they are kept there (one folder a run) for a reviewer to look at.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "records/options/option_data.h"
#include "records/record/record_file.h"
#include "records/save/save_data.h"
#include "support/utf8_literal.h"
#include "tests/app/gamerun/gamerun_fixture.h"

namespace {

namespace fs = std::filesystem;

// Ranking tables: score, time left, clear time (lower first), HP, SP.
constexpr int kDialogRunTables = 5;

class GamerunDialogRunTest : public GamerunFixture {
 protected:
  fs::path DumpsFor(const std::string& name) {
    const char* keep = std::getenv("GAMERUN_RUNS_KEEP");
    dumps_ = keep != nullptr ? fs::path(keep) / name : scratch_.path() / (name + "-dumps");
    fs::remove_all(dumps_);  // an earlier run's dumps
    return dumps_;
  }
  cGamerunRun RunDialogs(const std::string& name, const std::string& script) {
    return Run(name, script, {"--frames", "3000", "--out", DumpsFor(name).string()});
  }
  cGamerunRun RunDialogsAgain(const std::string& project, const std::string& name, const std::string& script) {
    return RunAgain(project, name, script, {"--frames", "3000", "--out", DumpsFor(name).string()});
  }
  // The frame dumps of the last run, in frame order.
  std::vector<std::string> FrameDumps() const {
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(dumps_)) {
      if (entry.path().filename().string().starts_with("frame_")) paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> files;
    for (const fs::path& path : paths) files.push_back(ReadFileBytes(path));
    return files;
  }

  fs::path ProjectFile(const std::string& project, const std::string& file) const {
    return scratch_.path() / project / file;
  }

  // build/gamedata dump of a file the run left; null when it did not load.
  static RunJson GamedataDump(const fs::path& file) {
    const TempDir scratch;
    const std::string command = "'" + std::string(GAMEDATA_EXE) + "' dump '" + file.string() + "' >'" +
                                scratch.file("out") + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return RunJson();
    return ParseJsonText(ReadFileBytes(scratch.file("out")), eBadJsonLine::Skip);
  }

  fs::path dumps_;  // the last run's dump folder

  // The lines of the report log, without their line ends.
  std::vector<std::string> ReportLines(const std::string& project) const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFileBytes(ProjectFile(project, "Report_Game.txt")));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  std::vector<std::string> RendererLines(const std::string& project) const {
    std::vector<std::string> renderer;
    for (const std::string& line : ReportLines(project)) {
      if (line.starts_with("Renderer : ")) renderer.push_back(line);
    }
    return renderer;
  }
};

// The five 32-bit values of Boot.dat: version, element count, renderer, flag, end.
std::vector<int32_t> BootValues(const std::string& bytes) {
  std::vector<int32_t> values;
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    values.push_back(static_cast<int32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                          static_cast<uint8_t>(bytes[at + 2]) << 16 |
                                          static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24));
  }
  return values;
}

// A pixel of a 640 x 480 24-bit dump, 0x00RRGGBB (rows stored bottom first).
uint32_t BmpPixel(const std::string& bmp, int x, int y) {
  const std::size_t at = 54 + static_cast<std::size_t>(479 - y) * 640 * 3 + static_cast<std::size_t>(x) * 3;
  const auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + i])); };
  return byte(2) << 16 | byte(1) << 8 | byte(0);
}

// Whether the 16 x 16 cell at (x, y) of a dump holds the sample's ranking
// pointer, the one red thing the ranking display draws.
bool PointerCellAt(const std::string& bmp, int x, int y) {
  if (bmp.size() != 54u + 640u * 480u * 3u) return false;
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 16; ++dx) {
      const uint32_t p = BmpPixel(bmp, x + dx, y + dy);
      if ((p >> 16) > 0xC0 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) return true;
    }
  }
  return false;
}

// The result panel's top left: its pointers stand at the start of each line.
constexpr int kResultPanelX = 336;
constexpr int kResultPanelY = 224;
// The ranking display's table: its top left and the pointer cell of a place.
constexpr int kRankingDisplayX = 184;
constexpr int kRankingDisplayY = 64;
int PlacePointerY(int place) { return kRankingDisplayY + 16 + 16 * place; }

std::string Bytes(const std::vector<int32_t>& values) {
  std::string bytes;
  for (int32_t value : values) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF);
  }
  return bytes;
}

// From the title's first entry to the challenge's stage list.
const char kTitleToChallenge[] = "wait scene 0 phase 1\n+1 tap Down\n+3 tap Down\n+7 tap Z\n";

// From the stage list: stage 1 played with the stage runner's keys to its
// clear; 200 frames into the result the panel shows and is dumped; F3 enters
// the ranking, whose display is dumped and decided; the result is dumped and
// decided; the stage list is dumped; back to the title, which closes.
std::string StageOneRanked() {
  return "wait scene 3 phase 1\n"
         "+5 keys " + std::string(SAMPLE_KEYS_DIR) + "/c01-1.keys\n"
         "+10 tap Z\n"
         "wait scene 4 phase 4 within 1500\n"
         "+200 dump\n+205 tap F3\n"
         "+215 dump\n+220 tap Z\n"
         "+240 dump\n+245 tap Z\n"
         "wait scene 3 phase 1\n"
         "+5 dump\n+10 tap X\n"
         "wait scene 0 phase 1\n"
         "+5 close\n";
}

// The project's Option.dat, with the ranking entry mode and fixed name given.
void WriteOptionFile(const fs::path& project, int32_t mode, const std::string& name) {
  cOptionData option;
  option.m_nRankingEntryMode = mode;
  option.m_strRankingName = name;
  const std::vector<uint8_t> image = SaveRecordImage(option);
  fs::create_directories(project / "user_data");
  WriteFileBytes(project / "user_data" / "Option.dat", std::string(image.begin(), image.end()));
}

// The dumps of StageOneRanked, in order.
enum eRankedDump { kResultPanelDump, kRankingDisplayDump, kResultAgainDump, kStageListDump, kRankedDumps };

// The places of the ranking dump: per table, the valid entries as name and value.
struct cDumpedPlace {
  std::string name;
  int64_t value = 0;
};
std::vector<std::vector<cDumpedPlace>> RankingPlaces(const RunJson& dump) {
  std::vector<std::vector<cDumpedPlace>> tables;
  for (const RunJson& table : dump["data"]["g_Ranking"]["m_Tables"]) {
    std::vector<cDumpedPlace> places;
    for (const RunJson& entry : table["m_Entries"]) {
      if (entry["m_bValid"] == 1) places.push_back({entry["m_strName"], entry["m_nValue"]});
    }
    tables.push_back(places);
  }
  return tables;
}

TEST_F(GamerunDialogRunTest, AChallengeClearRanksTheTypedJapaneseNameAndATieGoesAfter) {
  // Dumps: the result panel, the name dialog empty and typed, the ranking
  // display, the result again, the stage list.
  const cGamerunRun run =
      RunDialogs("ranked", kTitleToChallenge + StageOneRanked() + Utf8(u8"dialog 102 dump text \"あ가いう\" dump key Return\n"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<RunJson> dialogs = run.Kind("dialog");
  ASSERT_EQ(dialogs.size(), 1u) << run.out;
  EXPECT_EQ(dialogs[0]["dialog"], "102");
  EXPECT_EQ(dialogs[0]["result"], 1);
  EXPECT_EQ(dialogs[0]["scripted"], true);
  const std::vector<RunJson> dumps = run.Kind("dialog-dump");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["file"], "dialog_001.bmp");
  EXPECT_EQ(dumps[1]["file"], "dialog_002.bmp");
  EXPECT_EQ(dumps[1]["dialog"], "102");
  const std::vector<std::string> frames = FrameDumps();
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kRankedDumps));
  for (int line = 0; line < kDialogRunTables; ++line) {
    EXPECT_TRUE(PointerCellAt(frames[kResultPanelDump], kResultPanelX, kResultPanelY + 16 * line))
        << "every category ranked: a pointer on line " << line;
  }
  EXPECT_TRUE(PointerCellAt(frames[kRankingDisplayDump], kRankingDisplayX, PlacePointerY(0)));
  EXPECT_FALSE(PointerCellAt(frames[kRankingDisplayDump], kRankingDisplayX, PlacePointerY(1)));

  const fs::path file = ProjectFile("ranked", "user_data/challenge/c01.rkg");
  ASSERT_TRUE(fs::exists(file)) << run.out;
  const RunJson dump = GamedataDump(file);
  ASSERT_FALSE(dump.is_null());
  const auto& tables = dump["data"]["g_Ranking"]["m_Tables"];
  ASSERT_EQ(tables.size(), static_cast<std::size_t>(kDialogRunTables));
  EXPECT_EQ(tables[2]["m_bHigher"], 0) << "the clear time ranks lower first";
  const std::vector<std::vector<cDumpedPlace>> first = RankingPlaces(dump);
  // The run's values, as the challenge's save keeps them.
  const RunJson challenge = GamedataDump(ProjectFile("ranked", "user_data/challenge/Challenge.dat"));
  ASSERT_FALSE(challenge.is_null());
  const RunJson& save = challenge["data"]["g_SaveData"];
  const char* const values[kDialogRunTables] = {"m_nResultScore", "m_nResult2", "m_nResult3", "m_nResult4",
                                                "m_nResult5"};
  for (int table = 0; table < kDialogRunTables; ++table) {
    SCOPED_TRACE(table);
    ASSERT_EQ(first[table].size(), 1u) << "every category of an empty file ranks";
    EXPECT_EQ(first[table][0].name, Utf8(u8"あいう")) << "the Hangul is refused";
    EXPECT_EQ(first[table][0].value, save[values[table]].get<int64_t>());
  }
  EXPECT_GT(first[0][0].value, 0) << "a score was made";

  // The same keys again give the same values: the new name goes after.
  const cGamerunRun again =
      RunDialogsAgain("ranked", "ranked-again", kTitleToChallenge + StageOneRanked() + "dialog 102 text \"abc\" key Return\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const std::vector<std::string> againFrames = FrameDumps();
  ASSERT_EQ(againFrames.size(), static_cast<std::size_t>(kRankedDumps));
  EXPECT_FALSE(PointerCellAt(againFrames[kRankingDisplayDump], kRankingDisplayX, PlacePointerY(0)));
  EXPECT_TRUE(PointerCellAt(againFrames[kRankingDisplayDump], kRankingDisplayX, PlacePointerY(1)))
      << "the display points at the new second place";
  const std::vector<std::vector<cDumpedPlace>> second = RankingPlaces(GamedataDump(file));
  ASSERT_EQ(second.size(), static_cast<std::size_t>(kDialogRunTables));
  for (int table = 0; table < kDialogRunTables; ++table) {
    SCOPED_TRACE(table);
    ASSERT_EQ(second[table].size(), 2u);
    EXPECT_EQ(second[table][0].name, Utf8(u8"あいう"));
    EXPECT_EQ(second[table][1].name, "abc");
    EXPECT_EQ(second[table][1].value, second[table][0].value);
  }
}

TEST_F(GamerunDialogRunTest, AFixedNameFromTheOptionsIsRankedWithoutAsking) {
  // Options: ranking entry (command 3) up to 1, the name (command 4) typed;
  // back to the title; the challenge cleared and F3 at its result.
  const std::string options = "wait scene 0 phase 1\n"
                              "+1 tap Down\n+3 tap Down\n+5 tap Down\n+7 tap Down\n+9 tap Down\n+15 tap Z\n"
                              "wait scene 5 phase 1\n"
                              "+6 tap Down\n+8 tap Down\n+10 tap Down\n+12 tap Z\n+16 tap Up\n+20 tap Z\n"
                              "+24 tap Down\n+26 tap Z\n+30 dump\n+35 tap X\n"
                              // Back on the title, the cursor stays on the options.
                              "wait scene 0 phase 1\n"
                              "+1 tap Up\n+3 tap Up\n+5 tap Up\n+9 tap Z\n";
  const cGamerunRun run = RunDialogs("fixed", options + StageOneRanked() + "dialog 102 dump text \"xyz\" key Return\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<RunJson> dialogs = run.Kind("dialog");
  ASSERT_EQ(dialogs.size(), 1u) << "the options ask; the clear does not\n" << run.out;
  EXPECT_EQ(dialogs[0]["result"], 1);

  const RunJson option = GamedataDump(ProjectFile("fixed", "user_data/Option.dat"));
  ASSERT_FALSE(option.is_null());
  EXPECT_EQ(option["data"]["g_OptionData"]["m_strRankingName"], "xyz");
  EXPECT_EQ(option["data"]["g_OptionData"]["m_nRankingEntryMode"], 1);
  const RunJson ranking = GamedataDump(ProjectFile("fixed", "user_data/challenge/c01.rkg"));
  ASSERT_FALSE(ranking.is_null()) << run.out;
  const std::vector<std::vector<cDumpedPlace>> places = RankingPlaces(ranking);
  ASSERT_EQ(places.size(), static_cast<std::size_t>(kDialogRunTables));
  ASSERT_EQ(places[0].size(), 1u);
  EXPECT_EQ(places[0][0].name, "xyz");
}

// A name stored longer than the dialog's three characters, as a file written
// elsewhere can hold it: the dialog shows it cut, and OK stores the cut name.
// Double-byte characters count one each. The save's name that the clear
// takes into the dialog ranks cut even when the dialog is closed unread.
TEST_F(GamerunDialogRunTest, ANameStoredTooLongIsCutToThreeCharactersWhereverItIsKept) {
  // Options: down to the name (command 4), opened; back to the title.
  const std::string options = "wait scene 0 phase 1\n"
                              "+1 tap Down\n+3 tap Down\n+5 tap Down\n+7 tap Down\n+9 tap Down\n+15 tap Z\n"
                              "wait scene 5 phase 1\n"
                              "+6 tap Down\n+8 tap Down\n+10 tap Down\n+12 tap Down\n+16 tap Z\n+30 tap X\n"
                              "wait scene 0 phase 1\n+5 close\n";
  const std::string fromFile = "\x96\xbc\x91\x4f" "ABC";  // 名前ABC
  const struct {
    const char* name;
    std::string stored;
    bool inOptions;  // else the challenge's save, asked at the clear
    const char* answer;  // the dialog's actions
    int32_t result;
    std::string kept;
  } cases[] = {
      {"options-latin", "ABCDEFG", true, "key Return", 1, "ABC"},
      {"options-japanese", fromFile, true, "key Return", 1, Utf8(u8"名前A")},
      {"challenge-latin", "ABCDEFG", false, "key Return", 1, "ABC"},
      {"challenge-closed", "ab表cd", false, "close", 0, Utf8(u8"ab表")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto prepare = [&](const fs::path& project) {
      fs::create_directories(project / "user_data" / "challenge");
      if (c.inOptions) {
        WriteOptionFile(project, 1, c.stored);
      } else {
        cSaveData save;
        save.m_strRankName = c.stored;
        const std::vector<uint8_t> image = SaveRecordImage(save);
        WriteFileBytes(project / "user_data" / "challenge" / "Challenge.dat", std::string(image.begin(), image.end()));
      }
    };
    const std::string script = (c.inOptions ? options : kTitleToChallenge + StageOneRanked()) + "dialog 102 dump " +
                               c.answer + "\n";
    const cGamerunRun run = Run(c.name, script, {"--frames", "3000", "--out", DumpsFor(c.name).string()}, true, prepare);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.Kind("dialog").size(), 1u) << run.out;
    EXPECT_EQ(run.Kind("dialog")[0]["result"], c.result);
    if (c.inOptions) {
      const RunJson option = GamedataDump(ProjectFile(c.name, "user_data/Option.dat"));
      ASSERT_FALSE(option.is_null()) << run.out;
      EXPECT_EQ(option["data"]["g_OptionData"]["m_strRankingName"], c.kept);
      continue;
    }
    const RunJson challenge = GamedataDump(ProjectFile(c.name, "user_data/challenge/Challenge.dat"));
    ASSERT_FALSE(challenge.is_null()) << run.out;
    EXPECT_EQ(challenge["data"]["g_SaveData"]["m_strRankName"], c.kept);
    const std::vector<std::vector<cDumpedPlace>> places =
        RankingPlaces(GamedataDump(ProjectFile(c.name, "user_data/challenge/c01.rkg")));
    ASSERT_EQ(places.size(), static_cast<std::size_t>(kDialogRunTables)) << run.out;
    for (const std::vector<cDumpedPlace>& table : places) {
      ASSERT_EQ(table.size(), 1u);
      EXPECT_EQ(table[0].name, c.kept);
    }
  }
}

// An Option.dat whose fixed name is stored longer than three characters, as
// one written elsewhere can hold it: no dialog cuts a fixed name, yet the
// clear ranks it cut as the dialog cuts a name (a double-byte character
// counts one and is never split). Automatic entry (3) on decide, and manual
// (1) on F3. The first run is played again with the cut name stored: the
// ranking display shows the same, so every frame of the two runs is the same.
TEST_F(GamerunDialogRunTest, AFixedNameStoredTooLongRanksCutToThreeCharacters) {
  const struct {
    const char* name;
    int32_t mode;
    std::string stored;  // CP932
    std::string cut;
    const char8_t* shown;  // the cut name in gamedata's UTF-8
    bool again;            // played again with the cut name
  } cases[] = {
      {"fixed-auto-mixed", 3, "ab表cd", "ab表", u8"ab表", true},
      {"fixed-manual-japanese", 1, "名前ABCDE", "名前A", u8"名前A", false},
  };
  const auto run = [this](const std::string& name, int32_t mode, const std::string& stored) {
    return Run(name, kTitleToChallenge + StageOneRanked(), {"--frames", "3000", "--out", DumpsFor(name).string()},
               true, [&](const fs::path& project) { WriteOptionFile(project, mode, stored); });
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cGamerunRun stored = run(c.name, c.mode, c.stored);
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_TRUE(stored.Kind("dialog").empty()) << "a fixed name is never asked for\n" << stored.out;
    const fs::path file = ProjectFile(c.name, "user_data/challenge/c01.rkg");
    const std::vector<std::vector<cDumpedPlace>> places = RankingPlaces(GamedataDump(file));
    ASSERT_EQ(places.size(), static_cast<std::size_t>(kDialogRunTables)) << stored.out;
    for (const std::vector<cDumpedPlace>& table : places) {
      ASSERT_EQ(table.size(), 1u);
      EXPECT_EQ(table[0].name, Utf8(c.shown));
    }
    if (!c.again) continue;
    const std::string cutName = std::string(c.name) + "-cut";
    const cGamerunRun cut = run(cutName, c.mode, c.cut);
    ASSERT_EQ(cut.exitCode, 0) << cut.err;
    EXPECT_TRUE(ReadFileBytes(file) == ReadFileBytes(ProjectFile(cutName, "user_data/challenge/c01.rkg")))
        << "the ranking files differ";
    const std::vector<std::string> hashes = stored.FrameHashes();
    EXPECT_GT(hashes.size(), 700u) << "the run reached the ranking";
    EXPECT_TRUE(hashes == cut.FrameHashes()) << "a frame differs from the cut name's";
  }
}

// Start-up with Direct3D=2 asks for the renderer before the window has a frame.
class GamerunRendererRunTest : public GamerunDialogRunTest {
 protected:
  void SetUp() override {
    GamerunDialogRunTest::SetUp();
    iniText_ = "Direct3D=2\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n";
  }
};

TEST_F(GamerunRendererRunTest, StartTakesTheCheckedRendererAndRemembersIt) {
  const struct {
    const char* name;
    const char* english;  // System.ini's English line, or none
    const char* dialog;
    int32_t renderer;
    int32_t noAsk;
    const char* line;
  } cases[] = {
      {"d3d", "", "dialog 103 dump key Return\n", 1, 0, "Renderer : Direct3D (dialog)"},
      {"ddraw", "", "dialog 103 click 1003 click 1004 dump key Return\n", 0, 1, "Renderer : DirectDraw (dialog)"},
      // Start has the focus; Tab goes to Cancel, then to the checked radio.
      {"keys", "English=1\n", "dialog 103 dump key Tab key Tab key Down key Return\n", 0, 0,
       "Renderer : DirectDraw (dialog)"},
  };
  const std::string ini = iniText_;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    iniText_ = c.english + ini;
    const cGamerunRun run = RunDialogs(c.name, std::string("1 dump\n5 close\n") + c.dialog);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<RunJson> dialogs = run.Kind("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << run.out;
    EXPECT_EQ(dialogs[0]["dialog"], "103");
    EXPECT_EQ(dialogs[0]["result"], 1);
    const std::vector<RunJson> dumps = run.Kind("dialog-dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["frame"], 0) << "asked before the first frame";
    const std::string picture = ReadFileBytes(dumps_ / "dialog_001.bmp");
    ASSERT_EQ(picture.size(), 54u + 640u * 480u * 3u);
    EXPECT_EQ(BmpPixel(picture, 2, 2), 0u) << "black around the dialog: no frame yet";
    EXPECT_NE(BmpPixel(picture, 320, 240), 0u) << "the dialog in the middle";
    EXPECT_EQ(BootValues(ReadFileBytes(ProjectFile(c.name, "user_data/Boot.dat"))),
              (std::vector<int32_t>{836, 2, c.renderer, c.noAsk, 0}));
    EXPECT_EQ(RendererLines(c.name), std::vector<std::string>{c.line});
    EXPECT_FALSE(run.Kind("frame").empty()) << "the title runs";
  }

  // Told not to ask again, the next start takes Boot.dat's choice.
  const cGamerunRun second = RunDialogsAgain("ddraw", "ddraw-again", "1 dump\n5 close\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_TRUE(second.Kind("dialog").empty()) << second.out;
  EXPECT_EQ(RendererLines("ddraw"), std::vector<std::string>{"Renderer : DirectDraw (Boot.dat)"})
      << "each start opens its own report log";
}

TEST_F(GamerunRendererRunTest, CancelEndsTheStartQuietlyAndLeavesBootDatAsItWas) {
  const std::string before = Bytes({836, 2, 0, 0, 0});
  const fs::path project = scratch_.path() / "cancel";
  // The project is made by the run; Boot.dat is put in before it starts.
  fs::copy(s_Dir->path() / "sample", project, fs::copy_options::recursive);
  fs::remove(project / "System.ini");
  WriteFileBytes(project / "System.ini", iniText_);
  fs::create_directories(project / "user_data");
  WriteFileBytes(project / "user_data" / "Boot.dat", before);
  const cGamerunRun run = RunDialogsAgain("cancel", "cancel", "dialog 103 dump click 1001\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.Kind("box").empty()) << run.out;
  EXPECT_TRUE(run.Kind("frame").empty());
  ASSERT_EQ(run.Kind("dialog").size(), 1u);
  EXPECT_EQ(run.Kind("dialog")[0]["result"], 0);
  EXPECT_EQ(ReadFileBytes(project / "user_data" / "Boot.dat"), before);
  const std::vector<std::string> lines = ReportLines("cancel");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Start-up: the renderer dialog was cancelled"), lines.end())
      << ReadFileBytes(project / "Report_Game.txt");
  EXPECT_TRUE(RendererLines("cancel").empty());
}

TEST_F(GamerunRendererRunTest, AClickOnAControlTheDialogLacksEndsTheRunWithTwo) {
  const cGamerunRun run = RunDialogs("lacks", "\n\ndialog 103 click 1234 key Return\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("script:3: dialog 103 has no control 1234\n"), std::string::npos) << run.err;
  ASSERT_EQ(run.Kind("exit").size(), 1u);
  EXPECT_EQ(run.Kind("exit")[0]["reason"], "script");
  EXPECT_FALSE(fs::exists(ProjectFile("lacks", "user_data/Boot.dat"))) << "the Return after it never came";
}

}  // namespace
