/*
 * Runs the title menu. Enter lists the shown commands into m_aCmd, puts the cursor on the last
 * game mode and builds a menu surface: either strips of the GameMode picture or text in a framed
 * window. PhaseMenu maps the cursor row through m_aCmd to a command, records it as the game mode
 * and sets the play mode. It then either names the next scene and fades out, or, for the two story
 * commands, pushes a cursor level and enters a slot-list phase. SlotList serves both of those
 * phases: step 0 reads the slot headers, and cancel pops the cursor level back to the menu. The
 * kTitlePhase values 1 to 3 line up with the functions handed to SetPhases, and 4 is the fade-out.
 */
#include "app/scenes/menus/scene_title.h"

#include <algorithm>

#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/menus/menu_scene.h"
#include "app/scenes/menus/save_slot_list.h"
#include "app/scenes/menus/story_start.h"
#include "app/scenes/palette_animation.h"
#include "app/scenes/run_start.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "core/input/input_state.h"
#include "core/text/sjis.h"
#include "core/thread/messages.h"
#include "core/thread/sound_request.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "platform/dd/frame_draw.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "records/database/file_load_error.h"
#include "records/project/path_table.h"
#include "records/replay/replay_request.h"
#include "records/save/play_mode.h"
#include "records/save/save_data.h"
#include "records/save/save_slot.h"
#include "records/settings/system_data.h"

// Not const because Enter rewrites x each time it is entered.
POINT g_ptTitleMenu{192, 240};
const POINT g_ptTitleSlots{160, 160};

namespace {

// Command ids are the game-mode values and the indexes into m_TitleMenu; m_aCmd holds the ids of
// the shown ones in menu order.
enum : int32_t {
  kTitleNewStory = 0,
  kTitleContinue = 1,
  kTitleChallenge = 2,
  kTitleFreePlay = 3,
  kTitleReplay = 4,
  kTitleOptions = 5,
  kTitleQuit = 6,
};

enum : int32_t { kTitlePhaseMenu = 1, kTitlePhaseNewGame = 2, kTitlePhaseContinue = 3, kTitlePhaseFadeOut = 4 };

constexpr int32_t kTitleMenuKind = 0;
// Replay playback's entry of the per-mode lists.
constexpr int32_t kPlayModeReplay = 3;
constexpr int32_t kTitleTextMenuX = 192;
constexpr int32_t kTitleRow = 32;
// The slot list's rows are 16 pixels high, with at most 10 shown at a time.
constexpr int32_t kTitleSlotRow = 16;
constexpr int32_t kTitleSlotRowsShown = 10;
// The palette value DDBltFramed draws the text menu's frame with.
constexpr uint32_t kTitleFramePalette = 240;

cInput& TitleInput() { return g_InputList.CheckedVectorAt(0); }

DDSURFACEDATA& TitlePicture(int32_t k) { return g_SDTable[static_cast<std::size_t>(k)]; }

}  // namespace

// Example: shown commands {0, 2, 3, 5, 6} and game mode 3 give row 2; game mode 1, not shown,
// gives row 0.
int32_t TitleCursorRow(const int32_t* lpCmd, int32_t count, int32_t gameMode) {
  for (int32_t i = 0; i < count; ++i) {
    if (lpCmd[i] == gameMode) return i;
  }
  // A mode that is not shown (hidden, or the quit of a former run) would put
  // the cursor past the menu.
  return 0;
}

// Example: a 160-pixel-wide picture gives x = 208.
int32_t TitleMenuPictureX(int32_t pictureWidth) { return 288 - pictureWidth / 2; }

// The scene manager's ranking switch is copied straight from the mode flag's enabled value, so
// each later ranking load follows the chosen mode.
void SetPlayMode(int32_t playMode) {
  g_SceneManager.m_nPlayMode = playMode;
  g_SceneManager.m_bRanking = g_SystemData.m_ModeFlagList.CheckedVectorAt(playMode).m_bEnabled;
}

bool NewStoryMayTake(const cSaveSlotInfo& slot) { return slot.m_bUsed == 0 && slot.m_bUnreadable == 0; }

