// data\WorldMap.dat: the layout, versions, byte-exact saves and refused files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/worldmap/world_map_load.h"
#include "support/record_fixtures.h"
#include "world_map_fixtures.h"

namespace {

// A small map file written by hand from the format: 3 x 2 chips (pitch 4), two
// chip kinds, one node with one entry, no second nodes.
struct HandMap {
  // Version 837 is refused as too new, so 836 is the highest version this hand-written file can
  // carry.
  int32_t version = 836;
  // The pitch is 1 << shift, here 4, which fits the width of 3. The stored grid holds height ×
  // pitch cells, here 2 × 4 = 8.
  int32_t width = 3, height = 2, pitch = 4, shift = 2;
  int32_t chips = 2;                         // chip records written
  int32_t chipCount = -2;                    // as stored; -2: the number written
  // Each row is 4 cells long: three map cells and one padding cell. Row 0 reads 1, 0, 1 with
  // padding 0; row 1 reads 0, 1, 1 with padding 9. The 9 lets the tests see whether padding
  // survives a load and save.
  std::vector<int32_t> cells = {1, 0, 1, 0,  // row 0, then a padding cell
                                0, 1, 1, 9};
  int32_t gridCount = -2;                    // as stored; -2: the number of cells
  int32_t nodeCount = 1;                     // as stored; one node follows

  // Each record is written as a count and that many int32s, then a count and that many strings.
  // The map header has 8 ints and 2 strings, each chip 3 and 2, the node 2 and 1, and the stage
  // entry 14 and 2.
  std::string Bytes() const {
    cRecordBytes b;
    b.Int32(version);
    b.Int32(8).Int32(width).Int32(height).Int32(pitch).Int32(shift);
    b.Int32(1).Int32(1).Int32(5).Int32(1);  // start (1, 1), colour 5, picture on
    b.Int32(2).Text("名前").Text("bmp\\bg.bmp");
    // The default -2 writes the true chip count. Any other value writes a count that disagrees
    // with the records that follow, which is how the refusal cases build bad counts.
    b.Int32(chipCount == -2 ? chips : chipCount);
    const char* const names[] = {"草", "山", "川"};
    for (int32_t i = 0; i < chips; ++i) {
      // Chip i stores 7 + i, i % 2 and 4 - i. For chip 1 that is 8, 1, 3, the values the first
      // test expects.
      b.Int32(3).Int32(7 + i).Int32(i % 2).Int32(4 - i);
      b.Int32(2).Text(names[i % 3]).Text(i == 0 ? "" : "note");
    }
    // The grid count works the same way: -2 writes cells.size(), and any other value is a
    // deliberately wrong count.
    b.Int32(gridCount == -2 ? static_cast<int32_t>(cells.size()) : gridCount);
    for (int32_t cell : cells) b.Int32(cell);
    b.Int32(nodeCount);
    // The node sits at x 1, y 0 and has one string, its name.
    b.Int32(2).Int32(1).Int32(0).Int32(1).Text("城");
    b.Int32(1);                               // one entry
    b.Int32(14);
    // The entry's ints are 0 to 13 in file order, so member k must read k. For example,
    // m_nVarCompare is int 9 and m_nKey2 is int 13.
    for (int32_t i = 0; i < 14; ++i) b.Int32(i);
    b.Int32(2).Text("説明").Text("stg4\\castle-1.stg4_");
    b.Int32(0);                               // second nodes
    return b.Bytes();
  }
};

}  // namespace

