/*
 * Sets up, for each test, the global state the menu scenes read, restores it afterwards, and gives
 * tests helpers to run frames and inspect the results. SetUpTestSuite writes the sample project
 * once into a temporary folder that every test of the suite shares. SetUp makes that folder
 * current and empties user_data. It saves the settings, options and progress globals before
 * replacing them, then brings up the in-memory display, fonts 1 and 2 and three sound slots.
 * TearDown releases these and puts back the saved globals and folder. Tests press keys with Tap,
 * which takes two frames, and read what the window procedure recorded through Sent.
 */
#pragma once
// The menu scenes run through the scene manager's frame: the sample project
// (written once) as the current folder, the display in memory with the
// program's bitmap table, fonts 1 and 2 drawn with the box face, sound slots
// without a device, the main window's messages recorded, keys pressed frame by
// frame.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/ranking_name_request.h"
#include "app/scenes/menu_cursor.h"
#include "app/scenes/scene.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "core/input/input_state.h"
#include "core/log/log_fixture.h"
#include "core/thread/messages.h"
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
#include "platform/sound/sound_slots.h"
#include "platform/sound/wave_fixtures.h"
#include "records/options/option_data.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "support/display/display_fixture.h"
#include "support/temp_dir.h"
#include "tools/sample/data/sample_settings.h"
#include "tools/sample/sample_project.h"

class MenuSceneTest : public LogFixture {
 protected:
  // The early return stops a second call from writing the project again. The result is only stored
  // here and each SetUp asserts it, so a failed write fails every test.
  static void SetUpTestSuite() {
    if (s_Project != nullptr) return;
    s_Project = std::make_unique<TempDir>();
    std::string error;
    s_bWritten = WriteSampleProject(s_Project->path(), error);
  }

  void SetUp() override {
    LogFixture::SetUp();
    // This is checked before the current folder or any global is changed.
    ASSERT_TRUE(s_bWritten);
    previousDir_ = std::filesystem::current_path();
    std::filesystem::current_path(s_Project->path());
    // user_data is emptied for each test, so records written by an earlier test, such as
    // Option.dat, are never read back by this one.
    std::filesystem::remove_all("user_data");
    std::filesystem::create_directories("user_data");
    // The three globals are copied before they are replaced, so TearDown can restore them whatever
    // the test changed.
    savedSettings_ = g_SystemData;
    savedOptions_ = g_OptionData;
    savedSave_ = g_SaveData;
    g_SystemData = BuildSampleSettings();
    g_OptionData = cOptionData();
    g_SaveData.ResetProgress();

    ResetWindowQueue();
    SetWindowThread();
    sent_ = &sentMessages_;
    // The window procedure is a captureless lambda, so it reaches this test's record through the
    // static sent_, which is set just above.
    SetWindowProc([](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      sent_->push_back({msg, wParam, lParam});
      // This answers as the name dialog would: it stores "bob" as the ranking name and sets
      // g_bNameDialogDone, so a scene waiting on the dialog goes on in the same frame.
      if (msg == WM_APP_RANKING_NAME) {
        g_OptionData.m_strRankingName = "bob";
        g_bNameDialogDone = 1;
      }
      return 0;
    });
    // The display is 640 x 480 at 32 bits, over the program's surface and bitmap tables. If it
    // fails, the ASSERT ends SetUp before fonts or sound are touched.
    ASSERT_TRUE(DDInit(0, g_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SDTable.data(), g_BitmapTable.data(),
                       kBitmapCount));
    // Every face name is given a box glyph face at the requested height, so drawn text does not
    // depend on installed fonts.
    SetGlyphFaceFactory([](const char*, int32_t height) { return MakeBoxGlyphFace(height); });
    // Fonts 1 and 2 differ only in their size arguments, 16 against 32. Both draw onto the window
    // bitmap's surface.
    ASSERT_TRUE(g_Fonts[1].Create("test face", 0, 16, 16, 16, 241, &g_SDTable[kBmpWindow], 1, 240, nullptr, 0));
    ASSERT_TRUE(g_Fonts[2].Create("test face", 0, 32, 32, 32, 241, &g_SDTable[kBmpWindow], 1, 240, nullptr, 0));

    // Output is made deviceless before DS_Init, so sound setup needs no hardware.
    g_AudioOutput.SetDeviceless(true);
    ASSERT_TRUE(DS_Init(g_hWnd, 22050, 8, 1));
    WaveShape shape;
    shape.data = ConstantPcm16(1000, 100);
    const std::vector<uint8_t> bytes = BuildWave(shape);
    WriteFileBytes(dir_.path() / "beep.wav", std::string(bytes.begin(), bytes.end()));
    files_.resize(3);
    for (int32_t i = 0; i < 3; ++i) {
      ASSERT_TRUE(CopySoundPath(files_.CheckedVectorAt(i).szPath, dir_.file("beep.wav").c_str()));
      // Slot i gets nCount i + 1, so slots 0, 1 and 2 hold 1, 2 and 3 buffers.
      files_.CheckedVectorAt(i).nCount = i + 1;
    }
    // The program's slot list is swapped out, not copied. TearDown swaps it back only after the
    // test's buffers are released.
    savedSlots_.swap(g_SoundSlots);
    g_SoundSlots.resize(3);
    DSCreateSounds(&g_SoundSlots, &files_, 0);

    // Key states and the first input record are cleared, so no key held in the last test leaks
    // into this one.
    KeyStates().ClearAll();
    g_InputList.CheckedVectorAt(0) = cInput();
    // The scene manager's fields read by the menus start from fixed values. The selection row and
    // top are 0, so menus open on their first row.
    g_SceneManager.m_nFadeStep = 45;
    g_SceneManager.m_nTargetFps = 0;
    g_SceneManager.m_nLastBgm = 0;
    g_SceneManager.m_bLastBgmLoop = 0;
    g_SceneManager.m_nSelectRow = 0;
    g_SceneManager.m_nSelectTop = 0;
  }

