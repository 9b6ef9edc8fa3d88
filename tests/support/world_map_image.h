#pragma once
// The file image of a world map as its members stand. The map's own Save
// repairs what lies outside the map first (Normalize), so a test of those
// repairs, or of the load's handling of a stored pitch, writes its shape with
// this: the same record writer and lists, without the repairs. (Inline: the
// support library links before the records library.)

#include <string>
#include <vector>

#include "records/record/record_list.h"
#include "records/worldmap/world_map.h"

inline std::string WorldMapImageAsItStands(cWorldMap& map, int32_t version = g_nDataVersion) {
  cRecordWriter writer(version);
  writer.Write(version);
  map.cRecord::Save(writer);
  SaveRecordList(writer, map.m_Chips);
  SaveValueList(writer, map.m_Grid);
  SaveRecordList(writer, map.m_Nodes);
  SaveRecordList(writer, map.m_Nodes2);
  const std::vector<uint8_t>& bytes = writer.Bytes();
  return std::string(bytes.begin(), bytes.end());
}
