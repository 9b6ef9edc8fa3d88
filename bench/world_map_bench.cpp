// The world map's frame while the hero walks (every step scrolls and redraws
// the map surface) on a large map, and the save-slot headers a slot list
// reads on the frame it opens. Targets: a frame under 2 ms, the headers of 99
// used slots under 30 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/menus/scene_world_map.h"
#include "core/input/input_state.h"
#include "core/thread/messages.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/box_glyph_face.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/fonts.h"
#include "platform/dd/glyph_face.h"
#include "platform/dd/surface_tables.h"
#include "records/save/save_data.h"
#include "records/save/save_slot.h"
#include "records/settings/system_data.h"
#include "records/worldmap/world_map.h"
#include "records/worldmap/world_node.h"
#include "records/worldmap/world_stage.h"
#include "tools/sample/data/sample_settings.h"
#include "tools/sample/sample_project.h"

namespace {

namespace fs = std::filesystem;

// The sample project in a temporary folder made the current one while it lives.
class BenchProject {
 public:
  BenchProject() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    dir_ = fs::temp_directory_path() / ("world_map_bench_" + std::to_string(getpid()));
    std::string error;
    ok_ = WriteSampleProject(dir_, error);
    before_ = fs::current_path();
    if (ok_) fs::current_path(dir_);
    fs::create_directories("user_data/story");
  }
  ~BenchProject() {
    fs::current_path(before_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }

 private:
  fs::path dir_;
  fs::path before_;
  bool ok_ = false;
};

// A 100 x 40 map with 1000 nodes, every other cell of every other row, each of
// two entries with conditions: one needing a progress flag that is not set,
// one a variable condition that passes.
cWorldMap LargeMap() {
  cWorldMap map;
  map.SetSize(100, 40);
  map.m_Chips.clear();
  map.m_Chips.push_back(cWorldChip());
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 100; ++x) map.Cell(x, y) = 0;
  }
  map.m_Nodes.clear();
  for (int32_t i = 0; i < 1000; ++i) {
    cWorldNode node;
    node.m_nX = (i % 50) * 2;
    node.m_nY = (i / 50) * 2;
    node.m_Stages.clear();
    cWorldStage flagged;
    flagged.m_nNeedFlag = 5;
    flagged.m_nMark = 1;
    cWorldStage varied;
    varied.m_nKind = kWorldStageRoad;
    varied.m_nVarNo = 3;
    varied.m_nVarValue = 7;
    varied.m_nVarCompare = 6;
    node.m_Stages.push_back(flagged);
    node.m_Stages.push_back(varied);
    map.m_Nodes.push_back(node);
  }
  map.m_nStartX = 51;
  map.m_nStartY = 21;
  return map;
}

void BM_WorldMapScrollingFrame(benchmark::State& state) {
  BenchProject project;
  if (!project.ok()) {
    state.SkipWithError("the sample project could not be written");
    return;
  }
  ResetWindowQueue();
  SetWindowThread();
  SetWindowProc([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  if (!DDInit(0, g_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SDTable.data(), g_BitmapTable.data(), kBitmapCount)) {
    state.SkipWithError("no display");
    return;
  }
  SetGlyphFaceFactory([](const char*, int32_t height) { return MakeBoxGlyphFace(height); });
  g_Fonts[1].Create("bench face", 0, 16, 16, 16, 241, &g_SDTable[kBmpWindow], 1, 240, nullptr, 0);
  g_SystemData = BuildSampleSettings();
  g_SystemData.m_bMapShowLives = 1;
  g_WorldMap = LargeMap();
  g_SaveData.ResetProgress();
  g_SaveData.m_nMapX = g_WorldMap.m_nStartX;
  g_SaveData.m_nMapY = g_WorldMap.m_nStartY;
  g_SaveData.m_nLives = 12;
  {
    cSceneWorldMap scene;
    scene.Enter();
    cInput& input = g_InputList.CheckedVectorAt(0);
    int16_t direction = 2;
    for (auto _ : state) {
      input.wDir = direction;
      direction = direction == 2 ? 1 : 2;
      scene.Walk();
      scene.Draw(true);
      benchmark::ClobberMemory();
    }
    input = cInput();
  }
  g_MenuCursor.Reset();
  g_Fonts[1].Release();
  SetGlyphFaceFactory({});
  DDReleaseAll();
  ResetWindowQueue();
}
BENCHMARK(BM_WorldMapScrollingFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadSaveSlotHeaders99(benchmark::State& state) {
  BenchProject project;
  if (!project.ok()) {
    state.SkipWithError("the sample project could not be written");
    return;
  }
  cSaveData data;
  for (int32_t slot = 0; slot < kSaveSlotCount; ++slot) {
    if (data.SaveSlot(slot) == 0) {
      state.SkipWithError("a slot could not be written");
      return;
    }
  }
  cVector<cSaveSlotInfo> slots(kSaveSlotCount);
  for (auto _ : state) {
    LoadSaveSlotHeaders(slots);
    benchmark::DoNotOptimize(slots.CheckedVectorAt(98).m_bUsed);
  }
}
BENCHMARK(BM_LoadSaveSlotHeaders99)->Unit(benchmark::kMillisecond);

}  // namespace
