/*
 * Builds the sample world map. It is a 20 by 15 grid whose cells come from ChipAt's position
 * rules, with a start on the road row and five nodes along that row: one start point and four
 * story stages. StageEntry links each story node, by index, to its stage file and title. It marks
 * the last story stage as a castle that returns to the title after clear.
 */
#include "tools/sample/data/sample_world_map.h"

#include "tools/sample/sample_catalog.h"

namespace {

constexpr int32_t kWidth = 20;
constexpr int32_t kHeight = 15;
constexpr int32_t kRoadRow = 7;

struct ChipDesc {
  const char* name;
  int32_t blocked;
};
// Water and trees are the blocked kinds; grass, road and bridge are not.
constexpr std::array<ChipDesc, kChipCount> kChipDescs = {{
    {"草原", 0}, {"道", 0}, {"水", 1}, {"木", 1}, {"橋", 0}}};

// Cell kind by position: water round the edge, a pond, trees in rows above and
// below the road, the road itself with a bridge over the pond's channel.
int32_t ChipAt(int32_t x, int32_t y) {
  // The border is tested first, so it stays water even where the road or pond rules would match.
  if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return kChipWater;
  // The road runs from x 3 to 16 on row 7, with the bridge at x 9. This test comes before the pond
  // column, so cell (9, 7) becomes a bridge, not water.
  if (y == kRoadRow && x >= 3 && x <= 16) return x == 9 ? kChipBridge : kChipRoad;
  if (x == 9 && y >= 5 && y <= 12) return kChipWater;
  // Trees stand at x 1, 4, 7, 10, 13 and 16 on rows 3 and 11.
  if ((y == 3 || y == 11) && x % 3 == 1) return kChipTree;
  return kChipGrass;
}

cWorldStage EntryOf(int32_t kind, int32_t mark) {
  cWorldStage entry;
  entry.m_nKind = kind;
  entry.m_nMark = mark;
  return entry;
}

cWorldNode NodeOf(int32_t x, int32_t y, const char* name, cWorldStage entry) {
  cWorldNode node;
  node.m_nX = x;
  node.m_nY = y;
  node.m_strName = name;
  node.m_Stages = {entry};
  return node;
}

// The titles the map's title box shows above each story point.
constexpr std::array<const char*, 4> kStoryPointTitles = {
    "はじまりの草原", "レンガの洞くつ", "雲の上のお城", "お城の王座"};

cWorldStage StageEntry(int32_t index, int32_t afterClear) {
  // The last index in kStoryStageFiles gets the castle mark and every earlier one the stage mark.
  cWorldStage entry = EntryOf(kWorldStagePlay, index + 1 == static_cast<int32_t>(kStoryStageFiles.size())
                                                   ? kMarkCastle
                                                   : kMarkStage);
  // Clear flags count from 1, one per story stage.
  entry.m_nClearFlag = index + 1;
  entry.m_bReplay = 1;
  entry.m_nAfterClear = afterClear;
  entry.m_strStageFile = kStoryStageFiles[static_cast<std::size_t>(index)];
  entry.m_strText = kStoryPointTitles[static_cast<std::size_t>(index)];
  return entry;
}

}  // namespace

cWorldMap BuildSampleWorldMap() {
  cWorldMap map;
  map.m_strName = "はじまりの草原";
  map.SetSize(kWidth, kHeight);
  // Cleared before pushing, so the list holds exactly the kChipDescs entries, each with a pattern
  // equal to its position.
  map.m_Chips.clear();
  for (const ChipDesc& desc : kChipDescs) {
    cWorldChip chip;
    chip.m_strName = desc.name;
    chip.m_bBlocked = desc.blocked;
    chip.m_nPattern = static_cast<int32_t>(map.m_Chips.size());
    map.m_Chips.push_back(chip);
  }
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) map.Cell(x, y) = ChipAt(x, y);
  }
  map.m_nStartX = 3;
  map.m_nStartY = kRoadRow;
  map.m_nBackColor = 16;
  map.m_bBackPicture = 1;
  map.m_strBackPicture = kWorldBackFile;
  map.m_Nodes = {
      NodeOf(3, kRoadRow, "スタート", EntryOf(kWorldStageRoad, kMarkStart)),
      NodeOf(7, kRoadRow, "草原", StageEntry(0, kAfterClearNothing)),
      NodeOf(12, kRoadRow, "洞くつ", StageEntry(1, kAfterClearNothing)),
      NodeOf(14, kRoadRow, "雲の上", StageEntry(2, kAfterClearNothing)),
      NodeOf(16, kRoadRow, "お城", StageEntry(3, kAfterClearTitle)),
  };
  return map;
}