bool ContinueMayLoad(const cSaveSlotInfo& slot) { return slot.m_bUsed != 0 && slot.m_bUnreadable == 0; }

// Only a readable file or no file at all lets challenge mode start.
bool PrepareChallenge(cSaveData& data) {
  const eRecordFile status = data.LoadChallengeStatus();
  if (status == eRecordFile::Ok) return true;
  if (status == eRecordFile::Missing) {
    // A missing file means a first challenge run: progress is reset, then normalized to the
    // project's stages.
    data.ResetProgress();
    data.Normalize();
    return true;
  }
  // Starting empty would let the first clear write over the player's results.
  ReportFileLoadError(g_PathTable[kPathChallengeSave], status);
  return false;
}

cSceneTitle::cSceneTitle() {
  SetPhases<cSceneTitle>({&cSceneTitle::PhaseMenu, &cSceneTitle::PhaseNewGame, &cSceneTitle::PhaseContinue});
}

// Releases the same pictures Enter loads.
cSceneTitle::~cSceneTitle() { ReleaseScenePictures({kBmpTitle, kBmpGameMode, kBmpAccessory, kBmpWindow}); }

cScene* MakeSceneTitle() { return new cSceneTitle(); }

void cSceneTitle::Enter() {
  g_SceneManager.RequestBgm(g_SystemData.m_MenuBgm.CheckedVectorAt(kTitleMenuKind),
                            g_SystemData.m_MenuBgmKeep.CheckedVectorAt(kTitleMenuKind), kTitleMenuKind);
  LoadScenePictures({kBmpTitle, kBmpGameMode, kBmpAccessory, kBmpWindow});
  g_MenuCursor.Reset();
  // m_nCmdCount is how many of the seven commands are shown; m_aCmd gets their ids.
  m_nCmdCount = ListShownCommands(g_SystemData.m_TitleMenu, kTitleCommandCount, m_aCmd);
  g_MenuCursor.lpCur->nRow = TitleCursorRow(m_aCmd, m_nCmdCount, g_SceneManager.m_nGameMode);
  g_ptTitleMenu.x =
      g_SystemData.m_bTitleMenuPicture != 0 ? TitleMenuPictureX(TitlePicture(kBmpGameMode).nWidth) : kTitleTextMenuX;
  // The cursor is drawn where it stands before the first move.
  g_MenuCursor.Move(0, g_ptTitleMenu.x, g_ptTitleMenu.y, 0, kTitleRow, 1, m_nCmdCount);
  // Built after the command count is known, since the surface's height depends on it.
  BuildMenuSurface();
  m_nStep = 0;
}

// Example: a text menu whose longest name has 4 characters is 4 * 32 + 34 = 162 pixels wide. Seven
// commands make it 7 * 32 + 2 = 226 pixels high. A picture menu is the picture's width plus 32 for
// the cursor column.
void cSceneTitle::BuildMenuSurface() {
  int32_t w = 0;
  if (g_SystemData.m_bTitleMenuPicture != 0) {
    w = TitlePicture(kBmpGameMode).nWidth + 32;
  } else {
    int32_t longest = 0;
    for (int32_t i = 0; i < m_nCmdCount; ++i) {
      longest = std::max(longest, SjisCharCount(g_SystemData.m_TitleMenu.CheckedVectorAt(m_aCmd[i]).strName.c_str()));
    }
    w = longest * 32 + 34;
  }
  if (MakeSceneSurface(w, m_nCmdCount * kTitleRow + 2, 1)) DrawMenu();
}

void cSceneTitle::DrawMenu() {
  DDSURFACEDATA* lpMenu = SceneSurface();
  if (lpMenu == nullptr) return;
  if (g_SystemData.m_bTitleMenuPicture != 0) {
    DDSURFACEDATA& rows = TitlePicture(kBmpGameMode);
    // Each row copies the 32-pixel strip at y = command id * 32, so the GameMode picture holds one
    // strip per command in id order.
    DDFillSurface(lpMenu, 0);
    for (int32_t i = 0; i < m_nCmdCount; ++i) {
      DDBlt(lpMenu, 32, kTitleRow * i, rows.nWidth, kTitleRow, &rows, 0, kTitleRow * m_aCmd[i], 0);
    }
    return;
  }
  DDBltFramed(lpMenu, 1, 1, lpMenu->nWidth - 2, lpMenu->nHeight - 2, &TitlePicture(kBmpWindow), 1, kTitleFramePalette);
  for (int32_t i = 0; i < m_nCmdCount; ++i) {
    g_Fonts[2].DrawText(lpMenu, 32, kTitleRow * i, g_SystemData.m_TitleMenu.CheckedVectorAt(m_aCmd[i]).strName.c_str());
  }
}

