// Whole-program runs through the menu scenes of the sample: each run plays a
// script of tests/app/scenes/runs/ with build/gamerun on a fresh copy of the
// sample (some copies changed first: a settings field, a damaged or newer
// file, a key configuration). The scripts name the dumps a reviewer looks at.
// With GAMERUN_RUNS_KEEP set to a folder, each run leaves there, in a folder
// named after it, its script, JSON lines, standard error, frame dumps, report
// log and `gamedata dump` of every file it wrote or kept (tools/scene-runs.sh).

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "records/menu/cmd.h"
#include "records/options/option_data.h"
#include "records/ranking/ranking.h"
#include "records/record/record_file.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/worldmap/world_map.h"
#include "support/world_map_image.h"
#include "tests/app/gamerun/gamerun_fixture.h"
#include "tests/app/gamerun/gamerun_frames.h"
#include "tests/app/gamerun/gamerun_settings.h"
#include "tools/sample/data/sample_world_map.h"

namespace {

namespace fs = std::filesystem;
using Prepare = std::function<void(const fs::path& project)>;

constexpr uint32_t kPlaySoundRequest = 0x405;
constexpr uint32_t kBgmRequest = 0x406;
constexpr int32_t kNewerVersion = 837;
const std::string kRunsFolder = SCENE_RUNS_DIR;

// Every script of the runs folder, each played by a test below.
const std::set<std::string> kRunScripts = {
    "title",          "new-story",         "save-slot",       "load-slot",          "retreat",
    "challenge",      "free-play",         "replay",          "options",            "key-config",
    "challenge-unreadable", "slots-unreadable", "slot-folder", "map-start-unloadable", "known-commands",
    "no-challenge-stages",  "option-newer",     "option-unwritable", "lives",          "save-replay",
    "default-data",   "ranking-names",     "map-node-off-edge"};

// The System.ini of the 8-bit DirectDraw copy, and of DirectDraw at 32 bits.
const std::string kDirectDraw8Ini = "Direct3D=0\nWindowMode=0\nBpp=8\nVSync=0\nShowFps=0\nExit\n";
const std::string kDirectDraw32Ini = "Direct3D=0\nWindowMode=1\nBpp=32\nVSync=0\nShowFps=0\nExit\n";

std::string ScriptText(const std::string& script) { return ReadFileBytes(fs::path(kRunsFolder) / (script + ".script")); }

// A record file of 836 cut after a few bytes of its first record, or the same
// few bytes under a newer version.
std::string ShortRecordFile(int32_t version) {
  std::string bytes(12, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((version >> (8 * i)) & 0xFF);
  bytes[4] = 1;
  return bytes;
}

// The output lines carry texts in UTF-8; the program's literals are Shift-JIS.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

Prepare WithFile(const std::string& relative, const std::string& bytes) {
  return [relative, bytes](const fs::path& project) {
    fs::create_directories((project / relative).parent_path());
    WriteFileBytes(project / relative, bytes);
  };
}

Prepare Both(Prepare first, Prepare second) {
  return [first, second](const fs::path& project) {
    first(project);
    second(project);
  };
}

// The pixel (x, y) of a 24-bit bottom-up frame dump, 0xRRGGBB.
uint32_t DumpPixel(const std::string& bmp, int32_t x, int32_t y) {
  auto field = [&bmp](std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bmp.at(at + static_cast<std::size_t>(i)));
    return v;
  };
  const uint32_t offset = field(10);
  const int32_t width = static_cast<int32_t>(field(18));
  const int32_t height = static_cast<int32_t>(field(22));
  const std::size_t stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
  const std::size_t at = offset + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
  return static_cast<uint32_t>(static_cast<uint8_t>(bmp.at(at + 2))) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bmp.at(at + 1))) << 8 | static_cast<uint8_t>(bmp.at(at));
}

// The left frame column of the map's lives window (one left of its x): the
// first pixel of row 20 from x 540 that has the colour of its top frame row.
int32_t LivesWindowFrameX(const std::string& bmp) {
  const uint32_t frame = DumpPixel(bmp, 600, 16);
  for (int32_t x = 540; x < 640; ++x) {
    if (DumpPixel(bmp, x, 20) == frame) return x;
  }
  return -1;
}

constexpr int32_t kMapCell = 32;
constexpr int32_t kHeroScreenX = 288;  // the map scrolls under the hero
constexpr int32_t kHeroScreenY = 224;

// The sheet's 32 x 32 cell (column, row) drawn whole at (left, top): every
// pixel but the key colour's.
bool ShowsSheetCell(const cBmpImage& dump, int32_t left, int32_t top, const cBmpImage& sheet, int32_t column,
                    int32_t row) {
  const cSheetCellMatch match =
      CompareSheetCell(dump, left, top, sheet, kMapCell * column, kMapCell * row, kMapCell, kMapCell);
  return match.nPixels > 0 && match.nWrong == 0;
}

// The hero facing right (either walking frame of Accessory.bmp) at his place.
bool ShowsHeroFacingRight(const cBmpImage& dump, const cBmpImage& accessory) {
  return ShowsSheetCell(dump, kHeroScreenX, kHeroScreenY, accessory, 0, 3) ||
         ShowsSheetCell(dump, kHeroScreenX, kHeroScreenY, accessory, 1, 3);
}

// Where the dump shows the sample map's cell (x, y) with the hero standing on
// (heroX, heroY): the view keeps him at (288, 224).
POINT MapCellOnScreen(int32_t x, int32_t y, int32_t heroX, int32_t heroY) {
  return {kHeroScreenX + kMapCell * (x - heroX), kHeroScreenY + kMapCell * (y - heroY)};
}

// The smallest box {left, top, right, bottom} (right and bottom outside) of
// the pixels in which two dumps differ, the hero's cell left out (he walks
// in place); {0, 0, 0, 0} when none do.
std::vector<int32_t> ChangedBox(const cBmpImage& a, const cBmpImage& b) {
  std::vector<int32_t> box = {a.nWidth, a.nHeight, 0, 0};
  for (int32_t y = 0; y < a.nHeight; ++y) {
    for (int32_t x = 0; x < a.nWidth; ++x) {
      const bool hero = x >= kHeroScreenX && x < kHeroScreenX + kMapCell && y >= kHeroScreenY &&
                        y < kHeroScreenY + kMapCell;
      if (hero || a.Rgb(x, y) == b.Rgb(x, y)) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
    }
  }
  return box[2] == 0 ? std::vector<int32_t>{0, 0, 0, 0} : box;
}

