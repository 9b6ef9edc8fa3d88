// The grid: pitch from the width, resizes that keep cells, refused sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "records/worldmap/world_grid.h"
#include "world_map_fixtures.h"

namespace {

// Gives each cell its own value, for example (2,3) gives 1 + 2 + 3000 = 3003. The +1 keeps every
// marker apart from the 0 that a new or cleared cell holds, so a kept cell can never be mistaken
// for a zeroed one.
int32_t Marker(int32_t x, int32_t y) { return 1 + x + 1000 * y; }

void FillMarkers(cWorldMap& map) {
  // Only width × height is filled, so the padding columns between the width and the pitch stay 0.
  for (int32_t y = 0; y < map.m_nHeight; ++y) {
    for (int32_t x = 0; x < map.m_nWidth; ++x) map.Cell(x, y) = Marker(x, y);
  }
}

}  // namespace

TEST_F(WorldMapTest, NewMapIsTwentyByFifteenWithPitch32) {
  const cWorldMap map;
  EXPECT_EQ(map.m_nWidth, 20);
  EXPECT_EQ(map.m_nHeight, 15);
  EXPECT_EQ(map.m_nPitch, 32);
  EXPECT_EQ(map.m_nPitchShift, 5);
  EXPECT_EQ(map.m_Grid.VectorSize(), 480);
  EXPECT_EQ(map.m_strName, "ワールド");
  EXPECT_EQ(map.m_nStartX, 9);
  EXPECT_EQ(map.m_nStartY, 7);
  EXPECT_EQ(map.m_nBackColor, 16);
  ASSERT_EQ(map.m_Nodes2.VectorSize(), 1);
  EXPECT_EQ(map.m_Nodes2.CheckedVectorAt(0).m_strName, "デフォルト");
  EXPECT_EQ(map.m_Nodes2.CheckedVectorAt(0).m_Stages.VectorSize(), 1);
  EXPECT_EQ(map.m_Nodes2.CheckedVectorAt(0).m_Stages.CheckedVectorAt(0).m_nKey1, 1);
  EXPECT_TRUE(map.m_Nodes.empty());
}

// The pitch is the row stride, so a cell's index is x + (y << shift). For example, width 33 gives
// pitch 64 and shift 6, and the grid holds 7 × 64 cells.
TEST_F(WorldMapTest, PitchIsTheSmallestPowerOfTwoNotBelowTheWidth) {
  struct Case {
    int32_t width, pitch, shift;
  } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 4, 2}, {20, 32, 5}, {32, 32, 5}, {33, 64, 6}, {1000, 1024, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    cWorldMap map;
    ASSERT_EQ(map.SetSize(c.width, 7), 1);
    EXPECT_EQ(map.m_nWidth, c.width);
    EXPECT_EQ(map.m_nHeight, 7);
    EXPECT_EQ(map.m_nPitch, c.pitch);
    EXPECT_EQ(map.m_nPitchShift, c.shift);
    EXPECT_EQ(map.m_Grid.VectorSize(), 7 * c.pitch);
    EXPECT_EQ(map.CellIndex(2, 3), 2 + 3 * c.pitch);
  }
}