// A surface marked lost is repainted before it is shown, then marked found.
void cSceneTitle::Draw() {
  DDBlt(&g_SDBackBuffer, 0, 0, 640, 480, &TitlePicture(kBmpTitle), 0, 0, 0);
  DDSURFACEDATA* lpMenu = SceneSurface();
  if (lpMenu != nullptr) {
    if (lpMenu->bLost != 0) {
      DrawMenu();
      lpMenu->bLost = 0;
    }
    DDBlt(&g_SDBackBuffer, g_ptTitleMenu.x, g_ptTitleMenu.y, lpMenu->nWidth, lpMenu->nHeight, lpMenu, 0, 0, 1);
  }
  AnimatePalette();
}

int32_t cSceneTitle::FadeIn() {
  if (ScenePaletteMode()) DrawMenu();
  Draw();
  if (SceneFadeInStep()) m_nPhase = kTitlePhaseMenu;
  return 1;
}

int32_t cSceneTitle::PhaseMenu() {
  const cInput& input = TitleInput();
  g_MenuCursor.Move(input.wDir, g_ptTitleMenu.x, g_ptTitleMenu.y, 0, kTitleRow, 1, m_nCmdCount);
  PlayCursorSound(input.wDir, 2, 0);
  // On a frame without decide, the menu and the cursor are drawn and nothing else happens.
  if ((input.wButton & kMenuDecide) == 0) {
    Draw();
    DDBlt(&g_SDBackBuffer, g_MenuCursor.lpCur->nX, g_MenuCursor.lpCur->nY, 32, 32, &TitlePicture(kBmpAccessory), 0, 0, 1);
    return 1;
  }
  PlaySE(1);
  // The row is clamped into the shown commands before it indexes m_aCmd.
  const int32_t c = m_aCmd[std::clamp(g_MenuCursor.lpCur->nRow, 0, m_nCmdCount - 1)];
  // The game mode is recorded before the command runs, so the next Enter returns the cursor to it
  // even when the command fails.
  g_SceneManager.m_nGameMode = c;
  switch (c) {
    case kTitleNewStory:
    case kTitleContinue:
      SetPlayMode(kPlayModeStory);
      // A new cursor level gives the slot list its own cursor; cancel pops it back to the menu
      // row.
      g_MenuCursor.Push(0);
      m_nStep = 0;
      m_nPhase = c == kTitleNewStory ? kTitlePhaseNewGame : kTitlePhaseContinue;
      break;
    case kTitleChallenge:
      SetPlayMode(kPlayModeChallenge);
      // A refused results file keeps the menu open with the error sound; the play mode is already
      // set.
      if (!PrepareChallenge(g_SaveData)) {
        PlaySE(3);
        break;
      }
      g_SceneManager.m_nNextScene = kSceneStageSelect;
      m_nPhase = kTitlePhaseFadeOut;
      break;
    case kTitleFreePlay:
      SetPlayMode(kPlayModeFree);
      // Free play goes on only when RequestOpenStage returns 1; otherwise the menu stays.
      if (RequestOpenStage() == 1) {
        g_SceneManager.m_nNextScene = kSceneStagePlay;
        m_nPhase = kTitlePhaseFadeOut;
      }
      break;
    case kTitleReplay:
      SetPlayMode(kPlayModeReplay);
      if (RequestOpenReplay() != 0) {
        g_SceneManager.m_nNextScene = kSceneStagePlay;
        m_nPhase = kTitlePhaseFadeOut;
      }
      break;
    case kTitleOptions:
      g_SceneManager.m_nNextScene = kSceneOption;
      m_nPhase = kTitlePhaseFadeOut;
      break;
    case kTitleQuit:
      // Quit only posts WM_CLOSE tagged kCloseByProgram; the phase stays on the menu.
      PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
      break;
    default:
      break;
  }
  return 1;
}

