/*
 * Keeps the global menu cursor as a stack of CURSORDATA states and moves the top state. Move walks
 * a wrapping grid, and MoveInList walks a scrolled list that stops at its ends. Both compute in 64
 * bits, saturate back to int32 and then set nX and nY from the new indices. Push, Pop and Reset
 * each call Repoint after changing the stack, so lpCur and lpPrev name the top and the state below
 * it.
 */
#include "app/scenes/menus/menu_cursor.h"

#include <algorithm>
#include <limits>

#include "core/globals/global_order.h"
#include "platform/sound/sound_effects.h"
#include "platform/sound/sound_slots.h"

VP_GLOBAL(kGlobalMenuCursor, cMenuCursor g_MenuCursor);

namespace {

constexpr int16_t kDirLeft = 1;
constexpr int16_t kDirRight = 2;
constexpr int16_t kDirUp = 4;
constexpr int16_t kDirDown = 8;

// Scenes write the fields freely and the counts come from data: the cursor
// arithmetic is done in 64 bits and brought back saturated.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// index moved by delta and wrapped into 0..count - 1 the way the menus expect:
// past either end it comes round to the other. No entries: 0.
int32_t Wrap(int32_t index, int32_t delta, int32_t count) {
  if (count == 0) return 0;
  const int64_t moved = static_cast<int64_t>(index) + delta;
  // Index 0 moved by -1 among 7 rows gives 6, and index 6 moved by +1 gives 0.
  if (moved < 0) return count - 1;
  if (moved >= count) return 0;
  return static_cast<int32_t>(moved);
}

}  // namespace

cMenuCursor::cMenuCursor() { Reset(); }

void cMenuCursor::Repoint() {
  const int32_t depth = vStack.VectorSize();
  lpCur = depth > 0 ? &vStack.CheckedVectorAt(depth - 1) : nullptr;
  lpPrev = depth > 1 ? &vStack.CheckedVectorAt(depth - 2) : nullptr;
}

void cMenuCursor::Reset() {
  vStack.clear();
  // Depth never drops below one, here or in Pop, so lpCur is non-null for Move and MoveInList,
  // which use it without a check.
  vStack.push_back(CURSORDATA{});
  Repoint();
}

void cMenuCursor::Push(int32_t mode) {
  vStack.push_back(CURSORDATA{});
  Repoint();
  if (mode == 1 && lpPrev != nullptr) *lpCur = *lpPrev;
}

void cMenuCursor::Pop(int32_t mode) {
  if (vStack.VectorSize() < 2) return;
  // The closing state is copied before pop_back, while lpCur still points at it.
  const CURSORDATA closed = *lpCur;
  vStack.pop_back();
  Repoint();
  if (mode == 0) {
    *lpCur = CURSORDATA{};
  } else if (mode == 2) {
    *lpCur = closed;
  }
}

void cMenuCursor::Move(int16_t wDir, int32_t x0, int32_t y0, int32_t dx, int32_t dy,
                       int32_t columns, int32_t rows) {
  if (columns < 0 || rows < 0) return;
  // Left wins over right, and up over down, when both bits are set.
  const int32_t colDelta = (wDir & kDirLeft) ? -1 : (wDir & kDirRight) ? 1 : 0;
  const int32_t rowDelta = (wDir & kDirUp) ? -1 : (wDir & kDirDown) ? 1 : 0;
  lpCur->nRow = Wrap(lpCur->nRow, rowDelta, rows);
  lpCur->nCol = Wrap(lpCur->nCol, colDelta, columns);
  // With dx 0 and dy 32 from (192, 240), row 3 puts the cursor at (192, 336).
  lpCur->nX = Saturate(static_cast<int64_t>(x0) + static_cast<int64_t>(dx) * lpCur->nCol);
  lpCur->nY = Saturate(static_cast<int64_t>(y0) + static_cast<int64_t>(dy) * lpCur->nRow);
}

void cMenuCursor::MoveInList(int16_t wDir, int32_t bVertical, int32_t* lpFirst, int32_t origin,
                             int32_t step, int32_t fixed, int32_t visible, int32_t count,
                             int32_t bPaging) {
  int32_t& indexField = bVertical ? lpCur->nRow : lpCur->nCol;
  int32_t noFirst = 0;
  // Without lpFirst the list is treated as starting at 0, and the new first is dropped.
  int32_t& firstField = lpFirst != nullptr ? *lpFirst : noFirst;
  int64_t index = indexField;
  int64_t first = firstField;
  const int64_t page = static_cast<int64_t>(visible) - 1;

  if (wDir & kDirUp) {
    if (index - first <= 0) --first;
    --index;
  } else if (wDir & kDirDown) {
    // With visible 10, first 0 and index 9, down scrolls: first becomes 1 and index becomes 10.
    if (index - first >= page) ++first;
    ++index;
  }
  if (bPaging) {
    if (wDir & kDirRight) {
      // On the last page a right jump lands on the last entry instead of turning the page.
      if (first == static_cast<int64_t>(count) - visible) {
        index = static_cast<int64_t>(count) - 1;
      } else {
        first += page;
        index += page;
      }
    } else if (wDir & kDirLeft) {
      if (first == 0) {
        index = 0;
      } else {
        first -= page;
        index -= page;
      }
    }
  }
  // Count 0 leaves index 0: the min gives at most -1, and the max lifts that to 0.
  index = std::max<int64_t>(std::min<int64_t>(index, static_cast<int64_t>(count) - 1), 0);
  first = std::clamp<int64_t>(first, 0, std::max<int64_t>(static_cast<int64_t>(count) - visible, 0));

  indexField = Saturate(index);
  firstField = Saturate(first);
  const int32_t moving = Saturate(origin + static_cast<int64_t>(step) * (index - first));
  lpCur->nX = bVertical ? fixed : moving;
  lpCur->nY = bVertical ? moving : fixed;
}

void PlayCursorSound(int16_t wDir, int32_t axes, int32_t slot) {
  const bool horizontal = (axes & 1) && (wDir & (kDirLeft | kDirRight));
  const bool vertical = (axes & 2) && (wDir & (kDirUp | kDirDown));
  if (horizontal) DSPlay(&g_SoundSlots.CheckedVectorAt(slot), 0);
  if (vertical) DSPlay(&g_SoundSlots.CheckedVectorAt(slot), 0);
}
