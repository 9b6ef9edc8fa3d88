// The scene manager with stand-in scenes created through a test table: the
// lives of the scene objects frame by frame, the menu step on polled input,
// the stage-play pointer, the music request, the frame-rate text, the present
// by renderer and display, and the restore after a lost display.

#include "app/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ini/system_ini.h"
#include "app/run_state.h"
#include "app/scenes/scene.h"
#include "app/scenes/scene_surfaces.h"
#include "app/scenes/scene_types.h"
#include "app/scenes/stage_play/scene_stage_play.h"
#include "core/input/input_state.h"
#include "core/thread/messages.h"
#include "core/timing/fps_counter.h"
#include "core/timing/frame_pacer.h"
#include "core/timing/frame_rate_limiter.h"
#include "core/timing/stopwatch.h"
#include "core/timing/tick_source.h"
#include "platform/dd/box_glyph_face.h"
#include "platform/dd/fill.h"
#include "platform/dd/font_table.h"
#include "platform/dd/fonts.h"
#include "platform/dd/frame_handoff.h"
#include "platform/dd/glyph_face.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_from_file.h"
#include "platform/dd/surface_recovery.h"
#include "platform/dd/surface_tables.h"
#include "platform/input/key_state_table.h"
#include "platform/input/menu_filters.h"
#include "records/stage/stage_globals.h"
#include "support/temp_dir.h"
#include "support/display/display_fixture.h"
#include "tools/sample/media/bmp_writer.h"

namespace {

// The manager under test; the stand-ins' fade-outs write its scene type.
cSceneManager* g_lpManager = nullptr;
// What the stand-ins did, in order.
std::vector<std::string> g_Events;
// Milliseconds of the fake clock; each stand-in frame takes g_nWorkMs of them.
uint32_t g_nNow = 1000;
uint32_t g_nWorkMs = 0;
// A stand-in's scene type to leave for from its play phase, -1 to stay.
int32_t g_nLeaveTo = -1;
bool g_bEnterThrows = false;
// The input the last play phase saw.
int16_t g_wSeenDir = 0;
int16_t g_wSeenButton = 0;

void Log(const std::string& what, int32_t type) { g_Events.push_back(what + " " + std::to_string(type)); }

// A scene of three phases that logs each step and leaves as a scene does.
class cStandIn : public cScene {
 public:
  explicit cStandIn(int32_t type) : type_(type) {
    SetPhases<cStandIn>({&cStandIn::Play});
    Log("create(" + std::to_string(m_nPhase) + ")", type_);
  }
  ~cStandIn() override { Log("delete", type_); }
  void Enter() override {
    Log("enter", type_);
    if (g_bEnterThrows) throw std::runtime_error("no pictures");
  }
  int32_t FadeIn() override {
    Log("fade in", type_);
    m_nPhase = 1;
    return Work();
  }
  int32_t Play() {
    Log("play", type_);
    const cInput& input = g_InputList.CheckedVectorAt(0);
    g_wSeenDir = input.wDir;
    g_wSeenButton = input.wButton;
    if (g_nLeaveTo >= 0) {
      g_lpManager->m_nNextScene = g_nLeaveTo;
      m_nPhase = 2;
    }
    return Work();
  }
  int32_t FadeOut() override {
    Log("fade out", type_);
    g_lpManager->m_nScene = g_lpManager->m_nNextScene;
    g_lpManager->m_nPrevScene = type_;
    return Work();
  }

 private:
  int32_t Work() {
    g_nNow += g_nWorkMs;
    // Each frame draws afresh, so the back buffer holds only what the
    // manager adds.
    if (g_SDBackBuffer.Pixels() != nullptr) DDFillSurface(&g_SDBackBuffer, 0);
    return 1;
  }

