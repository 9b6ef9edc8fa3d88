// The stage-play scene's play frame on the sample's "bench" stage (see
// bench_sample_stage.h) at 640 x 480, in every display mode: after 400
// settle frames, 600 frames of phase 2 (cStagePlay::PhasePlay with the draw
// list, Draw's pixels, the scene's preview of the new state and the present
// up to the hand-off conversion). The sample project is written to a
// temporary folder and loaded as start-up loads it, the display in memory,
// on the virtual clock.
//
// Target: the drawing, everything of the frame but cStagePlay::PhasePlay's
// own simulation, under 4 ms median in every mode ("drawing_us"); the
// simulation has its own 2 ms target (play_frame_bench.cpp). The frame's
// DrawPlayScreen runs inside cStagePlay::PhasePlay, so the simulation's time
// is the time until the play-frame hook less the time in DrawPlayScreen.
//
// The split ("layers_us" back layers and block map, "objects_us" objects and
// overlays, "status_us" status bar and time, "present_us") redraws the
// frame's list part by part after the frame, untimed by the benchmark; the
// parts leave out the presentation's pictures, effects and messages, so they
// need not add up to the drawing.
//
// Reported without a target: Enter of the bench stage from another scene,
// one PreviewPresentation, one redraw of a wait's frozen frame (thPause's).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ini/system_ini.h"
#include "app/run_state.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/run_start.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "app/scenes/stage_play/scene_stage_services.h"
#include "app/scenes/stage_play/stage_drawing.h"
#include "app/startup/data_startup.h"
#include "core/mesbox/mesbox.h"
#include "core/thread/messages.h"
#include "core/thread/park_gate.h"
#include "core/timing/tick_source.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/device_config.h"
#include "platform/dd/font_table.h"
#include "platform/dd/fonts.h"
#include "platform/dd/link_bitmap_tables.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "platform/input/key_state_table.h"
#include "records/database/database.h"
#include "records/options/option_data.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "stage/objects/stage_play.h"
#include "tools/sample/sample_project.h"

namespace stage_scene_bench {

namespace fs = std::filesystem;

constexpr int32_t kSceneSettleFrames = 400;
constexpr int32_t kSceneFrames = 600;
const char* const kBenchStageFile = "data\\stg4\\bench.stg4";

using bench_sample_stage::cMedian;

// Where the time of one play frame went: the hook stamps the end of
// cStagePlay::PhasePlay, the services add up the time in DrawPlayScreen.
struct cFrameStamps {
  double dSimulationEnd = 0;
  double dDrawPlayScreen = 0;
  int32_t nLastPlayEnd = 0;
};
cFrameStamps g_Stamps;

void StampPlayFrame(cSceneStagePlay&, int32_t nPlayEnd) {
  g_Stamps.dSimulationEnd = cMedian::Now();
  if (nPlayEnd >= 0) g_Stamps.nLastPlayEnd = nPlayEnd;
}

// The scene's own answers, with the time spent drawing the play screen.
class cTimedServices : public cSceneStageServices {
 public:
  using cSceneStageServices::cSceneStageServices;
  void DrawPlayScreen(int32_t bNoHide, int32_t bFrozen, int32_t bTimeSound, int32_t bHint) override {
    const double start = cMedian::Now();
    cSceneStageServices::DrawPlayScreen(bNoHide, bFrozen, bTimeSound, bHint);
    g_Stamps.dDrawPlayScreen += cMedian::Now() - start;
  }
};

// The sample project, written once for the whole run and removed at its end.
class cBenchSampleFolder {
 public:
  cBenchSampleFolder() : m_Dir(fs::temp_directory_path() / ("stage_scene_bench_" + std::to_string(getpid()))) {
    std::string error;
    if (!WriteSampleProject(m_Dir, error)) m_Dir.clear();
  }
  ~cBenchSampleFolder() {
    std::error_code ignored;
    if (!m_Dir.empty()) fs::remove_all(m_Dir, ignored);
  }
  const fs::path& Path() const { return m_Dir; }

