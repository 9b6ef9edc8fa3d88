// Start-up of the sample project in-process under the dummy drivers: from
// WinMain to the first frame the game thread hands to the window, which then
// closes the program. Each repetition is one whole start and close.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/entry/win_main.h"
#include "app/run_state.h"
#include "app/window/close_sequence.h"
#include "core/thread/messages.h"
#include "platform/dd/display_report_source.h"
#include "platform/dd/frame_handoff.h"
#include "platform/ui/sdl_message_box.h"
#include "tools/sample/sample_project.h"

namespace {

namespace fs = std::filesystem;

double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::atomic<bool> g_armed{false};
std::atomic<double> g_firstFrameAt{0.0};

// The first frame of a run ends it.
void OnFramePosted(uint64_t) {
  if (!g_armed.exchange(false)) return;
  g_firstFrameAt = Now();
  RequestClose();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = fs::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
  std::string error;
  if (!WriteSampleProject(dir, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    FILE* ini = std::fopen((dir / "System.ini").c_str(), "wb");
    if (ini != nullptr) {
      std::fputs("Direct3D=1\r\nWindowMode=1\r\nBpp=0\r\nVSync=0\r\nShowFps=0\r\nExit\r\n", ini);
      std::fclose(ini);
    }
  }
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  InstallMesBoxPresenter();
  InstallDisplayReportSource();
  g_FrameHandoff.SetPostHook(OnFramePosted);
  for (auto _ : state) {
    ResetWindowQueue();
    ResetCloseSequence();
    SetWindowThread();
    g_bRunning = 0;
    g_bActive = 0;
    g_armed = true;
    const double start = Now();
    const int code = WinMain("", 1);
    if (code != 0) {
      state.SkipWithError("the program did not close normally");
      break;
    }
    state.SetIterationTime(g_firstFrameAt.load() - start);
  }
  g_FrameHandoff.SetPostHook(nullptr);
  fs::current_path(before);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_StartupToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true);

}  // namespace
