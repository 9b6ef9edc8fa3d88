// The sample's coin boxes through build/stagerun. A box gives its coin to a
// hero standing on it, on landing and once a second while it stays, and
// nothing to a head that bumps it from below; so every box must stand where
// an ordinary jump from a floor or a platform lands on it. The meadow's own
// keys script stands on its first box on the way to the goal; short scripts
// climb onto the other stages' boxes; together the runs stand on every box of
// every stage.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stage/objects/game_object.h"
#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_stages.h"
#include "tools/sample/sample_catalog.h"
#include "tools/stagerun_fixture.h"

namespace {

using Json = cStagerunRun::Json;
using cCell = std::pair<int32_t, int32_t>;  // stage column, row

constexpr int64_t kCoinScore = 10;
constexpr double kCellDots = 32;

// A box and the coins a run takes from it.
struct cBoxCoins {
  cCell cell;
  std::size_t nCoins;
};

struct cBoxRun {
  const char* name;
  const char* stage;     // in data\stg4
  const char* keysFile;  // in SAMPLE_KEYS_DIR; null: keys
  std::string keys;
  int32_t nFrames;
  std::vector<cBoxCoins> boxes;
};

// w02-1's keys script up to the floor past the shooter.
const std::string kCaveToTheShooter =
    "1 right\n50 right b1\n80 right\n217 right b1\n247 right\n301 right b1\n331 right\n344 right b1\n374 right\n";

const std::vector<cBoxRun> kBoxRuns = {
    // The shipped script: two seconds on the first box, a hop to the second.
    {"the meadow's keys", "w01-1", "w01-1.keys", "", 9000, {{{18, 9}, 3}, {{21, 9}, 1}}},
    {"the cave's box from the floor", "w02-1", nullptr, kCaveToTheShooter + "386 right b1\n416 -\n", 500,
     {{{39, 9}, 2}}},
    {"the cave's box from the belt", "w02-1", nullptr,
     kCaveToTheShooter + "420 right b1\n450 -\n462 b1\n484 right b1\n492 right\n502 -\n", 600, {{{44, 7}, 2}}},
    {"challenge 3's box from the belt", "c03-1", nullptr, "1 right\n4 right b1\n34 right\n55 right b1\n85 -\n", 200,
     {{{10, 8}, 2}}},
    // Onto the platform by the spring, then from box to box.
    {"the free stage's row of boxes", "f01-1", nullptr,
     "1 -\n20 b1\n30 right b1\n50 right\n121 right b1\n151 -\n220 right b1\n250 right\n266 -\n340 right b1\n"
     "370 right\n380 -\n",
     520, {{{14, 6}, 2}, {{18, 6}, 2}, {{22, 6}, 3}}},
};

// The text maps of the sample's stages by file name (w01-1 ...).
std::map<std::string, std::vector<std::string>> StageMaps() {
  std::map<std::string, std::vector<std::string>> maps;
  const std::vector<cSampleStage> stages = BuildSampleStages(BuildSamplePalette());
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const std::string& path = stages[i].strPath;  // data\stg4\NAME.stg4_000
    const std::size_t start = path.rfind('\\') + 1;
    maps[path.substr(start, path.find('.', start) - start)] = SampleStageMap(i);
  }
  return maps;
}

// The box under the hero's feet (either foot: a hero stands on a block's
// edge as well); none (-1, -1) when both stand elsewhere.
cCell BoxUnderFeet(const Json& hero, const std::vector<std::string>& map) {
  const int32_t row = static_cast<int32_t>((hero["m_dBottom"].get<double>() + 1 - kWorldMargin) / kCellDots);
  for (const char* edge : {"m_dX", "m_dRight"}) {
    const int32_t column = static_cast<int32_t>((hero[edge].get<double>() - kWorldMargin) / kCellDots);
    if (row < 0 || row >= static_cast<int32_t>(map.size()) || column < 0) continue;
    const std::string& cells = map[static_cast<std::size_t>(row)];
    if (column < static_cast<int32_t>(cells.size()) && cells[static_cast<std::size_t>(column)] == '?') {
      return {column, row};
    }
  }
  return {-1, -1};
}

// The frames in which a coin's sound was asked for.
std::set<int64_t> CoinSoundFrames(const cStagerunRun& run) {
  std::set<int64_t> frames;
  for (const Json& request : run.Kind("request")) {
    if (request["name"] == "PlayProjectSE" && request["args"]["n"] == kSoundCoin) {
      frames.insert(request["frame"].get<int64_t>());
    }
  }
  return frames;
}

