/*
 * Runs the world-map menu as a phase machine. Enter starts the world map's menu music and lists
 * the commands the project shows. FadeIn leads to PhaseMenu, and a decided command sets the phase
 * to its command position plus 2. PhaseSave, PhaseAutoSave and PhaseToTitle work through m_nStep
 * and return by BackToMenu. A decided choice pushes the global menu cursor and BackToMenu pops it,
 * so the menu row comes back. PhaseBackToMap and a confirmed PhaseToTitle name the next scene and
 * hand over to FadeOut, which switches scenes.
 */
#include "app/scenes/menus/scene_world_map_menu.h"

#include <algorithm>

#include "app/scenes/menus/draw_text_menu.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/menus/menu_scene.h"
#include "app/scenes/menus/save_slot_list.h"
#include "app/scenes/palette_animation.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "core/input/input_state.h"
#include "core/text/sjis.h"
#include "core/thread/sound_request.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "platform/dd/frame_draw.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "records/save/format_number.h"
#include "records/save/save_data.h"
#include "records/save/save_slot.h"
#include "records/settings/system_data.h"

// Kept in eMapMenuPlace order. The x of 0 on the centred places is never read, because the scene
// works those out from kMapMenuCentre each frame.
const POINT g_ptMapMenu[kMapMenuPlaceCount] = {{264, 192}, {0, 260}, {152, 160}, {0, 400},
                                                 {0, 224},   {0, 232}, {0, 224}};

namespace {

// Command c runs phase kMapMenuPhaseCommand0 + c. Cancel on the menu therefore takes
// kMapMenuPhaseBack, the same phase as the back-to-map command.
enum : int32_t {
  kMapMenuPhaseMenu = 1,
  kMapMenuPhaseCommand0 = 2,
  kMapMenuPhaseBack = 4,
  kMapMenuPhaseFadeOut = 6,
};

constexpr int32_t kMapMenuKind = 1;  // the world map's music goes on
constexpr int32_t kMapMenuCentre = 320;
// Both the height of a row and the width of a character column, in dots.
constexpr int32_t kMapMenuRow = 16;
// At most this many slots show at once; a shorter slot list shows all of its rows.
constexpr int32_t kMapMenuSlotRowsShown = 10;
constexpr uint32_t kMapMenuGround = 16;
constexpr uint32_t kMapMenuFrame = 240;
// Texts of the project's text list.
constexpr int32_t kTextTotalScore = 4;
constexpr int32_t kTextSaveConfirm = 12;   // and 13
constexpr int32_t kTextAutoSave = 14;      // and 15
constexpr int32_t kTextNoSlot = 16;
constexpr int32_t kTextToTitle = 17;       // and 18

cInput& MapMenuInput() { return g_InputList.CheckedVectorAt(0); }

DDSURFACEDATA& MapMenuPicture(int32_t k) { return g_SDTable[static_cast<std::size_t>(k)]; }

void FillGround() { DDFillRect(&g_SDBackBuffer, 0, 0, 640, 480, kMapMenuGround); }

// The cursor is the 16x16 cell at (64, 0) of the accessory picture, drawn where the current cursor
// stands.
void DrawMapMenuCursor() {
  DDBlt(&g_SDBackBuffer, g_MenuCursor.lpCur->nX, g_MenuCursor.lpCur->nY, 16, 16, &MapMenuPicture(kBmpAccessory), 64,
        0, 1);
}

// The cursor of a two-line confirmation at (x, y).
void MoveInConfirmation(int32_t x, int32_t y) {
  const cInput& input = MapMenuInput();
  // The confirmation has two rows, so its cursor row is 0 or 1, and every caller reads row 0 as
  // the choice that acts.
  g_MenuCursor.Move(input.wDir, x, y, 0, kMapMenuRow, 1, 2);
  PlayCursorSound(input.wDir, 2, 0);
}

}  // namespace

// The list follows the command positions (save, auto-save, back to the map, to the title), after
// the menu itself.
cSceneWorldMapMenu::cSceneWorldMapMenu() {
  SetPhases<cSceneWorldMapMenu>({&cSceneWorldMapMenu::PhaseMenu, &cSceneWorldMapMenu::PhaseSave,
                                 &cSceneWorldMapMenu::PhaseAutoSave, &cSceneWorldMapMenu::PhaseBackToMap,
                                 &cSceneWorldMapMenu::PhaseToTitle});
}

