/*
 * Runs the options scene as a two-step loop inside one phase. The list step moves the cursor over
 * the shown commands, and the edit step changes one number in g_OptionData through the pointer
 * OptionValueRange hands out. The editor opens a cursor level and closes it with Pop(1), so the
 * list position survives in the level below. DrawScreen renders the page into the work surface
 * whenever a value changes, and Draw only copies it. Leaving fades out, then applies the music
 * switch and saves the options.
 */
#include "app/scenes/menus/scene_option.h"

#include "app/dialogs/ranking_name_request.h"
#include "app/ranking/ranking_name.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/menus/menu_scene.h"
#include "app/scenes/palette_option.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "core/input/input_state.h"
#include "core/text/sjis.h"
#include "core/thread/sound_request.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/fonts.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "platform/sound/bgm_manager.h"
#include "platform/sound/bgm_tables.h"
#include "platform/sound/sound_effects.h"
#include "platform/sound/sound_slots.h"
#include "records/options/option_data.h"
#include "records/save/format_number.h"
#include "records/settings/system_data.h"

namespace {

enum : int32_t {
  kOptPalette = 0,
  kOptBgm = 1,
  kOptSeVolume = 2,
  kOptRankingMode = 3,
  kOptRankingName = 4,
  kOptBack = 5,
};

constexpr int32_t kOptionMenuKind = 3;        // the options' entry of the menu music lists
constexpr int32_t kOptionHeadingCommand = 5;  // the title-menu entry that names the scene
constexpr int32_t kOptionListX = 48;          // the cursor column of the list
constexpr int32_t kOptionListY = 96;
constexpr int32_t kOptionLabelX = 64;
constexpr int32_t kOptionValueX = 208;
constexpr int32_t kOptionEditCursorX = 192;   // the editor's cursor, left of the value
constexpr int32_t kOptionRow = 16;


cInput& MenuInput() { return g_InputList.CheckedVectorAt(0); }

DDSURFACEDATA& Accessory() { return g_SDTable[kBmpAccessory]; }

}  // namespace

bool OptionValueRange(int32_t c, cOptionData& options, int32_t** lplpValue, int32_t* lpMin, int32_t* lpMax) {
  *lpMin = 0;
  // The pointer goes into options itself, so the editor changes the live value.
  switch (c) {
    case kOptPalette:
      *lplpValue = &options.m_nPalette;
      *lpMax = kPaletteOptionCount - 1;
      return true;
    case kOptBgm:
      *lplpValue = &options.m_bBgm;
      *lpMax = 1;
      return true;
    case kOptSeVolume:
      *lplpValue = &options.m_nSeVolume;
      *lpMax = kSeVolumeSteps - 1;
      return true;
    case kOptRankingMode:
      *lplpValue = &options.m_nRankingEntryMode;
      *lpMax = kRankingEntryModeCount - 1;
      return true;
    default:
      return false;
  }
}

int32_t StepOptionValue(int32_t value, int32_t delta, int32_t min, int32_t max) {
  // In 64 bits: a value from a file may sit at either end of int32.
  const int64_t next = int64_t{value} + delta;
  // Value 3 with delta +1 in range 0..3 gives 0, and value 0 with delta -1 gives 3.
  if (next > max) return min;
  if (next < min) return max;
  return static_cast<int32_t>(next);
}

std::string OptionValueText(int32_t c, const cOptionData& options, const cSystemData& settings) {
  std::string text;
  switch (c) {
    case kOptPalette: FormatNumber(text, options.m_nPalette, 0, 0, 0); break;
    case kOptSeVolume: FormatNumber(text, options.m_nSeVolume, 0, 0, 0); break;
    case kOptBgm: text = options.m_bBgm != 0 ? "ON" : "OFF"; break;
    case kOptRankingMode: text = settings.m_RankingEntryModes.CheckedVectorAt(options.m_nRankingEntryMode); break;
    case kOptRankingName: text = FitRankingName(options.m_strRankingName); break;
    default: break;
  }
  return text;
}

void ApplySeVolume(int32_t step) {
  const int32_t volume = SeVolumeAttenuation(step);
  for (DSSOUNDDATA& slot : g_SoundSlots) {
    for (int32_t i = 0; i < static_cast<int32_t>(slot.lpBuffers.size()); ++i) DSSetVolume(&slot, i, volume, 0);
  }
}