// A story file of the copy with its lives changed.
void SetStoryLives(const fs::path& file, int32_t lives) {
  cSaveData save;
  ASSERT_EQ(LoadRecordImage(save, [&] {
              const std::string bytes = ReadFileBytes(file);
              return std::vector<uint8_t>(bytes.begin(), bytes.end());
            }()),
            eRecordFile::Ok);
  save.m_nLives = lives;
  WriteFileBytes(file, AsText(SaveRecordImage(save)));
}

// A story file of slot 3 whose hero stands on the sample's cleared meadow
// (7, 7), facing right.
std::string StoryOnTheClearedMeadow() {
  cSaveData save;
  save.m_nMapX = 7;
  save.m_nMapY = 7;
  save.m_nClearValue = 3;
  save.m_MapFlags.CheckedVectorAt(1) = 1;
  save.m_nLives = 3;
  save.m_nSlot = 2;
  return AsText(SaveRecordImage(save));
}

// The key configuration of the key-config run: W A S D, decide Return,
// cancel Backspace (virtual keys), the rest unbound; custom.
std::string CustomKeyConfig() {
  const int16_t codes[] = {'A', 'D', 'W', 'S', 0x0D, 0x08};
  std::string bytes;
  auto put32 = [&bytes](int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  for (int i = 0; i < 12; ++i) {
    const bool bound = i < 6;
    put32(bound ? 8 : 0);
    put32(bound ? codes[i] : 0);  // code and the reserved half
  }
  put32(6);  // bindings
  put32(0);  // joysticks
  put32(1);  // custom
  return bytes;
}

struct cSceneRun {
  cGamerunRun run;
  fs::path project;
  fs::path keep;  // the run's output folder

  std::vector<int32_t> Scenes() const {
    std::vector<int32_t> scenes;
    for (const RunJson& line : run.Kind("switch")) scenes.push_back(line["scene"].get<int32_t>());
    return scenes;
  }
  // The system sounds asked for, in order.
  std::vector<int32_t> Sounds() const {
    std::vector<int32_t> sounds;
    for (const RunJson& line : run.Kind("request")) {
      if (line["message"] == kPlaySoundRequest) sounds.push_back(line["wParam"].get<int32_t>());
    }
    return sounds;
  }
  int32_t SoundCount(int32_t sound) const {
    const std::vector<int32_t> sounds = Sounds();
    return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), sound));
  }
  // The write lines whose path ends with file.
  std::vector<RunJson> Writes(const std::string& file) const {
    std::vector<RunJson> writes;
    for (const RunJson& line : run.Kind("write")) {
      if (line["path"].get<std::string>().ends_with(file)) writes.push_back(line);
    }
    return writes;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const RunJson& line : run.Kind("box")) texts.push_back(line["text"].get<std::string>());
    return texts;
  }
  std::size_t DumpCount() const {
    std::size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(keep)) count += entry.path().extension() == ".bmp";
    return count;
  }
  // The frame hashes of the frames dumped (steady frames: the scripts dump
  // no fade).
  std::vector<std::string> DumpedFrameHashes() const {
    std::set<int64_t> dumped;
    for (const fs::directory_entry& entry : fs::directory_iterator(keep)) {
      const std::string file = entry.path().filename().string();
      if (file.starts_with("frame_") && file.ends_with(".bmp")) dumped.insert(std::stoll(file.substr(6, 6)));
    }
    std::vector<std::string> hashes;
    for (const RunJson& line : run.Kind("frame")) {
      if (dumped.contains(line["frame"].get<int64_t>())) hashes.push_back(line["hash"].get<std::string>());
    }
    return hashes;
  }
  // The frame dumps, in the order the script wrote them.
  std::vector<cBmpImage> Dumps() const {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(keep)) {
      if (entry.path().extension() == ".bmp") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<cBmpImage> dumps;
    for (const fs::path& file : files) dumps.push_back(ReadBmpPicture(file));
    return dumps;
  }
  cBmpImage Picture(const char* name) const { return ReadBmpPicture(project / "bmp" / name); }
  std::string ReportLog() const { return ReadFileBytes(project / "Report_Game.txt"); }
  std::string Bytes(const std::string& relative) const { return ReadFileBytes(project / relative); }

  // `gamedata dump` of a file of the copy, kept beside the run's dumps (as
  // .json, or the tool's refusal as .txt); null when the tool refused it.
  RunJson Dump(const std::string& relative) const {
    std::string flat = relative;
    std::replace(flat.begin(), flat.end(), '/', '_');
    const fs::path out = keep / ("gamedata_" + flat + ".json");
    const std::string command = "'" + std::string(GAMEDATA_EXE) + "' dump '" + (project / relative).string() +
                                "' >'" + out.string() + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
      fs::rename(out, fs::path(out).replace_extension(".txt"));
      return RunJson();
    }
    return ParseJsonText(ReadFileBytes(out), eBadJsonLine::Skip);
  }
  // A record's field of a file's dump.
  RunJson Field(const std::string& relative, const std::string& root, const std::string& field) const {
    const RunJson dump = Dump(relative);
    if (!dump.is_object() || !dump["data"].contains(root)) return RunJson();
    return dump["data"][root][field];
  }
};

class GamerunSceneRunTest : public GamerunFixture {
 protected:
  void SetUp() override {
    GamerunFixture::SetUp();
    // The keys lines of the scripts name the stage runner's files from the
    // folder the runs start in.
    for (const fs::directory_entry& keys : fs::directory_iterator(SAMPLE_KEYS_DIR)) {
      fs::copy_file(keys.path(), scratch_.path() / keys.path().filename());
    }
  }