 private:
  fs::path m_Dir;
};

const fs::path& SampleFolder() {
  static const cBenchSampleFolder folder;
  return folder.Path();
}

std::atomic<uint32_t> g_BenchClock{5000};

// The three fonts and their digit sheets as start-up makes them.
bool CreateProjectFonts() {
  std::array<FONTDATA, kFontCount> table = g_FontTable;
  for (FONTDATA& font : table) {
    if (font.nFontCache == kFontCacheFromIni) {
      font.nFontCache = lpDTCon != nullptr ? g_SystemIni.D3D_FontCache : g_SystemIni.DD_FontCache;
    }
  }
  if (CreateFontTable(g_Fonts.data(), table.data(), kFontCount) == 0) return false;
  return CreateNumberSurfaces(g_SDNumbers.data(), g_BDNumbers.data(), kFontCount, g_Fonts.data(), table.data()) != 0;
}

// A display mode of the program.
struct cBenchMode {
  int32_t bDirect3D;
  int32_t nBpp;
  int32_t bWindow;
};

// The sample project loaded in the project folder on a display of one mode,
// with a window procedure that swallows the sounds and music and the virtual
// clock; everything is put back at the end.
class cSceneBenchProgram {
 public:
  explicit cSceneBenchProgram(const cBenchMode& mode)
      : m_Previous(fs::current_path()),
        m_SavedDatabase(g_Database),
        m_SavedSystem(g_SystemData),
        m_SavedOptions(g_OptionData),
        m_SavedSave(g_SaveData) {
    SetMesBoxAnswerer([](const std::string&, const std::string&, unsigned) { return 1; });
    const fs::path& folder = SampleFolder();
    if (!folder.empty()) fs::current_path(folder);
    m_bOk = !folder.empty() &&
            DDInit(mode.bDirect3D, g_hWnd, 640, 480, mode.nBpp, 0, mode.bWindow, 1, 60, 0, nullptr, nullptr, 0);
    g_lpSurfaceTable = g_SDTable.data();
    g_lpBitmapTable = g_BitmapTable.data();
    g_nSurfaceCount = kBitmapCount;
    LinkBitmapTables();
    m_bOk = m_bOk && RunDataStartup().bOk && CreateProjectFonts();
    SetWindowThread();
    SetWindowProc([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    SetTickSource([] { return g_BenchClock.load(); });
    SetParkingSleepHook([](unsigned milliseconds) { g_BenchClock += milliseconds; });
    KeyStates().ClearAll();
    g_bActive = 1;
    g_bBltPresent = 1;
    g_SceneManager.m_nTargetFps = 0;
    g_SceneManager.m_nPrevScene = 0;
    g_MenuCursor.Reset();
    // Free play of the stage file, as a stage named at start-up runs.
    g_bFreeStage = 1;
    g_bFromEditor = 0;
    g_SceneManager.m_nPlayMode = 2;
    g_SceneManager.m_nGameMode = 3;
    m_bOk = m_bOk && StartFreePlay(kBenchStageFile, 1) == 1;
  }
  ~cSceneBenchProgram() {
    g_PlayFrameHook = nullptr;
    g_lpSceneStagePlay = nullptr;
    for (Font& font : g_Fonts) font.Release();
    for (DDSURFACEDATA& sheet : g_SDNumbers) DDReleaseSurface(&sheet);
    SetParkingSleepHook(nullptr);
    ResetTickSource();
    ResetWindowQueue();
    DDReleaseAll();
    g_lpSurfaceTable = nullptr;
    g_lpBitmapTable = nullptr;
    g_nSurfaceCount = 0;
    g_bFreeStage = 0;
    g_Database = m_SavedDatabase;
    g_SystemData = m_SavedSystem;
    g_OptionData = m_SavedOptions;
    g_SaveData = m_SavedSave;
    SetMesBoxAnswerer(nullptr);
    fs::current_path(m_Previous);
  }
  cSceneBenchProgram(const cSceneBenchProgram&) = delete;
  cSceneBenchProgram& operator=(const cSceneBenchProgram&) = delete;
  bool Ok() const { return m_bOk; }

 private:
  fs::path m_Previous;
  cDatabase m_SavedDatabase;
  cSystemData m_SavedSystem;
  cOptionData m_SavedOptions;
  cSaveData m_SavedSave;
  bool m_bOk = false;
};

// A new scene entered on the stage, the timed services answering.
struct cEnteredScene {
  explicit cEnteredScene(const cSceneBenchProgram& program) {
    if (!program.Ok()) return;
    scene->SetServices(&services);
    g_lpSceneStagePlay = scene.get();
    g_SceneManager.m_nPrevScene = 0;
    scene->Enter();
    scene->m_nPhase = kStagePlay;
  }
  ~cEnteredScene() {
    scene->SetServices(&scene->m_Services);
    g_lpSceneStagePlay = nullptr;
  }
  std::unique_ptr<cSceneStagePlay> scene = std::make_unique<cSceneStagePlay>();
  cTimedServices services{*scene};
};

// One frame of phase 2 as the frame step runs it: the scene's phase, then
// the present.
void SceneFrame(cSceneStagePlay& scene) {
  scene.PhasePlay();
  g_SceneManager.Present();
}

// The scene entered and played for the settle frames; false (with the
// benchmark skipped) when the program did not start or the stage ended.
bool Settle(benchmark::State& state, const cSceneBenchProgram& program, cEnteredScene& entered) {
  if (!program.Ok() || entered.scene->m_bEnterFailed != 0) {
    state.SkipWithError("the sample project or its bench stage did not load");
    return false;
  }
  g_PlayFrameHook = &StampPlayFrame;
  g_Stamps = {};
  for (int32_t f = 0; f < kSceneSettleFrames; ++f) SceneFrame(*entered.scene);
  if (entered.scene->m_nPhase != kStagePlay) {
    state.SkipWithError("the bench stage left its play phase while settling");
    return false;
  }
  return true;
}

// The frame's list drawn again part by part: each part's time.
struct cSplitSamples {
  cMedian layers, objects, status, present;

  template <class Part>
  static void Time(cMedian& samples, Part part) {
    samples.Start();
    part();
    samples.Stop();
  }

  void Measure(cSceneStagePlay& scene) {
    DDSURFACEDATA* back = &g_SDBackBuffer;
    const cStageDrawing drawing{scene, scene.m_FrameDraw, scene.m_FrameDraw.Env};
    Time(layers, [&] {
      drawing.DrawBackLayers(back, 0);
      drawing.DrawBlockMap(back, 0);
      drawing.DrawBlockMap(back, 1);
      drawing.DrawBackLayers(back, 1);
    });
    Time(objects, [&] {
      drawing.DrawObjects(back);
      drawing.DrawOverlays(back);
    });
    Time(status, [&] {
      drawing.DrawStatusBar(back);
      drawing.DrawTimeLimit(back, 0);
    });
    Time(present, [] { g_SceneManager.Present(); });
  }
};

void PlayFrames(benchmark::State& state, cBenchMode mode) {
  const cSceneBenchProgram program(mode);
  cEnteredScene entered(program);
  if (!Settle(state, program, entered)) return;
  cSceneStagePlay& scene = *entered.scene;
  cMedian frame, drawing, simulation;
  cSplitSamples split;
  for (auto _ : state) {
    g_Stamps.dDrawPlayScreen = 0;
    const double start = cMedian::Now();
    SceneFrame(scene);
    const double end = cMedian::Now();
    const double sim = g_Stamps.dSimulationEnd - start - g_Stamps.dDrawPlayScreen;
    frame.Add(end - start);
    simulation.Add(sim);
    drawing.Add(end - start - sim);
    state.PauseTiming();
    split.Measure(scene);
    state.ResumeTiming();
  }
  state.counters["frame_us"] = frame.Microseconds();
  state.counters["drawing_us"] = drawing.Microseconds();
  state.counters["simulation_us"] = simulation.Microseconds();
  state.counters["layers_us"] = split.layers.Microseconds();
  state.counters["objects_us"] = split.objects.Microseconds();
  state.counters["status_us"] = split.status.Microseconds();
  state.counters["present_us"] = split.present.Microseconds();
  state.counters["entries"] = static_cast<double>(scene.m_FrameDraw.Entries.size());
  state.counters["shots"] = static_cast<double>(scene.m_FrameDraw.Shots.size());
  state.counters["play_end"] = g_Stamps.nLastPlayEnd;
}

// Enter from another scene: the system pictures, the database's sheets, the
// stage's layers and the build.
void Enter(benchmark::State& state, cBenchMode mode) {
  const cSceneBenchProgram program(mode);
  if (!program.Ok()) {
    state.SkipWithError("the sample project did not load");
    return;
  }
  cMedian enter;
  for (auto _ : state) {
    auto scene = std::make_unique<cSceneStagePlay>();
    g_lpSceneStagePlay = scene.get();
    g_SceneManager.m_nPrevScene = 0;
    enter.Start();
    scene->Enter();
    enter.Stop();
    state.PauseTiming();
    scene.reset();
    // The destructor leaves the run's save data; free play starts it anew.
    StartFreePlay(kBenchStageFile, 1);
    state.ResumeTiming();
  }
  state.counters["enter_us"] = enter.Microseconds();
}

// One step on the scene as the settle frames left it, timed alone.
template <class Step>
void TimeSettledStep(benchmark::State& state, cBenchMode mode, const char* lpCounter, Step step) {
  const cSceneBenchProgram program(mode);
  cEnteredScene entered(program);
  if (!Settle(state, program, entered)) return;
  cMedian median;
  for (auto _ : state) {
    median.Start();
    step(*entered.scene);
    median.Stop();
    benchmark::ClobberMemory();
  }
  state.counters[lpCounter] = median.Microseconds();
}

// One preview of the state as it stands (the scene's frozen frames' list).
void Preview(benchmark::State& state, cBenchMode mode) {
  TimeSettledStep(state, mode, "preview_us",
                  [](cSceneStagePlay& scene) { scene.PreviewPresentation(scene.m_PreviewDraw); });
}

// One frame of a wait on thPause: the frozen frame's list drawn again and
// presented.
void WaitRedraw(benchmark::State& state, cBenchMode mode) {
  TimeSettledStep(state, mode, "redraw_us", [](cSceneStagePlay& scene) {
    scene.DrawFrame(0, 1, 0, 1);
    g_SceneManager.Present();
  });
}

// Every measurement in every mode of the program, under one name each:
// BM_StageScene<kind>/<mode>.
struct cSceneBenchKind {
  const char* lpName;
  void (*lpRun)(benchmark::State&, cBenchMode);
  int64_t nIterations;
};
const cSceneBenchKind kSceneBenchKinds[] = {
    {"PlayFrame", &PlayFrames, kSceneFrames},
    {"Enter", &Enter, 10},
    {"Preview", &Preview, 200},
    {"WaitRedraw", &WaitRedraw, 200},
};
struct cNamedBenchMode {
  const char* lpName;
  cBenchMode mode;
};
const cNamedBenchMode kSceneBenchModes[] = {
    {"Direct3D32", {1, 32, 1}},   {"Direct3D16", {1, 16, 1}}, {"DirectDraw32", {0, 32, 1}},
    {"DirectDraw16", {0, 16, 0}}, {"DirectDraw8", {0, 8, 0}},
};

const int g_nSceneBenchesRegistered = [] {
  for (const cSceneBenchKind& kind : kSceneBenchKinds) {
    for (const cNamedBenchMode& mode : kSceneBenchModes) {
      const std::string name = std::string("BM_StageScene") + kind.lpName + "/" + mode.lpName;
      benchmark::RegisterBenchmark(name.c_str(), kind.lpRun, mode.mode)
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(kind.nIterations);
    }
  }
  return 0;
}();

}  // namespace stage_scene_bench