  int32_t type_;
};

class cStandInStagePlay : public cSceneStagePlay {
 public:
  cStandInStagePlay() {
    SetPhases<cStandInStagePlay>({});
    Log("create stage play", kSceneStagePlay);
  }
  ~cStandInStagePlay() override { Log("delete", kSceneStagePlay); }
  int32_t FadeIn() override {
    g_nNow += g_nWorkMs;
    return 1;
  }
};

template <int32_t kType>
cScene* MakeStandIn() {
  return new cStandIn(kType);
}
cSceneStagePlay* MakeStagePlay() { return new cStandInStagePlay(); }

constexpr cSceneCreators kStandIns{&MakeStandIn<0>, &MakeStandIn<1>, &MakeStandIn<2>,
                                   &MakeStandIn<3>, &MakeStagePlay,  &MakeStandIn<5>};

// Messages the window procedure got (sends from this thread are direct calls).
std::vector<MSG> g_Sent;

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lpManager = &manager_;
    g_Events.clear();
    g_Sent.clear();
    g_nNow = 1000;
    g_nWorkMs = 0;
    g_nLeaveTo = -1;
    g_bEnterThrows = false;
    SetSceneCreators(&kStandIns);
    SetTickSource([] { return g_nNow; });
    ResetFpsCounter();
    ResetFrameRateLimiter();
    ResetFramePacer();
    ResetWindowQueue();
    SetWindowThread();
    SetWindowProc([](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      g_Sent.push_back({msg, wParam, lParam});
      return 0;
    });
    KeyStates().ClearAll();
    g_InputList.CheckedVectorAt(0) = cInput();
    SetRepeat(g_InputList.CheckedVectorAt(0), 18, 6);
  }
  void TearDown() override {
    manager_.DeleteScenes();
    g_lpSceneStagePlay = nullptr;
    g_SystemIni.ShowFps = 0;
    g_bBltPresent = 0;
    g_Stage.m_nFps = 0;
    KeyStates().ClearAll();
    g_InputList.CheckedVectorAt(0) = cInput();
    SetSceneCreators(nullptr);
    ResetWindowQueue();
    ResetTickSource();
    g_lpManager = nullptr;
  }

  // The events of one frame.
  std::vector<std::string> Step() {
    g_Events.clear();
    EXPECT_EQ(manager_.Frame(), 1);
    return g_Events;
  }

  bool ClosePosted() {
    MSG msg;
    while (PeekMessage(&msg, g_hWnd, true)) {
      if (msg.message == WM_CLOSE) return true;
    }
    return false;
  }

  cSceneManager manager_;
};

using Events = std::vector<std::string>;

TEST_F(SceneManagerTest, ASceneLivesFromItsCreationFrameToTheFrameAfterItsFadeOut) {
  EXPECT_EQ(Step(), (Events{"create(-1) 0", "enter 0", "fade in 0"}));
  EXPECT_EQ(Step(), (Events{"play 0"}));
  g_nLeaveTo = 3;
  EXPECT_EQ(Step(), (Events{"play 0"}));
  g_nLeaveTo = -1;
  EXPECT_EQ(Step(), (Events{"fade out 0"}));
  EXPECT_EQ(manager_.m_nScene, 3);
  EXPECT_EQ(manager_.m_nPrevScene, 0);
  EXPECT_NE(manager_.m_lpTitle, nullptr);
  EXPECT_EQ(Step(), (Events{"delete 0", "create(-1) 3", "enter 3", "fade in 3"}));
  EXPECT_EQ(manager_.m_lpTitle, nullptr);
  EXPECT_NE(manager_.m_lpStageSelect, nullptr);

  // The type already current changes nothing.
  cScene* const running = manager_.m_lpStageSelect;
  g_Events.clear();
  manager_.SwitchScene(3);
  EXPECT_TRUE(g_Events.empty());
  EXPECT_EQ(manager_.m_lpStageSelect, running);
  EXPECT_EQ(running->m_nPhase, 1);

  // A type that is no scene deletes every one and runs nothing.
  manager_.m_nScene = 9;
  EXPECT_EQ(Step(), (Events{"delete 3"}));
  EXPECT_EQ(Step(), Events{});
  for (int32_t type = 0; type < kSceneTypeCount; ++type) EXPECT_EQ(manager_.SceneOf(type), nullptr) << type;
}

