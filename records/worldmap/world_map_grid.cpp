// The grid of the world map: its size, pitch and cell positions.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/mesbox/error_mesbox.h"
#include "records/worldmap/world_grid.h"
#include "records/worldmap/world_map.h"

int32_t cWorldMap::CellIndex(int32_t x, int32_t y) const {
  return WorldCellIndex(x, y, m_nPitchShift);
}

int32_t WorldCellIndex(const cWorldMap& map, int32_t x, int32_t y) {
  x = std::max(0, std::min(x, map.m_nWidth - 1));
  y = std::max(0, std::min(y, map.m_nHeight - 1));
  return WorldCellIndex(x, y, map.m_nPitchShift);
}

int cWorldMap::SetSize(int32_t width, int32_t height) {
  if (width == 0 || height == 0) {
    DebugMesBoxF("SetSize()で 0 を指定しました！");
    return 0;
  }
  if (!WorldGridHolds(width, height)) return 0;

  const int32_t oldWidth = m_nWidth;
  const int32_t oldHeight = m_nHeight;
  const int32_t oldShift = m_nPitchShift;
  cVector<int32_t> oldGrid;
  if (!m_Grid.empty()) {
    DebugMesBoxF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", oldWidth,
                 m_nPitch, oldShift);
    oldGrid.swap(m_Grid);
  }

  m_nWidth = width;
  m_nHeight = height;
  LayOutGrid(oldGrid, oldShift, std::min(oldWidth, width), std::min(oldHeight, height));
  return 1;
}

void cWorldMap::LayOutGrid(const cVector<int32_t>& from, int32_t fromShift, int32_t columns, int32_t rows) {
  m_nPitchShift = WorldPitchShift(m_nWidth);
  m_nPitch = int32_t{1} << m_nPitchShift;
  m_Grid.assign(static_cast<std::size_t>(m_nHeight) << m_nPitchShift, 0);
  for (int32_t y = 0; y < rows; ++y) {
    for (int32_t x = 0; x < columns; ++x) {
      const int32_t at = WorldCellIndex(x, y, fromShift);
      // A grid shorter than its size had no value there: the cell stays 0.
      if (at >= 0 && at < from.VectorSize()) Cell(x, y) = from.CheckedVectorAt(at);
    }
  }
}

void cWorldMap::FitStoredGrid() {
  const int32_t shift = m_nPitchShift;
  if (PitchHolds()) {
    // The rows as stored; a grid cut short is filled with 0, cells past the
    // last row are no cells of the map.
    m_Grid.resize(static_cast<std::size_t>(m_nHeight) << shift);
    return;
  }
  // A pitch that disagrees with its shift, rows shorter than the width or more
  // cells than a grid may have: every cell moves from where the stored shift
  // put it to the smallest pitch. A shift that can address nothing leaves the
  // cells where the smallest pitch would have put them.
  const int32_t fromShift = WorldCellIndex(0, 0, shift) < 0 ? WorldPitchShift(m_nWidth) : shift;
  cVector<int32_t> stored;
  stored.swap(m_Grid);
  LayOutGrid(stored, fromShift, m_nWidth, m_nHeight);
}

bool cWorldMap::PitchHolds() const {
  return WorldGridLayoutHolds(m_nWidth, m_nHeight, m_nPitchShift) && m_nPitch == (int32_t{1} << m_nPitchShift);
}

bool cWorldMap::GridLayoutHolds() const {
  return PitchHolds() && m_Grid.size() == (static_cast<std::size_t>(m_nHeight) << m_nPitchShift);
}