  // Plays script on a copy named name (prepared by prepare); with from, the
  // copy starts with that earlier run's user_data.
  cSceneRun Play(const std::string& name, const std::string& script, const Prepare& prepare = nullptr,
                 const std::string& from = "", int64_t frames = 3000) {
    cSceneRun scene;
    const char* keep = std::getenv("GAMERUN_RUNS_KEEP");
    scene.keep = (keep != nullptr ? fs::path(keep) : scratch_.path() / "out") / folder_ / name;
    scene.project = ProjectDir(name);
    fs::remove_all(scene.keep);  // an earlier run's output
    const fs::path earlier = ProjectDir(from) / "user_data";
    scene.run = Run(name, ScriptText(script), {"--frames", std::to_string(frames), "--out", scene.keep.string()}, true,
                    [&](const fs::path& project) {
                      if (!from.empty()) fs::copy(earlier, project / "user_data", fs::copy_options::recursive);
                      if (prepare) prepare(project);
                    });
    fs::create_directories(scene.keep);
    WriteFileBytes(scene.keep / (script + ".script"), ScriptText(script));
    WriteFileBytes(scene.keep / "out.jsonl", scene.run.out);
    WriteFileBytes(scene.keep / "err.txt", scene.run.err);
    if (fs::exists(scene.project / "Report_Game.txt")) {
      fs::copy_file(scene.project / "Report_Game.txt", scene.keep / "Report_Game.txt",
                    fs::copy_options::overwrite_existing);
    }
    // Every file the program wrote is one the tool reads.
    for (const RunJson& line : scene.run.Kind("write")) {
      const std::string path = line["path"].get<std::string>();
      if (line["ok"] == true) {
        EXPECT_TRUE(scene.Dump(path).is_object()) << name << ": gamedata dump " << path;
      }
    }
    return scene;
  }

  // Plays with the System.ini text given (restored afterwards).
  cSceneRun PlayWithIni(const std::string& ini, const std::string& name, const std::string& script,
                        const Prepare& prepare = nullptr) {
    const std::string saved = iniText_;
    iniText_ = ini;
    cSceneRun scene = Play(name, script, prepare);
    iniText_ = saved;
    return scene;
  }
};

TEST_F(GamerunSceneRunTest, EveryScriptOfTheRunsFolderIsPlayed) {
  std::set<std::string> scripts;
  for (const fs::directory_entry& entry : fs::directory_iterator(kRunsFolder)) {
    if (entry.path().extension() == ".script") scripts.insert(entry.path().stem().string());
  }
  EXPECT_EQ(scripts, kRunScripts);
}

TEST_F(GamerunSceneRunTest, TheTitleQuitsWithoutAskingWithThePictureAndTheTextMenu) {
  for (const bool picture : {true, false}) {
    SCOPED_TRACE(picture ? "picture menu" : "text menu");
    const cSceneRun scene = Play(picture ? "title" : "title-text", "title",
                                 picture ? Prepare() : WithSettings([](cSystemData& s) { s.m_bTitleMenuPicture = 0; }),
                                 "", 300);
    EXPECT_EQ(scene.run.exitCode, 0) << scene.run.err;
    EXPECT_EQ(scene.run.Kind("exit").at(0)["reason"], "quit");
    EXPECT_TRUE(scene.run.Kind("box").empty()) << "a title quit never asks";
    EXPECT_TRUE(scene.Scenes().empty());
    EXPECT_EQ(scene.DumpCount(), 2u);
  }
}

