// build/gamerun playing stages of the sample to their clears by their keys
// scripts, in Direct3D 32, DirectDraw 32 and DirectDraw 8 (the copied
// sample's System.ini), checked by the pixels of the frames it dumps against
// the project's own pictures: the banners, the status bar, the hero at its
// state's place less the scroll, a solid block of the map, the fade-out's end,
// and a second run of the same script giving the same bytes.
//
// Where the hero stands is taken from build/stagerun stepping the same keys
// from the same seed: the scene's play frames are the stage runner's, so its
// state lines hold the positions the dumps of the play phase must show.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dd/bmp_reader.h"
#include "tests/app/gamerun/gamerun_fixture.h"
#include "tests/app/gamerun/gamerun_frames.h"

namespace {

namespace fs = std::filesystem;

struct cPixelRunMode {
  const char* lpName;
  const char* lpIni;
};

const cPixelRunMode kPixelRunModes[] = {
    {"Direct3D 32", "Direct3D=1\nWindowMode=1\nBpp=32\nVSync=0\nShowFps=0\nExit\n"},
    {"DirectDraw 32", "Direct3D=0\nWindowMode=1\nBpp=32\nVSync=0\nShowFps=0\nExit\n"},
    {"DirectDraw 8", "Direct3D=0\nWindowMode=0\nBpp=8\nVSync=0\nShowFps=0\nExit\n"},
};

struct cPixelStage {
  const char* lpName;  // the stage file and its keys script
  int64_t nFrames;     // a few frames past the end of the fade-out after the clear
  bool bStatusBar;     // the stage shows the status gauges
  bool bRepeat;        // run twice, for the byte comparison
};

// w01-1 has no status bar; w04-1, the boss's hall, shows the hero's gauges.
const cPixelStage kPixelStages[] = {
    {"w01-1", 940, false, true},
    {"w04-1", 711, true, false},
};

constexpr int32_t kPixelCell = 32;
constexpr int32_t kDumpW = 640;
constexpr int32_t kDumpH = 480;
constexpr int32_t kResultPhase = 4;
constexpr int32_t kFadeOutPhase = 7;

std::string PixelStageFile(const cPixelStage& stage) { return std::string("data\\stg4\\") + stage.lpName + ".stg4"; }
std::string PixelKeysFile(const cPixelStage& stage) {
  return std::string(SAMPLE_KEYS_DIR) + "/" + stage.lpName + ".keys";
}

// The keys in play; dumps at every phase's first frame and every 60 frames,
// on the result's 25th frame (the clear banner drawn whole), and on every
// frame of the fade-out; decide 60 frames into the result.
std::string PixelScript(const cPixelStage& stage) {
  return "1 keys " + PixelKeysFile(stage) +
         "\n1 dump phases\n1 dump every 60\n"
         "wait scene 4 phase 4 within 1500\n+25 dump\n+60 tap z\n"
         "wait scene 4 phase 7 within 600\n+1 dump every 1\n";
}

// The cell of the sheet, either way round, that the dump shows best at (left,
// top), and where it lies in the sheet.
struct cBestSheetCell {
  cSheetCellMatch match{0, INT32_MAX};
  int32_t nSx = -1;
  int32_t nSy = -1;
};

cBestSheetCell BestSheetCell(const cBmpImage& dump, int32_t left, int32_t top, const cBmpImage& sheet) {
  cBestSheetCell best;
  for (int32_t sy = 0; sy + kPixelCell <= sheet.nHeight; sy += kPixelCell) {
    for (int32_t sx = 0; sx + kPixelCell <= sheet.nWidth; sx += kPixelCell) {
      for (const bool mirror : {false, true}) {
        const cSheetCellMatch match = CompareSheetCell(dump, left, top, sheet, sx, sy, kPixelCell, kPixelCell, mirror);
        if (match.nPixels > kPixelCell * kPixelCell / 4 && match.nWrong < best.match.nWrong) best = {match, sx, sy};
      }
    }
  }
  return best;
}

// A cell of the sheet without key pixels shown unchanged at (left, top).
bool ShowsSolidSheetCell(const cBmpImage& dump, int32_t left, int32_t top, const cBmpImage& sheet) {
  for (int32_t sy = 0; sy + kPixelCell <= sheet.nHeight; sy += kPixelCell) {
    for (int32_t sx = 0; sx + kPixelCell <= sheet.nWidth; sx += kPixelCell) {
      const cSheetCellMatch match = CompareSheetCell(dump, left, top, sheet, sx, sy, kPixelCell, kPixelCell);
      if (match.nPixels == kPixelCell * kPixelCell && match.nWrong == 0) return true;
    }
  }
  return false;
}

// Where the state puts the hero and the view: the stage runner's state line.
struct cHeroView {
  int32_t nLeft = 0;  // the hero's graphic cell on the screen
  int32_t nTop = 0;
  int32_t nScrollX = 0;  // the view's top left in the stage
  int32_t nScrollY = 0;
  int32_t nGraphic = 0;
};

cHeroView StateHeroView(const RunJson& state) {
  const RunJson& hero = state["heroes"][0];
  const RunJson& play = state["play"];
  cHeroView view;
  view.nScrollX = static_cast<int32_t>(std::trunc(play["m_ScrollX"]["m_dPos"].get<double>()));
  view.nScrollY = static_cast<int32_t>(std::trunc(play["m_ScrollY"]["m_dPos"].get<double>()));
  view.nLeft = static_cast<int32_t>(
      std::trunc(hero["m_dX"].get<double>() - hero["m_nGraphicOffsetX"].get<int32_t>() - view.nScrollX));
  view.nTop = static_cast<int32_t>(
      std::trunc(hero["m_dY"].get<double>() - hero["m_nGraphicOffsetY"].get<int32_t>() - view.nScrollY));
  view.nGraphic = hero["m_nGraphicNo"];
  return view;
}

// The first frame of each run of a phase of the stage-play scene, in order.
std::vector<std::pair<int32_t, int64_t>> ScenePhaseStarts(const cGamerunRun& run) {
  std::vector<std::pair<int32_t, int64_t>> starts;
  for (const RunJson& scene : run.Kind("scene")) {
    const int32_t phase = scene["scene"] == 4 ? scene["phase"].get<int32_t>() : -1;
    if (starts.empty() || starts.back().first != phase) starts.emplace_back(phase, scene["frame"].get<int64_t>());
  }
  return starts;
}

// "60,120,180": the stage runner's --at list.
std::string FrameList(const std::set<int32_t>& frames) {
  std::string list;
  for (const int32_t frame : frames) list += (list.empty() ? "" : ",") + std::to_string(frame);
  return list;
}

class GamerunStagePixelsTest : public GamerunFixture {
 protected:
  // The stage runner's state lines of the wanted play frames.
  std::map<int32_t, RunJson> StagerunStates(const std::string& name, const std::string& stageFile,
                                            const std::string& keysFile, uint32_t seed,
                                            const std::set<int32_t>& frames) {
    const std::string out = scratch_.file(name + ".states");
    const std::string command = "'" + std::string(STAGERUN_EXE) + "' '" + (s_Dir->path() / "sample").string() + "' '" +
                                stageFile + "' --keys '" + keysFile + "' --seed " + std::to_string(seed) +
                                " --at " + FrameList(frames) + " --frames " + std::to_string(*frames.rbegin()) +
                                " >'" + out + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::map<int32_t, RunJson> states;
    std::ifstream in(out);
    const std::string prefix = "{\"kind\":\"state\",\"frame\":";
    for (std::string line; std::getline(in, line);) {
      if (line.compare(0, prefix.size(), prefix) != 0) continue;
      const int32_t frame = std::atoi(line.c_str() + prefix.size());
      if (frames.count(frame) != 0) states[frame] = ParseJsonText(line);
    }
    return states;
  }

