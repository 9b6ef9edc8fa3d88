// Per-frame costs of the play screen's presentation at 640 x 480: each
// screen-effect kind at its costliest setting, the heaviest frame (a screen
// effect, a full message window and the tint), effect animations, messages
// and pictures. The targets: a kind under 2 ms, the heaviest frame well under
// 2 ms (1.5 ms), 500 animations under 1 ms, 30 unchanged messages under
// 0.3 ms, 10 changing messages and 10 stretched pictures under 2 ms each.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "app/scenes/presentation/play_presentation.h"
#include "app/scenes/presentation/play_screen_env.h"
#include "app/scenes/scene_surfaces.h"
#include "core/thread/messages.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "platform/dd/full_width_set.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_containers.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_tables.h"
#include "records/database/database.h"
#include "records/database/runtime/anime_steps.h"
#include "records/database/runtime/effect_state_tables.h"
#include "records/save/save_data.h"
#include "stage/objects/graphic_source.h"
#include "stage/objects/stage_play.h"

namespace presentation_bench {

// A display with the screen effects' work surfaces and font 1, released at
// the end.
class cBenchScreen {
 public:
  // Each benchmark run sets up and releases its own display at 640 x 480 in the given mode and
  // depth; direct3D is passed to DDInit both as given and as 0 or 1.
  cBenchScreen(int32_t direct3D, int32_t bpp) {
    DDInit(direct3D, g_hWnd, 640, 480, bpp, 0, direct3D != 0 ? 1 : 0, 1, 60, 0, nullptr, nullptr, 0);
    // Table entries 67 to 70 inclusive: four surfaces of the full screen size.
    for (std::size_t i = 67; i <= 70; ++i) DDCreateSurface(&g_SDTable[i], 640, 480, 0, 0, 0, nullptr, 0);
    // The flag is the inverse of direct3D, and it is set before SelectCharaEffectSurfaces is
    // handed env.graphics, so the selection is made for the mode being measured.
    env.graphics.bDirectDraw = direct3D != 0 ? 0 : 1;
    SelectCharaEffectSurfaces(env.graphics);
    g_Fonts[1].Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 1);
    // 640 / 16 gives 40 bands, each 16 dots wide and 480 high, filled with the values 20 to 59, so
    // the back buffer that the effects and messages draw over is not one flat value.
    for (int32_t i = 0; i < 640 / 16; ++i) {
      DDFillRect(&g_SDBackBuffer, i * 16, 0, 16, 480, 20 + static_cast<uint32_t>(i));
    }
  }
  // The presentation is reset here by hand, because members are destroyed only after this body has
  // run, and by then DDReleaseAll has already run.
  ~cBenchScreen() {
    presentation.reset();
    g_Fonts[1].Release();
    for (std::size_t i = 67; i <= 70; ++i) DDReleaseSurface(&g_SDTable[i]);
    DDReleaseAll();
  }
  // Held by pointer so the destructor can drop it before the font and surfaces go.
  std::unique_ptr<cPlayPresentation> presentation = std::make_unique<cPlayPresentation>();
  cPlayScreenEnv env;
};

// Screen effect 1 of kind with P0..P4, looping.
void UseScrEffect(cPlayPresentation& p, int32_t kind, std::array<int32_t, 5> params) {
  // Two default records replace whatever the database held; only record 1 is filled, and the state
  // tables are rebuilt from it before the effect starts.
  g_Database.m_ScrEffects.assign(2, cScrEffect());
  cScrEffect& record = g_Database.m_ScrEffects.CheckedVectorAt(1);
  record.m_nKind = kind;
  for (int32_t i = 0; i < 5; ++i) record.m_nParams[i] = params[static_cast<std::size_t>(i)];
  BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
  p.StartScreenEffect(1, 0, 1);
}