void ApplyBgmSwitch() {
  const bool running = g_Bgm.m_bInit != 0;
  const bool wanted = g_OptionData.m_bBgm != 0;
  // Nothing happens when the manager's state already matches the option, so the music manager is
  // left alone.
  if (running == wanted) return;
  g_Bgm.Release();
  if (wanted) g_Bgm.Init(1, g_BgmOggTable, g_BgmMidTable, kBgmTableSize);
  g_SceneManager.m_nLastBgm = 0;
}

cSceneOption::cSceneOption() { SetPhases<cSceneOption>({&cSceneOption::PhaseList}); }

cSceneOption::~cSceneOption() { ReleaseScenePictures({kBmpAccessory, kBmpWindow}); }

void cSceneOption::Enter() {
  g_SceneManager.RequestBgm(g_SystemData.m_MenuBgm.CheckedVectorAt(kOptionMenuKind),
                            g_SystemData.m_MenuBgmKeep.CheckedVectorAt(kOptionMenuKind), kOptionMenuKind);
  LoadScenePictures({kBmpAccessory, kBmpWindow});
  g_MenuCursor.Reset();
  m_nCmdCount = ListShownCommands(g_SystemData.m_OptionMenu, kOptionCommandCount, m_aCmd);
  // This comes after ListShownCommands because DrawScreen lists m_aCmd; m_nStep 0 then makes
  // PhaseList zero the cursor first.
  BuildScreenSurface();
  m_nStep = 0;
}

void cSceneOption::BuildScreenSurface() {
  if (MakeSceneSurface(640, 480, 0)) DrawScreen();
}

void cSceneOption::DrawScreen() {
  DDSURFACEDATA* lpScreen = SceneSurface();
  if (lpScreen == nullptr) return;
  Font& title = g_Fonts[2];
  Font& text = g_Fonts[1];
  title.DrawWindow(lpScreen, 1, 1, 638, 478);
  const std::string& heading = g_SystemData.m_TitleMenu.CheckedVectorAt(kOptionHeadingCommand).strName;
  // A 6-character heading starts at x 320 - 96 = 224.
  title.DrawText(lpScreen, 320 - 16 * SjisCharCount(heading.c_str()), 32, heading.c_str());
  for (int32_t i = 0; i < m_nCmdCount; ++i) {
    const int32_t c = m_aCmd[i];
    const int32_t y = kOptionListY + kOptionRow * i;
    text.DrawText(lpScreen, kOptionLabelX, y, g_SystemData.m_OptionMenu.CheckedVectorAt(c).strName.c_str());
    const std::string value = OptionValueText(c, g_OptionData, g_SystemData);
    if (c == kOptRankingName) {
      // The name is the player's own letters, never the project's symbols.
      const int32_t symbols = text.bSymbol;
      // bSymbol is restored below, so the other rows keep the font's symbols.
      if (g_SystemData.m_bFastFont != 0) text.bSymbol = 0;
      text.DrawText(lpScreen, kOptionValueX, y, value.c_str());
      text.bSymbol = symbols;
    } else {
      text.DrawText(lpScreen, kOptionValueX, y, value.c_str());
    }
  }
}

void cSceneOption::Draw() {
  ShowSceneSurface([this] { DrawScreen(); });
}

int32_t cSceneOption::FadeIn() {
  // In 8-bit palette mode the page is redrawn on every fade step before it is shown.
  if (ScenePaletteMode()) DrawScreen();
  Draw();
  if (SceneFadeInStep()) m_nPhase = 1;
  return 1;
}

int32_t cSceneOption::FadeOut() {
  if (!SceneFadeOutStep()) return 1;
  // This runs only once the fade has ended: the music switch first, then the saved options, then
  // the scene change.
  ClearSceneScreen();
  ApplyBgmSwitch();
  // A failed write is logged by the writer; the options stay in force.
  SaveOptionData(g_OptionData);
  LeaveScene(kSceneOption);
  return 1;
}

int32_t cSceneOption::PhaseList() {
  // Step 0 zeroes the cursor once when the list starts; step 1 is the list and step 2 the editor.
  if (m_nStep == 0) {
    *g_MenuCursor.lpCur = CURSORDATA{};
    m_nStep = 1;
  }
  return m_nStep == 2 ? EditStep() : ListStep();
}