  cBmpImage Dump(const std::string& run, int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.bmp", static_cast<long long>(frame));
    return ReadBmpPicture(scratch_.path() / (run + "_dumps") / name);
  }

  cBmpImage Picture(const char* name) { return ReadBmpPicture(s_Dir->path() / "sample" / "bmp" / name); }

  cGamerunRun RunStage(const std::string& name, const cPixelRunMode& mode, const cPixelStage& stage) {
    iniText_ = mode.lpIni;
    fs::create_directories(scratch_.path() / (name + "_dumps"));
    return Run(name, PixelScript(stage),
               {"--digests", "--frames", std::to_string(stage.nFrames), "--out", name + "_dumps", "--",
                PixelStageFile(stage)});
  }

  // The play dumps of the first build: the hero in its cell at the state's
  // place less the scroll, a solid block of the bottom row on the grid the
  // scroll puts there, and (when shown) the status bar's free ends.
  // The dumps of the first build's play frames: dump frame -> play frame.
  std::map<int64_t, int32_t> DumpedPlayFrames(const std::string& name, const cGamerunRun& run) {
    std::map<int64_t, int32_t> playFrames;
    for (const RunJson& play : run.Kind("play")) {
      const int32_t playFrame = play["playFrame"];
      if (play["build"] == 1 && playFrame > 0) playFrames[play["frame"].get<int64_t>()] = playFrame;
    }
    std::map<int64_t, int32_t> dumped;
    for (const auto& entry : fs::directory_iterator(scratch_.path() / (name + "_dumps"))) {
      long long frame = 0;
      if (std::sscanf(entry.path().filename().c_str(), "frame_%lld.bmp", &frame) != 1) continue;
      const auto it = playFrames.find(frame);
      if (it != playFrames.end()) dumped[frame] = it->second;
    }
    return dumped;
  }