class SampleCoinBoxesTest : public StagerunTest {
 protected:
  // Plays c on the stage of map and gives, for each box a coin was taken
  // standing on, the frames of the takes. A take is a coin's sound; the play
  // again, with the states around each sound, shows a coin's worth of score
  // gained in that frame and where the hero stood.
  std::map<cCell, std::vector<int64_t>> CoinsByBox(const cBoxRun& c, const std::vector<std::string>& map) {
    std::string keys;
    if (c.keysFile != nullptr) {
      keys = std::string(SAMPLE_KEYS_DIR) + "/" + c.keysFile;
    } else {
      keys = std::string(c.stage) + ".keys";
      WriteScratch(keys, c.keys);
    }
    const std::vector<std::string> args = {Project(), std::string("data\\stg4\\") + c.stage + ".stg4", "--keys", keys,
                                           "--frames", std::to_string(c.nFrames)};
    const cStagerunRun heard = Run(args, c.stage);
    EXPECT_EQ(heard.exitCode, 0) << heard.err;
    const std::set<int64_t> sounds = CoinSoundFrames(heard);
    if (sounds.empty()) return {};
    std::string around;
    for (const int64_t frame : sounds) around += std::to_string(frame - 1) + "," + std::to_string(frame) + ",";
    around.pop_back();
    std::vector<std::string> atSounds = args;
    atSounds.insert(atSounds.end(), {"--at", around});
    const cStagerunRun seen = Run(atSounds, c.stage);
    EXPECT_EQ(seen.exitCode, 0) << seen.err;
    std::map<int64_t, Json> states;
    for (const Json& state : seen.Kind("state")) states[state["frame"].get<int64_t>()] = state;
    std::map<cCell, std::vector<int64_t>> coins;
    for (const int64_t frame : sounds) {
      if (!states.contains(frame - 1) || !states.contains(frame)) {
        ADD_FAILURE() << "no states around frame " << frame;
        continue;
      }
      const Json& state = states[frame];
      EXPECT_EQ(state["save"]["m_nScore"].get<int64_t>() - states[frame - 1]["save"]["m_nScore"].get<int64_t>(),
                kCoinScore)
          << "frame " << frame;
      coins[BoxUnderFeet(state["heroes"].at(0), map)].push_back(frame);
    }
    return coins;
  }
};

TEST_F(SampleCoinBoxesTest, TheHeroStandingOnABoxTakesACoinOnLandingThenOneEachSecond) {
  const std::map<std::string, std::vector<std::string>> maps = StageMaps();
  for (const cBoxRun& c : kBoxRuns) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string>& map = maps.at(c.stage);
    const std::map<cCell, std::vector<int64_t>> coins = CoinsByBox(c, map);
    for (const cBoxCoins& box : c.boxes) {
      SCOPED_TRACE(testing::Message() << "box (" << box.cell.first << ", " << box.cell.second << ")");
      const auto taken = coins.find(box.cell);
      ASSERT_TRUE(taken != coins.end()) << "no coin from the box";
      const std::vector<int64_t>& frames = taken->second;
      EXPECT_EQ(frames.size(), box.nCoins);
      // The block re-arms a second after a give, taken at the hero's next
      // touch of its block a sub-step or two later.
      for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i] - frames[i - 1], 60) << i;
        EXPECT_LE(frames[i] - frames[i - 1], 62) << i;
      }
    }
  }
}

TEST_F(SampleCoinBoxesTest, AHeadBumpingTheMeadowsFirstBoxFromBelowTakesNothing) {
  // Stops under the box at (18, 9) and jumps: the head meets the box's
  // underside (row 10's top) within the listed frames.
  constexpr int32_t kJump = 180;
  constexpr int32_t kLast = 200;
  WriteScratch("bump.keys", "1 right\n172 -\n180 b1\n200 -\n");
  std::string frames;
  for (int32_t frame = kJump; frame <= kLast; ++frame) frames += std::to_string(frame) + (frame < kLast ? "," : "");
  const cStagerunRun run = Run({Project(), "data\\stg4\\w01-1.stg4", "--keys", "bump.keys", "--frames",
                                std::to_string(kLast), "--at", frames},
                               "bump");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> map = StageMaps().at("w01-1");
  bool bumped = false;
  for (const Json& state : run.Kind("state")) {
    const Json& hero = state["heroes"].at(0);
    const double top = hero["m_dY"].get<double>() - kWorldMargin;
    if (hero["m_bContactTop"] != 1) continue;
    bumped = true;
    EXPECT_GE(top, 10 * kCellDots);
    EXPECT_LT(top, 10 * kCellDots + 1);
    const int32_t middle = static_cast<int32_t>(
        ((hero["m_dX"].get<double>() + hero["m_dRight"].get<double>()) / 2 - kWorldMargin) / kCellDots);
    EXPECT_EQ(map[9][static_cast<std::size_t>(middle)], '?') << "column " << middle;
  }
  EXPECT_TRUE(bumped);
  EXPECT_TRUE(CoinSoundFrames(run).empty());
  EXPECT_EQ(run.Kind("state").back()["save"]["m_nScore"], 0);
}

TEST_F(SampleCoinBoxesTest, TheRunsStandOnEveryBoxOfTheSample) {
  std::set<std::pair<std::string, cCell>> placed;
  for (const auto& [stage, map] : StageMaps()) {
    for (std::size_t row = 0; row < map.size(); ++row) {
      for (std::size_t column = 0; column < map[row].size(); ++column) {
        if (map[row][column] == '?') placed.insert({stage, {static_cast<int32_t>(column), static_cast<int32_t>(row)}});
      }
    }
  }
  std::set<std::pair<std::string, cCell>> stoodOn;
  for (const cBoxRun& c : kBoxRuns) {
    for (const cBoxCoins& box : c.boxes) stoodOn.insert({c.stage, box.cell});
  }
  EXPECT_FALSE(placed.empty());
  EXPECT_EQ(stoodOn, placed);
}

}  // namespace