// The save must give back every count, both the padding cell 9 and chip 0's empty note, for the
// bytes to compare equal.
TEST_F(WorldMapTest, HandWrittenFileLoadsAndSavesTheSameBytes) {
  const HandMap hand;
  cWorldMap map;
  ASSERT_EQ(LoadWorldMapImage(map, hand.Bytes()), eRecordFile::Ok);

  // Width, height, pitch, shift, start x and y, colour, picture flag.
  EXPECT_EQ(IntFields(map), (std::vector<int32_t>{3, 2, 4, 2, 1, 1, 5, 1}));
  EXPECT_EQ(map.m_strName, "名前");
  EXPECT_EQ(map.m_strBackPicture, "bmp\\bg.bmp");
  ASSERT_EQ(map.m_Chips.VectorSize(), 2);
  // Chip 1 is used so that the checks look at 7 + 1, 1 % 2, 4 - 1 and the second name.
  cWorldChip& chip = map.m_Chips.CheckedVectorAt(1);
  EXPECT_EQ(IntFields(chip), (std::vector<int32_t>{8, 1, 3}));
  EXPECT_EQ(chip.m_strName, "山");
  EXPECT_EQ(chip.m_strNote, "note");
  EXPECT_EQ(map.Cell(0, 0), 1);
  EXPECT_EQ(map.Cell(1, 1), 1);
  EXPECT_EQ(map.m_Grid.CheckedVectorAt(7), 9);  // padding is kept as stored
  ASSERT_EQ(map.m_Nodes.VectorSize(), 1);
  cWorldNode& node = map.m_Nodes.CheckedVectorAt(0);
  EXPECT_EQ(node.m_nX, 1);
  EXPECT_EQ(node.m_nY, 0);
  EXPECT_EQ(node.m_strName, "城");
  ASSERT_EQ(node.m_Stages.VectorSize(), 1);
  cWorldStage& entry = node.m_Stages.CheckedVectorAt(0);
  EXPECT_EQ(IntFields(entry), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(entry.m_nVarCompare, 9);  // the members stand in the order of the file
  EXPECT_EQ(entry.m_nKey2, 13);
  EXPECT_EQ(entry.m_strText, "説明");
  EXPECT_EQ(entry.m_strStageFile, "stg4\\castle-1.stg4_");
  EXPECT_TRUE(map.m_Nodes2.empty());

  EXPECT_EQ(RecordImageAt(map), hand.Bytes());
}

TEST_F(WorldMapTest, CurrentFileRoundTripsByteForByte) {
  cWorldMap source = SampleWorldMap();
  const std::string image = RecordImageAt(source);
  cWorldMap loaded;
  ASSERT_EQ(LoadWorldMapImage(loaded, image), eRecordFile::Ok);
  EXPECT_EQ(RecordImageAt(loaded), image);
  EXPECT_EQ(loaded.m_Chips.VectorSize(), 12);
  EXPECT_EQ(loaded.m_Nodes.CheckedVectorAt(1).m_Stages.VectorSize(), 3);
  EXPECT_EQ(loaded.m_Nodes2.CheckedVectorAt(1).m_strName, "二つ目");
}

// At 811 the load replaces the file's chips with ten fixed chips. Each has pattern i, is blocked
// only below 5, and takes a fixed name with an empty note, while m_nExtra keeps the file's value.
// At 812 the file's three chips stand as written.
TEST_F(WorldMapTest, FilesBefore812HaveTheTenFixedChips) {
  for (const int32_t version : {811, 812}) {
    SCOPED_TRACE(version);
    HandMap hand;
    hand.version = version;
    hand.chips = 3;
    // Cell (2, 1) sits at 2 + (1 << 2) = 6 and names chip 5. That chip exists only among the ten
    // fixed chips of 811.
    hand.cells = {1, 0, 2, 0, 0, 1, 5, 0};  // cell (2, 1) names chip 5
    cWorldMap map;
    ASSERT_EQ(LoadWorldMapImage(map, hand.Bytes()), eRecordFile::Ok);
    if (version == 811) {
      ASSERT_EQ(map.m_Chips.VectorSize(), 10);
      for (int32_t i = 0; i < 10; ++i) {
        const cWorldChip& chip = map.m_Chips.CheckedVectorAt(i);
        EXPECT_EQ(chip.m_nPattern, i);
        EXPECT_EQ(chip.m_bBlocked, i < 5 ? 1 : 0);
        EXPECT_EQ(chip.m_strName, i < 5 ? "移動不可" : "移動可");
        EXPECT_EQ(chip.m_strNote, "");
      }
      EXPECT_EQ(map.m_Chips.CheckedVectorAt(1).m_nExtra, 8);  // kept from the file
      EXPECT_EQ(map.Cell(2, 1), 5);
    } else {
      ASSERT_EQ(map.m_Chips.VectorSize(), 3);
      EXPECT_EQ(map.m_Chips.CheckedVectorAt(2).m_strName, "川");
      EXPECT_EQ(map.m_Chips.CheckedVectorAt(2).m_nPattern, 2);
      EXPECT_EQ(map.m_Chips.CheckedVectorAt(1).m_strNote, "note");
      EXPECT_EQ(map.Cell(2, 1), 0);  // no chip 5 in this file
    }
  }
}

// The source entry is always written with 50, 1, 3, 4. Below 209 the need-score is not stored and
// loads as 0. Below 758 use-key, key 1 and key 2 are not stored and load as 0, 1, 0.
TEST_F(WorldMapTest, StageEntriesLoadTheMembersTheirVersionStored) {
  struct Case {
    int32_t version, needScore, useKey, key1, key2;
  } cases[] = {
      {208, 0, 0, 1, 0},
      {209, 50, 0, 1, 0},
      {757, 50, 0, 1, 0},
      {758, 50, 1, 3, 4},
      {836, 50, 1, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cWorldMap source;
    cWorldNode node;
    cWorldStage& entry = node.m_Stages.CheckedVectorAt(0);
    entry.m_nVarCompare = 6;
    entry.m_nNeedScore = 50;
    entry.m_bUseKey = 1;
    entry.m_nKey1 = 3;
    entry.m_nKey2 = 4;
    entry.m_strStageFile = "a.stg4_";
    source.m_Nodes = {node};
    cWorldMap map;
    ASSERT_EQ(LoadWorldMapImage(map, RecordImageAt(source, c.version)), eRecordFile::Ok);
    ASSERT_EQ(map.m_Nodes.VectorSize(), 1);
    const cWorldStage& loaded = map.m_Nodes.CheckedVectorAt(0).m_Stages.CheckedVectorAt(0);
    EXPECT_EQ(loaded.m_nVarCompare, 6);
    EXPECT_EQ(loaded.m_strStageFile, "a.stg4_");
    EXPECT_EQ(loaded.m_nNeedScore, c.needScore);
    EXPECT_EQ(loaded.m_bUseKey, c.useKey);
    EXPECT_EQ(loaded.m_nKey1, c.key1);
    EXPECT_EQ(loaded.m_nKey2, c.key2);
  }
}

// The 3 x 2 map's cells as stored in rows of 1 << layout cells: (x, y) holds
// 1 + x + 3 y, padding 0, the grid cut after length cells.
std::vector<int32_t> CellsLaidOut(int32_t layout, int32_t length) {
  // For example, with layout 2 and length 8, cell (2, 1) lands at 2 + 4 = 6 and holds 1 + 2 + 3 =
  // 6. A length of 3 keeps only row 0.
  std::vector<int32_t> cells(static_cast<std::size_t>(length), 0);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      const int32_t at = x + (y << layout);
      if (at < length) cells[static_cast<std::size_t>(at)] = 1 + x + 3 * y;
    }
  }
  return cells;
}

