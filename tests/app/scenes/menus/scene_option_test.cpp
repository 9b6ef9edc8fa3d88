// The options scene: the shown commands, the value editor and its wrap, the
// values shown, the music switch and the volume of every slot; and whole runs
// of the scene through the scene manager's frame with keys pressed, on the
// sample project's pictures.

#include "app/scenes/menus/scene_option.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/menus/menu_scene.h"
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
#include "records/record/record_file.h"
#include "records/settings/system_data.h"
#include "tests/app/scenes/scene_run_fixture.h"
#include "support/display/display_fixture.h"
#include "support/temp_dir.h"
#include "tools/sample/data/sample_settings.h"
#include "tools/sample/sample_project.h"

namespace {

namespace fs = std::filesystem;

// Gives one entry per flag, labelled c0, c1 and so on; only the enabled flag matters to the code
// under test.
cVector<cCmd> Menu(const std::vector<int32_t>& enabled) {
  cVector<cCmd> menu;
  for (std::size_t i = 0; i < enabled.size(); ++i) menu.push_back(cCmd(enabled[i], "c" + std::to_string(i)));
  return menu;
}

// Every slot starts at -1, so a slot ListShownCommands does not write shows up unless the resize
// to its returned count drops it.
std::vector<int32_t> Shown(const cVector<cCmd>& menu, int32_t known) {
  std::vector<int32_t> cmds(static_cast<std::size_t>(known), -1);
  const int32_t count = ListShownCommands(menu, known, cmds.data());
  cmds.resize(static_cast<std::size_t>(count));
  return cmds;
}

TEST(ShownCommandsTest, OnlyTheKnownEnabledCommandsInOrderAndCommandZeroForNone) {
  struct Case {
    const char* what;
    std::vector<int32_t> enabled;
    int32_t known;
    std::vector<int32_t> want;
  };
  // known caps how many entries are read. Ten enabled entries with known 7 give 0 to 6. With none
  // enabled, command 0 still comes back alone.
  const Case cases[] = {
      {"title, all hidden", {0, 0, 0, 0, 0, 0, 0}, 7, {0}},
      {"title of ten entries", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 7, {0, 1, 2, 3, 4, 5, 6}},
      {"map menu of six entries", {1, 1, 1, 1, 1, 1}, 4, {0, 1, 2, 3}},
      {"options of eight entries", {1, 1, 1, 1, 1, 1, 1, 1}, 6, {0, 1, 2, 3, 4, 5}},
      {"options with 1 and 5 only", {0, 1, 0, 0, 0, 1}, 6, {1, 5}},
      {"a short list", {0, 1}, 6, {1}},
      {"no entries", {}, 6, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(Menu(c.enabled), c.known), c.want);
  }
}

TEST(OptionEditorTest, ValuesWrapAtBothEndsOfTheirRanges) {
  cOptionData options;
  struct Case {
    const char* what;
    int32_t command;
    int32_t start;
    int32_t delta;
    int32_t want;
  };
  const Case cases[] = {
      {"palette 23 up", 0, 23, 1, 0},        {"palette 0 down", 0, 0, -1, 23},
      {"palette 5 up", 0, 5, 1, 6},          {"music on up", 1, 1, 1, 0},
      {"music 5 from a file, up", 1, 5, 1, 0}, {"music off down", 1, 0, -1, 1},
      {"volume 10 up", 2, 10, 1, 0},         {"volume 7 down", 2, 7, -1, 6},
      {"ranking mode 3 up", 3, 3, 1, 0},     {"ranking mode 0 down", 3, 0, -1, 3},
      {"a value at the top of int32", 0, INT32_MAX, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t* lpValue = nullptr;
    int32_t min = -1, max = -1;
    // Commands 0 to 3 have a range. Commands 4 and 5 have none and return false, as checked below.
    ASSERT_TRUE(OptionValueRange(c.command, options, &lpValue, &min, &max));
    // A step past max goes to min, and a step below min goes to max: palette 23 up gives 0, and 0
    // down gives 23. A value already above the range, such as music 5 or INT32_MAX, also steps up
    // to min.
    EXPECT_EQ(StepOptionValue(c.start, c.delta, min, max), c.want);
  }
  int32_t* lpValue = nullptr;
  int32_t min = 0, max = 0;
  EXPECT_FALSE(OptionValueRange(4, options, &lpValue, &min, &max));
  EXPECT_FALSE(OptionValueRange(5, options, &lpValue, &min, &max));
}

TEST(OptionEditorTest, ValueTexts) {
  cSystemData settings;
  cOptionData options;
  options.m_nPalette = 12;
  options.m_bBgm = 5;
  options.m_nSeVolume = 0;
  options.m_nRankingEntryMode = 2;
  options.m_strRankingName = "";
  EXPECT_EQ(OptionValueText(0, options, settings), "12");
  EXPECT_EQ(OptionValueText(1, options, settings), "ON") << "any value but 0 is on";
  EXPECT_EQ(OptionValueText(2, options, settings), "0");
  // The ranking mode shows as its text from the settings' list, here index 2.
  EXPECT_EQ(OptionValueText(3, options, settings), settings.m_RankingEntryModes.CheckedVectorAt(2));
  // Commands 4 and 5 have no value text.
  EXPECT_EQ(OptionValueText(4, options, settings), "");
  EXPECT_EQ(OptionValueText(5, options, settings), "");
  options.m_bBgm = 0;
  EXPECT_EQ(OptionValueText(1, options, settings), "OFF");
}

class OptionSceneTest : public SceneRunFixture {
 protected:
  // The manager starts with the options scene as both the current and the next scene, so the first
  // frames build it.
  void SetUp() override {
    SceneRunFixture::SetUp();
    g_SceneManager.m_nScene = kSceneOption;
    g_SceneManager.m_nNextScene = kSceneOption;
  }
  cSceneOption* Scene() { return static_cast<cSceneOption*>(g_SceneManager.m_lpOption); }
  void EnterList() { EnterPhaseOne([this] { return Scene(); }); }
  // Leaving the options goes to the title.
  void Leave() { LeaveFor(kSceneOption, kSceneTitle); }
  // The scene's screen drawn again, and its value column on the name's row
  // (the fifth of the sample's list).
  std::vector<uint32_t> NameValuePixels() {
    Scene()->DrawScreen();
    DDSURFACEDATA* lpScreen = SceneSurface();
    std::vector<uint32_t> pixels;
    if (lpScreen == nullptr) return pixels;
    // The value column of row 4 of the 16-pixel rows from y 96: y 160 to 175, x 208 to 599.
    for (int32_t y = 96 + 4 * 16; y < 96 + 5 * 16; ++y) {
      for (int32_t x = 208; x < 600; ++x) pixels.push_back(PixelAt(*lpScreen, x, y));
    }
    return pixels;
  }
};

TEST_F(OptionSceneTest, EditingTheOptionsAndLeavingKeepsThemInOptionDat) {
  // The music manager is initialised first, so the effect of the music switch on leaving shows in
  // m_bInit.
  g_Bgm.Init(1, g_BgmOggTable, g_BgmMidTable, kBgmTableSize);
  ASSERT_EQ(g_Bgm.m_bInit, 1);
  EnterList();
  EXPECT_EQ(Sent(WM_APP_BGM), (std::vector<WPARAM>{3})) << "the options' music";
  EXPECT_TRUE(CellAt(48, 96, 64, 0)) << "the cursor on the first entry";

  // Palette up twice.
  Tap('Z');
  // Z on a row opens the value editor (step 2). Z again closes it (step 1).
  ASSERT_EQ(Scene()->m_nStep, 2);
  Taps(VK_UP, 2);
  EXPECT_EQ(g_OptionData.m_nPalette, 2);
  EXPECT_TRUE(CellAt(48, 96, 80, 0)) << "the mark on the entry being edited";
  EXPECT_TRUE(CellAt(192, 96, 64, 0)) << "the cursor left of its value";
  Tap('Z');
  ASSERT_EQ(Scene()->m_nStep, 1);

  // Volume down three, then cancelled: the step and every buffer's volume back.
  Taps(VK_DOWN, 2);
  EXPECT_TRUE(CellAt(48, 96 + 32, 64, 0));
  Tap('Z');
  Taps(VK_DOWN, 3);
  EXPECT_EQ(g_OptionData.m_nSeVolume, 4);
  for (DSSOUNDDATA& slot : g_SoundSlots) {
    // While the value is edited, every buffer of every slot, not only the first, gets the new
    // attenuation.
    for (int32_t i = 0; i < slot.nCount; ++i) EXPECT_EQ(DSGetVolume(&slot, i), SeVolumeAttenuation(4));
  }
  // X restores the value the editor opened with, 7, and applies it again to every buffer.
  Tap('X');
  EXPECT_EQ(g_OptionData.m_nSeVolume, 7);
  for (DSSOUNDDATA& slot : g_SoundSlots) {
    for (int32_t i = 0; i < slot.nCount; ++i) EXPECT_EQ(DSGetVolume(&slot, i), SeVolumeAttenuation(7));
  }

  // Music off, the ranking mode up.
  Tap(VK_UP);
  Tap('Z');
  Tap(VK_UP);
  Tap('Z');
  EXPECT_EQ(g_OptionData.m_bBgm, 0);
  EXPECT_EQ(g_Bgm.m_bInit, 1) << "the music switch acts when the scene is left";
  // Two rows down is the ranking mode, whose 0 steps up to 1.
  Taps(VK_DOWN, 2);
  Tap('Z');
  Tap(VK_UP);
  Tap('Z');
  EXPECT_EQ(g_OptionData.m_nRankingEntryMode, 1);

  // Back.
  Taps(VK_DOWN, 2);
  // A last-music value of 3 is set before leaving, so its reset to 0 can be seen.
  g_SceneManager.m_nLastBgm = 3;
  Tap('Z');
  Leave();
  // With music switched off, leaving the scene stops the manager and clears the remembered music.
  EXPECT_EQ(g_Bgm.m_bInit, 0);
  EXPECT_EQ(g_SceneManager.m_nLastBgm, 0);
  cOptionData saved;
  ASSERT_EQ(LoadOptionData(saved), eRecordFile::Ok);
  EXPECT_EQ(saved.m_nPalette, 2);
  EXPECT_EQ(saved.m_bBgm, 0);
  EXPECT_EQ(saved.m_nSeVolume, 7);
  EXPECT_EQ(saved.m_nRankingEntryMode, 1);
  EXPECT_EQ(saved.m_strRankingName, "aaa");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(OptionSceneTest, MusicSwitchedOnAgainStartsTheManager) {
  g_OptionData.m_bBgm = 0;
  EnterList();
  Tap(VK_DOWN);
  Tap('Z');
  Tap(VK_DOWN);  // 0 down wraps to 1
  Tap('Z');
  EXPECT_EQ(g_OptionData.m_bBgm, 1);
  g_SceneManager.m_nLastBgm = 3;
  Tap('X');
  Leave();
  // With music switched back on, leaving through X starts the manager again.
  EXPECT_EQ(g_Bgm.m_bInit, 1);
  EXPECT_EQ(g_SceneManager.m_nLastBgm, 0);
}

TEST_F(OptionSceneTest, TwoShownEntriesWrapAndTheNameComesFromTheDialog) {
  // With 0, 2, 3 and 5 hidden, only commands 1 and 4 show, in that order, on rows 0 and 1.
  for (int32_t c : {0, 2, 3, 5}) g_SystemData.m_OptionMenu.CheckedVectorAt(c).bEnable = 0;
  EnterList();
  EXPECT_EQ(Scene()->m_nCmdCount, 2);
  EXPECT_EQ(Scene()->m_aCmd[0], 1);
  EXPECT_EQ(Scene()->m_aCmd[1], 4);
  Tap(VK_UP);  // from the first row to the last
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 1);
  // Z on command 4 sends the name request. The fixture's window procedure answers with "bob" at
  // once.
  Tap('Z');
  EXPECT_EQ(Sent(WM_APP_RANKING_NAME).size(), 1u);
  EXPECT_EQ(g_OptionData.m_strRankingName, "bob");
  EXPECT_EQ(Scene()->m_nStep, 1) << "the list stays";
  Tap(VK_DOWN);
  EXPECT_EQ(g_MenuCursor.lpCur->nRow, 0);
  Tap('X');
  Leave();
  cOptionData saved;
  ASSERT_EQ(LoadOptionData(saved), eRecordFile::Ok);
  EXPECT_EQ(saved.m_strRankingName, "bob");
}

// The project's letter symbols (m_bFastFont) are never used for the player's
// name, and font 1 keeps its own switch for every other text.
TEST_F(OptionSceneTest, TheRankingNameIsDrawnWithoutLetterSymbolsAndFontOneIsPutBack) {
  ShowText();
  EnterList();
  ASSERT_EQ(Scene()->m_aCmd[4], 4);
  g_Fonts[1].lpSymbolSD = &g_SDTable[kBmpAccessory];  // any sheet with pixels
  g_OptionData.m_strRankingName = "abc";
  g_SystemData.m_bFastFont = 0;
  g_Fonts[1].bSymbol = 0;
  // Letters drawn with symbols off are the reference.
  const std::vector<uint32_t> letters = NameValuePixels();
  const struct {
    int32_t fastFont;
    int32_t symbol;
    bool symbolsShown;
  } kCases[] = {{0, 1, true}, {1, 1, false}, {1, 0, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "m_bFastFont " << c.fastFont << ", bSymbol " << c.symbol);
    g_SystemData.m_bFastFont = c.fastFont;
    g_Fonts[1].bSymbol = c.symbol;
    const std::vector<uint32_t> pixels = NameValuePixels();
    EXPECT_EQ(g_Fonts[1].bSymbol, c.symbol) << "put back as it was";
    EXPECT_EQ(pixels != letters, c.symbolsShown);
  }
}

TEST_F(OptionSceneTest, AnEmptyRankingNameDrawsNothing) {
  ShowText();
  EnterList();
  // With no commands the list draws none of its rows, which gives the reference for an empty value
  // column.
  const int32_t count = Scene()->m_nCmdCount;
  Scene()->m_nCmdCount = 0;
  const std::vector<uint32_t> window = NameValuePixels();
  Scene()->m_nCmdCount = count;
  g_OptionData.m_strRankingName = "";
  EXPECT_EQ(NameValuePixels(), window);
  g_OptionData.m_strRankingName = "bob";
  EXPECT_NE(NameValuePixels(), window) << "the row shows a name";
}

TEST_F(OptionSceneTest, AnOptionDatOfANewerVersionIsLeftAsItIs) {
  cOptionData newer;
  std::vector<uint8_t> image = SaveRecordImage(newer);
  // The first four bytes of the image carry the version. The test name calls this value a newer
  // version.
  const int32_t version = 837;
  std::memcpy(image.data(), &version, sizeof(version));
  const std::string bytes(image.begin(), image.end());
  WriteFileBytes("user_data/Option.dat", bytes);
  EnterList();
  Tap('X');
  Leave();
  // The file must come back byte for byte, and the report must name both the file and the reason.
  EXPECT_EQ(ReadFileBytes("user_data/Option.dat"), bytes);
  EXPECT_NE(Report().find("user_data\\Option.dat: written by a newer version, left as it is"), std::string::npos);
}

}  // namespace