// The story: new-story, then save-slot, load-slot and retreat each on the
// files the one before left.
TEST_F(GamerunSceneRunTest, AStoryIsStartedClearedSavedLoadedAndLeftForTheMap) {
  const cSceneRun story = Play("new-story", "new-story", nullptr, "", 2500);
  ASSERT_EQ(story.run.exitCode, 0) << story.run.err;
  EXPECT_EQ(story.Scenes(), (std::vector<int32_t>{1, 4, 1}));
  EXPECT_EQ(story.SoundCount(2), 1) << "the cancel of the arrival prompt";
  const std::string slot1 = "user_data/story/Story01.dat";
  ASSERT_EQ(story.Writes(slot1).size(), 1u) << "only the clear's auto-save writes\n" << story.run.out;
  EXPECT_TRUE(story.Writes(slot1)[0]["ok"].get<bool>());
  const RunJson saved = story.Dump(slot1)["data"]["g_SaveData"];
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["m_MapFlags"][1], 1);
  EXPECT_EQ(saved["m_nMapX"], 7);
  EXPECT_EQ(saved["m_nMapY"], 7);
  EXPECT_EQ(saved["m_nMapPrevX"], 6) << "the cancel put the hero back a cell";
  EXPECT_EQ(saved["m_nSlot"], 0);
  EXPECT_EQ(saved["m_bAutoSave"], 1);
  EXPECT_EQ(saved["m_nStage"], 1);
  EXPECT_EQ(saved["m_strStageFile"], "data\\stg4\\w01.");
  EXPECT_EQ(story.DumpCount(), 5u);

  const cSceneRun save = Play("save-slot", "save-slot", nullptr, "new-story", 1500);
  ASSERT_EQ(save.run.exitCode, 0) << save.run.err;
  EXPECT_EQ(save.Scenes(), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(save.SoundCount(5), 1) << "one save";
  const std::string slot3 = "user_data/story/Story03.dat";
  ASSERT_EQ(save.Writes(slot3).size(), 1u) << "turning the auto-save off writes nothing\n" << save.run.out;
  EXPECT_EQ(save.Field(slot3, "g_SaveData", "m_nSlot"), 2);
  EXPECT_EQ(save.Field(slot3, "g_SaveData", "m_bAutoSave"), 1) << "saved before the switch went off";
  EXPECT_EQ(save.Bytes(slot1), story.Bytes(slot1));
  EXPECT_EQ(save.DumpCount(), 6u);

  const cSceneRun load = Play("load-slot", "load-slot", nullptr, "save-slot", 600);
  ASSERT_EQ(load.run.exitCode, 0) << load.run.err;
  EXPECT_EQ(load.Scenes(), (std::vector<int32_t>{1}));
  EXPECT_EQ(load.Sounds(), (std::vector<int32_t>{1, 3, 1})) << "slot 2 is empty, slot 3 loads";
  EXPECT_TRUE(load.run.Kind("write").size() == 1u) << "only the window placement:\n" << load.run.out;
  EXPECT_EQ(load.DumpCount(), 2u);

  // Back from the cleared meadow (stage 1) the hero stays on it; back from
  // the uncleared cave (stage 2) he is on the cell he came from.
  const cSceneRun retreat = Play("retreat", "retreat", WithSettings([](cSystemData& s) { s.m_bContinuePrompt = 1; }),
                                 "save-slot", 2000);
  ASSERT_EQ(retreat.run.exitCode, 0) << retreat.run.err;
  EXPECT_EQ(retreat.Scenes(), (std::vector<int32_t>{1, 4, 1, 4, 1}));
  const std::vector<RunJson> autoSaves = retreat.Writes(slot3);
  ASSERT_EQ(autoSaves.size(), 2u) << "the auto-save after each retreat\n" << retreat.run.out;
  EXPECT_TRUE(autoSaves[0]["ok"].get<bool>());
  EXPECT_TRUE(autoSaves[1]["ok"].get<bool>());
  const RunJson back = retreat.Dump(slot3)["data"]["g_SaveData"];
  ASSERT_TRUE(back.is_object());
  EXPECT_EQ(back["m_bMapReturn"], 1);
  EXPECT_EQ(back["m_nMapPrevX"], 11);
  EXPECT_EQ(back["m_nMapPrevY"], 7);
  EXPECT_EQ(back["m_nStage"], 2);
  EXPECT_EQ(back["m_MapFlags"][2], 0) << "the cave stays uncleared";
  EXPECT_EQ(back["m_MapFlags"][1], 1) << "the retreat takes no clear away";
  EXPECT_EQ(back["m_nSlot"], 2);
  const std::vector<cBmpImage> dumps = retreat.Dumps();
  ASSERT_EQ(dumps.size(), 7u);
  const cBmpImage accessory = retreat.Picture("Accessory.bmp");
  const cBmpImage chips = retreat.Picture("WorldMapChip.bmp");
  const cBmpImage marks = retreat.Picture("WorldEvent.bmp");
  const struct {
    const char* name;
    const cBmpImage& dump;
    int32_t heroX;
  } kMaps[] = {{"after the meadow", dumps[1], 7}, {"after the cave", dumps[6], 11}};
  for (const auto& map : kMaps) {
    SCOPED_TRACE(map.name);
    EXPECT_TRUE(ShowsHeroFacingRight(map.dump, accessory));
    const POINT bridge = MapCellOnScreen(9, 7, map.heroX, 7);
    EXPECT_TRUE(ShowsSheetCell(map.dump, bridge.x, bridge.y, chips, kChipBridge, 0)) << "the view of his cell";
    const POINT cave = MapCellOnScreen(12, 7, map.heroX, 7);
    EXPECT_TRUE(ShowsSheetCell(map.dump, cave.x, cave.y, marks, 0, kMarkStage)) << "the cave's uncleared mark";
  }
  // The ranking window at (367, 64), 272 x 352, over the map; V changes only
  // what it shows.
  EXPECT_EQ(ChangedBox(dumps[1], dumps[2]), (std::vector<int32_t>{367, 64, 367 + 272, 64 + 352}));
  const std::vector<int32_t> header = ChangedBox(dumps[2], dumps[3]);
  EXPECT_GE(header[0], 367);
  EXPECT_GE(header[1], 64);
  EXPECT_LE(header[2], 367 + 272);
  EXPECT_LE(header[3], 64 + 352);
  EXPECT_GT(header[2], header[0]) << "V stepped the table";

  // The lives window: 12 lives, then infinite ones.
  for (const bool infinite : {false, true}) {
    SCOPED_TRACE(infinite ? "infinite" : "12 lives");
    const cSceneRun lives = Play(infinite ? "lives-infinite" : "lives-12", "lives",
                                 [infinite, &slot1](const fs::path& project) {
                                   SetStoryLives(project / slot1, 12);
                                   if (infinite) {
                                     WithSettings([](cSystemData& s) { s.m_InfiniteLives.CheckedVectorAt(0) = 1; })(project);
                                   }
                                 },
                                 "save-slot", 600);
    ASSERT_EQ(lives.run.exitCode, 0) << lives.run.err;
    EXPECT_EQ(lives.Scenes(), (std::vector<int32_t>{1}));
    ASSERT_EQ(lives.DumpCount(), 1u);
    std::string dump;
    for (const fs::directory_entry& entry : fs::directory_iterator(lives.keep)) {
      if (entry.path().extension() == ".bmp") dump = ReadFileBytes(entry.path());
    }
    // 605 - 16 n: two digits, or the one sign.
    EXPECT_EQ(LivesWindowFrameX(dump), (infinite ? 589 : 573) - 1);
  }
}

TEST_F(GamerunSceneRunTest, TheChallengeKeepsItsClearInChallengeDat) {
  const cSceneRun scene = Play("challenge", "challenge", nullptr, "", 2000);
  ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
  EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{3, 4, 3, 0}));
  EXPECT_EQ(scene.run.Kind("switch").at(0)["game_mode"], 2);
  EXPECT_EQ(scene.run.Kind("switch").at(0)["play_mode"], 1);
  const std::string file = "user_data/challenge/Challenge.dat";
  ASSERT_EQ(scene.Writes(file).size(), 1u) << scene.run.out;
  const RunJson saved = scene.Dump(file)["data"]["g_SaveData"];
  ASSERT_TRUE(saved.is_object());
  ASSERT_EQ(saved["m_StageProgress"].size(), 4u) << "every stage of the sample is listed";
  EXPECT_EQ(saved["m_StageProgress"][0]["m_bCleared"], 1);
  EXPECT_GT(saved["m_StageProgress"][0]["m_nBestScore"].get<int32_t>(), 0);
  EXPECT_EQ(saved["m_nChallengeReached"], 2);
  EXPECT_EQ(scene.DumpCount(), 4u);
}