// Releases the same two pictures that Enter loads.
cSceneWorldMapMenu::~cSceneWorldMapMenu() { ReleaseScenePictures({kBmpWindow, kBmpAccessory}); }

cScene* MakeSceneWorldMapMenu() { return new cSceneWorldMapMenu(); }

void cSceneWorldMapMenu::Enter() {
  g_SceneManager.RequestBgm(g_SystemData.m_MenuBgm.CheckedVectorAt(kMapMenuKind),
                            g_SystemData.m_MenuBgmKeep.CheckedVectorAt(kMapMenuKind), kMapMenuKind);
  LoadScenePictures({kBmpWindow, kBmpAccessory});
  // m_aCmd maps each shown row to its command position, so hidden commands leave no gap in the
  // window.
  m_nCmdCount = ListShownCommands(g_SystemData.m_MapMenu, kMapMenuCommandCount, m_aCmd);
  g_MenuCursor.Reset();
  const POINT& menu = g_ptMapMenu[kMapMenuWindow];
  // A direction of 0 lays the cursor out over the window's rows without stepping it.
  g_MenuCursor.Move(0, menu.x, menu.y, 0, kMapMenuRow, 1, m_nCmdCount);
}

void cSceneWorldMapMenu::Draw() {
  FillGround();
  DrawMenu();
  DrawTotalScore();
  AnimatePalette();
}

void cSceneWorldMapMenu::DrawMenu() {
  const POINT& menu = g_ptMapMenu[kMapMenuWindow];
  int32_t longest = 0;
  for (int32_t i = 0; i < m_nCmdCount; ++i) {
    longest = std::max(longest, SjisCharCount(g_SystemData.m_MapMenu.CheckedVectorAt(m_aCmd[i]).strName.c_str()));
  }
  // One column more than the longest name leaves room for the cursor left of the text, which
  // starts 16 dots in. With a longest name of 5 characters and 3 commands, the window is 96 by 48.
  DDBltFramed(&g_SDBackBuffer, menu.x, menu.y, (longest + 1) * kMapMenuRow, m_nCmdCount * kMapMenuRow,
              &MapMenuPicture(kBmpWindow), 1, kMapMenuFrame);
  for (int32_t i = 0; i < m_nCmdCount; ++i) {
    g_Fonts[1].DrawText(&g_SDBackBuffer, menu.x + kMapMenuRow, menu.y + kMapMenuRow * i,
                        g_SystemData.m_MapMenu.CheckedVectorAt(m_aCmd[i]).strName.c_str());
  }
}

void cSceneWorldMapMenu::DrawTotalScore() {
  const int32_t total = g_SaveData.m_nTotalScore;
  if (g_SystemData.m_bMapMenuShowTotal == 0 || total <= 0) return;
  const std::string& text = g_SystemData.m_TextList.CheckedVectorAt(kTextTotalScore);
  // One 16-dot column is used for each character and each of CountDigits(total). For example, 6
  // characters and a count of 5 give 176 dots, so x = 320 - 88 = 232.
  const int32_t w = (SjisCharCount(text.c_str()) + CountDigits(total)) * 16;
  const int32_t x = kMapMenuCentre - w / 2;
  const int32_t y = g_ptMapMenu[kMapMenuTotal].y;
  g_Fonts[1].DrawWindow(&g_SDBackBuffer, x, y, w, 16);
  g_Fonts[1].DrawTextF(&g_SDBackBuffer, x, y, "%s%d", text.c_str(), total);
}

int32_t cSceneWorldMapMenu::FadeIn() {
  Draw();
  DrawMapMenuCursor();
  // The phase stays at fade-in until SceneFadeInStep reports the fade done.
  if (SceneFadeInStep()) m_nPhase = kMapMenuPhaseMenu;
  return 1;
}

int32_t cSceneWorldMapMenu::PhaseMenu() {
  const cInput& input = MapMenuInput();
  const POINT& menu = g_ptMapMenu[kMapMenuWindow];
  g_MenuCursor.Move(input.wDir, menu.x, menu.y, 0, kMapMenuRow, 1, m_nCmdCount);
  PlayCursorSound(input.wDir, 2, 0);
  if ((input.wButton & kMenuDecide) != 0) {
    PlaySE(1);
    // The row is clamped into the shown commands before it picks a position. With commands 0, 2
    // and 3 shown, row 1 gives command 2 and phase 4.
    m_nPhase = m_aCmd[std::clamp(g_MenuCursor.lpCur->nRow, 0, m_nCmdCount - 1)] + kMapMenuPhaseCommand0;
    m_nStep = 0;
    // Pushes the menu cursor so that BackToMenu's Pop returns to the same row.
    g_MenuCursor.Push(0);
  } else if ((input.wButton & kMenuCancel) != 0) {
    PlaySE(2);
    m_nStep = 0;
    m_nPhase = kMapMenuPhaseBack;
  } else {
    // Nothing is drawn on a frame that changes phase; the next phase draws.
    Draw();
    DrawMapMenuCursor();
  }
  return 1;
}

