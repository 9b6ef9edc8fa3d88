// The block map's condition checks as the drawing makes them. Drawing a block
// evaluates its conditions (random operands, the once-only met flag), so the
// simulation repeats exactly those checks in the drawing's order whether or
// not pixels are drawn: for the back layer, then the front layer, the 16 rows
// and 21 columns of cells under the view, row by row, each cell that has a
// graphic on that layer. The pixels draw the cells from what the checks
// answered (cCharaDrawList::Blocks), never evaluating a condition again.

#include <cstdint>

#include "core/math/truncate.h"
#include "records/palette/grid_block.h"
#include "stage/grid/block_grid.h"
#include "stage/objects/chara_draw_list.h"
#include "stage/objects/hero.h"
#include "stage/objects/object_lists.h"
#include "stage/objects/stage_play.h"
#include "stage/script/condition_eval.h"

namespace block_draw_pass {

constexpr int32_t kCellDots = 32;
constexpr int32_t kViewRows = 16;
constexpr int32_t kViewColumns = 21;
constexpr int8_t kLayers[] = {0, 1};  // behind the objects, in front of them

BLOCKDRAW Entry(const cBlock& block, int32_t column, int32_t row, int32_t scrollX, int32_t scrollY, int32_t shown) {
  BLOCKDRAW entry;
  entry.nGridCell = g_BlockGrid.CellIndex(column, row);
  entry.nLayer = block.m_nLayer;
  entry.bShown = shown;
  entry.nScreenX = column * kCellDots - scrollX;
  entry.nScreenY = row * kCellDots - scrollY;
  entry.nSource = block.m_nGraphicSource;
  entry.nGraphic = block.m_nGraphic;
  entry.nCell = block.m_nGraphicCell;
  entry.bHidden = block.m_bHidden;
  entry.nMark = block.m_nMarkShow == 1 ? block.m_nMark : -1;
  return entry;
}

// check answers a cell's conditions; the answers go to lpDraw when given.
template <class Check>
void CheckLayer(const cStagePlay& play, int8_t layer, cCharaDrawList* lpDraw, Check&& check) {
  const int32_t scrollX = TruncToInt(play.m_ScrollX.m_dPos);
  const int32_t scrollY = TruncToInt(play.m_ScrollY.m_dPos);
  const int32_t firstRow = scrollY / kCellDots;
  const int32_t firstColumn = scrollX / kCellDots;
  for (int32_t row = firstRow; row < firstRow + kViewRows; ++row) {
    for (int32_t column = firstColumn; column < firstColumn + kViewColumns; ++column) {
      cBlock* block = BlockAt(column, row);
      if (block == nullptr || block->m_nGraphic == 0 || block->m_nLayer != layer) continue;
      const int32_t shown = check(*block);
      if (lpDraw != nullptr) lpDraw->Blocks.push_back(Entry(*block, column, row, scrollX, scrollY, shown));
    }
  }
}

}  // namespace block_draw_pass

void cStagePlay::CheckDrawnBlockConditions(cCharaDrawList* lpDraw) {
  for (int8_t layer : block_draw_pass::kLayers) {
    block_draw_pass::CheckLayer(*this, layer, lpDraw, [this](cBlock& block) { return CheckBlockConditions(&block); });
  }
}

void cStagePlay::PreviewDrawnBlocks(cCharaDrawList& draw) {
  // The same checks on copies: the operands they write go to a copy of the
  // list, a list that holds sets no met flag, and the random numbers come
  // from a copy of the generator (put back afterwards).
  const cRandom saved = m_Random;
  cCharaBase* hero = g_Heroes.empty() ? nullptr : &g_Heroes.CheckedVectorAt(0);
  for (int8_t layer : block_draw_pass::kLayers) {
    block_draw_pass::CheckLayer(*this, layer, &draw, [this, hero](const cBlock& block) {
      if (block.m_Conditions.empty()) return 1;
      if (block.m_bCondOnce != 0 && block.m_bMet != 0) return 1;
      cVector<cCondition> conditions = block.m_Conditions;
      return EvalConditionList(*this, conditions, block.m_nCondMode, hero) ? 1 : 0;
    });
  }
  m_Random = saved;
}
