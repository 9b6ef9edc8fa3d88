// data\WorldMap.dat through the gamedata tool: hand-written maps of the shapes
// an editor or a damaged file leaves (nodes off the map's edges, a stored pitch
// other than the smallest, a grid cut short) dump with every node and cell
// where the file put them, come back the same from a resave, and pass the
// start-up check.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/world_map_image.h"
#include "tool_fixture.h"

namespace {

using MapJson = nlohmann::ordered_json;

constexpr int32_t kMapWidth = 20;
constexpr int32_t kMapHeight = 15;
constexpr int32_t kMapChips = 4;

// The value a test map keeps in cell (x, y): never 0, so a cell read from
// padding or from past a grid's end shows.
int32_t StoredCellValue(int32_t x, int32_t y) { return 1 + (x + 2 * y) % (kMapChips - 1); }

// A 20 x 15 map with the stored pitch and shift given, whose grid is length
// cells long and holds cell (x, y) at x + (y << layout) where that lies inside
// it (later rows over earlier ones when rows overlap), 0 elsewhere.
cWorldMap StoredMap(int32_t pitch, int32_t shift, int32_t layout, int32_t length) {
  cWorldMap map;
  map.m_Chips.resize(kMapChips);
  map.m_nPitch = pitch;
  map.m_nPitchShift = shift;
  map.m_Grid.assign(static_cast<std::size_t>(length), 0);
  for (int32_t y = 0; y < kMapHeight; ++y) {
    for (int32_t x = 0; x < kMapWidth; ++x) {
      const int32_t at = x + (y << layout);
      if (at < length) map.m_Grid.CheckedVectorAt(at) = StoredCellValue(x, y);
    }
  }
  return map;
}

// The map's cells row by row as a reader of the stored grid finds them: the
// element x + (y << layout), 0 past the grid's end.
std::vector<std::vector<int32_t>> StoredCells(const cWorldMap& map, int32_t layout) {
  std::vector<std::vector<int32_t>> rows(kMapHeight);
  for (int32_t y = 0; y < kMapHeight; ++y) {
    for (int32_t x = 0; x < kMapWidth; ++x) {
      const int32_t at = x + (y << layout);
      rows[y].push_back(at < map.m_Grid.VectorSize() ? map.m_Grid.CheckedVectorAt(at) : 0);
    }
  }
  return rows;
}

// The same from a dump, through the pitch and shift the dump shows, which must
// make a grid that holds every cell.
std::vector<std::vector<int32_t>> DumpedCells(const MapJson& map) {
  if (!map.is_object()) return {};
  const int32_t width = map["m_nWidth"];
  const int32_t height = map["m_nHeight"];
  const int32_t pitch = map["m_nPitch"];
  const int32_t shift = map["m_nPitchShift"];
  EXPECT_EQ(width, kMapWidth);
  EXPECT_EQ(height, kMapHeight);
  EXPECT_GE(pitch, width);
  EXPECT_EQ(pitch, 1 << shift);
  const MapJson& grid = map["m_Grid"];
  EXPECT_EQ(grid.size(), static_cast<std::size_t>(height * pitch));
  std::vector<std::vector<int32_t>> rows(kMapHeight);
  for (int32_t y = 0; y < kMapHeight; ++y) {
    for (int32_t x = 0; x < kMapWidth; ++x) {
      const std::size_t at = static_cast<std::size_t>(x + (y << shift));
      rows[y].push_back(at < grid.size() ? grid[at].get<int32_t>() : -1);
    }
  }
  return rows;
}

// "" when the dumped cells are the wanted ones; else how many differ and the
// first that does.
std::string Misplaced(const std::vector<std::vector<int32_t>>& dumped,
                      const std::vector<std::vector<int32_t>>& want) {
  if (dumped.size() != want.size()) return "no cells dumped";
  int32_t count = 0;
  std::string first;
  for (std::size_t y = 0; y < want.size(); ++y) {
    for (std::size_t x = 0; x < want[y].size(); ++x) {
      if (dumped[y][x] == want[y][x]) continue;
      if (count++ == 0) {
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") holds " + std::to_string(dumped[y][x]) +
                " instead of " + std::to_string(want[y][x]);
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " cells misplaced, first " + first;
}

class GamedataWorldMapTest : public ::testing::Test {
 protected:
  GamedataWorldMapTest() : project(dir.path()) { project.WriteAll(); }

  // Puts the map file into the project, as it stands.
  std::string WriteMap(cWorldMap& map) {
    const std::string image = WorldMapImageAsItStands(map);
    WriteFileBytes(project.File(kPathWorldMap), image);
    return image;
  }

  // The map of a `gamedata dump` of file.
  MapJson DumpMap(const std::string& file) {
    const cToolRun run = RunGamedataTool({"dump", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (run.exitCode != 0) return MapJson();
    return run.Json()["data"]["g_WorldMap"];
  }

  // `gamedata resave` of the project's map into a folder beside it; the file's name.
  std::string Resave() {
    std::filesystem::create_directories(dir.path() / "resaved");
    const std::string out = (dir.path() / "resaved" / "WorldMap.dat").string();
    const cToolRun run = RunGamedataTool({"resave", project.File(kPathWorldMap).string(), out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return out;
  }

  // `gamedata check` of the project passes, the world map's step among them.
  void ExpectCheckPasses() {
    const cToolRun run = RunGamedataTool({"check", dir.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("ok    world map"), std::string::npos) << run.out;
  }

  TempDir dir;
  cToolProject project;
};

TEST_F(GamedataWorldMapTest, EveryCellStaysAtItsPlaceWhateverPitchTheFileStored) {
  const struct {
    const char* what;
    int32_t pitch, shift;
    int32_t layout;  // the rows the cells are stored in: 1 << layout cells long
    int32_t length;  // of the stored grid
    bool same;       // a resave writes the file's own bytes
  } kCases[] = {
      {"the smallest pitch", 32, 5, 5, kMapHeight * 32, true},
      {"pitch 64 for width 20", 64, 6, 6, kMapHeight * 64, true},
      {"pitch 64, the grid cut short", 64, 6, 6, 300, false},
      {"pitch 64, rows past the last", 64, 6, 6, kMapHeight * 64 + 70, false},
      {"pitch 32 against shift 6: the shift lays the rows out", 32, 6, 6, kMapHeight * 64, false},
      {"pitch 16: rows shorter than the width overlap", 16, 4, 4, kMapHeight * 16 + 4, false},
      {"a shift no grid can have", 32, -3, 5, kMapHeight * 32, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    cWorldMap map = StoredMap(c.pitch, c.shift, c.layout, c.length);
    const std::string image = WriteMap(map);
    const std::vector<std::vector<int32_t>> want = StoredCells(map, c.layout);

    EXPECT_EQ(Misplaced(DumpedCells(DumpMap(project.File(kPathWorldMap).string())), want), "") << "dump";
    const std::string resaved = Resave();
    EXPECT_EQ(Misplaced(DumpedCells(DumpMap(resaved)), want), "") << "dump of the resave";
    if (c.same) {
      EXPECT_TRUE(ReadFileBytes(resaved) == image) << "a resave of a map that needs no repair";
    }
    ExpectCheckPasses();
  }
}

TEST_F(GamedataWorldMapTest, NodesOffTheLeftOrTopEdgeStayAndOnlyThosePastTheMapGo) {
  cWorldMap map = StoredMap(32, 5, 5, kMapHeight * 32);
  const struct {
    int32_t x, y;
    const char* name;
  } kNodes[] = {{-1, 3, "left"}, {0, 3, "cell 0,3"}, {25, 0, "right"}, {4, -2, "above"}, {3, 15, "below"}};
  for (const auto& one : kNodes) {
    cWorldNode& node = map.m_Nodes.emplace_back();
    node.m_nX = one.x;
    node.m_nY = one.y;
    node.m_strName = one.name;
  }
  map.m_nStartX = -3;  // a start off the map is still brought onto it
  map.m_nStartY = 20;
  WriteMap(map);

  const MapJson want = MapJson::parse(R"([
    {"m_nX": -1, "m_nY": 3, "m_strName": "left"},
    {"m_nX": 0, "m_nY": 3, "m_strName": "cell 0,3"},
    {"m_nX": 4, "m_nY": -2, "m_strName": "above"}])");
  const auto positions = [](const MapJson& dumped) {
    MapJson nodes = MapJson::array();
    for (const MapJson& node : dumped["m_Nodes"]) {
      nodes.push_back({{"m_nX", node["m_nX"]}, {"m_nY", node["m_nY"]}, {"m_strName", node["m_strName"]}});
    }
    return nodes;
  };
  for (const bool resaved : {false, true}) {
    SCOPED_TRACE(resaved ? "dump of the resave" : "dump");
    const MapJson dumped = DumpMap(resaved ? Resave() : project.File(kPathWorldMap).string());
    ASSERT_TRUE(dumped.is_object());
    EXPECT_EQ(positions(dumped), want);
    EXPECT_EQ(dumped["m_nStartX"], 0);
    EXPECT_EQ(dumped["m_nStartY"], kMapHeight - 1);
    EXPECT_EQ(Misplaced(DumpedCells(dumped), StoredCells(map, 5)), "");
  }
  ExpectCheckPasses();
}

}  // namespace
