/*
 * Runs whole scenes through the global scene manager, one frame at a time, against a sample
 * project that is written once per suite. SetUp makes the project folder current, installs sample
 * settings and a fresh save, brings up an in-memory display, fonts and a device-less sound output,
 * and hooks the main window's procedure. TearDown undoes this in roughly reverse order and
 * restores every global it saved. The helpers drive frames and key taps, wait for scenes and
 * phases, and inspect the recorded window messages and the back buffer's pixels.
 */
#include "scene_run_fixture.h"

#include <string>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/scene.h"
#include "app/scenes/scene_manager.h"
#include "core/input/input_state.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/box_glyph_face.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/fonts.h"
#include "platform/dd/glyph_face.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "platform/input/key_state_table.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/bgm_manager.h"
#include "platform/sound/sound_effects.h"
#include "platform/sound/wave_fixtures.h"
#include "app/dialogs/ranking_name_request.h"
#include "records/replay/file_dialog_request.h"
#include "records/save/save_data.h"
#include "records/save/save_slot.h"
#include "records/stage/load_stage_file.h"
#include "support/display/display_fixture.h"
#include "tools/sample/data/sample_settings.h"
#include "tools/sample/data/sample_world_map.h"
#include "tools/sample/sample_project.h"

namespace fs = std::filesystem;

namespace {
// The window procedure is a captureless lambda, so it reaches the running fixture through this
// pointer. It is valid only between SetUp and TearDown.
SceneRunFixture* g_lpRunning = nullptr;
// Used both to create fonts 1 and 2 and by ShowText, so the two always name the same palette
// entry.
constexpr std::size_t kTextColour = 241;  // the fonts' palette entry
}  // namespace

std::unique_ptr<TempDir> SceneRunFixture::s_Project;
bool SceneRunFixture::s_bWritten = false;

void SceneRunFixture::SetUpTestSuite() {
  s_Project = std::make_unique<TempDir>();
  std::string error;
  // The error text is dropped; a failed write fails every test of the suite at the assertion in
  // SetUp instead.
  s_bWritten = WriteSampleProject(s_Project->path(), error);
}

void SceneRunFixture::TearDownTestSuite() { s_Project.reset(); }

void SceneRunFixture::SetUp() {
  LogFixture::SetUp();
  ASSERT_TRUE(s_bWritten);
  previousDir_ = fs::current_path();
  fs::current_path(s_Project->path());
  // Wiping user_data gives each test empty story and challenge folders, whatever an earlier test
  // saved there.
  fs::remove_all("user_data");
  fs::create_directories("user_data/story");
  fs::create_directories("user_data/challenge");
  // These globals are copied here and copied back in TearDown, so a test may change them freely.
  savedSettings_ = g_SystemData;
  savedMap_ = g_WorldMap;
  savedOptions_ = g_OptionData;
  savedSave_ = g_SaveData;
  g_SystemData = BuildSampleSettings();
  g_WorldMap = BuildSampleWorldMap();
  g_OptionData = cOptionData();
  g_SaveData.ResetProgress();
  for (cSaveSlotInfo& slot : g_SaveSlots) slot = cSaveSlotInfo();
  AllowStageLoads();

  g_lpRunning = this;
  // By default every open-stage or open-replay request reports result 0 unless a test replaces
  // this.
  answerDialog_ = [](UINT) { return 0; };
  ResetWindowQueue();
  SetWindowThread();
  // Each message is appended to sent_ before it is handled. File-dialog requests set the result
  // flag from answerDialog_ and mark the dialog done; the ranking-name request stores "bob" as the
  // name.
  SetWindowProc([](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    g_lpRunning->sent_.push_back({msg, wParam, lParam});
    if (msg == WM_APP_OPEN_STAGE || msg == WM_APP_OPEN_REPLAY) {
      g_bFileDialogOk = g_lpRunning->answerDialog_(msg);
      g_bFileDialogDone = 1;
    }
    if (msg == WM_APP_RANKING_NAME) {
      g_OptionData.m_strRankingName = "bob";
      g_bNameDialogDone = 1;
    }
    return 0;
  });
  ASSERT_TRUE(DDInit(0, g_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SDTable.data(), g_BitmapTable.data(), kBitmapCount));
  SetGlyphFaceFactory([](const char*, int32_t height) { return MakeBoxGlyphFace(height); });
  ASSERT_TRUE(g_Fonts[1].Create("test face", 0, 16, 16, 16, kTextColour, &g_SDTable[kBmpWindow], 1, 240, nullptr, 0));
  ASSERT_TRUE(g_Fonts[2].Create("test face", 0, 32, 32, 32, kTextColour, &g_SDTable[kBmpWindow], 1, 240, nullptr, 0));
  g_AudioOutput.SetDeviceless(true);
  ASSERT_TRUE(DS_Init(g_hWnd, 22050, 8, 1));
  WriteConstantWave(dir_.path() / "beep.wav", 1000, 100);
  // All three entries load the same wave; their counts are 1, 2 and 3.
  soundFiles_.resize(3);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(CopySoundPath(soundFiles_.CheckedVectorAt(i).szPath, dir_.file("beep.wav").c_str()));
    soundFiles_.CheckedVectorAt(i).nCount = i + 1;
  }
  // The program's own slots are set aside here and swapped back in TearDown, after the test's
  // slots are released.
  savedSlots_.swap(g_SoundSlots);
  g_SoundSlots.resize(3);
  DSCreateSounds(&g_SoundSlots, &soundFiles_, 0);

  KeyStates().ClearAll();
  g_InputList.CheckedVectorAt(0) = cInput();
  g_MenuCursor.Reset();
  g_SceneManager.m_nFadeStep = 45;
  g_SceneManager.m_nTargetFps = 0;
  g_SceneManager.m_nLastBgm = 0;
  g_SceneManager.m_bLastBgmLoop = 0;
  g_SceneManager.m_nGameMode = 0;
  g_SceneManager.m_nPlayMode = 0;
  g_SceneManager.m_nPrevScene = 0;
  g_SceneManager.m_nSelectRow = 0;
  g_SceneManager.m_nSelectTop = 0;
}