// The costliest setting of each kind: equal start and end values keep it there.
std::array<int32_t, 5> Costliest(int32_t kind) {
  // The first parameter is 10 in every case. Kinds outside 1 to 12 take the default, among them
  // 13, the mosaic of the runs below.
  switch (kind) {
    case 1: return {10, 0, 0, 320, 240};
    case 2: case 3: return {10, 8, 8, 0, 0};
    case 4: return {10, 20, 20, 240, 0};
    case 5: return {10, 20, 20, 320, 0};
    case 6: case 7: return {10, 40, 40, 8, 1};  // bands of one line
    case 8: return {10, 1, 0, 0, 0};
    case 9: return {10, 30, 30, 0, 0};
    case 10: return {10, 200, 200, 1, 0};        // bands of one line
    case 11: return {10, 1280, 1280, 0, 0};
    case 12: return {10, 1500, 1500, 0, 0};     // the largest radius and strength
    default: return {10, 1, 1, 0, 0};           // mosaic blocks of one dot
  }
}

// state.range(0) is the kind, 1 to 13 from DenseRange. The screen and the effect are set up
// outside the timed loop; each iteration advances the effect once and draws it once, and
// ClobberMemory keeps the drawing from being dropped as unused.
void ScreenEffectKind(benchmark::State& state, int32_t direct3D, int32_t bpp) {
  cBenchScreen screen(direct3D, bpp);
  const auto kind = static_cast<int32_t>(state.range(0));
  UseScrEffect(*screen.presentation, kind, Costliest(kind));
  for (auto _ : state) {
    screen.presentation->ScreenEffectRuns();
    screen.presentation->RunScreenEffect(0, screen.env);
    benchmark::ClobberMemory();
  }
}

// 28 lines of 39 full-width characters.
std::string WindowText() {
  std::string text;
  for (int32_t line = 0; line < 28; ++line) {
    if (line > 0) text += '\n';
    for (int32_t c = 0; c < 39; ++c) text.append(kFullWidthSet + 2 * ((line * 39 + c) % kFullWidthSetCount), 2);
  }
  return text;
}

// The setup the heaviest frame shows; ReEvaluatedMessages starts from it, then turns the window
// off and sets its own row and re-evaluation.
cMessageSetup Window(const std::string& text) {
  cMessageSetup s;
  s.m_nKind = 1;
  s.m_strText = text;
  s.m_nPosMode = 7;
  s.m_nStay = 1;
  s.m_nDurationMode = 1;
  s.m_nWindow = 1;
  return s;
}

// The heaviest frame: a screen effect at its costliest, a full message
// window and the tint; with bRender the window's text is rendered again too.
void HeaviestFrame(benchmark::State& state, int32_t direct3D, int32_t bpp, int32_t bRender) {
  // state.range(0) is one of kinds 9, 12 and 13. The message is shown before the loop, so it is
  // the only one and front() is the window; each iteration draws the messages into the back buffer
  // before the screen effect runs and the tint steps.
  cBenchScreen screen(direct3D, bpp);
  cPlayPresentation& p = *screen.presentation;
  const auto kind = static_cast<int32_t>(state.range(0));
  UseScrEffect(p, kind, Costliest(kind));
  p.ShowMessage(Window(WindowText()), screen.env);
  p.SetScreenColor({255, 0, 0, 50, 0, 0, 0, 0});
  cMessageObj& window = p.m_MessageList.front();
  for (auto _ : state) {
    p.ScreenEffectRuns();
    // Only the Rendered runs pass bRender, so only they pay for rendering the text into the
    // window's surface each frame.
    if (bRender != 0) window.Render(window.m_lpSurface);
    p.DrawMessages(&g_SDBackBuffer, 0, screen.env);
    p.RunScreenEffect(0, screen.env);
    p.m_ScreenColor.Step(0);
    benchmark::ClobberMemory();
  }
}