// Each case lays the cells out in rows of 1 << layout, which can differ from the stored pitch and
// shift. The loaded map must read cell (x, y) from stored index x + (y << layout) and hold 2 <<
// wantShift cells.
TEST_F(WorldMapTest, LoadKeepsEveryCellAtItsPlaceAndFitsTheGridToItsRows) {
  struct Case {
    const char* what;
    int32_t pitch, shift;
    int32_t layout;     // the rows the file's cells are laid out in: 1 << layout
    int32_t length;     // of the stored grid
    int32_t wantShift;  // of the loaded map
  } cases[] = {
      {"smallest pitch", 4, 2, 2, 8, 2},
      {"larger pitch kept", 64, 6, 6, 128, 6},
      {"larger pitch, grid short", 64, 6, 6, 66, 6},
      {"grid short", 4, 2, 2, 3, 2},
      {"grid empty", 4, 2, 2, 0, 2},
      {"grid long", 4, 2, 2, 11, 2},
      {"pitch against shift: the shift lays out", 4, 6, 6, 128, 2},
      {"rows shorter than the width", 2, 1, 1, 5, 2},
      {"shift of no grid: the smallest pitch", 4, -3, 2, 8, 2},
      {"shift beyond any grid", 1 << 30, 30, 2, 8, 2},
  };
  // The map asks for 7 chips so that every value CellsLaidOut writes, up to 6, names a chip that
  // exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandMap hand;
    hand.chips = 7;
    hand.pitch = c.pitch;
    hand.shift = c.shift;
    hand.cells = CellsLaidOut(c.layout, c.length);
    cWorldMap map;
    ASSERT_EQ(LoadWorldMapImage(map, hand.Bytes()), eRecordFile::Ok);
    EXPECT_EQ(map.m_nPitchShift, c.wantShift);
    EXPECT_EQ(map.m_nPitch, 1 << c.wantShift);
    // Two rows of 1 << wantShift cells each give a grid of 2 << wantShift.
    ASSERT_EQ(map.m_Grid.VectorSize(), 2 << c.wantShift);
    for (int32_t y = 0; y < 2; ++y) {
      for (int32_t x = 0; x < 3; ++x) {
        // Overlapping rows read what the stored grid holds at the cell's place.
        const int32_t at = x + (y << c.layout);
        // Cells past the stored length read 0. In "rows shorter than the width", with layout 1 and
        // length 5, cells (2, 0) and (0, 1) both sit at index 2. Both read 4, the value written
        // there last.
        const int32_t want = at < c.length ? hand.cells[static_cast<std::size_t>(at)] : 0;
        EXPECT_EQ(map.Cell(x, y), want) << "cell " << x << "," << y;
      }
    }
    // Layouts that differ from the header are loaded, not treated as damage, so no close request
    // is posted.
    EXPECT_FALSE(ClosePosted());
  }
}

