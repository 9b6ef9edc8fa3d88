/*
 * Tests the menu cursor, a stack of CURSORDATA states. Its lpCur and lpPrev must point at the top
 * state and the one below after every Push, Pop and Reset. Grid moves must wrap and set the pixel
 * position, and list moves must scroll, clamp and page. PointersAgree checks the pointer rule
 * after each change of depth. Fields turns a state into a tuple, so two states compare in one
 * EXPECT_EQ. The last test checks the global cursor's construction and pointers.
 */
#include "app/scenes/menus/menu_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/globals/global_mark.h"
#include "core/globals/global_order.h"

namespace {

constexpr int16_t kLeft = 1;
constexpr int16_t kRight = 2;
constexpr int16_t kUp = 4;
constexpr int16_t kDown = 8;

// Compares column, row and the two pixel coordinates, in that order.
auto Fields(const CURSORDATA& c) { return std::make_tuple(c.nCol, c.nRow, c.nX, c.nY); }

// The pointers name the top of the stack and the state below it, whatever the
// stack went through.
::testing::AssertionResult PointersAgree(const cMenuCursor& cursor) {
  const int32_t depth = cursor.vStack.VectorSize();
  if (depth < 1) return ::testing::AssertionFailure() << "empty stack";
  // lpCur must be the last element's address, so writes through it change the stack itself.
  if (cursor.lpCur != &cursor.vStack.back()) return ::testing::AssertionFailure() << "lpCur at depth " << depth;
  const CURSORDATA* below = depth > 1 ? &cursor.vStack.CheckedVectorAt(depth - 2) : nullptr;
  if (cursor.lpPrev != below) return ::testing::AssertionFailure() << "lpPrev at depth " << depth;
  return ::testing::AssertionSuccess();
}

TEST(MenuCursor, ResetLeavesOneZeroStateWhateverWasPushed) {
  cMenuCursor cursor;
  EXPECT_TRUE(PointersAgree(cursor));
  for (int i = 0; i < 3; ++i) {
    *cursor.lpCur = {1, 2, 3, 4};
    cursor.Push(1);
  }
  cursor.Reset();
  EXPECT_EQ(cursor.vStack.VectorSize(), 1);
  EXPECT_EQ(Fields(*cursor.lpCur), std::make_tuple(0, 0, 0, 0));
  EXPECT_EQ(cursor.lpPrev, nullptr);
  EXPECT_TRUE(PointersAgree(cursor));
}

TEST(MenuCursor, PushAndPopModesDecideWhatTheParentHolds) {
  const CURSORDATA parent{0, 3, 48, 144};
  struct Case {
    int32_t pushMode;
    int32_t popMode;
    CURSORDATA child;     // the sub-menu's fields just after the push
    CURSORDATA afterPop;  // the parent's fields after the pop
  };
  const CURSORDATA moved{1, 5, 200, 300};  // where the sub-menu is when it closes
  // Push 1 copies the parent into the child, and push 0 starts it at zero. Pop 1 keeps the parent,
  // pop 0 zeroes it, and pop 2 hands the child's state, {1, 5, 200, 300}, to the parent.
  const Case cases[] = {
      {1, 1, parent, parent},
      {1, 0, parent, {}},
      {1, 2, parent, moved},
      {0, 1, {}, parent},
      {7, 9, {}, parent},  // unknown modes: a zero child, the parent kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "push " << c.pushMode << " pop " << c.popMode);
    cMenuCursor cursor;
    *cursor.lpCur = parent;
    cursor.Push(c.pushMode);
    EXPECT_EQ(Fields(*cursor.lpCur), Fields(c.child));
    EXPECT_EQ(Fields(*cursor.lpPrev), Fields(parent));
    *cursor.lpCur = moved;
    cursor.Pop(c.popMode);
    EXPECT_EQ(Fields(*cursor.lpCur), Fields(c.afterPop));
    EXPECT_TRUE(PointersAgree(cursor));
    EXPECT_EQ(cursor.vStack.VectorSize(), 1);
  }
}

TEST(MenuCursor, PopOnOneStateChangesNothing) {
  for (int32_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    cMenuCursor cursor;
    *cursor.lpCur = {1, 2, 3, 4};
    cursor.Pop(mode);
    EXPECT_EQ(cursor.vStack.VectorSize(), 1);
    EXPECT_EQ(Fields(*cursor.lpCur), std::make_tuple(1, 2, 3, 4));
    EXPECT_TRUE(PointersAgree(cursor));
  }
}

TEST(MenuCursor, DeepStacksKeepThePointersOnTheirStates) {
  // Enough pushes to make the vector move its storage several times.
  cMenuCursor cursor;
  // After each push, the child must carry the row just written, so the copy survived any move of
  // the vector's storage.
  for (int32_t i = 1; i <= 1000; ++i) {
    cursor.lpCur->nRow = i;
    cursor.Push(1);
    ASSERT_TRUE(PointersAgree(cursor)) << "push " << i;
    ASSERT_EQ(cursor.lpCur->nRow, i);
  }
  for (int32_t i = 1000; i >= 1; --i) {
    // The child's row is spoiled before each pop, so a row of i afterwards can only come from the
    // parent kept below. For example, the last pop leaves depth 1000 with row 1000.
    cursor.lpCur->nRow = -1;
    cursor.Pop(1);
    ASSERT_TRUE(PointersAgree(cursor)) << "pop " << i;
    ASSERT_EQ(cursor.lpCur->nRow, i);
  }
  EXPECT_EQ(cursor.vStack.VectorSize(), 1);
}

TEST(MenuCursor, MoveWrapsInTheGridAndPlacesTheCursor) {
  struct Case {
    const char* name;
    int16_t dir;
    int32_t columns, rows;
    CURSORDATA from;
    CURSORDATA to;
  };
  // Origin (192, 240), step (0, 32) unless the grid has two columns.
  const Case cases[] = {
      {"up from row 0 wraps to the last", kUp, 1, 7, {0, 0, 0, 0}, {0, 6, 192, 432}},
      {"down from the last wraps to 0", kDown, 1, 7, {0, 6, 0, 0}, {0, 0, 192, 240}},
      {"left and right wrap back to column 0", kLeft, 1, 7, {0, 2, 0, 0}, {0, 2, 192, 304}},
      {"up wins over down", kUp | kDown, 1, 7, {0, 2, 0, 0}, {0, 1, 192, 272}},
      {"left wins over right", kLeft | kRight, 3, 1, {1, 0, 0, 0}, {0, 0, 192, 240}},
      {"a diagonal moves both", kRight | kDown, 3, 2, {2, 1, 0, 0}, {0, 0, 192, 240}},
      {"no move still places", 0, 1, 7, {0, 3, 0, 0}, {0, 3, 192, 336}},
      {"a row beyond the count goes to 0", 0, 1, 7, {0, 9, 0, 0}, {0, 0, 192, 240}},
      // A grid without rows or columns keeps index 0 rather than -1.
      {"0 rows, up", kUp, 1, 0, {0, 0, 0, 0}, {0, 0, 192, 240}},
      {"0 rows, down", kDown, 1, 0, {0, 0, 0, 0}, {0, 0, 192, 240}},
      {"0 columns, left", kLeft, 0, 3, {0, 1, 0, 0}, {0, 1, 192, 272}},
      {"negative rows change nothing", kUp, 1, -1, {0, 2, 5, 6}, {0, 2, 5, 6}},
      {"negative columns change nothing", kDown, -3, 7, {0, 2, 5, 6}, {0, 2, 5, 6}},
  };
  // A position is the origin plus index times step. For example, row 6 is at y = 240 + 6 x 32 =
  // 432.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cMenuCursor cursor;
    *cursor.lpCur = c.from;
    // The column step is 100 only in multi-column grids. Every expected column here is 0, so x is
    // always 192.
    const int32_t dx = c.columns > 1 ? 100 : 0;
    // In the diagonal case, right from column 2 of 3 and down from row 1 of 2 both wrap to 0,
    // which puts the cursor at the origin (192, 240).
    cursor.Move(c.dir, 192, 240, dx, 32, c.columns, c.rows);
    EXPECT_EQ(Fields(*cursor.lpCur), Fields(c.to));
  }
}