// 500 effect animations of a 32 x 32 strip, stepped and drawn in one batch.
void EffectAnimations(benchmark::State& state, int32_t direct3D, int32_t bpp) {
  cBenchScreen screen(direct3D, bpp);
  // Effect record 1 gets four frames, patterns 0 to 3, which match the 128 x 32 surfaces below:
  // four patterns of 32 x 32.
  g_Database.m_Effects.assign(2, cEffect());
  g_Database.m_Effects.CheckedVectorAt(1).m_Frames.resize(4);
  for (int32_t f = 0; f < 4; ++f) {
    cEffectFrame& frame = g_Database.m_Effects.CheckedVectorAt(1).m_Frames.CheckedVectorAt(f);
    frame.m_nPattern = f;
    frame.m_nDuration = 9999;
  }
  BuildEffectSteps(g_EffectSteps);
  // Sized 2 like the effect records; each entry gets a 128 x 32 surface filled with 40.
  g_EffectSD.resize(2);
  g_EffectBmp.resize(2);
  for (DDSURFACEDATA& sd : g_EffectSD) {
    DDCreateSurface(&sd, 128, 32, 1, 0, 0, nullptr, 0);
    DDFillSurface(&sd, 40);
  }
  for (int32_t i = 0; i < 500; ++i) {
    EFFECTREQUEST e;
    e.nEffect = 1;
    // 608 and 448 are the screen less the 32-dot effect, so each effect lies wholly on screen; for
    // i = 20, x is 740 % 608 = 132 and y is 1060 % 448 = 164.
    e.dX = (i * 37) % 608;
    e.dY = (i * 53) % 448;
    e.nWidth = 32;
    e.nHeight = 32;
    screen.presentation->AddEffect(e);
  }
  for (auto _ : state) {
    screen.presentation->DrawEffects(&g_SDBackBuffer, 0, screen.env);
    benchmark::ClobberMemory();
  }
  // The effect surfaces are released and the globals emptied here, before the screen's destructor
  // calls DDReleaseAll.
  DDReleaseSurfaces_Vector(g_EffectSD);
  g_EffectSD.clear();
  g_EffectBmp.clear();
}

// Messages of variable text re-evaluated every frame: unchanged (30 short
// ones) or changing (10 of 40 full-width characters).
void ReEvaluatedMessages(benchmark::State& state, int32_t direct3D, int32_t bpp, int32_t bChanging) {
  cBenchScreen screen(direct3D, bpp);
  // Variables 0 to 1000, all zero, so index 1, which the changing runs step in the loop, exists.
  g_SaveData.m_Vars.assign(1001, 0);
  cStagePlay play;
  screen.env.lpPlay = &play;
  // 10 changing messages or 30 unchanged ones, each on its own row i and set to re-evaluate; the
  // changing text is 36 full-width characters followed by #C1_4Z.
  const int32_t count = bChanging != 0 ? 10 : 30;
  std::string wide;
  for (int32_t c = 0; c < 36; ++c) wide.append(kFullWidthSet + 2 * c, 2);
  for (int32_t i = 0; i < count; ++i) {
    cMessageSetup s = Window(bChanging != 0 ? wide + "#C1_4Z" : "点数 #C1");
    s.m_nWindow = 0;
    s.m_nBlockY = i;
    s.m_nExpand = 1;
    s.m_nReEvaluate = 1;
    s.m_nPeriod = 1;
    screen.presentation->ShowMessage(s, screen.env);
  }
  for (auto _ : state) {
    if (bChanging != 0) ++g_SaveData.m_Vars.CheckedVectorAt(1);
    // The frame count rises each iteration through the play that env.lpPlay points to, whether or
    // not the text changes.
    ++play.m_nFrameCount;
    screen.presentation->DrawMessages(&g_SDBackBuffer, 0, screen.env);
    benchmark::ClobberMemory();
  }
}