TEST_F(GamerunSceneRunTest, FreePlayAndReplayStartFromTheFileBrowser) {
  const cSceneRun free = Play("free-play", "free-play", nullptr, "", 600);
  ASSERT_EQ(free.run.exitCode, 0) << free.run.err;
  const std::vector<RunJson> dialogs = free.run.Kind("dialog");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0]["result"], 0);
  EXPECT_EQ(dialogs[1]["result"], 1);
  const std::vector<RunJson> switches = free.run.Kind("switch");
  ASSERT_EQ(switches.size(), 1u) << "the cancel leaves the title in its menu";
  EXPECT_GT(switches[0]["frame"].get<int64_t>(), dialogs[0]["frame"].get<int64_t>());
  EXPECT_EQ(switches[0]["scene"], 4);
  EXPECT_EQ(switches[0]["game_mode"], 3);
  EXPECT_EQ(switches[0]["play_mode"], 2);

  // The stage runner records a keyed run of w01-1 into the copy's replays.
  const cSceneRun replay = Play(
      "replay", "replay",
      [](const fs::path& project) {
        fs::create_directories(project / "user_data" / "rpl4");
        const std::string command = "'" + std::string(STAGERUN_EXE) + "' '" + project.string() +
                                    "' 'data\\stg4\\w01-1.stg4' --keys '" + SAMPLE_KEYS_DIR +
                                    "/w01-1.keys' --seed 77 --frames 800 --save-replay '" +
                                    (project / "user_data" / "rpl4" / "w01-1.rpl4_000").string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
      },
      "", 600);
  ASSERT_EQ(replay.run.exitCode, 0) << replay.run.err;
  ASSERT_EQ(replay.run.Kind("switch").size(), 1u) << replay.run.out;
  EXPECT_EQ(replay.run.Kind("switch")[0]["scene"], 4);
  EXPECT_EQ(replay.run.Kind("switch")[0]["game_mode"], 4);
}

// Every file and folder below a project, by its path inside it.
std::set<std::string> EntriesBelow(const fs::path& project) {
  std::set<std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(project)) {
    entries.insert(entry.path().lexically_relative(project).generic_string());
  }
  return entries;
}

// The files a run wrote, each by its path inside the run's project (the
// program names some by their absolute path), with its frame and success.
std::vector<std::string> WritesInside(const cSceneRun& scene) {
  std::vector<std::string> writes;
  for (const RunJson& line : scene.run.Kind("write")) {
    const fs::path path(line["path"].get<std::string>());
    const fs::path inside = path.is_absolute() ? path.lexically_relative(scene.project) : path;
    writes.push_back(std::to_string(line["frame"].get<int64_t>()) + " " + inside.generic_string() +
                     (line["ok"].get<bool>() ? " ok" : " failed"));
  }
  return writes;
}

// The runs in a project folder whose path the host spells otherwise than the
// data: UTF-8 against CP932, with "ソ" and "表", whose second byte is 0x5C.
// Each plays as in an ASCII folder: a stage cleared and its slot saved, the
// options, a challenge's ranking, free play and a replay saved through the file
// browser, the default data copied into a project without data. Each leaves
// the same files, all inside its own folder (the report log, the lock file, the
// data and every file of user_data), and nothing beside it.
TEST_F(GamerunSceneRunTest, RunsInAJapaneseFolderPlayAsInAnAsciiOneAndKeepTheirFilesInside) {
  const Prepare withoutData = [](const fs::path& project) { fs::remove_all(project / "data"); };
  const struct {
    const char* script;
    const char* from;
    int64_t frames;
    Prepare prepare;
  } kCases[] = {
      {"new-story", "", 2500, nullptr}, {"save-slot", "new-story", 1500, nullptr},
      {"options", "", 3000, nullptr},   {"challenge", "", 2000, nullptr},
      {"free-play", "", 600, nullptr},  {"save-replay", "", 600, nullptr},
      {"default-data", "", 600, withoutData},
  };
  const fs::path japanese = fs::path(u8"ソフト表") / u8"ゲーム";
  std::set<std::string> projects;
  for (const auto& one : kCases) {
    SCOPED_TRACE(one.script);
    folder_.clear();
    const cSceneRun ascii = Play(one.script, one.script, one.prepare, one.from, one.frames);
    folder_ = japanese;
    const cSceneRun moved = Play(one.script, one.script, one.prepare, one.from, one.frames);
    projects.insert(one.script);
    ASSERT_EQ(moved.run.exitCode, 0) << moved.run.err;
    EXPECT_EQ(moved.run.err, ascii.run.err);
    EXPECT_EQ(moved.run.Kind("exit"), ascii.run.Kind("exit"));
    EXPECT_EQ(WritesInside(moved), WritesInside(ascii));
    EXPECT_FALSE(WritesInside(moved).empty());
    EXPECT_EQ(moved.run.FrameHashes(), ascii.run.FrameHashes());
    EXPECT_EQ(EntriesBelow(moved.project), EntriesBelow(ascii.project));
    EXPECT_NE(moved.ReportLog().find("App : ver 836"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(moved.project / "data"));
  }
  // Nothing beside the projects: no folder in the data's spelling, no stray file.
  const auto namesIn = [](const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  };
  EXPECT_EQ(namesIn(scratch_.path() / *japanese.begin()), std::set<std::string>{Utf8(u8"ゲーム")});
  EXPECT_EQ(namesIn(scratch_.path() / japanese), projects);
}

// The options on an 8-bit DirectDraw copy, then the same steps with a
// configured layout: the same Option.dat.
TEST_F(GamerunSceneRunTest, TheOptionsChangedAndLeftAreWrittenToOptionDat) {
  const struct {
    const char* script;
    Prepare prepare;
  } kCases[] = {
      {"options", nullptr},
      {"key-config", WithFile("user_data/KeyConfig.dat", CustomKeyConfig())},
  };
  for (const auto& one : kCases) {
    SCOPED_TRACE(one.script);
    const cSceneRun scene = PlayWithIni(kDirectDraw8Ini, one.script, one.script, one.prepare);
    ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
    EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{5, 0}));
    const std::vector<RunJson> switches = scene.run.Kind("switch");
    EXPECT_EQ(switches.at(0)["game_mode"], 5);
    const std::string file = "user_data/Option.dat";
    const std::vector<RunJson> writes = scene.Writes(file);
    ASSERT_EQ(writes.size(), 1u) << scene.run.out;
    EXPECT_TRUE(writes[0]["ok"].get<bool>());
    EXPECT_LT(writes[0]["frame"].get<int64_t>(), switches.at(1)["frame"].get<int64_t>())
        << "written while the options fade out, before the title runs";
    const RunJson options = scene.Dump(file)["data"]["g_OptionData"];
    ASSERT_TRUE(options.is_object());
    EXPECT_EQ(options["m_nPalette"], 2);
    EXPECT_EQ(options["m_bBgm"], 0);
    EXPECT_EQ(options["m_nSeVolume"], 7) << "the cancel restored the step";
    EXPECT_EQ(options["m_nRankingEntryMode"], 1);
    EXPECT_EQ(options["m_strRankingName"], "aaa");
    bool silence = false;
    for (const RunJson& line : scene.run.Kind("request")) {
      silence |= line["message"] == kBgmRequest && line["wParam"] == 0 &&
                 line["frame"].get<int64_t>() >= switches.at(1)["frame"].get<int64_t>();
    }
    EXPECT_TRUE(silence) << "the title asks for its music (kind 0) after the return";
    EXPECT_TRUE(scene.run.Kind("box").empty());
    EXPECT_EQ(scene.DumpCount(), 6u);
  }
}