void SceneRunFixture::TearDown() {
  // The palette entry is restored before the display is released; the optional is reset so the
  // next test starts without a saved colour.
  if (savedTextColour_) g_Palette[kTextColour] = *savedTextColour_;
  savedTextColour_.reset();
  g_SceneManager.DeleteScenes();
  g_SceneManager.m_nScene = 0;
  g_SceneManager.m_nNextScene = 0;
  g_SceneManager.m_nPrevScene = 0;
  g_SceneManager.m_nFadeStep = 0;
  g_SceneManager.m_nLastBgm = 0;
  g_SceneManager.m_nGameMode = 0;
  g_SceneManager.m_nPlayMode = 0;
  g_SceneManager.m_bRanking = 0;
  g_SceneManager.m_nSelectRow = 0;
  g_SceneManager.m_nSelectTop = 0;
  g_Bgm.Release();
  DS_Release();
  for (DSSOUNDDATA& slot : g_SoundSlots) DSReleaseSound(&slot);
  g_SoundSlots.swap(savedSlots_);
  g_AudioOutput.SetDeviceless(false);
  for (Font& font : g_Fonts) font.Release();
  SetGlyphFaceFactory({});
  DDReleaseAll();
  KeyStates().ClearAll();
  g_InputList.CheckedVectorAt(0) = cInput();
  g_MenuCursor.Reset();
  ResetWindowQueue();
  g_lpRunning = nullptr;
  AllowStageLoads();
  g_SystemData = savedSettings_;
  g_WorldMap = savedMap_;
  g_OptionData = savedOptions_;
  g_SaveData = savedSave_;
  for (cSaveSlotInfo& slot : g_SaveSlots) slot = cSaveSlotInfo();
  fs::current_path(previousDir_);
  LogFixture::TearDown();
}

void SceneRunFixture::StartAt(int32_t scene) {
  g_SceneManager.m_nScene = scene;
  g_SceneManager.m_nNextScene = scene;
}

// A failed assertion here returns only from Frame, so the calling test keeps running after the
// failure.
void SceneRunFixture::Frame() { ASSERT_EQ(g_SceneManager.Frame(), 1); }