  void TearDown() override {
    // Scenes are deleted first, while the display and sound they were created over still exist.
    g_SceneManager.DeleteScenes();
    g_SceneManager.m_nScene = 0;
    g_SceneManager.m_nNextScene = 0;
    g_SceneManager.m_nPrevScene = 0;
    g_SceneManager.m_nFadeStep = 0;
    g_SceneManager.m_nLastBgm = 0;
    g_SceneManager.m_nPlayMode = 0;
    g_SceneManager.m_bRanking = 0;
    g_SceneManager.m_nSelectRow = 0;
    g_SceneManager.m_nSelectTop = 0;
    g_Bgm.Release();
    DS_Release();
    // The release loop runs over the test's own slots, before the swap, so the program's slots are
    // not released.
    for (DSSOUNDDATA& slot : g_SoundSlots) DSReleaseSound(&slot);
    g_SoundSlots.swap(savedSlots_);
    g_AudioOutput.SetDeviceless(false);
    for (Font& font : g_Fonts) font.Release();
    SetGlyphFaceFactory({});
    DDReleaseAll();
    KeyStates().ClearAll();
    g_InputList.CheckedVectorAt(0) = cInput();
    ResetWindowQueue();
    g_SystemData = savedSettings_;
    g_OptionData = savedOptions_;
    g_SaveData = savedSave_;
    std::filesystem::current_path(previousDir_);
    LogFixture::TearDown();
  }

  // Each frame must report 1. A failed ASSERT in this helper ends only the helper, not the calling
  // test.
  void Frame() { ASSERT_EQ(g_SceneManager.Frame(), 1); }
  // A key pressed for one frame and let go for the next.
  void Tap(int key) {
    KeyStates().SetDown(key, true);
    Frame();
    KeyStates().SetDown(key, false);
    Frame();
  }
  void Taps(int key, int times) {
    for (int i = 0; i < times; ++i) Tap(key);
  }
  // Frames until the scene runs its phase 1, and one frame of it.
  void EnterPhaseOne(const std::function<cScene*()>& scene) {
    // This runs at most ten frames. scene() is asked again each time because the manager may not
    // have built the scene yet. The extra Frame below runs phase 1 once.
    for (int i = 0; i < 10 && (scene() == nullptr || scene()->m_nPhase != 1); ++i) Frame();
    ASSERT_NE(scene(), nullptr);
    ASSERT_EQ(scene()->m_nPhase, 1);
    Frame();
  }
  // Frames until the scene of type from has left for to.
  void LeaveFor(int32_t from, int32_t to) {
    // This runs at most ten frames. Afterwards the current scene must be to, and the manager must
    // remember from as the previous scene.
    for (int i = 0; i < 10 && g_SceneManager.m_nScene == from; ++i) Frame();
    ASSERT_EQ(g_SceneManager.m_nScene, to);
    EXPECT_EQ(g_SceneManager.m_nPrevScene, from);
  }
  // Returns the wParam of each recorded message with that id, in the order sent. For example, one
  // WM_APP_BGM carrying 3 gives {3}.
  std::vector<WPARAM> Sent(UINT msg) const {
    std::vector<WPARAM> params;
    for (const MSG& m : sentMessages_) {
      if (m.message == msg) params.push_back(m.wParam);
    }
    return params;
  }
  void ClearSent() { sentMessages_.clear(); }
  // The w x h cell of Accessory.bmp at (sx, sy) is on the back buffer at (x, y).
  bool CellAt(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t size = 16) {
    DDSURFACEDATA& sheet = g_SDTable[kBmpAccessory];
    for (int32_t dy = 0; dy < size; ++dy) {
      for (int32_t dx = 0; dx < size; ++dx) {
        const uint32_t source = PixelAt(sheet, sx + dx, sy + dy);
        if (source == PixelAt(sheet, 0, 0)) continue;  // the transparent colour
        if (PixelAt(g_SDBackBuffer, x + dx, y + dy) != source) return false;
      }
    }
    return true;
  }

  // This is static so the captureless window procedure can reach the current test's sentMessages_.
  // SetUp points it there each time.
  static inline std::vector<MSG>* sent_ = nullptr;
  std::vector<MSG> sentMessages_;
  cVector<SOUNDFILEDATA> files_;
  cVector<DSSOUNDDATA> savedSlots_;
  cSystemData savedSettings_;
  cOptionData savedOptions_;
  cSaveData savedSave_;
  std::filesystem::path previousDir_;

  // It is shared by every test of the suite and kept for the whole run, because SetUpTestSuite
  // only creates it while it is null.
  static inline std::unique_ptr<TempDir> s_Project;
  static inline bool s_bWritten = false;
};