TEST_F(GamerunSceneRunTest, SteadyMenuFramesAreTheSameUnderDirect3DAndDirectDrawAt32Bits) {
  // The map: load-slot continues slot 3, here a story standing on the
  // cleared meadow.
  const struct {
    const char* script;
    Prepare prepare;
  } kCases[] = {
      {"title", nullptr},
      {"load-slot", WithFile("user_data/story/Story03.dat", StoryOnTheClearedMeadow())},
      {"options", nullptr},
  };
  for (const auto& one : kCases) {
    SCOPED_TRACE(one.script);
    const std::string name = one.script;
    const cSceneRun direct3d = Play(name + "-d3d", name, one.prepare, "", 600);
    const cSceneRun directDraw = PlayWithIni(kDirectDraw32Ini, name + "-dd32", name, one.prepare);
    ASSERT_EQ(direct3d.run.exitCode, 0) << direct3d.run.err;
    ASSERT_EQ(directDraw.run.exitCode, 0) << directDraw.run.err;
    const std::vector<std::string> hashes = direct3d.DumpedFrameHashes();
    EXPECT_FALSE(hashes.empty());
    EXPECT_EQ(hashes, directDraw.DumpedFrameHashes());
  }
}

TEST_F(GamerunSceneRunTest, AnUnreadableChallengeDatIsRefusedAndKeptAsItIs) {
  const struct {
    const char* name;
    int32_t version;
    const char8_t* box;
  } kCases[] = {
      {"challenge-damaged", 836, u8"user_data\\challenge\\Challenge.dat の読み込みに失敗しました！"},
      {"challenge-newer", kNewerVersion, u8"ソフトより上位のバージョンのファイルは使用できません。"},
  };
  const std::string file = "user_data/challenge/Challenge.dat";
  for (const auto& one : kCases) {
    SCOPED_TRACE(one.name);
    const std::string bytes = ShortRecordFile(one.version);
    const cSceneRun scene = Play(one.name, "challenge-unreadable", WithFile(file, bytes), "", 600);
    ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
    EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{1, 4})) << "the title stayed, then the story ran";
    const std::vector<std::string> boxes = scene.BoxTexts();
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(Utf8(one.box)), std::string::npos) << boxes[0];
    EXPECT_EQ(scene.Sounds().at(1), 3);
    EXPECT_TRUE(scene.Writes("Challenge.dat").empty());
    EXPECT_EQ(scene.Bytes(file), bytes);
    EXPECT_TRUE(scene.Dump(file).is_null()) << "the tool refuses it as the program does";
  }
}

TEST_F(GamerunSceneRunTest, UnreadableSlotsAreRefusedEverywhereAndKeptAsTheyAre) {
  const std::string damaged = "user_data/story/Story02.dat";
  const std::string newer = "user_data/story/Story04.dat";
  const cSceneRun scene = Play("slots-unreadable", "slots-unreadable",
                               Both(WithFile(damaged, ShortRecordFile(836)),
                                    WithFile(newer, ShortRecordFile(kNewerVersion))),
                               "", 600);
  ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
  EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(scene.SoundCount(3), 6) << "new story, continue and the map menu's save refuse both\n" << scene.run.out;
  EXPECT_TRUE(scene.Writes("Story02.dat").empty());
  EXPECT_TRUE(scene.Writes("Story04.dat").empty());
  EXPECT_EQ(scene.Bytes(damaged), ShortRecordFile(836));
  EXPECT_EQ(scene.Bytes(newer), ShortRecordFile(kNewerVersion));
  EXPECT_TRUE(scene.Dump(damaged).is_null());
  EXPECT_TRUE(scene.Dump(newer).is_null());
  const std::string log = scene.ReportLog();
  EXPECT_NE(log.find("user_data\\story\\Story02.dat: damaged"), std::string::npos);
  EXPECT_NE(log.find("user_data\\story\\Story04.dat: written by a newer version"), std::string::npos);
  EXPECT_EQ(scene.DumpCount(), 3u);
}

TEST_F(GamerunSceneRunTest, ASlotFileThatIsAFolderIsRefusedWithALogLine) {
  const cSceneRun scene = Play("slot-folder", "slot-folder",
                               [](const fs::path& project) {
                                 fs::create_directories(project / "user_data" / "story" / "Story03.dat");
                               },
                               "", 600);
  ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
  EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(scene.SoundCount(3), 1);
  EXPECT_EQ(scene.SoundCount(5), 0);
  EXPECT_TRUE(scene.Writes("Story03.dat").empty());
  EXPECT_TRUE(fs::is_directory(scene.project / "user_data" / "story" / "Story03.dat"));
  EXPECT_NE(scene.ReportLog().find("user_data\\story\\Story03.dat"), std::string::npos);
}