// Each tap costs two frames, so Taps(key, 3) runs six frames.
void SceneRunFixture::Tap(int key) {
  KeyStates().SetDown(key, true);
  Frame();
  KeyStates().SetDown(key, false);
  Frame();
}

void SceneRunFixture::Taps(int key, int times) {
  for (int i = 0; i < times; ++i) Tap(key);
}

// The check comes before each frame, so a scene already in the phase returns true after no frames.
// The final check covers the state left by the last of the limit frames.
bool SceneRunFixture::RunUntil(int32_t scene, int32_t phase, int32_t limit) {
  for (int32_t i = 0; i < limit; ++i) {
    cScene* lpScene = g_SceneManager.SceneOf(scene);
    if (g_SceneManager.m_nScene == scene && lpScene != nullptr && lpScene->m_nPhase == phase) return true;
    Frame();
  }
  cScene* lpScene = g_SceneManager.SceneOf(scene);
  return g_SceneManager.m_nScene == scene && lpScene != nullptr && lpScene->m_nPhase == phase;
}

void SceneRunFixture::EnterPhaseOne(const std::function<cScene*()>& scene) {
  // Waits at most 10 frames. The extra Frame after the assertions is the one frame of phase 1 that
  // callers get.
  for (int i = 0; i < 10 && (scene() == nullptr || scene()->m_nPhase != 1); ++i) Frame();
  ASSERT_NE(scene(), nullptr);
  ASSERT_EQ(scene()->m_nPhase, 1);
  Frame();
}

void SceneRunFixture::LeaveFor(int32_t from, int32_t to) {
  // Stops as soon as the current scene is no longer from, or after 10 frames; the scene reached
  // must be to, with from recorded as the previous scene.
  for (int i = 0; i < 10 && g_SceneManager.m_nScene == from; ++i) Frame();
  ASSERT_EQ(g_SceneManager.m_nScene, to);
  EXPECT_EQ(g_SceneManager.m_nPrevScene, from);
}

std::vector<int32_t> SceneRunFixture::Sounds() const {
  std::vector<int32_t> sounds;
  for (const MSG& m : sent_) {
    if (m.message == WM_APP_PLAY_SOUND) sounds.push_back(static_cast<int32_t>(m.wParam));
  }
  return sounds;
}

std::vector<WPARAM> SceneRunFixture::Sent(UINT msg) const {
  std::vector<WPARAM> params;
  for (const MSG& m : sent_) {
    if (m.message == msg) params.push_back(m.wParam);
  }
  return params;
}

// Every queued message for the window is taken off, not only WM_CLOSE. A second call therefore
// finds nothing unless a new close is posted in between.
bool SceneRunFixture::ClosePosted() {
  MSG msg;
  bool found = false;
  while (PeekMessage(&msg, g_hWnd, true)) {
    if (msg.message == WM_CLOSE) found = true;
  }
  return found;
}

// A negative h makes the cell square; the defaults give 16 x 16. The sheet's top-left pixel is
// taken as the transparent colour. A cell that is entirely transparent returns false even when the
// back buffer matches.
bool SceneRunFixture::CellAt(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h) {
  if (h < 0) h = w;
  DDSURFACEDATA& sheet = g_SDTable[kBmpAccessory];
  const uint32_t key = PixelAt(sheet, 0, 0);
  bool any = false;
  for (int32_t dy = 0; dy < h; ++dy) {
    for (int32_t dx = 0; dx < w; ++dx) {
      const uint32_t source = PixelAt(sheet, sx + dx, sy + dy);
      if (source == key) continue;  // the transparent colour
      any = true;
      if (PixelAt(g_SDBackBuffer, x + dx, y + dy) != source) return false;
    }
  }
  return any;
}

void SceneRunFixture::ShowText() {
  // Only the first call saves the entry, so repeated calls still leave the original colour for
  // TearDown to restore.
  if (!savedTextColour_) savedTextColour_ = g_Palette[kTextColour];
  g_Palette[kTextColour] = PALETTEENTRY{255, 255, 255, 0};
}

std::string SceneRunFixture::SlotFile(int32_t n) {
  std::string path;
  MakeSaveSlotPath(path, n);
  // Backslashes become forward slashes, so the path can be used on this system.
  for (char& ch : path) {
    if (ch == '\\') ch = '/';
  }
  return path;
}
