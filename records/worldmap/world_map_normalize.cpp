// Repairs of what lies outside the world map, after a load and before a save.

#include <cstdint>
#include <vector>

#include "records/worldmap/world_map.h"

namespace {

// value pulled into [0, size - 1] (0 when size is not positive).
int32_t PullInside(int32_t value, int32_t size) {
  if (value >= size) value = size - 1;
  return value < 0 ? 0 : value;
}

}  // namespace

void cWorldMap::Normalize() {
  ClampStart();
  ClearUnknownCells();
  EraseNodesPastTheMap();
}

void cWorldMap::ClampStart() {
  m_nStartX = PullInside(m_nStartX, m_nWidth);
  m_nStartY = PullInside(m_nStartY, m_nHeight);
}

// A cell naming no chip becomes 0 (negative values included). Padding cells
// are left as they are.
void cWorldMap::ClearUnknownCells() {
  // A grid that does not match its size (a caller set the size by hand) is
  // not walked rather than walked out of bounds.
  if (!GridLayoutHolds()) return;
  const uint32_t chips = static_cast<uint32_t>(m_Chips.VectorSize());
  for (int32_t y = 0; y < m_nHeight; ++y) {
    for (int32_t x = 0; x < m_nWidth; ++x) {
      int32_t& cell = Cell(x, y);
      if (static_cast<uint32_t>(cell) >= chips) cell = 0;
    }
  }
}

// Nodes beyond the right or bottom edge go. Nodes at negative positions stay:
// pulled onto the edge, one would stand on the cell of a node placed there and,
// coming first in the list, hide it from FindNode.
void cWorldMap::EraseNodesPastTheMap() {
  std::erase_if(m_Nodes, [this](const cWorldNode& node) {
    return node.m_nX >= m_nWidth || node.m_nY >= m_nHeight;
  });
}
