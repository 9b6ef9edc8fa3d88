#pragma once
// cWorldMap: the story mode's world map (data\WorldMap.dat). A grid of 32-dot
// chips over which the hero walks from node to node; each node's stage entries
// decide what is played there. Loaded once at start-up into g_WorldMap and only
// read afterwards; the player never saves it (Save serves the sample project
// and tests).
//
// File: the map record (eight int32 fields, two strings), then the chips (int32
// count, records), the grid (int32 count, raw int32 cells), the nodes (int32
// count, each a node record with its entries) and the second node list in the
// same form.
//
// The grid is kept m_nHeight x m_nPitch cells long, every cell at its (x, y): a
// load keeps the stored pitch when it is a power of two that agrees with the
// shift and holds a row (an editor may store one larger than the smallest),
// filling a grid cut short with 0; any other pitch is replaced by the smallest,
// the cells moved from where the stored shift put them. A file whose width and
// height cannot make a grid (WorldGridHolds) is refused.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/containers/checked_vector.h"
#include "records/record/record.h"
#include "records/worldmap/world_chip.h"
#include "records/worldmap/world_node.h"

// Files before this version had ten fixed chip kinds, whatever they stored.
inline constexpr int32_t kWorldChipListVersion = 812;

// A cell of the map.
struct WORLDPOINT {
  int32_t x = 0;
  int32_t y = 0;
};

class cWorldMap : public cRecordOf<cWorldMap> {
 public:
  int32_t m_nWidth = 0;       // in chips
  int32_t m_nHeight = 0;
  int32_t m_nPitch = 0;       // row length of the grid: the smallest power of two >= width
  int32_t m_nPitchShift = 0;  // log2 of m_nPitch
  cVector<cWorldChip> m_Chips;
  // Row by row, m_nPitch cells a row; cells at x >= m_nWidth are padding.
  cVector<int32_t> m_Grid;
  cVector<cWorldNode> m_Nodes;
  // Loaded, normalised and saved with the map; nothing else reads it.
  cVector<cWorldNode> m_Nodes2;
  int32_t m_nStartX = 0;      // hero start cell
  int32_t m_nStartY = 0;
  int32_t m_nBackColor = 0;   // palette number the background is filled with
  int32_t m_bBackPicture = 0; // non-zero: m_strBackPicture is drawn over the fill
  std::string m_strName;
  std::string m_strBackPicture;

  cWorldMap();

  // A 20 x 15 map named "ワールド" with its start at (9, 7), background colour
  // 16, no nodes and one second-list node named "デフォルト". Chips stay.
  void SetDefaults();

  // Resizes the map, keeping every cell that lies inside both the old and the
  // new size at its (x, y); new cells are 0. 0, and nothing changes, when the
  // size cannot make a grid (not positive, or too large).
  int SetSize(int32_t width, int32_t height);

  // Repairs what lies outside the map: the start point is pulled inside, cells
  // naming no chip become 0 and nodes beyond the right or bottom edge are
  // erased. Nodes at negative positions stay where they are (no one can walk
  // there, and moved onto the edge they would hide the node of that cell).
  // m_Nodes2 is left as it is. Runs after every load and before every save.
  void Normalize();

  // The first node of m_Nodes at (x, y); nullptr when there is none.
  cWorldNode* FindNode(int32_t x, int32_t y);
  const cWorldNode* FindNode(int32_t x, int32_t y) const;
  cWorldNode* FindNodeAt(WORLDPOINT point) { return FindNode(point.x, point.y); }
  const cWorldNode* FindNodeAt(WORLDPOINT point) const { return FindNode(point.x, point.y); }

  // 1 when an entry of kind 0 of some node plays the stage name names (the
  // form WorldStageBaseName gives) with these keys: useKey 0 matches entries
  // without keys; otherwise entries with keys key1 and key2.
  int HasStage(std::string_view name, int32_t useKey, int32_t key1, int32_t key2) const;

  // The grid element of cell (x, y) (x + (y << m_nPitchShift)), and the cell
  // through the checked access. Callers keep x and y inside the map (a node's
  // position may lie outside it).
  int32_t CellIndex(int32_t x, int32_t y) const;
  int32_t& Cell(int32_t x, int32_t y) { return m_Grid.CheckedVectorAt(CellIndex(x, y)); }
  int32_t Cell(int32_t x, int32_t y) const { return m_Grid.CheckedVectorAt(CellIndex(x, y)); }

  // The same layout in every data version.
  void RegisterFields(int32_t nVersion) override;
  bool Load(cRecordReader& reader) override;
  void Save(cRecordWriter& writer) override;
  void VisitAppended(cRecordVisitor& visitor) override;

 private:
  // Lays a new grid out with the smallest pitch for m_nWidth, m_nHeight rows of
  // 0, then copies the cells of the first rows x columns from where from, laid
  // out with rows of 1 << fromShift cells, holds them.
  void LayOutGrid(const cVector<int32_t>& from, int32_t fromShift, int32_t columns, int32_t rows);
  // After a load: the grid made height x pitch cells long, each cell at its
  // (x, y) as the file laid it out (see the head of this file).
  void FitStoredGrid();
  // The pitch and shift agree and make rows that hold the width.
  bool PitchHolds() const;
  // ... and the grid is exactly height rows of that pitch.
  bool GridLayoutHolds() const;
  void SetLegacyChips();
  void ClampStart();
  void ClearUnknownCells();
  void EraseNodesPastTheMap();
};

// The world map of the project.
extern cWorldMap g_WorldMap;