TEST_F(WorldMapTest, ResizeKeepsEveryCellInsideBothSizes) {
  struct Case {
    int32_t fromWidth, fromHeight, toWidth, toHeight;
  } cases[] = {
      {20, 15, 40, 15},  // pitch 32 to 64
      {20, 15, 10, 10},  // pitch 32 to 16, rows dropped
      {20, 15, 33, 20},
      {7, 3, 1, 1},
      {1, 5, 64, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromWidth << "x" << c.fromHeight << " -> " << c.toWidth
                                    << "x" << c.toHeight);
    cWorldMap map;
    ASSERT_EQ(map.SetSize(c.fromWidth, c.fromHeight), 1);
    FillMarkers(map);
    ASSERT_EQ(map.SetSize(c.toWidth, c.toHeight), 1);
    // The grid is sized by height × pitch, not height × width.
    ASSERT_EQ(map.m_Grid.VectorSize(), c.toHeight * map.m_nPitch);
    for (int32_t y = 0; y < c.toHeight; ++y) {
      // The loop runs to the pitch, not the width, so the padding columns are checked to be 0 as
      // well.
      for (int32_t x = 0; x < map.m_nPitch; ++x) {
        // A cell keeps its marker only if it lies inside both the old and the new size. For 20x15
        // to 10x10, cell (9,9) keeps 9010, while (12,3) is dropped with the old columns.
        const bool kept = x < std::min(c.fromWidth, c.toWidth) && y < std::min(c.fromHeight, c.toHeight);
        ASSERT_EQ(map.Cell(x, y), kept ? Marker(x, y) : 0) << "cell " << x << "," << y;
      }
    }
  }
}

// Each refused size makes SetSize return 0 and leaves the width, height, pitch, shift and every
// cell as they were.
TEST_F(WorldMapTest, SizeThatCannotMakeAGridChangesNothing) {
  struct Case {
    const char* what;
    int32_t width, height;
  } cases[] = {
      {"zero width", 0, 5},
      {"zero height", 5, 0},
      {"negative width", -1, 5},
      {"negative height", 5, -3},
      {"more cells than a grid may take", 4096, 4097},
      {"width beyond any pitch", 0x7FFFFFFF, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cWorldMap map;
    FillMarkers(map);
    // A copy of the filled default grid, compared after the refused SetSize.
    const cVector<int32_t> cells = map.m_Grid;
    EXPECT_EQ(map.SetSize(c.width, c.height), 0);
    EXPECT_EQ(map.m_nWidth, 20);
    EXPECT_EQ(map.m_nHeight, 15);
    EXPECT_EQ(map.m_nPitch, 32);
    EXPECT_EQ(map.m_nPitchShift, 5);
    EXPECT_TRUE(map.m_Grid == cells);
  }
  // The largest grid allowed is still made.
  cWorldMap map;
  // Width 4096 gives pitch 4096, so 4096 rows make 16,777,216 cells, the limit itself. One more
  // row, as in the refused 4096 × 4097 case, is over the limit.
  EXPECT_EQ(map.SetSize(4096, 4096), 1);
  EXPECT_EQ(static_cast<int64_t>(map.m_Grid.size()), kMaxWorldGridCells);
}

TEST_F(WorldMapTest, CellIndexOfAnOverflowingCellIsRefused) {
  cWorldMap map;
  EXPECT_EQ(map.CellIndex(19, 14), 19 + (14 << 5));
  // 0x7FFFFFF × 32 is 4,294,967,264, above the int32 maximum of 2,147,483,647, so the index is
  // refused rather than wrapped.
  EXPECT_EQ(map.CellIndex(0, 0x7FFFFFF), -1);  // would overflow int32
  EXPECT_EQ(map.CellIndex(-1, 0), -1);
  EXPECT_EQ(WorldCellIndex(1, 1, 40), -1);     // no grid has such a shift
}

// The map form clamps x to 0..width-1 and y to 0..height-1 before it indexes. For example, (-1,99)
// becomes (0,14), giving 0 + (14 << 5) = 448. The INT32_MIN, INT32_MAX row clamps the same way
// without overflowing.
TEST_F(WorldMapTest, TheMapFormOfCellIndexHoldsTheCellInsideTheMap) {
  cWorldMap map;  // 20 x 15, pitch 32
  struct Row {
    int32_t x, y, wantX, wantY;
  };
  for (const Row& row : {Row{-1, 99, 0, 14}, Row{25, -3, 19, 0}, Row{7, 7, 7, 7},
                         Row{INT32_MIN, INT32_MAX, 0, 14}}) {
    SCOPED_TRACE(::testing::Message() << row.x << ", " << row.y);
    EXPECT_EQ(WorldCellIndex(map, row.x, row.y), row.wantX + (row.wantY << 5));
  }
}