// After the load the map has shift 6 and pitch 64. Resizing to width 5 gives pitch 8: the three
// old columns keep their values and the two new ones read 0.
TEST_F(WorldMapTest, ResizingAMapOfALargerPitchKeepsItsCells) {
  HandMap hand;
  hand.chips = 7;
  hand.pitch = 64;
  hand.shift = 6;
  hand.cells = CellsLaidOut(6, 128);
  cWorldMap map;
  ASSERT_EQ(LoadWorldMapImage(map, hand.Bytes()), eRecordFile::Ok);
  ASSERT_EQ(map.SetSize(5, 2), 1);
  EXPECT_EQ(map.m_nPitch, 8);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(map.Cell(x, y), x < 3 ? 1 + x + 3 * y : 0) << x << "," << y;
  }
}

TEST_F(WorldMapTest, RefusedFilesLeaveTheMapAsItWas) {
  // Each case starts from the good hand-written file and changes one thing.
  const auto with = [](auto change) {
    HandMap hand;
    change(hand);
    return hand.Bytes();
  };
  struct Case {
    const char* what;
    std::string image;
    eRecordFile status;
  } cases[] = {
      {"version 837", with([](HandMap& h) { h.version = 837; }), eRecordFile::TooNew},
      {"width 0", with([](HandMap& h) { h.width = 0; }), eRecordFile::Damaged},
      {"height 0", with([](HandMap& h) { h.height = 0; }), eRecordFile::Damaged},
      {"width negative", with([](HandMap& h) { h.width = -5; }), eRecordFile::Damaged},
      {"height negative", with([](HandMap& h) { h.height = -1; }), eRecordFile::Damaged},
      {"too many cells", with([](HandMap& h) { h.width = 4096, h.height = 4097; }),
       eRecordFile::Damaged},
      {"width beyond any pitch", with([](HandMap& h) { h.width = 0x7FFFFFFF; }),
       eRecordFile::Damaged},
      {"chip count negative", with([](HandMap& h) { h.chipCount = -1; }), eRecordFile::Damaged},
      {"chip count huge", with([](HandMap& h) { h.chipCount = 0x40000000; }), eRecordFile::Damaged},
      {"grid count huge", with([](HandMap& h) { h.gridCount = 0x7FFFFFFF; }), eRecordFile::Damaged},
      {"grid count negative", with([](HandMap& h) { h.gridCount = -8; }), eRecordFile::Damaged},
      {"node count huge", with([](HandMap& h) { h.nodeCount = 1000000; }), eRecordFile::Damaged},
      {"cut short", HandMap().Bytes().substr(0, 150), eRecordFile::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The map starts as the sample, and its saved image is compared before and after. A refused
    // load must therefore leave every member unchanged, not only the ones it read.
    cWorldMap map = SampleWorldMap();
    const std::string before = RecordImageAt(map);
    EXPECT_EQ(LoadWorldMapImage(map, c.image), c.status);
    EXPECT_EQ(RecordImageAt(map), before);
  }
}

// First a good file is loaded, so the later failures can be checked against the name "名前" it
// leaves in the map.
TEST_F(WorldMapTest, StartUpLoadShowsTheFailureWithThePath) {
  const std::string good = HandMap().Bytes();
  WriteFileBytes(Path("WorldMap.dat"), good);
  cWorldMap map = SampleWorldMap();
  ASSERT_EQ(LoadWorldMapFile(map, Path("WorldMap.dat")), 1);
  EXPECT_EQ(map.m_strName, "名前");
  EXPECT_TRUE(boxes_.empty());

  HandMap tooNew;
  // Version 900 lies past the highest accepted version, like 837 above.
  tooNew.version = 900;
  WriteFileBytes(Path("New.dat"), tooNew.Bytes());
  for (const char* name : {"Missing.dat", "New.dat"}) {
    SCOPED_TRACE(name);
    boxes_.clear();
    EXPECT_EQ(LoadWorldMapFile(map, Path(name)), 0);
    EXPECT_EQ(map.m_strName, "名前");
    // The message names the path exactly as passed. It appears both as the single box and as the
    // last report line.
    const std::string message = Path(name) + " のロードに失敗！";
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], message);
    EXPECT_EQ(ReportLines().back(), message);
  }
}

// LoadWorldMap reads data\WorldMap.dat relative to the current folder, so the test moves into an
// empty project folder first.
TEST_F(WorldMapTest, GlobalMapLoadsFromTheProjectDataFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::create_directories(dir_.path() / "project" / "data");
  std::filesystem::current_path(dir_.path() / "project");

  EXPECT_EQ(LoadWorldMap(), 0);  // no data\WorldMap.dat yet
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "data\\WorldMap.dat のロードに失敗！");
  // The failed load leaves g_WorldMap with the name it had before.
  EXPECT_EQ(g_WorldMap.m_strName, "ワールド");

  WriteFileBytes("data/WorldMap.dat", HandMap().Bytes());
  EXPECT_EQ(LoadWorldMap(), 1);
  EXPECT_EQ(g_WorldMap.m_strName, "名前");
  EXPECT_EQ(g_WorldMap.m_Nodes.VectorSize(), 1);

  // The global map and the current folder are put back so that later tests start from them as they
  // were.
  g_WorldMap = cWorldMap();
  std::filesystem::current_path(before);
}