void cSceneWorldMapMenu::BackToMenu() {
  g_MenuCursor.Pop(1);
  m_nStep = 0;
  m_nPhase = kMapMenuPhaseMenu;
}

void cSceneWorldMapMenu::DrawSlotList() {
  const POINT& slots = g_ptMapMenu[kMapMenuSlots];
  FillGround();
  DrawSaveSlots(&g_SDBackBuffer, slots.x, slots.y, g_SaveSlots, m_nFirstSlot, m_nSlotRows);
}

int32_t cSceneWorldMapMenu::PhaseSave() {
  const cInput& input = MapMenuInput();
  const POINT& slots = g_ptMapMenu[kMapMenuSlots];
  // Step 0 runs once on each entry: the cursor starts on the story's slot, and the slot headers
  // are read.
  if (m_nStep == 0) {
    *g_MenuCursor.lpCur = CURSORDATA{};
    g_MenuCursor.lpCur->nRow = g_SaveData.m_nSlot;
    LoadSaveSlotHeaders(g_SaveSlots);
    // For example, 25 slots show 10 rows and 4 slots show 4.
    m_nSlotRows = std::min(g_SaveSlots.VectorSize(), kMapMenuSlotRowsShown);
    m_nFirstSlot = g_SaveData.m_nSlot;
    m_nStep = 1;
  }
  if (m_nStep == 1) {
    // The first movement brings a slot of -1 (none yet) into the list.
    g_MenuCursor.MoveInList(input.wDir, 1, &m_nFirstSlot, slots.y, kMapMenuRow, slots.x, m_nSlotRows,
                            g_SaveSlots.VectorSize(), 1);
    PlayCursorSound(input.wDir, 3, 0);
    if ((input.wButton & kMenuDecide) != 0) {
      // A file this program cannot read may be a newer version's: never
      // written over from here.
      if (g_SaveSlots.CheckedVectorAt(g_MenuCursor.lpCur->nRow).m_bUnreadable != 0) {
        PlaySE(3);
        return 1;
      }
      PlaySE(1);
      g_MenuCursor.Push(0);
      // The confirmation opens on row 1, the row that does not save, so a hurried decide writes
      // nothing.
      g_MenuCursor.lpCur->nRow = 1;
      m_nStep = 2;
    } else if ((input.wButton & kMenuCancel) != 0) {
      PlaySE(2);
      BackToMenu();
    } else {
      DrawSlotList();
      DrawMapMenuCursor();
    }
    return 1;
  }
  const int32_t x = g_SystemData.TextMenuLeft(kMapMenuCentre, kTextSaveConfirm, 2, 1);
  const int32_t y = g_ptMapMenu[kMapMenuSaveConfirm].y;
  MoveInConfirmation(x, y);
  if ((input.wButton & (kMenuDecide | kMenuCancel)) != 0) {
    if ((input.wButton & kMenuDecide) != 0 && g_MenuCursor.lpCur->nRow == 0) {
      // After the Push in step 1, lpPrev holds the list cursor, whose row is the chosen slot.
      const int32_t slot = g_MenuCursor.lpPrev->nRow;
      // The slot number is set before the write, so it stays the story's slot even when the write
      // fails.
      g_SaveData.m_nSlot = slot;
      // The sound tells the player whether the story is kept; a failed write
      // is logged by the writer with the path.
      PlaySE(g_SaveData.SaveSlot(slot) != 0 ? 5 : 3);
    } else {
      PlaySE((input.wButton & kMenuDecide) != 0 ? 1 : 2);
    }
    // Back to the slot list with its cursor restored; the headers are not read again.
    g_MenuCursor.Pop(1);
    m_nStep = 1;
    return 1;
  }
  DrawSlotList();
  DrawTextMenu(x, y, kTextSaveConfirm, 2, 1);
  // The list's choice stays marked with the 16x16 cell at (80, 0) while the confirmation's cursor
  // moves.
  DDBlt(&g_SDBackBuffer, g_MenuCursor.lpPrev->nX, g_MenuCursor.lpPrev->nY, 16, 16, &MapMenuPicture(kBmpAccessory), 80,
        0, 1);
  DrawMapMenuCursor();
  return 1;
}

