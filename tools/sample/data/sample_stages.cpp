/*
 * Builds the sample stages from character maps. Each StageDesc pairs a path, a title, a mode,
 * music and a grid of characters. BuildStage turns one into a cStageData by copying block, chara
 * and item definitions out of the common palette into every cell whose character has a Legend
 * entry. The mode and StageRules set the stage's flags (start banners, time limit, auto scroll,
 * gauges) before anything is placed. Placement runs twice so hero charas come first, then
 * GiveGoalToBoss links each boss to the goal item. BuildSampleStages builds every description in
 * order, and SampleStageMap hands back one raw map by index.
 */
#include "tools/sample/data/sample_stages.h"

#include <vector>

#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_world_map.h"
#include "tools/sample/sample_catalog.h"

namespace {

// What a map character places.
enum class ePlace { Nothing, Block, Chara, Item };
// One map character's meaning: which placed list it goes into and which palette entry is copied
// there.
struct Legend {
  char c;
  ePlace place;
  int16_t part;  // index in the common palette's list
};

// Find scans this table in order, and any character not listed here, such as a space, places
// nothing. Each part must be a valid index into the palette list matching its place, because Place
// reads it with CheckedVectorAt.
constexpr Legend kLegend[] = {
    {'#', ePlace::Block, kBlockGround},    {'B', ePlace::Block, kBlockBrick},     {'"', ePlace::Block, kBlockGrass},
    {'^', ePlace::Block, kBlockSpikes},    {'S', ePlace::Block, kBlockSpring},    {'I', ePlace::Block, kBlockIce},
    {'<', ePlace::Block, kBlockBeltLeft},  {'>', ePlace::Block, kBlockBeltRight}, {'?', ePlace::Block, kBlockCoinBox},
    {'~', ePlace::Block, kBlockCloud},     {'P', ePlace::Chara, kCharaHero},      {'w', ePlace::Chara, kCharaWalker},
    {'h', ePlace::Chara, kCharaHopper},    {'s', ePlace::Chara, kCharaShooter},   {'o', ePlace::Item, kItemCoin},
    {'v', ePlace::Item, kItemHeart},       {'1', ePlace::Item, kItemOneUp},       {'G', ePlace::Item, kItemGoal},
    {'L', ePlace::Chara, kCharaLanternHero}, {'=', ePlace::Chara, kCharaLift},   {'x', ePlace::Chara, kCharaCrate},
    {'K', ePlace::Chara, kCharaBoss},      {'f', ePlace::Item, kItemFountain},   {'i', ePlace::Item, kItemSign},
};

// Covers both hero charas, 'P' and 'L'. BuildStage places these in its first pass and everything
// else in its second.
bool IsHero(const Legend& legend) {
  return legend.place == ePlace::Chara && (legend.part == kCharaHero || legend.part == kCharaLanternHero);
}

// Linear search that returns the first entry with this character, or nullptr when none matches.
const Legend* Find(char c) {
  for (const Legend& legend : kLegend) {
    if (legend.c == c) return &legend;
  }
  return nullptr;
}

// Story stages get the first start banner. Challenge stages get a time limit of 120 with a warning
// at 20. Free sets neither.
enum class eMode { Story, Challenge, Free };

// What a stage sets beyond its mode's defaults.
struct StageRules {
  // Any nonzero value turns on horizontal auto scroll in BuildStage. The last challenge uses 10,
  // which is one dot per frame.
  int32_t autoScrollSpeed = 0;  // tenths of a dot per frame to the right; 0 none
  bool gauges = false;          // status gauges shown (a boss's HP)
};

// path is paired with the built stage in cSampleStage. Map rows are read top to bottom as y and
// each character left to right as x, one grid cell per character.
struct StageDesc {
  const char* path;
  const char* title;
  eMode mode;
  int32_t bgm;
  // The stage width comes from the first row alone, while placement walks each row to that row's
  // own length.
  std::vector<std::string> map;
  StageRules rules = {};
};

// 15 rows each (one screen high); the hero needs at most three blocks of gap
// and three of height to cross, or a ride on a solid chara. A coin box ('?')
// pays the hero standing on it, not a head bumping it from below, so each
// sits at most three blocks above a floor or a platform to jump from.
const std::vector<StageDesc>& Descs() {
  // Built once, on the first call, as a function-local static. Its order is the order of
  // BuildSampleStages' output and the index SampleStageMap takes. rules stays at its defaults
  // unless a trailing designated initializer sets it, as gauges does on the throne stage and
  // autoScrollSpeed 10 does on the fourth challenge.
  static const std::vector<StageDesc> kDescs = {
      {"data\\stg4\\w01-1.stg4_000", "はじまりの草原", eMode::Story, kBgmStage,
       {
           "                                                            ",
           "                                                            ",
           "                                                            ",
           "                                                            ",
           "                                  o o o                     ",
           "                                 BBBBBBB                    ",
           "                                                            ",
           "                            o                               ",
           "           o o             BBB                              ",
           "          BBBBB   ?  ?              1       o o             ",
           "                                  BBBBB    BBBBB            ",
           "  P  i         \"      w        \"        w    \"          G   ",
           "########################   ########################  #######",
           "########################   ########################  #######",
           "########################   ########################  #######",
       }},
      {"data\\stg4\\w02-1.stg4_000", "レンガの洞くつ", eMode::Story, kBgmStage,
       {
           "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
           "B                                                          B",
           "B                                                          B",
           "B                                                          B",
           "B                    o o o                                 B",
           "B                   BBBBBBB      v                         B",
           "B                              BBBBB                       B",
           "B         o                                 ?              B",
           "B        BBB                                         BBBB  B",
           "B                                      ?   o o o           B",
           "B                  h               s      >>>>>>    w      B",
           "B L       w                      BBBB                   G  B",
           "BBBBBBBBBBBBBBBBBBBBBB^^^BBBBB^^^BBBBBBBBBBBBBBBBBBBBBBBBBBB",
           "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
           "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
       }},
      {"data\\stg4\\w03-1.stg4_000", "雲の上のお城", eMode::Story, kBgmStage,
       {
           "                                                            ",
           "                                                            ",
           "                                                            ",
           "                       o o o                                ",
           "                      ~~~~~~~                               ",
           "                                                    BBBBBBBB",
           "               o                                    B      B",
           "              ~~~                           1       B      B",
           "                                           BB       B      B",
           "         S                                 BB              B",
           "      o                   o o o  h         BB              B",
           "  P         w                             xBB  w        G  B",
           "#######   #######=       #########################  ########",
           "#######^^^#######^^^^^^^^#########################^^########",
           "############################################################",
       }},
      {"data\\stg4\\c01-1.stg4_000", "チャレンジ1", eMode::Challenge, kBgmChallenge,
       {
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                o o o                   ",
           "               BBBBBBB                  ",
           "                                        ",
           "                                        ",
           "          o                             ",
           "         BBB                 w          ",
           "  P                w       BBBB      G  ",
           "##################    ##################",
           "##################    ##################",
           "##################    ##################",
       }},
      {"data\\stg4\\c02-1.stg4_000", "チャレンジ2", eMode::Challenge, kBgmChallenge,
       {
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                    o o                 ",
           "                   ~~~~~                ",
           "           S                            ",
           "                           s            ",
           "  P             h        BBBB        G  ",
           "#####   ######<<<<<<   ###########  ####",
           "#####^^^######<<<<<<^^^###########^^####",
           "########################################",
       }},
      {"data\\stg4\\c03-1.stg4_000", "チャレンジ3", eMode::Challenge, kBgmChallenge,
       {
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                          o o o         ",
           "          ?              IIIIIII        ",
           "                 w                      ",
           "            o   BBBB        h           ",
           "  P   >>>>>>               w         G  ",
           "##############   #######################",
           "##############^^^#######################",
           "########################################",
       }},
      {"data\\stg4\\f01-1.stg4_000", "フリーの広場", eMode::Free, kBgmStage,
       {
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "                                        ",
           "              ?   ?   ?                 ",
           "        o o o          o   v   1        ",
           "       BBBBBBB        ~~~~~~~~~~~~      ",
           "                                        ",
           "    S          w    h    s              ",
           "  P      \"    >>>>>       IIIIII     G  ",
           "########################################",
           "########################################",
           "########################################",
       }},
      {"data\\stg4\\w04-1.stg4_000", "お城の王座", eMode::Story, kBgmStage,
       {
           "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
           "B                                      B",
           "B                                      B",
           "B                                      B",
           "B                                      B",
           "B                                      B",
           "B                                      B",
           "B                                      B",
           "B                                      B",
           "B      BBB        BBB        BBB       B",
           "B                                      B",
           "B P  f       i                K    G   B",
           "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
           "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
           "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
       },
       {.gauges = true}},
      {"data\\stg4\\c04-1.stg4_000", "チャレンジ4", eMode::Challenge, kBgmChallenge,
       {
           "                                                                                                    ",
           "                                                                                                    ",
           "                                                                                                    ",
           "                                                                                                    ",
           "                                                                                                    ",
           "                                                                                                    ",
           "                                    o o o                           o o o                           ",
           "                                   BBBBBBB                         ~~~~~~~                          ",
           "                                                                                                    ",
           "                   o o                        o                                     1               ",
           "                  BBBBB                      BBB          S                        BBB              ",
           "  P                                        h             s                                       G  ",
           "##########################   #########   ##########   #########   ###########   ##########   #######",
           "##########################^^^#########^^^##########^^^#########^^^###########^^^##########^^^#######",
           "####################################################################################################",
       },
       {.autoScrollSpeed = 10}},
  };
  return kDescs;
}

// Copies a palette definition and overwrites only its position, so it works for any part type with
// m_nX and m_nY. Positions are grid cells narrowed to int16_t; for example, the 100-column
// challenge map reaches x 99.
template <class Part>
Part PlacedCopy(const Part& source, int32_t x, int32_t y) {
  Part part = source;
  part.m_nX = static_cast<int16_t>(x);
  part.m_nY = static_cast<int16_t>(y);
  return part;
}

// Appends the copy to the stage list that matches the legend's place. Nothing adds no part.
void Place(cStageData& stage, const cCommonPalette& palette, const Legend& legend, int32_t x, int32_t y) {
  switch (legend.place) {
    case ePlace::Block:
      stage.m_PlacedBlocks.push_back(PlacedCopy(palette.m_BlockPalette.CheckedVectorAt(legend.part), x, y));
      break;
    case ePlace::Chara: {
      cCharaDef chara = PlacedCopy(palette.m_CharaPalette.CheckedVectorAt(legend.part), x, y);
      // Every placed chara starts with m_nCarriedItem at -1, whatever the palette entry holds.
      // GiveGoalToBoss later overwrites it, and only for bosses.
      chara.m_nCarriedItem = -1;
      stage.m_PlacedCharas.push_back(chara);
      break;
    }
    case ePlace::Item:
      stage.m_PlacedItems.push_back(PlacedCopy(palette.m_ItemPalette.CheckedVectorAt(legend.part), x, y));
      break;
    case ePlace::Nothing:
      break;
  }
}

// A boss holds the stage's goal and drops it when beaten: the stage clears
// only past the boss.
void GiveGoalToBoss(cStageData& stage) {
  // Index into m_PlacedItems, or -1 until a goal is seen. The loop keeps overwriting, so with
  // several goals the last one wins.
  int32_t goal = -1;
  for (int32_t i = 0; i < stage.m_PlacedItems.VectorSize(); ++i) {
    // Goal items are recognised by m_nGraphic equal to kItemGoal.
    if (stage.m_PlacedItems.CheckedVectorAt(i).m_nGraphic == kItemGoal) goal = i;
  }
  // With no goal on the map, every boss keeps m_nCarriedItem at -1.
  if (goal < 0) return;
  // Every boss chara gets the same goal index. The index stays valid because no items are added or
  // removed after this point.
  for (cCharaDef& chara : stage.m_PlacedCharas) {
    if (chara.m_nGraphic == kCharaBoss) chara.m_nCarriedItem = goal;
  }
}

// Fills the header fields, background and variable names first, then places the parts. The boss
// link comes last because it needs both the item list and the chara list complete.
cStageData BuildStage(const StageDesc& desc, const cCommonPalette& palette) {
  cStageData stage;
  stage.m_strText = desc.title;
  stage.m_nHeight = static_cast<int32_t>(desc.map.size());
  // front() on an empty map is undefined, so every description needs at least one row.
  stage.m_nWidth = static_cast<int32_t>(desc.map.front().size());
  // The grid probes reach this far beyond the view: the whole stage, so
  // blocks anywhere meet the objects that move there.
  stage.m_nScrollExtraX = stage.m_nWidth * 32;
  // For example, the 60 by 15 story maps give 1920 and 480.
  stage.m_nScrollExtraY = stage.m_nHeight * 32;
  stage.m_nBgm = desc.bgm;
  stage.m_nBgmOption = 1;
  stage.m_bBgmContinue = 1;
  // Only story stages show the first banner; the second shows in every mode.
  stage.m_bStartBanner1 = desc.mode == eMode::Story ? 1 : 0;
  stage.m_bStartBanner2 = 1;
  // Only challenge stages get a time limit, with the warning value set below the limit.
  if (desc.mode == eMode::Challenge) {
    stage.m_bTimeLimit = 1;
    stage.m_nTimeLimit = 120;
    stage.m_nTimeWarning = 20;
  }
  // A zero speed leaves auto scroll off, as in every stage but the fourth challenge.
  if (desc.rules.autoScrollSpeed != 0) {
    stage.m_bAutoScrollX = 1;
    stage.m_nAutoScrollSpeedX = desc.rules.autoScrollSpeed;
  }
  // Only a stage whose rules ask for gauges gets scene setting 1.
  stage.m_nSceneSetting = desc.rules.gauges ? 1 : 0;
  // A single background layer from kStageBackFile, with speed 0.25 on x and 0 on y.
  cBackLayer sky;
  sky.m_strImage = kStageBackFile;
  sky.m_dSpeedX = 0.25;
  sky.m_dSpeedY = 0.0;
  stage.m_BackLayers = {sky};
  // One default cVarName for each of kStageVarNames.
  stage.m_VarNames.assign(kStageVarNames, cVarName());
  // The hero first, so that it is the stage's hero whatever else is placed.
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass scans the whole map top to bottom. In the cave stage, a single pass would push the
    // 'h' and 's' on row 10 before the 'L' on row 11; pass 0 puts 'L' at index 0 of m_PlacedCharas
    // instead.
    for (int32_t y = 0; y < stage.m_nHeight; ++y) {
      const std::string& row = desc.map[static_cast<std::size_t>(y)];
      for (int32_t x = 0; x < static_cast<int32_t>(row.size()); ++x) {
        const Legend* legend = Find(row[static_cast<std::size_t>(x)]);
        if (legend == nullptr) continue;
        // The test matches heroes only on pass 0 and everything else only on pass 1, so each
        // listed cell is placed exactly once.
        if (IsHero(*legend) == (pass == 0)) Place(stage, palette, *legend, x, y);
      }
    }
  }
  // Runs after both passes so the item indices are final.
  GiveGoalToBoss(stage);
  return stage;
}

}  // namespace

// One cSampleStage per description, in kDescs order, each pairing the description's path with its
// built stage.
std::vector<cSampleStage> BuildSampleStages(const cCommonPalette& palette) {
  std::vector<cSampleStage> stages;
  for (const StageDesc& desc : Descs()) stages.push_back({desc.path, BuildStage(desc, palette)});
  return stages;
}

// at() throws std::out_of_range for an index past the last description. The returned reference
// stays valid because kDescs is static.
const std::vector<std::string>& SampleStageMap(std::size_t index) { return Descs().at(index).map; }