// 10 pictures of 200 x 150 stretched to 150 %.
void StretchedPictures(benchmark::State& state, int32_t direct3D, int32_t bpp) {
  cBenchScreen screen(direct3D, bpp);
  cPlayPresentation& p = *screen.presentation;
  // Ten 200 x 150 surfaces filled with 50 to 59, one per picture, on block columns 0 to 9 and rows
  // 0 to 4 twice over; at 150 % each is drawn at 300 x 225.
  for (int32_t i = 0; i < 10; ++i) {
    g_PictureSD.emplace_back();
    g_PictureBmp.emplace_back();
    DDCreateSurface(&g_PictureSD.back(), 200, 150, 1, 0, 0, nullptr, 0);
    DDFillSurface(&g_PictureSD.back(), 50 + static_cast<uint32_t>(i));
    PICTUREREQUEST r;
    r.nPosMode = 3;
    r.nBlockX = i;
    r.nBlockY = i % 5;
    r.nPercent = 150;
    r.nDurationMode = 1;
    p.m_PictureList.emplace_back().Setup(r, 200, 150);
  }
  for (auto _ : state) {
    p.DrawPictures(&g_SDBackBuffer, 0, 0, screen.env);
    benchmark::ClobberMemory();
  }
}

}  // namespace presentation_bench

using namespace presentation_bench;

// Every kind 1 to 13 in four modes, Direct3D at 32 bits and DirectDraw at 32, 16 and 8: 52 runs in
// all.
BENCHMARK_CAPTURE(ScreenEffectKind, PresentationDirect3D32, 1, 32)->DenseRange(1, 13)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenEffectKind, PresentationDirectDraw32, 0, 32)
    ->DenseRange(1, 13)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenEffectKind, PresentationDirectDraw16, 0, 16)
    ->DenseRange(1, 13)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenEffectKind, PresentationDirectDraw8, 0, 8)->DenseRange(1, 13)->Unit(benchmark::kMicrosecond);
// The candidates for the heaviest kind: rotation, lens, mosaic.
BENCHMARK_CAPTURE(HeaviestFrame, PresentationDirect3D32, 1, 32, 0)
    ->Arg(9)
    ->Arg(12)
    ->Arg(13)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeaviestFrame, PresentationDirectDraw32, 0, 32, 0)
    ->Arg(9)
    ->Arg(12)
    ->Arg(13)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeaviestFrame, PresentationDirectDraw16, 0, 16, 0)
    ->Arg(9)
    ->Arg(12)
    ->Arg(13)
    ->Unit(benchmark::kMicrosecond);
// The window rendered again each frame is measured only with kind 12.
BENCHMARK_CAPTURE(HeaviestFrame, PresentationRenderedDirect3D32, 1, 32, 1)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeaviestFrame, PresentationRenderedDirectDraw32, 0, 32, 1)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeaviestFrame, PresentationRenderedDirectDraw16, 0, 16, 1)->Arg(12)->Unit(benchmark::kMicrosecond);
// The animations, messages and pictures run without the 8-bit DirectDraw mode.
BENCHMARK_CAPTURE(EffectAnimations, PresentationDirect3D32, 1, 32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EffectAnimations, PresentationDirectDraw32, 0, 32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EffectAnimations, PresentationDirectDraw16, 0, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReEvaluatedMessages, PresentationUnchangedDirect3D32, 1, 32, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReEvaluatedMessages, PresentationUnchangedDirectDraw32, 0, 32, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReEvaluatedMessages, PresentationUnchangedDirectDraw16, 0, 16, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReEvaluatedMessages, PresentationChangingDirect3D32, 1, 32, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReEvaluatedMessages, PresentationChangingDirectDraw32, 0, 32, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReEvaluatedMessages, PresentationChangingDirectDraw16, 0, 16, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StretchedPictures, PresentationDirect3D32, 1, 32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StretchedPictures, PresentationDirectDraw32, 0, 32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StretchedPictures, PresentationDirectDraw16, 0, 16)->Unit(benchmark::kMicrosecond);