int32_t cSceneOption::ListStep() {
  const cInput& input = MenuInput();
  // nRow is wrapped into 0..m_nCmdCount - 1, and m_nCmdCount is at least 1, so nRow always indexes
  // a filled slot of m_aCmd.
  g_MenuCursor.Move(input.wDir, kOptionListX, kOptionListY, 0, kOptionRow, 1, m_nCmdCount);
  PlayCursorSound(input.wDir, 2, 0);
  if (input.wButton & kMenuDecide) {
    PlaySE(1);
    const int32_t c = m_aCmd[g_MenuCursor.lpCur->nRow];
    m_nSel = c;
    if (OptionValueRange(c, g_OptionData, &m_lpValue, &m_nMin, &m_nMax)) {
      m_nOldValue = *m_lpValue;
      // The new level starts at zeros; the list row stays in lpPrev, where EditStep draws its
      // marker.
      g_MenuCursor.Push(0);
      m_nStep = 2;
      return 1;
    }
    if (c == kOptRankingName) {
      // A wait that ended without the dialog (the program is closing) is a cancel.
      if (!RequestRankingName()) return 1;
      // The screen is redrawn so the list shows the new name.
      DrawScreen();
    } else if (c == kOptBack) {
      // Back and cancel do the same thing: the title becomes the next scene, the phase becomes 2,
      // and the step goes to 0 so a later list starts by zeroing the cursor.
      g_SceneManager.m_nNextScene = kSceneTitle;
      m_nStep = 0;
      m_nPhase = 2;
      return 1;
    }
  } else if (input.wButton & kMenuCancel) {
    PlaySE(2);
    g_SceneManager.m_nNextScene = kSceneTitle;
    m_nStep = 0;
    m_nPhase = 2;
    return 1;
  }
  Draw();
  // The cursor image is the 16 x 16 piece at (64, 0) of the accessory picture.
  DDBlt(&g_SDBackBuffer, g_MenuCursor.lpCur->nX, g_MenuCursor.lpCur->nY, 16, 16, &Accessory(), 64, 0, 1);
  return 1;
}

int32_t cSceneOption::EditStep() {
  const cInput& input = MenuInput();
  // Up raises the value and down lowers it, with wrap-around; up wins when both bits are set. Each
  // change takes effect and redraws at once.
  if (input.wDir & (kMenuUp | kMenuDown)) {
    *m_lpValue = StepOptionValue(*m_lpValue, (input.wDir & kMenuUp) ? 1 : -1, m_nMin, m_nMax);
    ApplyOption();
    DrawScreen();
  }
  PlayCursorSound(input.wDir, 2, 0);
  if (input.wButton & kMenuDecide) {
    PlaySE(1);
    g_MenuCursor.Pop(1);
    m_nStep = 1;
    return 1;
  }
  if (input.wButton & kMenuCancel) {
    PlaySE(2);
    *m_lpValue = m_nOldValue;
    // Cancel writes back the value from when the editor opened and applies it, which undoes any
    // palette or volume change made meanwhile.
    ApplyOption();
    g_MenuCursor.Pop(1);
    m_nStep = 1;
    DrawScreen();
    return 1;
  }
  Draw();
  // lpPrev is the list level pushed under the editor; the fallback only covers a stack of depth 1.
  const CURSORDATA& entry = g_MenuCursor.lpPrev != nullptr ? *g_MenuCursor.lpPrev : *g_MenuCursor.lpCur;
  DDBlt(&g_SDBackBuffer, entry.nX, entry.nY, 16, 16, &Accessory(), 80, 0, 1);
  DDBlt(&g_SDBackBuffer, kOptionEditCursorX, entry.nY, 16, 16, &Accessory(), 64, 0, 1);
  return 1;
}

void cSceneOption::ApplyOption() {
  // Only these two options take effect while edited; the music switch waits for FadeOut.
  if (m_nSel == kOptPalette) ApplyPaletteOption(g_OptionData.m_nPalette);
  if (m_nSel == kOptSeVolume) ApplySeVolume(g_OptionData.m_nSeVolume);
}

cScene* MakeSceneOption() { return new cSceneOption(); }