int32_t cSceneWorldMapMenu::PhaseAutoSave() {
  const cInput& input = MapMenuInput();
  if (m_nStep == 0) {
    *g_MenuCursor.lpCur = CURSORDATA{};
    // The choice opens on the current setting: row 0 when auto-save is on, row 1 when it is off.
    g_MenuCursor.lpCur->nRow = g_SaveData.m_bAutoSave != 0 ? 0 : 1;
    // With no slot yet (m_nSlot below 0) there is nothing to save into, so step 2 shows the
    // no-slot text instead of the choice.
    m_nStep = g_SaveData.m_nSlot < 0 ? 2 : 1;
  }
  if (m_nStep == 2) {
    if ((input.wButton & (kMenuDecide | kMenuCancel)) != 0) {
      PlaySE((input.wButton & kMenuDecide) != 0 ? 1 : 2);
      BackToMenu();
      return 1;
    }
    FillGround();
    DrawTextMenu(g_SystemData.TextMenuLeft(kMapMenuCentre, kTextNoSlot, 1, 0), g_ptMapMenu[kMapMenuNoSlot].y,
                 kTextNoSlot, 1, 0);
    return 1;
  }
  const int32_t x = g_SystemData.TextMenuLeft(kMapMenuCentre, kTextAutoSave, 2, 1);
  const int32_t y = g_ptMapMenu[kMapMenuAutoSave].y;
  MoveInConfirmation(x, y);
  if ((input.wButton & kMenuDecide) != 0) {
    PlaySE(1);
    if (g_MenuCursor.lpCur->nRow == 0) {
      // Switched on before the save, so the slot keeps it on and a continued
      // story goes on saving.
      g_SaveData.m_bAutoSave = 1;
      // A failed write plays sound 3 after the decide sound and leaves auto-save on.
      if (g_SaveData.SaveSlot(g_SaveData.m_nSlot) == 0) PlaySE(3);
    } else {
      g_SaveData.m_bAutoSave = 0;
    }
    BackToMenu();
  } else if ((input.wButton & kMenuCancel) != 0) {
    PlaySE(2);
    BackToMenu();
  } else {
    FillGround();
    DrawTextMenu(x, y, kTextAutoSave, 2, 1);
    DrawMapMenuCursor();
  }
  return 1;
}

int32_t cSceneWorldMapMenu::PhaseBackToMap() {
  m_nStep = 0;
  // Cancel on the menu also lands here; the cursor is not popped before the scene changes.
  g_SceneManager.m_nNextScene = kSceneWorldMap;
  m_nPhase = kMapMenuPhaseFadeOut;
  return 1;
}

int32_t cSceneWorldMapMenu::PhaseToTitle() {
  const cInput& input = MapMenuInput();
  if (m_nStep == 0) {
    *g_MenuCursor.lpCur = CURSORDATA{};
    // Row 1 is the choice that stays, so leaving for the title needs a move to row 0 first.
    g_MenuCursor.lpCur->nRow = 1;
    m_nStep = 1;
  }
  const int32_t x = g_SystemData.TextMenuLeft(kMapMenuCentre, kTextToTitle, 2, 1);
  const int32_t y = g_ptMapMenu[kMapMenuToTitle].y;
  MoveInConfirmation(x, y);
  if ((input.wButton & kMenuDecide) != 0 && g_MenuCursor.lpCur->nRow == 0) {
    PlaySE(1);
    m_nStep = 0;
    g_SceneManager.m_nNextScene = kSceneTitle;
    m_nPhase = kMapMenuPhaseFadeOut;
  } else if ((input.wButton & (kMenuDecide | kMenuCancel)) != 0) {
    PlaySE((input.wButton & kMenuDecide) != 0 ? 1 : 2);
    BackToMenu();
  } else {
    FillGround();
    DrawTextMenu(x, y, kTextToTitle, 2, 1);
    DrawMapMenuCursor();
  }
  return 1;
}

int32_t cSceneWorldMapMenu::FadeOut() {
  // Until the fade ends, each call only steps it.
  if (SceneFadeOutStep()) {
    ClearSceneScreen();
    // The next scene's Enter resets the cursor.
    g_SceneManager.m_nPrevScene = kSceneWorldMapMenu;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
    m_nPhase = -1;
  }
  return 1;
}