TEST_F(SceneManagerTest, EveryOtherSceneIsDeletedInItsOrder) {
  const struct {
    int32_t type;
    Events expected;
  } rows[] = {
      {9, {"delete 0", "delete 2", "delete 1", "delete 3", "delete 4", "delete 5"}},
      {-1, {"delete 0", "delete 2", "delete 1", "delete 3", "delete 4", "delete 5"}},
      {0, {"delete 2", "delete 1", "delete 3", "delete 4", "delete 5"}},
      {4, {"delete 0", "delete 2", "delete 1", "delete 3", "delete 5"}},
      {5, {"delete 0", "delete 2", "delete 1", "delete 3", "delete 4"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    manager_.m_lpTitle = new cStandIn(0);
    manager_.m_lpWorldMap = new cStandIn(1);
    manager_.m_lpWorldMapMenu = new cStandIn(2);
    manager_.m_lpStageSelect = new cStandIn(3);
    manager_.m_lpStagePlay = new cStandInStagePlay();
    manager_.m_lpOption = new cStandIn(5);
    g_Events.clear();
    manager_.SwitchScene(row.type);
    EXPECT_EQ(g_Events, row.expected);
    manager_.DeleteScenes();
  }
}

TEST_F(SceneManagerTest, AnEmptyEntryCreatesNothing) {
  static constexpr cSceneCreators kNoScenes{};
  SetSceneCreators(&kNoScenes);
  for (int32_t type = 0; type < kSceneTypeCount; ++type) {
    SCOPED_TRACE(type);
    manager_.m_nScene = type;
    EXPECT_EQ(manager_.Frame(), 1);
    EXPECT_EQ(manager_.SceneOf(type), nullptr);
  }
  EXPECT_EQ(g_lpSceneStagePlay, nullptr);
}

TEST_F(SceneManagerTest, TheStagePlaySceneIsReachableOnlyWhileItExists) {
  manager_.m_nScene = kSceneStagePlay;
  g_nWorkMs = 100;
  for (int i = 0; i < 12; ++i) Step();
  ASSERT_NE(manager_.m_lpStagePlay, nullptr);
  EXPECT_EQ(g_lpSceneStagePlay, static_cast<cStagePlay*>(manager_.m_lpStagePlay));
  // Eleven frames in the first second: the manager hands the count on.
  EXPECT_EQ(manager_.m_lpStagePlay->m_nFps, 10);

  manager_.m_nScene = kSceneTitle;
  EXPECT_EQ(Step(), (Events{"delete 4", "create(-1) 0", "enter 0", "fade in 0"}));
  EXPECT_EQ(g_lpSceneStagePlay, nullptr);

  manager_.m_nScene = kSceneStagePlay;
  Step();
  EXPECT_NE(g_lpSceneStagePlay, nullptr);
  g_Events.clear();
  manager_.DeleteScenes();
  EXPECT_EQ(g_Events, (Events{"delete 4"}));
  EXPECT_EQ(g_lpSceneStagePlay, nullptr);
  manager_.DeleteScenes();
  EXPECT_EQ(g_Events, (Events{"delete 4"}));
  for (int32_t type = 0; type < kSceneTypeCount; ++type) EXPECT_EQ(manager_.SceneOf(type), nullptr) << type;
}

TEST_F(SceneManagerTest, AFailureInEnterClosesTheProgramAndTheSceneGoesOn) {
  g_bEnterThrows = true;
  EXPECT_EQ(Step(), (Events{"create(-1) 0", "enter 0", "fade in 0"}));
  EXPECT_TRUE(ClosePosted());
  g_bEnterThrows = false;
  EXPECT_EQ(Step(), (Events{"play 0"}));
}

// The frame polls input record 0; the menu step then lets a held direction
// repeat and reports buttons 1 to 4 once per push, buttons 5 to 8 while held.
TEST_F(SceneManagerTest, TheMenuStepFiltersThePolledInput) {
  KeyStates().SetDown(VK_RIGHT, true);
  KeyStates().SetDown('Z', true);  // button 1
  KeyStates().SetDown('A', true);  // button 5
  std::vector<int16_t> dirs, buttons;
  Step();  // enter and fade in
  for (int frame = 1; frame <= 20; ++frame) {
    Step();
    dirs.push_back(g_wSeenDir);
    buttons.push_back(g_wSeenButton);
  }
  const std::vector<int16_t> expectedButtons = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
                                                16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
  EXPECT_EQ(buttons, expectedButtons);
  // The direction showed on the entry frame, then again after the delay.
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(dirs[static_cast<std::size_t>(frame - 1)], frame == 18 ? 2 : 0);
  }
  KeyStates().SetDown('Z', false);
  Step();
  KeyStates().SetDown('Z', true);
  KeyStates().SetDown('A', false);
  Step();
  EXPECT_EQ(g_wSeenButton, 1);
}

TEST_F(SceneManagerTest, TheSameLoopingMusicIsAskedForOnce) {
  const struct {
    const char* what;
    std::vector<int32_t> bgm;
    std::vector<uint8_t> loop;
    size_t sends;
  } rows[] = {
      {"looping twice", {3, 3}, {1, 1}, 1},
      {"once then looping", {3, 3}, {0, 1}, 2},
      {"loop 0 each time", {3, 3, 3}, {0, 0, 0}, 3},
      {"music 0 each time", {0, 0}, {1, 1}, 2},
      {"another music", {3, 4, 3}, {1, 1, 1}, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    manager_.m_nLastBgm = 0;
    manager_.m_bLastBgmLoop = 0;
    g_Sent.clear();
    for (size_t i = 0; i < row.bgm.size(); ++i) manager_.RequestBgm(row.bgm[i], row.loop[i], 2);
    ASSERT_EQ(g_Sent.size(), row.sends);
    for (const MSG& msg : g_Sent) {
      EXPECT_EQ(msg.message, WM_APP_BGM);
      EXPECT_EQ(msg.wParam, 2u);
    }
    EXPECT_EQ(manager_.m_nLastBgm, row.bgm.back());
    EXPECT_EQ(manager_.m_bLastBgmLoop, row.loop.back());
  }
}

// Fonts 0 and 1 of the program drawn with the box face in two colours.
class cFpsFonts {
 public:
  cFpsFonts() {
    SetTestPalette();
    SetGlyphFaceFactory([](const char*, int32_t height) { return MakeBoxGlyphFace(height); });
    EXPECT_TRUE(g_Fonts[0].Create("test face", 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0));
    EXPECT_TRUE(g_Fonts[1].Create("test face", 0, 16, 16, 16, 242, nullptr, 1, 240, nullptr, 0));
  }
  ~cFpsFonts() {
    for (Font& font : g_Fonts) font.Release();
    SetGlyphFaceFactory({});
  }
};

// The back buffer's pixels.
std::vector<uint32_t> Screen() {
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < 480; ++y) {
    for (int32_t x = 0; x < 640; ++x) pixels.push_back(PixelAt(g_SDBackBuffer, x, y));
  }
  return pixels;
}

// The smallest box holding every drawn pixel: left, top, right, bottom.
std::vector<int32_t> DrawnBox(const std::vector<uint32_t>& screen) {
  std::vector<int32_t> box = {640, 480, -1, -1};
  const uint32_t ground = screen.front();
  for (int32_t y = 0; y < 480; ++y) {
    for (int32_t x = 0; x < 640; ++x) {
      if (screen[static_cast<size_t>(y * 640 + x)] == ground) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  return box;
}

// What the frame-rate text looks like with these figures.
std::vector<uint32_t> FpsScreen(int32_t showFps, int32_t fps, int32_t average) {
  DDFillSurface(&g_SDBackBuffer, 0);
  if (showFps == 2) {
    g_Fonts[0].DrawTextF(&g_SDBackBuffer, 549, 469, "FPS%2d(%2d)", fps, average);
  } else {
    g_Fonts[1].DrawTextBoxF(&g_SDBackBuffer, 495, 463, 0, 0, "FPS%2d(%2d)", fps, average);
  }
  return Screen();
}

TEST_F(SceneManagerTest, TheFrameRateTextShowsTheWorkAverageOfEachFullRing) {
  ScopedDisplay display({0, 32, 1});
  ASSERT_TRUE(display.ok());
  cFpsFonts fonts;
  g_SystemIni.ShowFps = 1;
  g_nWorkMs = 5;
  for (int frame = 1; frame <= 17; ++frame) {
    SCOPED_TRACE(frame);
    if (frame == 17) g_nWorkMs = 21;
    Step();
    const std::vector<uint32_t> shown = Screen();
    // The work average is 0 until the 16th frame filled the ring; then the
    // last average stays until the ring fills again.
    EXPECT_TRUE(shown == FpsScreen(1, 0, frame < 16 ? 0 : 5));
    if (frame == 1) {
      // The box at (495, 463) and its one-dot frame around it.
      const std::vector<int32_t> box = DrawnBox(shown);
      EXPECT_EQ(box[0], 494);
      EXPECT_EQ(box[1], 462);
    }
  }
  g_SystemIni.ShowFps = 0;
  Step();
  EXPECT_EQ(DrawnBox(Screen())[2], -1);  // nothing drawn
}

TEST_F(SceneManagerTest, FrameRateTextTwoIsPlainTextLowerRight) {
  ScopedDisplay display({0, 32, 1});
  ASSERT_TRUE(display.ok());
  cFpsFonts fonts;
  g_SystemIni.ShowFps = 2;
  Step();
  const std::vector<uint32_t> shown = Screen();
  EXPECT_TRUE(shown == FpsScreen(2, 0, 0));
  const std::vector<int32_t> box = DrawnBox(shown);
  EXPECT_GE(box[0], 549);
  EXPECT_GE(box[1], 469);
  EXPECT_LT(box[0], 549 + 16);
  EXPECT_LE(box[3], 479);
}

// Whether the last present turned the flip chain (a flip) or copied the back
// buffer onto the primary (a blit).
class cPresentWatch {
 public:
  cPresentWatch() : primary_(g_SDPrimary.lpDDS->lpDDSurface.get()) {}
  bool Flipped() const { return g_SDPrimary.lpDDS->lpDDSurface.get() != primary_; }

 private:
  const cDirectDrawSurface* primary_;
};

TEST_F(SceneManagerTest, DirectDrawPresentsByFlipOnlyInFullScreenAtTheDisplaysRate) {
  const struct {
    const char* what;
    int32_t windowMode;
    int32_t bltPresent;
    bool stagePlay;
    int32_t stageFps;
    bool flipped;
  } rows[] = {
      {"full screen", 0, 0, false, 0, true},
      {"full screen, stage at 60", 0, 0, true, 60, true},
      {"full screen, stage at 61", 0, 0, true, 61, false},
      {"full screen, a stage file at 61 but no stage play", 0, 0, false, 61, true},
      {"full screen, blit present", 0, 1, false, 0, false},
      {"window", 1, 0, false, 0, false},
      {"window, stage at 61", 1, 0, true, 61, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ScopedDisplay display({0, 32, row.windowMode});
    ASSERT_TRUE(display.ok());
    g_bBltPresent = row.bltPresent;
    g_Stage.m_nFps = row.stageFps;
    manager_.m_nScene = row.stagePlay ? kSceneStagePlay : 9;
    manager_.SwitchScene(manager_.m_nScene);
    cHandoffFrame frame;
    g_FrameHandoff.TakeNewest(&frame);
    const cPresentWatch watch;
    manager_.Present();
    EXPECT_EQ(watch.Flipped(), row.flipped);
    EXPECT_TRUE(g_FrameHandoff.TakeNewest(&frame));
    manager_.DeleteScenes();
  }
}

TEST_F(SceneManagerTest, ALostDirect3DDeviceIsRestoredByTheWindowThreadInAWindowOnly) {
  for (const int32_t windowMode : {1, 0}) {
    SCOPED_TRACE(windowMode);
    ScopedDisplay display({1, 32, windowMode});
    ASSERT_TRUE(display.ok());
    g_Sent.clear();
    manager_.Present();
    EXPECT_TRUE(g_Sent.empty());
    SimulateDeviceLoss();
    manager_.Present();
    if (windowMode != 0) {
      ASSERT_EQ(g_Sent.size(), 1u);
      EXPECT_EQ(g_Sent[0].message, WM_APP_RESTORE_DEVICE);
    } else {
      EXPECT_TRUE(g_Sent.empty());
    }
  }
}

// The scene surface lists in the order a restore walks them: two records
// each, reached by position (a vector's records move as it grows).
struct cSurfaceListRef {
  const char* name;
  void (*addTwo)();
  DDSURFACEDATA& (*at)(int32_t);
};

template <cVector<DDSURFACEDATA>* kList>
constexpr cSurfaceListRef VectorRef(const char* name) {
  return {name, [] { kList->resize(2); }, [](int32_t i) -> DDSURFACEDATA& { return kList->CheckedVectorAt(i); }};
}
template <cList<DDSURFACEDATA>* kList>
constexpr cSurfaceListRef ListRef(const char* name) {
  return {name, [] { kList->resize(2); }, [](int32_t i) -> DDSURFACEDATA& { return kList->CheckedListAt(i); }};
}

const cSurfaceListRef kRestoreOrder[] = {
    VectorRef<&g_CharaExcSD>("chara"), VectorRef<&g_EffectSD>("effect"), VectorRef<&g_SwordSD>("sword"),
    ListRef<&g_PictureSD>("picture"),  VectorRef<&g_SDScene>("menu"),     ListRef<&Off_Msg>("message"),
};
constexpr size_t kListCount = std::size(kRestoreOrder);

void ClearSceneSurfaces() {
  g_CharaExcSD.clear();
  g_EffectSD.clear();
  g_SwordSD.clear();
  g_PictureSD.clear();
  g_SDScene.clear();
  Off_Msg.clear();
}

bool IsLost(DDSURFACEDATA& sd) { return sd.lpDDS->lpDDSurface->IsLost() == DDERR_SURFACELOST; }

class SceneRestoreTest : public SceneManagerTest {
 protected:
  void SetUp() override {
    SceneManagerTest::SetUp();
    cRgbImage image(4, 2, {10, 20, 30});
    const std::vector<uint8_t> bytes = EncodeBmp24(image);
    WriteFileBytes(dir_.path() / "pic.bmp", std::string(bytes.begin(), bytes.end()));
    WriteFileBytes(dir_.path() / "gone.bmp", std::string(bytes.begin(), bytes.end()));
  }
  void TearDown() override {
    ClearSceneSurfaces();
    SceneManagerTest::TearDown();
  }

  // A picture surface in each list (record 0), then one made by size
  // (record 1); the list at failAt gets a picture whose file is gone by the
  // time of the restore.
  void Fill(size_t failAt) {
    for (size_t i = 0; i < kListCount; ++i) {
      kRestoreOrder[i].addTwo();
      const std::string file = dir_.file(i == failAt ? "gone.bmp" : "pic.bmp");
      EXPECT_EQ(DDCreateSurfaceFromFile(&kRestoreOrder[i].at(0), file.c_str(), 0, 32, 0, 0, nullptr, 0, 0, 0, 0), 0);
      EXPECT_TRUE(DDCreateSurface(&kRestoreOrder[i].at(1), 8, 8, 0, 0, 0, nullptr, 0));
    }
  }

  TempDir dir_;
};

// A failure stops the walk: the lists before it are back, the failing one
// and those after it stay lost, and the frame reports 0 without running.
TEST_F(SceneRestoreTest, ListsAreRestoredInOrderUntilOneFails) {
  for (size_t failAt = 0; failAt <= kListCount; ++failAt) {
    SCOPED_TRACE(failAt < kListCount ? kRestoreOrder[failAt].name : "none fails");
    ScopedDisplay display({0, 32, 1});
    ASSERT_TRUE(display.ok());
    Step();  // the title exists
    Fill(failAt);
    std::filesystem::remove(dir_.path() / "gone.bmp");
    SimulateDirectDrawLoss();
    g_Events.clear();
    const int32_t result = manager_.Frame();
    EXPECT_EQ(result, failAt == kListCount ? 1 : 0);
    EXPECT_EQ(g_Events, failAt == kListCount ? Events{"play 0"} : Events{});
    for (size_t i = 0; i < kListCount; ++i) {
      SCOPED_TRACE(kRestoreOrder[i].name);
      // The failing one has its memory back, but not its picture.
      DDSURFACEDATA& picture = kRestoreOrder[i].at(0);
      DDSURFACEDATA& bySize = kRestoreOrder[i].at(1);
      EXPECT_EQ(IsLost(picture), i > failAt);
      EXPECT_EQ(IsLost(bySize), i >= failAt);
      if (i < failAt) {
        EXPECT_EQ(ArgbAt(picture, 3, 1), 0xFF0A141Eu);  // the picture again
        // Made by size: back empty, for its owner to redraw.
        EXPECT_EQ(bySize.bLost, 1);
      }
    }
    ClearSceneSurfaces();
    manager_.DeleteScenes();
    WriteFileBytes(dir_.path() / "gone.bmp", ReadFileBytes(dir_.path() / "pic.bmp"));
  }
}

TEST_F(SceneRestoreTest, NothingIsRestoredWhileTheDisplayIsNotLost) {
  ScopedDisplay display({0, 32, 1});
  ASSERT_TRUE(display.ok());
  Fill(kListCount);
  EXPECT_EQ(manager_.RestoreLostSurfaces(), 1);
  for (const cSurfaceListRef& list : kRestoreOrder) EXPECT_EQ(list.at(1).bLost, 0) << list.name;
}

// The digit sheets are no surface list of the scenes: a restore draws their
// digits again with their fonts.
TEST_F(SceneRestoreTest, DigitSheetsAreDrawnAgain) {
  ScopedDisplay display({0, 32, 1});
  ASSERT_TRUE(display.ok());
  cFpsFonts fonts;
  ASSERT_EQ(CreateNumberSurfaces(g_SDNumbers.data(), g_BDNumbers.data(), 2, g_Fonts.data(), g_FontTable.data()), 1);
  const auto pixels = [](DDSURFACEDATA& sd) {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < sd.nHeight; ++y) {
      for (int32_t x = 0; x < sd.nWidth; ++x) out.push_back(PixelAt(sd, x, y));
    }
    return out;
  };
  const std::vector<uint32_t> drawn0 = pixels(g_SDNumbers[0]);
  const std::vector<uint32_t> drawn1 = pixels(g_SDNumbers[1]);
  SimulateDirectDrawLoss();
  EXPECT_EQ(manager_.RestoreLostSurfaces(), 1);
  ASSERT_NE(g_SDNumbers[0].Pixels(), nullptr);
  EXPECT_TRUE(pixels(g_SDNumbers[0]) == drawn0);
  EXPECT_TRUE(pixels(g_SDNumbers[1]) == drawn1);
  for (DDSURFACEDATA& sheet : g_SDNumbers) DDReleaseSurface(&sheet);
}

}  // namespace