TEST(MenuCursor, MoveInListScrollsClampsAndPages) {
  struct Case {
    const char* name;
    int16_t dir;
    int32_t vertical, count, paging;
    int32_t index, first;          // before
    int32_t toIndex, toFirst;      // after
  };
  // 10 visible rows, origin 100, step 20, fixed 50.
  const Case cases[] = {
      {"down past the last visible row scrolls", kDown, 1, 25, 0, 9, 0, 10, 1},
      {"down inside the page", kDown, 1, 25, 0, 3, 0, 4, 0},
      {"down at the end stops", kDown, 1, 25, 0, 24, 15, 24, 15},
      {"up from 0 stays", kUp, 1, 25, 0, 0, 0, 0, 0},
      {"up at the first visible row scrolls", kUp, 1, 25, 0, 5, 5, 4, 4},
      {"right pages forward", kRight, 1, 25, 1, 3, 0, 12, 9},
      {"right on the last page goes to the end", kRight, 1, 25, 1, 17, 15, 24, 15},
      {"right near the end is clamped", kRight, 1, 25, 1, 12, 9, 21, 15},
      {"left on the first page goes to 0", kLeft, 1, 25, 1, 4, 0, 0, 0},
      {"left pages back", kLeft, 1, 25, 1, 12, 9, 3, 0},
      {"without paging right does nothing", kRight, 1, 25, 0, 3, 0, 3, 0},
      {"horizontal lists move nCol", kDown, 0, 25, 0, 9, 0, 10, 1},
      {"fewer entries than rows", kDown, 1, 4, 0, 3, 0, 3, 0},
      {"no entries", kDown, 1, 0, 1, 0, 0, 0, 0},
      {"no entries, paging right", kRight, 1, 0, 1, 0, 0, 0, 0},
      {"a negative count", kDown, 1, -5, 0, 2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cMenuCursor cursor;
    // This is a reference, so the index set here is the one MoveInList changes and the one read
    // back. Vertical lists use nRow and horizontal lists use nCol.
    int32_t& index = c.vertical ? cursor.lpCur->nRow : cursor.lpCur->nCol;
    index = c.index;
    int32_t first = c.first;
    // The step is 9 and first is clamped to count minus the visible rows, 25 - 10 = 15. So paging
    // right from 12, 9 gives 21 and 18, and 18 is cut to 15.
    cursor.MoveInList(c.dir, c.vertical, &first, 100, 20, 50, 10, c.count, c.paging);
    EXPECT_EQ(index, c.toIndex);
    EXPECT_EQ(first, c.toFirst);
    // The moving coordinate is the origin plus the step times the visible position. For example,
    // index 10 with first 1 gives 100 + 20 x 9 = 280; the other coordinate is the fixed 50.
    const int32_t moving = 100 + 20 * (c.toIndex - c.toFirst);
    EXPECT_EQ(c.vertical ? cursor.lpCur->nY : cursor.lpCur->nX, moving);
    EXPECT_EQ(c.vertical ? cursor.lpCur->nX : cursor.lpCur->nY, 50);
  }
}

TEST(MenuCursor, TheGlobalCursorIsBuiltInItsPlaceWithOneState) {
  const std::vector<int32_t> built = ConstructedGlobals();
  EXPECT_NE(std::find(built.begin(), built.end(), kGlobalMenuCursor), built.end());
  EXPECT_TRUE(std::is_sorted(built.begin(), built.end()));
  EXPECT_TRUE(PointersAgree(g_MenuCursor));
}

}  // namespace