int32_t cSceneTitle::PhaseNewGame() {
  // Without a slot list the new story starts at once and goes to the world map.
  if (m_nStep == 0 && g_SystemData.m_bStorySlotList == 0) {
    StartNewStory();
    g_SceneManager.m_nNextScene = kSceneWorldMap;
    m_nPhase = kTitlePhaseFadeOut;
    return 1;
  }
  return SlotList(false);
}

int32_t cSceneTitle::PhaseContinue() { return SlotList(true); }

int32_t cSceneTitle::SlotList(bool bContinue) {
  // Step 0 runs once per entry to the list: it rereads the headers and resets the cursor and the
  // scroll.
  if (m_nStep == 0) {
    LoadSaveSlotHeaders(g_SaveSlots);
    *g_MenuCursor.lpCur = CURSORDATA{};
    m_nFirstSlot = 0;
    m_nStep = 1;
  }
  const int32_t slotCount = g_SaveSlots.VectorSize();
  // Example: 25 slots show 10 rows at a time; 4 slots show 4.
  m_nSlotRows = std::min(slotCount, kTitleSlotRowsShown);
  const cInput& input = TitleInput();
  g_MenuCursor.MoveInList(input.wDir, 1, &m_nFirstSlot, g_ptTitleSlots.y, kTitleSlotRow, g_ptTitleSlots.x, m_nSlotRows,
                          slotCount, 1);
  PlayCursorSound(input.wDir, 3, 0);
  const int32_t row = g_MenuCursor.lpCur->nRow;
  if ((input.wButton & kMenuDecide) != 0) {
    const cSaveSlotInfo& slot = g_SaveSlots.CheckedVectorAt(row);
    if (!bContinue) {
      if (!NewStoryMayTake(slot)) {
        PlaySE(3);
        return 1;
      }
      PlaySE(1);
      StartNewStory();
      // A new story saves into the chosen slot and turns automatic saving on.
      g_SaveData.m_nSlot = row;
      g_SaveData.m_bAutoSave = 1;
    } else {
      if (!ContinueMayLoad(slot) || g_SaveData.LoadSlot(row) == 0) {
        // The file may have gone or changed since the list was read: the list
        // shows what is there now and the run does not start on old state.
        PlaySE(3);
        LoadSaveSlotHeaders(g_SaveSlots);
        return 1;
      }
      PlaySE(1);
      // A file copied from another slot names that slot; the story goes on
      // saving where it was loaded from.
      g_SaveData.m_nSlot = row;
    }
    g_SceneManager.m_nNextScene = kSceneWorldMap;
    m_nPhase = kTitlePhaseFadeOut;
    return 1;
  }
  if ((input.wButton & kMenuCancel) != 0) {
    PlaySE(2);
    // Step 0 is reset so the next entry into a slot list rereads the headers.
    g_MenuCursor.Pop(1);
    m_nPhase = kTitlePhaseMenu;
    m_nStep = 0;
    return 1;
  }
  DrawSlotList();
  return 1;
}

// The slot cursor is the 16×16 cell at (64, 0) of the Accessory picture.
void cSceneTitle::DrawSlotList() {
  DDBlt(&g_SDBackBuffer, 0, 0, 640, 480, &TitlePicture(kBmpTitle), 0, 0, 0);
  AnimatePalette();
  DrawSaveSlots(&g_SDBackBuffer, g_ptTitleSlots.x, g_ptTitleSlots.y, g_SaveSlots, m_nFirstSlot, m_nSlotRows);
  DDBlt(&g_SDBackBuffer, g_MenuCursor.lpCur->nX, g_MenuCursor.lpCur->nY, 16, 16, &TitlePicture(kBmpAccessory), 64, 0, 1);
}

// Waits until SceneFadeOutStep reports done, then clears the screen and leaves.
int32_t cSceneTitle::FadeOut() {
  if (SceneFadeOutStep()) {
    ClearSceneScreen();
    LeaveScene(kSceneTitle);
  }
  return 1;
}