TEST_F(GamerunSceneRunTest, AMapBegunOnAPointWhoseStageIsGoneShowsOneBoxAndCloses) {
  const cSceneRun scene = Play("map-start-unloadable", "map-start-unloadable",
                               [](const fs::path& project) {
                                 cWorldMap map = BuildSampleWorldMap();
                                 map.m_nStartX = 7;  // the meadow's point
                                 WriteFileBytes(project / "data" / "WorldMap.dat", AsText(SaveRecordImage(map)));
                                 for (const fs::directory_entry& entry :
                                      fs::directory_iterator(project / "data" / "stg4")) {
                                   if (entry.path().filename().string().starts_with("w01-1.")) fs::remove(entry.path());
                                 }
                               },
                               "", 600);
  EXPECT_EQ(scene.run.exitCode, 0) << scene.run.err;
  EXPECT_EQ(scene.run.Kind("exit").at(0)["reason"], "quit");
  EXPECT_EQ(scene.BoxTexts(), (std::vector<std::string>{Utf8(u8"ステージファイル data\\stg4\\w01-1.stg4 が読み込めません！")}))
      << scene.run.out;
  EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{1}));
}

// A node placed off the map's left edge at (-1, 3), first in the list, and the
// meadow's point on (0, 3): the hero stepping onto (0, 3) enters the meadow,
// and the node off the edge is drawn where it lies.
TEST_F(GamerunSceneRunTest, ANodeOffTheMapsEdgeLeavesTheNodeOfTheEdgeCellItsOwnStage) {
  const cSceneRun scene = Play("map-node-off-edge", "map-node-off-edge",
                               [](const fs::path& project) {
                                 cWorldMap map = BuildSampleWorldMap();
                                 cWorldNode off = map.m_Nodes.CheckedVectorAt(4);  // the castle
                                 off.m_nX = -1;
                                 off.m_nY = 3;
                                 cWorldNode meadow = map.m_Nodes.CheckedVectorAt(1);
                                 meadow.m_nX = 0;
                                 meadow.m_nY = 3;
                                 map.m_Nodes.insert(map.m_Nodes.begin(), {off, meadow});
                                 map.m_nStartX = 1;
                                 map.m_nStartY = 3;
                                 map.Cell(1, 3) = kChipGrass;
                                 WriteFileBytes(project / "data" / "WorldMap.dat", WorldMapImageAsItStands(map));
                               },
                               "", 1600);
  ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
  EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{1, 4, 1})) << scene.run.out;
  const RunJson saved = scene.Dump("user_data/story/Story01.dat")["data"]["g_SaveData"];
  ASSERT_TRUE(saved.is_object()) << "the clear's auto-save";
  EXPECT_EQ(saved["m_nStage"], 1) << "the meadow's clear flag";
  EXPECT_EQ(saved["m_strStageFile"], "data\\stg4\\w01.");
  EXPECT_EQ(saved["m_MapFlags"][1], 1);
  EXPECT_EQ(saved["m_MapFlags"][4], 0) << "the castle was not played";
  EXPECT_EQ(saved["m_nMapX"], 0);
  EXPECT_EQ(saved["m_nMapY"], 3);
  const std::vector<cBmpImage> dumps = scene.Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  const POINT off = MapCellOnScreen(-1, 3, 0, 3);
  EXPECT_TRUE(ShowsSheetCell(dumps[0], off.x, off.y, scene.Picture("WorldEvent.bmp"), 0, kMarkCastle))
      << "the castle's mark on (-1, 3)";
}

TEST_F(GamerunSceneRunTest, LongerCommandListsShowOnlyTheKnownCommands) {
  const cSceneRun scene = Play("known-commands", "known-commands", WithSettings([](cSystemData& s) {
                                 const struct {
                                   cVector<cCmd>* list;
                                   std::size_t count;
                                 } kLists[] = {{&s.m_TitleMenu, 10}, {&s.m_MapMenu, 6}, {&s.m_OptionMenu, 8}};
                                 for (const auto& one : kLists) {
                                   for (cCmd& cmd : *one.list) cmd.bEnable = 1;
                                   while (one.list->size() < one.count) one.list->push_back(cCmd(1, "extra"));
                                 }
                               }),
                               "", 900);
  ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
  EXPECT_EQ(scene.run.Kind("exit").at(0)["reason"], "quit") << "the title's last row quits";
  EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{5, 0, 1, 2, 0})) << "the options' and map menu's last rows leave";
  EXPECT_EQ(scene.Writes("Option.dat").size(), 1u);
  EXPECT_EQ(scene.DumpCount(), 3u);
}

TEST_F(GamerunSceneRunTest, AnEmptyChallengeListRefusesDecide) {
  const cSceneRun scene = Play("no-challenge-stages", "no-challenge-stages",
                               WithSettings([](cSystemData& s) { s.m_nChallengeStages = 0; }), "", 600);
  ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
  EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{3, 0})) << "decide starts no stage";
  EXPECT_EQ(scene.SoundCount(3), 2);
  EXPECT_TRUE(scene.Writes("Challenge.dat").empty());
}

// A whole Option.dat under the given version, none of its options the
// defaults: used, the palette recolours every frame and the list shows them.
std::string OptionFileOfVersion(int32_t version) {
  cOptionData options;
  options.m_nPalette = 5;
  options.m_bBgm = 0;
  options.m_nSeVolume = 2;
  options.m_nRankingEntryMode = 1;
  options.m_strRankingName = "xyz";
  std::vector<uint8_t> image = SaveRecordImage(options);
  for (int i = 0; i < 4; ++i) image.at(static_cast<std::size_t>(i)) = static_cast<uint8_t>((version >> (8 * i)) & 0xFF);
  return AsText(image);
}

TEST_F(GamerunSceneRunTest, AnOptionDatOfANewerVersionIsNeitherUsedNorReplaced) {
  const std::string file = "user_data/Option.dat";
  const std::string bytes = OptionFileOfVersion(kNewerVersion);
  const cSceneRun scene = Play("option-newer", "option-newer", WithFile(file, bytes), "", 600);
  ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
  EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{5, 0}));
  EXPECT_TRUE(scene.Writes("Option.dat").empty());
  EXPECT_EQ(scene.Bytes(file), bytes);
  EXPECT_TRUE(scene.Dump(file).is_null()) << "the tool refuses it as the program does";
  EXPECT_NE(scene.ReportLog().find("user_data\\Option.dat: written by a newer version"), std::string::npos);

  // The options start from their defaults: the same steps on a copy without
  // the file show the same frames, the list's values among them.
  const cSceneRun defaults = Play("option-defaults", "option-newer", nullptr, "", 600);
  ASSERT_EQ(defaults.run.exitCode, 0) << defaults.run.err;
  EXPECT_EQ(scene.run.FrameHashes(), defaults.run.FrameHashes());
}