  static std::set<int32_t> PlayFramesOf(const std::map<int64_t, int32_t>& dumped) {
    std::set<int32_t> frames;
    for (const auto& [frame, playFrame] : dumped) frames.insert(playFrame);
    return frames;
  }

  void CheckPlayDumps(const std::string& name, const cGamerunRun& run, const cPixelStage& stage) {
    const std::map<int64_t, int32_t> dumped = DumpedPlayFrames(name, run);
    const std::set<int32_t> wanted = PlayFramesOf(dumped);
    ASSERT_GE(dumped.size(), 5u) << "every 60 frames of play are dumped";
    const uint32_t seed = run.Kind("play").front()["seed"];
    const std::map<int32_t, RunJson> states =
        StagerunStates(stage.lpName, PixelStageFile(stage), PixelKeysFile(stage), seed, wanted);
    const cBmpImage charas = Picture("Character1.bmp");
    const cBmpImage blocks = Picture("Block.bmp");
    const cBmpImage status = Picture("StatusWindow.bmp");
    int32_t exactHero = 0;
    for (const auto& [frame, playFrame] : dumped) {
      SCOPED_TRACE("frame " + std::to_string(frame) + ", play frame " + std::to_string(playFrame));
      ASSERT_EQ(states.count(playFrame), 1u);
      const cHeroView view = StateHeroView(states.at(playFrame));
      ASSERT_EQ(view.nGraphic, 1) << "the sample's hero is on Character1.bmp";
      const cBmpImage dump = Dump(name, frame);
      // The hero's cell; a tuft of grass or a foe may cover a few pixels.
      const cSheetCellMatch hero = BestSheetCell(dump, view.nLeft, view.nTop, charas).match;
      EXPECT_LE(hero.nWrong * 20, hero.nPixels) << "hero at " << view.nLeft << ", " << view.nTop;
      exactHero += hero.nWrong == 0 ? 1 : 0;
      // The bottom grid row wholly on the screen shows solid blocks.
      const int32_t row = (view.nScrollY + kDumpH - kPixelCell) / kPixelCell;
      bool solid = false;
      for (int32_t column = (view.nScrollX + kPixelCell - 1) / kPixelCell;
           column * kPixelCell - view.nScrollX + kPixelCell <= kDumpW && !solid; ++column) {
        solid =
            ShowsSolidSheetCell(dump, column * kPixelCell - view.nScrollX, row * kPixelCell - view.nScrollY, blocks);
      }
      EXPECT_TRUE(solid) << "a solid block of row " << row;
      if (stage.bStatusBar) {
        for (const int32_t left : {0, kDumpW - 16}) {
          const cSheetCellMatch bar = CompareSheetCell(dump, left, 0, status, left, 0, 16, status.nHeight);
          EXPECT_EQ(bar.nWrong, 0) << "the status bar's free end at " << left;
        }
      }
    }
    EXPECT_GE(exactHero * 2, static_cast<int32_t>(dumped.size())) << "most play dumps show the hero's cell whole";
  }
};

TEST_F(GamerunStagePixelsTest, EveryModeDumpsTheStageAsItsStateHasIt) {
  const cBmpImage word = Picture("Word.bmp");
  for (const cPixelStage& stage : kPixelStages) {
    for (const cPixelRunMode& mode : kPixelRunModes) {
      SCOPED_TRACE(std::string(stage.lpName) + " in " + mode.lpName);
      std::string name = std::string(stage.lpName) + "_" + mode.lpName;
      std::replace(name.begin(), name.end(), ' ', '_');
      const cGamerunRun run = RunStage(name, mode, stage);
      ASSERT_EQ(run.exitCode, 0) << run.err;
      const auto starts = ScenePhaseStarts(run);
      const auto startOf = [&starts](int32_t phase) {
        const auto it = std::find_if(starts.begin(), starts.end(), [phase](const auto& s) { return s.first == phase; });
        return it != starts.end() ? it->second : -1;
      };
      ASSERT_GT(startOf(kResultPhase), 0) << "the stage is cleared";
      const auto fadeOut =
          std::find_if(starts.begin(), starts.end(), [](const auto& s) { return s.first == kFadeOutPhase; });
      ASSERT_TRUE(fadeOut != starts.end() && fadeOut + 1 != starts.end()) << "the fade-out ends within the run";

      // The ready banner's first frame: "STAGE" from Word.bmp (0, 0).
      EXPECT_EQ(CompareSheetCell(Dump(name, startOf(1)), 256, 224, word, 0, 0, 128, 32).nWrong, 0);
      CheckPlayDumps(name, run, stage);
      // The clear banner is whole on the result's 25th frame.
      EXPECT_EQ(CompareSheetCell(Dump(name, startOf(kResultPhase) + 24), 256, 192, word, 0, 64, 128, 32).nWrong, 0);
      // The fade-out's last frame is one colour.
      const cBmpImage last = Dump(name, (fadeOut + 1)->second - 1);
      ASSERT_FALSE(last.pixels.empty());
      EXPECT_TRUE(std::all_of(last.pixels.begin(), last.pixels.end(), [&](uint32_t p) { return p == last.pixels[0]; }));

      if (!stage.bRepeat) continue;
      const cGamerunRun again = RunStage(name + "_again", mode, stage);
      ASSERT_EQ(again.exitCode, 0) << again.err;
      EXPECT_EQ(again.Kind("frame"), run.Kind("frame"));
      EXPECT_EQ(again.Kind("play"), run.Kind("play"));
      std::vector<std::string> files;
      for (const auto& entry : fs::directory_iterator(scratch_.path() / (name + "_dumps"))) {
        files.push_back(entry.path().filename().string());
      }
      std::sort(files.begin(), files.end());
      for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string first = ReadFileBytes(scratch_.path() / (name + "_dumps") / file);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == ReadFileBytes(scratch_.path() / (name + "_again_dumps") / file));
      }
      EXPECT_EQ(static_cast<std::size_t>(std::distance(
                    fs::directory_iterator(scratch_.path() / (name + "_again_dumps")), fs::directory_iterator())),
                files.size());
    }
  }
}