// Names stored longer than the three characters a name holds, as an
// Option.dat or a ranking file written elsewhere can hold them: the option
// list and the stage list's ranking show each cut as the name dialog cuts it
// (a double-byte character counts one and is never split), and look as they
// do for files that held the cut names. The cut names differ from one another
// on the screen, so the screens do show them.
TEST_F(GamerunSceneRunTest, NamesStoredTooLongShowCutToThreeCharacters) {
  const struct {
    const char* name;
    std::string stored;  // CP932
    std::string cut;
  } kCases[] = {
      {"names-latin", "ABCDEFG", "ABC"},
      {"names-mixed", "ab表cd", "ab表"},
  };
  // Option.dat with the name fixed, and stage 1's ranking with the name first.
  const auto withName = [](const std::string& name) {
    cOptionData options;
    options.m_strRankingName = name;
    cRanking ranking;
    ranking.m_Tables.CheckedVectorAt(0).Insert(name, 100);
    return Both(WithFile("user_data/Option.dat", AsText(SaveRecordImage(options))),
                WithFile("user_data/challenge/c01.rkg", AsText(SaveRecordImage(ranking))));
  };
  std::set<std::string> cutLists;
  std::set<std::string> cutRankings;
  for (const auto& one : kCases) {
    SCOPED_TRACE(one.name);
    const std::string name = one.name;
    const cSceneRun stored = Play(name + "-stored", "ranking-names", withName(one.stored), "", 600);
    const cSceneRun cut = Play(name + "-cut", "ranking-names", withName(one.cut), "", 600);
    ASSERT_EQ(stored.run.exitCode, 0) << stored.run.err;
    ASSERT_EQ(cut.run.exitCode, 0) << cut.run.err;
    EXPECT_EQ(stored.Scenes(), (std::vector<int32_t>{5, 0, 3, 0}));
    const std::vector<std::string> screens = stored.DumpedFrameHashes();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0], cut.DumpedFrameHashes().at(0)) << "the option list";
    EXPECT_EQ(screens[1], cut.DumpedFrameHashes().at(1)) << "the stage list's ranking";
    EXPECT_TRUE(stored.run.FrameHashes() == cut.run.FrameHashes()) << "a frame differs from the cut names'";
    cutLists.insert(cut.DumpedFrameHashes().at(0));
    cutRankings.insert(cut.DumpedFrameHashes().at(1));
  }
  EXPECT_EQ(cutLists.size(), std::size(kCases));
  EXPECT_EQ(cutRankings.size(), std::size(kCases));
}

// Option.dat that cannot be replaced when the options are left. A read-only
// user_data refuses the temporary, which stops only other users (the
// superuser, as CI runs, writes into it). A folder with a file in it where
// Option.dat goes refuses the final rename, whoever runs; start-up reads it as
// a damaged file, which keeps the default options and logs nothing, as a
// missing file does, so the one line naming the file is the failed write's.
TEST_F(GamerunSceneRunTest, LeavingTheOptionsWhenOptionDatCannotBeReplacedLogsTheFailedWrite) {
  const std::string file = "user_data/Option.dat";
  const struct {
    const char* name;
    bool readOnly;
    Prepare prepare;
  } kCases[] = {
      {"user-data-read-only", true,
       [](const fs::path& project) {
         for (const char* sub : {"story", "challenge", "free", "rpl4"}) {
           fs::create_directories(project / "user_data" / sub);
         }
         fs::permissions(project / "user_data", fs::perms::owner_write, fs::perm_options::remove);
       }},
      {"option-dat-folder", false, WithFile(file + "/kept", "kept")},
  };
  for (const auto& one : kCases) {
    SCOPED_TRACE(one.name);
    if (one.readOnly && geteuid() == 0) continue;  // permissions do not stop the superuser
    const cSceneRun scene = Play(one.name, "option-unwritable", one.prepare, "", 600);
    if (one.readOnly) fs::permissions(scene.project / "user_data", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(scene.run.exitCode, 0) << scene.run.err;
    EXPECT_EQ(scene.Scenes(), (std::vector<int32_t>{5, 0}));
    const std::vector<RunJson> writes = scene.Writes(file);
    ASSERT_EQ(writes.size(), 1u) << scene.run.out;
    EXPECT_FALSE(writes[0]["ok"].get<bool>());
    const std::string log = scene.ReportLog();
    EXPECT_NE(log.find("user_data\\Option.dat: could not be written"), std::string::npos) << log;
    std::size_t naming = 0;
    for (std::size_t at = log.find("Option.dat"); at != std::string::npos; at = log.find("Option.dat", at + 1)) ++naming;
    EXPECT_EQ(naming, 1u) << log;
    if (!one.readOnly) {
      EXPECT_EQ(scene.Bytes(file + "/kept"), "kept");
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(scene.project / "user_data")) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".Option.dat.tmp-")) << "a temporary is left";
    }
  }
}

TEST_F(GamerunSceneRunTest, ASceneNeverReachedEndsTheRunWithTheWaitsLine) {
  const cGamerunRun run = Run("unreached",
                              "wait scene 0 phase 1\n"
                              "+1 dump\n"
                              "wait scene 3 within 40\n"
                              "+1 tap Z\n",
                              {"--frames", "3000"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("script:3: scene 3 not reached\n"), std::string::npos) << run.err;
  const std::vector<RunJson> exits = run.Kind("exit");
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0]["code"], 2);
  EXPECT_EQ(exits[0]["reason"], "wait");
  EXPECT_TRUE(run.Kind("switch").empty()) << "the tap after the wait never came";
  const int64_t last = exits[0]["frame"].get<int64_t>();
  EXPECT_GE(last, 40);
  EXPECT_LT(last, 200) << "it gives up after 40 frames, not at the frame limit";
}

}  // namespace