// w03-1's lift, an invincible block chara, is drawn from its own row's
// columns 12..15 (the sample sheet's looks of a block chara, invincible) as
// the keys script's run passes it: the state looks move the column, not the
// row, so it is no longer cut past the sheet and drawn empty.
TEST_F(GamerunStagePixelsTest, AnInvincibleBlockCharaIsDrawnFromItsRowsLookColumns) {
  constexpr int32_t kLiftRow = 5;      // the lift's graphic
  constexpr int32_t kLookFirst = 12;   // block chara + invincible: columns 12..15
  constexpr int32_t kLookLast = 15;
  const cPixelStage stage{"w03-1", 500, false, false};
  iniText_ = kPixelRunModes[0].lpIni;
  fs::create_directories(scratch_.path() / "lift_dumps");
  const cGamerunRun run = Run("lift", "1 keys " + PixelKeysFile(stage) + "\n1 dump every 20\n",
                              {"--digests", "--frames", std::to_string(stage.nFrames), "--out", "lift_dumps", "--",
                               PixelStageFile(stage)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::map<int64_t, int32_t> dumped = DumpedPlayFrames("lift", run);
  ASSERT_FALSE(dumped.empty());
  const std::map<int32_t, RunJson> states = StagerunStates("lift", PixelStageFile(stage), PixelKeysFile(stage),
                                                           run.Kind("play").front()["seed"], PlayFramesOf(dumped));
  const cBmpImage charas = Picture("Character1.bmp");
  int32_t seen = 0;
  for (const auto& [frame, playFrame] : dumped) {
    SCOPED_TRACE("frame " + std::to_string(frame) + ", play frame " + std::to_string(playFrame));
    ASSERT_EQ(states.count(playFrame), 1u);
    for (const RunJson& chara : states.at(playFrame)["charas"]) {
      if (chara["m_nGraphicNo"] != kLiftRow) continue;
      const int32_t left = chara["m_rcScreen"]["left"];
      const int32_t top = chara["m_rcScreen"]["top"];
      if (left < 0 || top < 0 || left + kPixelCell > kDumpW || top + kPixelCell > kDumpH) continue;
      ++seen;
      const cBestSheetCell best = BestSheetCell(Dump("lift", frame), left, top, charas);
      EXPECT_EQ(best.match.nWrong, 0) << "lift at " << left << ", " << top;
      EXPECT_EQ(best.nSy / kPixelCell, kLiftRow);
      EXPECT_GE(best.nSx / kPixelCell, kLookFirst);
      EXPECT_LE(best.nSx / kPixelCell, kLookLast);
    }
  }
  EXPECT_GE(seen, 3) << "the lift is in view while the hero crosses the pit";
}

}  // namespace
