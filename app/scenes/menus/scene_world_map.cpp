/*
 * Runs the story world map. Enter places the hero from the save data inside the map, finds the
 * active stage entry under him and saves automatically after a stage when asked. It then renders
 * the 20×15-cell view around him into the map surface. Each PhaseMap frame walks the hero one
 * cell, undoes blocked steps, re-finds the active entry and opens the prompt on arrival at an
 * uncleared impassable stage or on decide. On its first row, the prompt fills g_SaveData for the
 * run. The hero's cell lives in g_MenuCursor's current level (nCol, nRow), and m_Saved holds his
 * last unblocked position. g_ptMapDrawn holds the origin last drawn, so the map surface is redrawn
 * only when the view moves.
 */
#include "app/scenes/menus/scene_world_map.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/ranking/ranking_draw.h"
#include "app/scenes/menus/draw_text_menu.h"
#include "app/scenes/menus/menu_scene.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_surfaces.h"
#include "app/scenes/scene_types.h"
#include "core/input/input_state.h"
#include "core/log/report_log.h"
#include "core/mesbox/error_mesbox.h"
#include "core/text/sjis.h"
#include "core/thread/messages.h"
#include "core/thread/sound_request.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/display_state.h"
#include "platform/dd/draw_batches.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_containers.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_from_file.h"
#include "platform/dd/surface_tables.h"
#include "records/ranking/ranking.h"
#include "records/ranking/ranking_file.h"
#include "records/save/format_number.h"
#include "records/save/play_mode.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/load_stage_file.h"
#include "records/stage/stage_globals.h"
#include "records/worldmap/world_grid.h"
#include "records/worldmap/world_node.h"
#include "records/worldmap/world_stage.h"

// x is recomputed on every prompt frame; y stays.
POINT g_ptMapPrompt{0, 260};
// Where the info surface's ranking table is blitted over the map.
const POINT g_ptMapRanking{367, 64};
// 1 when the prompt's stage load succeeded; the prompt's first row starts the run only then.
int32_t g_bMapStageLoaded = 0;
// Counts Draw calls from 0 to 79 to pick the hero's walking frame.
int32_t g_nHeroAnim = 0;
// (-1, -1) matches no origin, so the first FollowHero after it redraws.
POINT g_ptMapDrawn{-1, -1};

namespace {

enum : int32_t { kMapPhaseMap = 1, kMapPhasePrompt = 2, kMapPhaseFadeOut = 3 };

constexpr int32_t kMapMenuKindWorld = 1;
constexpr int32_t kMapCell = 32;
// 20 × 15 cells of 32 pixels fill the 640 × 480 screen.
constexpr int32_t kMapViewW = 20;
constexpr int32_t kMapViewH = 15;
constexpr int32_t kHeroViewX = 9;  // the hero's view cell
constexpr int32_t kHeroViewY = 7;
// The hero is drawn at pixel (288, 224), at a fixed spot, while the map scrolls under him.
constexpr int32_t kHeroX = kHeroViewX * kMapCell;
constexpr int32_t kHeroY = kHeroViewY * kMapCell;
// Of the 80 frames, the first 40 show the first walking frame and the rest the one 32 pixels to
// its right.
constexpr int32_t kHeroAnimFrames = 80;
constexpr int32_t kMapPromptCentre = 304;
constexpr int32_t kMapTextPrompt = 10;  // and 11
constexpr int32_t kMapTextBestScore = 2;
constexpr int32_t kMapInfoW = 272;
constexpr int32_t kMapInfoH = 352;
// Chip patterns are laid out 5 per row: pattern 7 is read from column 2, row 1, at (64, 32).
constexpr int32_t kMapChipColumns = 5;
constexpr int32_t kMapNameLimit = 260;
// Picture-table slot used as the map view surface, loaded and released with the scene's pictures.
constexpr int32_t kMapSurface = 67;
// The hero's first walking frame in Accessory.bmp by facing: down, up, left, right.
constexpr POINT kHeroFrames[4] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};

cInput& MapInput() { return g_InputList.CheckedVectorAt(0); }

DDSURFACEDATA& MapPicture(int32_t k) { return g_SDTable[static_cast<std::size_t>(k)]; }

bool StoryRankings() { return g_SystemData.m_ModeFlagList.CheckedVectorAt(kPlayModeStory).m_bEnabled != 0; }

bool IsPlayPoint(const cWorldStage* lpStage) { return lpStage != nullptr && lpStage->m_nKind == kWorldStagePlay; }

bool SameCell(const POINT& point, WORLDPOINT cell) { return point.x == cell.x && point.y == cell.y; }

// The background picture from the map's own file, with the table entry's
// settings; a picture that cannot be read leaves the surface empty.
void LoadBackPicture() {
  // The old picture is released first, so a map without a usable name ends with an empty surface
  // rather than a former map's picture.
  DDSURFACEDATA& back = MapPicture(kBmpWorldBack);
  DDReleaseSurface(&back);
  const std::string& name = g_WorldMap.m_strBackPicture;
  if (name.empty() || name.size() >= static_cast<std::size_t>(kMapNameLimit)) return;
  const BITMAPDATA& desc = g_BitmapTable[kBmpWorldBack];
  DDCreateSurfaceFromFile(&back, name.c_str(), desc.bTransparent, g_nBpp.load(), desc.bSystemMemory,
                          desc.nMemoryType, nullptr, desc.bPalMap, desc.nMirrorCellW, desc.nMirrorCellH, 0);
}

}  // namespace

// Code 0 to 5 compare v with e (==, !=, >=, <=, >, <); 6 and 7 test whether |v| is or is not a
// multiple of e. The 64-bit copies let llabs take INT32_MIN without overflow. Example: v = -9, e =
// 3, code 6 gives 9 % 3 == 0, true. A zero e counts as a multiple for 6 and as none for 7, and an
// unknown code gives false.
bool CompareWorldVar(int32_t v, int32_t e, int32_t code) {
  const int64_t value = v;
  const int64_t against = e;
  switch (code) {
    case 0: return value == against;
    case 1: return value != against;
    case 2: return value >= against;
    case 3: return value <= against;
    case 4: return value > against;
    case 5: return value < against;
    case 6: return against == 0 || std::llabs(value) % against == 0;
    case 7: return against != 0 && std::llabs(value) % against != 0;
    default: return false;
  }
}

// A clear flag outside the save's flag list counts as not cleared.
bool IsCleared(const cWorldStage& entry, const cSaveData& data) {
  const int32_t flag = entry.m_nClearFlag;
  if (flag < 0 || flag >= data.m_MapFlags.VectorSize()) return false;
  return data.m_MapFlags.CheckedVectorAt(flag) != 0;
}

// The first entry, in node order, whose conditions all hold wins. A positive need flag must be in
// range and set. A nonzero variable number must lie in 1 to size - 1 and pass its comparison. The
// total score must reach the need score. No match and no node both give null.
const cWorldStage* FindActiveStage(const cWorldNode* lpNode, const cSaveData& data) {
  if (lpNode == nullptr) return nullptr;
  for (const cWorldStage& entry : lpNode->m_Stages) {
    if (entry.m_nNeedFlag > 0) {
      if (entry.m_nNeedFlag >= data.m_MapFlags.VectorSize() || data.m_MapFlags.CheckedVectorAt(entry.m_nNeedFlag) == 0)
        continue;
    }
    if (entry.m_nVarNo != 0) {
      const bool known = entry.m_nVarNo > 0 && entry.m_nVarNo < data.m_Vars.VectorSize();
      if (!known || !CompareWorldVar(data.m_Vars.CheckedVectorAt(entry.m_nVarNo), entry.m_nVarValue,
                                     entry.m_nVarCompare))
        continue;
    }
    if (data.m_nTotalScore < entry.m_nNeedScore) continue;
    return &entry;
  }
  return nullptr;
}

// An active entry decides on its own: a wall blocks and any other kind lets him pass whatever the
// chip says. Only cells without one fall back to the chip's blocked flag.
bool IsMapCellBlocked(const cWorldMap& map, const cSaveData& data, WORLDPOINT cell) {
  const cWorldStage* lpStage = FindActiveStage(map.FindNodeAt(cell), data);
  if (lpStage != nullptr) return lpStage->m_nKind == kWorldStageWall;
  const int32_t chip = map.m_Grid.CheckedVectorAt(WorldCellIndex(map, cell.x, cell.y));
  return map.m_Chips.CheckedVectorAt(chip).m_bBlocked != 0;
}

// Only the first set bit counts, in the order 1, 2, 4, 8: x - 1, x + 1, y - 1, y + 1. The result
// is the kHeroFrames index: 2, 3, 1, 0. At the map's edge the cell stays but the facing is still
// returned; no bit gives -1.
int32_t StepHero(const cWorldMap& map, int16_t wDir, WORLDPOINT& cell) {
  if (wDir & 1) {
    cell.x = std::max(cell.x - 1, 0);
    return 2;
  }
  if (wDir & 2) {
    cell.x = std::min(cell.x + 1, map.m_nWidth - 1);
    return 3;
  }
  if (wDir & 4) {
    cell.y = std::max(cell.y - 1, 0);
    return 1;
  }
  if (wDir & 8) {
    cell.y = std::min(cell.y + 1, map.m_nHeight - 1);
    return 0;
  }
  return -1;
}

bool OpensOnArrival(const cWorldStage& entry, const cSaveData& data) {
  return entry.m_bPassable == 0 && !IsCleared(entry, data);
}

// Decide opens every entry except a cleared one that does not allow replay.
bool OpensOnDecide(const cWorldStage& entry, const cSaveData& data) {
  return !(IsCleared(entry, data) && entry.m_bReplay == 0);
}

// Example: 12 lives have 2 digits, so x = 605 - 32 = 573; infinite lives take one character's
// room.
int32_t MapLivesWindowX(int32_t lives) { return 605 - 16 * (lives == kInfiniteLives ? 1 : CountDigits(lives)); }

// m_nStage takes the entry's clear flag. Lives are infinite if the mode says so; with lives kept,
// the start value is the current lives + 1; otherwise it is the mode's start lives.
void PrepareStage(cSaveData& data, const cWorldStage& entry, std::string_view stagePath) {
  const cSystemData& settings = data.Settings();
  data.m_lpMapStage = &entry;
  data.SetStageName(stagePath, entry.m_bUseKey, entry.m_nKey1, entry.m_nKey2);
  data.m_nStage = entry.m_nClearFlag;
  data.m_nStageNumber = 1;
  if (settings.m_InfiniteLives.CheckedVectorAt(kPlayModeStory) != 0) {
    data.m_nStartLives = kInfiniteLives;
  } else if (settings.m_bStoryKeepLives != 0) {
    data.m_nStartLives = data.m_nLives + 1;
  } else {
    data.m_nStartLives = settings.m_StartLives.CheckedVectorAt(kPlayModeStory);
  }
}

cSceneWorldMap::cSceneWorldMap() {
  SetPhases<cSceneWorldMap>({&cSceneWorldMap::PhaseMap, &cSceneWorldMap::PhasePrompt});
}

cSceneWorldMap::~cSceneWorldMap() {
  ReleaseScenePictures({kBmpWorldBack, kBmpWorldMapChip, kBmpWorldEvent, kBmpAccessory, kBmpWindow, kMapSurface});
}

cScene* MakeSceneWorldMap() { return new cSceneWorldMap(); }

WORLDPOINT cSceneWorldMap::HeroCell() const { return {g_MenuCursor.lpCur->nCol, g_MenuCursor.lpCur->nRow}; }

// No node at the cell gives a null stage as well.
void cSceneWorldMap::FindUnderHero() {
  m_lpNode = g_WorldMap.FindNodeAt(HeroCell());
  m_lpStage = FindActiveStage(m_lpNode, g_SaveData);
}

// The origin puts the hero's cell at view cell (9, 7): hero (12, 3) gives origin (3, -4). The
// surface is redrawn only when that origin differs from the last one drawn.
void cSceneWorldMap::FollowHero() {
  const WORLDPOINT cell = HeroCell();
  m_ptOrigin = {cell.x - kHeroViewX, cell.y - kHeroViewY};
  if (m_ptOrigin.x != g_ptMapDrawn.x || m_ptOrigin.y != g_ptMapDrawn.y) {
    DrawMapSurface();
    g_ptMapDrawn = m_ptOrigin;
  }
  g_MenuCursor.lpCur->nX = kHeroX;
  g_MenuCursor.lpCur->nY = kHeroY;
}

void cSceneWorldMap::Enter() {
  g_SceneManager.RequestBgm(g_SystemData.m_MenuBgm.CheckedVectorAt(kMapMenuKindWorld),
                            g_SystemData.m_MenuBgmKeep.CheckedVectorAt(kMapMenuKindWorld), kMapMenuKindWorld);
  LoadBackPicture();
  LoadScenePictures({kBmpWorldMapChip, kBmpWorldEvent, kBmpAccessory, kBmpWindow, kMapSurface});
  g_MenuCursor.Reset();
  // Recounted before any FindActiveStage call, since entries can need a total score.
  g_SaveData.RecountTotalScore();
  // A save file may hold any position: the hero stands inside the map.
  CURSORDATA& hero = *g_MenuCursor.lpCur;
  hero.nCol = std::clamp(g_SaveData.m_nMapX, 0, std::max(g_WorldMap.m_nWidth - 1, 0));
  hero.nRow = std::clamp(g_SaveData.m_nMapY, 0, std::max(g_WorldMap.m_nHeight - 1, 0));
  hero.nX = kHeroX;
  hero.nY = kHeroY;
  m_ptOrigin = {hero.nCol - kHeroViewX, hero.nRow - kHeroViewY};
  // The facing is kept in g_SaveData.m_nClearValue between scenes; Walk and the prompt write it
  // back.
  m_nFacing = g_SaveData.m_nClearValue;
  FindUnderHero();
  m_Saved = hero;
  // A cell no hero can stand on, so the first play point reached is always selected.
  m_Last = CURSORDATA{-1, -1, 0, 0};
  BuildInfoSurface();
  if (IsPlayPoint(m_lpStage)) {
    SelectStage();
    m_Last = hero;
  }
  // Saves only when automatic saving is on and the map was entered from a stage; a failed save is
  // logged with the slot number counted from 1.
  if (g_SaveData.m_bAutoSave != 0 && g_SceneManager.m_nPrevScene == kSceneStagePlay &&
      g_SaveData.SaveSlot(g_SaveData.m_nSlot) == 0) {
    ReportLog("The automatic save into save slot %d was not written", g_SaveData.m_nSlot + 1);
  }
  // Back from the menu the hero stands where he opened it: no prompt opens
  // until he steps off and back.
  if (g_SceneManager.m_nPrevScene == kSceneWorldMapMenu) m_ptArrivalClosed = {hero.nCol, hero.nRow};
  DrawMapSurface();
  g_ptMapDrawn = m_ptOrigin;
  m_nStep = 0;
}

// Needs m_lpStage to be non-null; callers check IsPlayPoint first.
void cSceneWorldMap::SelectStage() {
  const cWorldStage& entry = *m_lpStage;
  g_SaveData.SetStageName(entry.m_strStageFile, entry.m_bUseKey, entry.m_nKey1, entry.m_nKey2);
  m_nBestScore = g_SaveData.GetStageScore(g_SaveData.m_strStageBase);
  const int32_t playMode = g_SceneManager.m_nPlayMode;
  if (g_SceneManager.m_bRanking != 0) {
    LoadRankingFile(g_Ranking, playMode, g_SaveData.m_strStageFile, entry.m_bUseKey, entry.m_nKey1, entry.m_nKey2);
    // With rankings on, the ranking file is loaded for this entry's stage and keys, and the
    // selection is stepped by 0.
    g_SaveData.StepSelection(playMode, 0);
  }
  DrawRankingWindow();
}

void cSceneWorldMap::BuildInfoSurface() {
  if (MakeSceneSurface(kMapInfoW, kMapInfoH, 1)) DrawRankingWindow();
}

void cSceneWorldMap::DrawRankingWindow() {
  DDSURFACEDATA* lpInfo = SceneSurface();
  if (lpInfo == nullptr) return;
  DDFillSurface(lpInfo, 0);
  DrawRankingTable(g_Ranking, lpInfo, 0, 0, g_SaveData.m_nRankTable, -1);
}

// The load fills g_StageInitial and g_HeroDef; the caller decides what each status means for the
// map.
eStageFileLoad cSceneWorldMap::LoadStage() {
  const std::string& file = m_lpStage->m_strStageFile;
  const eStageFileLoad load = LoadStageFileStatus(file, 1, &g_StageInitial, &g_HeroDef);
  // The loader shows its own box for a file it could not read; a closing
  // program wants none.
  if (load == eStageFileLoad::NotFound) ErrMesBoxF("ステージファイル %s が読み込めません！", file.c_str());
  return load;
}

void cSceneWorldMap::PrepareStage() { ::PrepareStage(g_SaveData, *m_lpStage, g_Stage.m_strPath); }

int32_t cSceneWorldMap::FadeIn() {
  if (ScenePaletteMode()) DrawRankingWindow();
  // The stage title and ranking overlay are left out while returning from a stage.
  Draw(g_SaveData.m_bMapReturn == 0);
  if (!SceneFadeInStep()) return 1;
  m_nPhase = kMapPhaseMap;
  if (IsPlayPoint(m_lpStage)) {
    // After a stage, a cleared stage keeps him on it; an uncleared one sends him back to the cell
    // he stepped from.
    if (g_SaveData.m_bMapReturn != 0) {
      if (!IsCleared(*m_lpStage, g_SaveData)) {
        // A retreat: back where he came from.
        CURSORDATA& hero = *g_MenuCursor.lpCur;
        hero.nCol = std::clamp(g_SaveData.m_nMapPrevX, 0, std::max(g_WorldMap.m_nWidth - 1, 0));
        hero.nRow = std::clamp(g_SaveData.m_nMapPrevY, 0, std::max(g_WorldMap.m_nHeight - 1, 0));
        FollowHero();
        FindUnderHero();
        m_Saved = hero;
      }
    } else if (g_SceneManager.m_nPrevScene != kSceneWorldMapMenu && OpensOnArrival(*m_lpStage, g_SaveData)) {
      const WORLDPOINT cell = HeroCell();
      const eStageFileLoad load = LoadStage();
      if (load == eStageFileLoad::Loaded) {
        PrepareStage();
        g_SaveData.m_nMapPrevX = cell.x;
        g_SaveData.m_nMapPrevY = cell.y;
        g_SaveData.m_bMapReturn = 0;
        m_nStep = 0;
        m_nPhase = kMapPhaseFadeOut;
        g_SceneManager.m_nNextScene = kSceneStagePlay;
        return 1;
      }
      // The story cannot go on from here: one box, one close, and the map
      // stays as it is until the close lands.
      m_ptLoadFailed = {cell.x, cell.y};
      m_bClosing = true;
      if (load != eStageFileLoad::Stopped) PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
    }
  }
  // Left set, a later return would move him to an old cell.
  g_SaveData.m_bMapReturn = 0;
  return 1;
}

// The previous position is recorded only on a frame with a direction. A blocked step puts m_Saved
// back but keeps the new facing, so he turns toward a wall without moving.
void cSceneWorldMap::Walk() {
  const cInput& input = MapInput();
  CURSORDATA& hero = *g_MenuCursor.lpCur;
  if ((input.wDir & 15) != 0) {
    g_SaveData.m_nMapPrevX = hero.nCol;
    g_SaveData.m_nMapPrevY = hero.nRow;
    m_Saved = hero;
  }
  WORLDPOINT cell = HeroCell();
  const int32_t facing = StepHero(g_WorldMap, input.wDir, cell);
  if (facing >= 0) m_nFacing = facing;
  hero.nCol = cell.x;
  hero.nRow = cell.y;
  FindUnderHero();
  if (IsMapCellBlocked(g_WorldMap, g_SaveData, cell)) {
    hero = m_Saved;
  } else {
    g_SaveData.m_nClearValue = m_nFacing;
    FollowHero();
  }
  // Pixel coordinates are reset every frame, so the cursor copied from m_Saved cannot move the
  // hero's drawing spot.
  hero.nX = kHeroX;
  hero.nY = kHeroY;
}

// The position goes into the save data before the prompt, and a pushed cursor level serves the
// prompt's two rows.
void cSceneWorldMap::OpenPrompt() {
  const WORLDPOINT cell = HeroCell();
  g_SaveData.m_nMapX = cell.x;
  g_SaveData.m_nMapY = cell.y;
  g_MenuCursor.Push(0);
  m_nStep = 0;
  m_nPhase = kMapPhasePrompt;
}

// For an entry that opens on arrival, closing steps him back to m_Saved. If that is the same cell,
// as when he entered the map on it, the cell is marked so the prompt does not reopen at once.
void cSceneWorldMap::ClosePrompt() {
  g_MenuCursor.Pop(1);
  const WORLDPOINT cell = HeroCell();
  if (m_lpStage != nullptr && OpensOnArrival(*m_lpStage, g_SaveData)) {
    *g_MenuCursor.lpCur = m_Saved;
    const WORLDPOINT back = HeroCell();
    // Closed where he stands: it would open again on the next frame.
    if (back.x == cell.x && back.y == cell.y) m_ptArrivalClosed = {cell.x, cell.y};
    FollowHero();
    FindUnderHero();
  }
  m_nStep = 0;
  m_nPhase = kMapPhaseMap;
}

// Unlike the stage list, button 3 here redraws the ranking window even when story rankings are
// off.
void cSceneWorldMap::RankingKeys() {
  const cInput& input = MapInput();
  if ((input.wButton & kMenuButton3) != 0) {
    if (StoryRankings()) {
      PlaySE(6);
      g_SaveData.m_bShowRanking = g_SaveData.m_bShowRanking != 0 ? 0 : 1;
    } else {
      g_SaveData.m_bShowRanking = 0;
    }
    DrawRankingWindow();
  } else if ((input.wButton & kMenuButton4) != 0 && StoryRankings()) {
    const int32_t playMode = g_SceneManager.m_nPlayMode;
    if (g_SystemData.CountEnabled(playMode) >= 2) {
      PlaySE(6);
      g_SaveData.StepSelection(playMode, 1);
    }
    DrawRankingWindow();
  }
}

int32_t cSceneWorldMap::PhaseMap() {
  // Once a close is on its way, the map is only drawn and no input is read.
  if (m_bClosing) {
    Draw(true);
    return 1;
  }
  const cInput& input = MapInput();
  Walk();
  PlayCursorSound(input.wDir, 3, 0);
  FindUnderHero();
  const WORLDPOINT cell = HeroCell();
  // The closed-prompt mark is dropped as soon as he stands anywhere else.
  if (!SameCell(m_ptArrivalClosed, cell)) m_ptArrivalClosed = {-1, -1};
  if (IsPlayPoint(m_lpStage)) {
    // The stage is reselected only when his cell changed since the last selection.
    if (cell.x != m_Last.nCol || cell.y != m_Last.nRow) {
      SelectStage();
      m_Last = *g_MenuCursor.lpCur;
    }
    const bool arrival = OpensOnArrival(*m_lpStage, g_SaveData) && !SameCell(m_ptArrivalClosed, cell) &&
                         !SameCell(m_ptLoadFailed, cell);
    if (arrival || ((input.wButton & kMenuDecide) != 0 && OpensOnDecide(*m_lpStage, g_SaveData))) {
      OpenPrompt();
      return 1;
    }
    RankingKeys();
  }
  // Cancel stores his cell and fades out to the world map menu.
  if ((input.wButton & kMenuCancel) != 0) {
    PlaySE(4);
    g_SaveData.m_nMapX = cell.x;
    g_SaveData.m_nMapY = cell.y;
    m_nStep = 0;
    m_nPhase = kMapPhaseFadeOut;
    g_SceneManager.m_nNextScene = kSceneWorldMapMenu;
    return 1;
  }
  Draw(true);
  return 1;
}

// Step 0 loads the stage once per prompt; a missing or unreadable file marks the cell so arrival
// cannot reopen it.
int32_t cSceneWorldMap::PhasePrompt() {
  const cInput& input = MapInput();
  if (m_nStep == 0) {
    PlaySE(1);
    const eStageFileLoad load = LoadStage();
    g_bMapStageLoaded = load == eStageFileLoad::Loaded ? 1 : 0;
    // The prompt's cursor level is on top: the hero's cell is the one the
    // prompt opened on.
    if (load == eStageFileLoad::NotFound || load == eStageFileLoad::Failed) {
      m_ptLoadFailed = {g_SaveData.m_nMapX, g_SaveData.m_nMapY};
    }
    // The cursor starts on row 1; only row 0 with a loaded stage starts the run, and every other
    // decide closes the prompt.
    g_MenuCursor.lpCur->nRow = 1;
    m_nStep = 1;
  }
  // The two text entries from kMapTextPrompt are centred on x = 304.
  g_ptMapPrompt.x = g_SystemData.TextMenuLeft(kMapPromptCentre, kMapTextPrompt, 2, 1);
  g_MenuCursor.Move(input.wDir, g_ptMapPrompt.x, g_ptMapPrompt.y, 0, 16, 1, 2);
  PlayCursorSound(input.wDir, 2, 0);
  if ((input.wButton & kMenuDecide) != 0) {
    PlaySE(1);
    if (g_MenuCursor.lpCur->nRow == 0 && g_bMapStageLoaded != 0) {
      g_SaveData.m_nClearValue = m_nFacing;
      PrepareStage();
      m_nStep = 0;
      m_nPhase = kMapPhaseFadeOut;
      g_SceneManager.m_nNextScene = kSceneStagePlay;
    } else {
      ClosePrompt();
    }
    return 1;
  }
  if ((input.wButton & kMenuCancel) != 0) {
    PlaySE(2);
    ClosePrompt();
    return 1;
  }
  RankingKeys();
  Draw(true);
  DrawTextMenu(g_ptMapPrompt.x, g_ptMapPrompt.y, kMapTextPrompt, 2, 1);
  DDBlt(&g_SDBackBuffer, g_MenuCursor.lpCur->nX, g_MenuCursor.lpCur->nY, 16, 16, &MapPicture(kBmpAccessory), 64, 0,
        1);
  return 1;
}

// The hero and the lives window are drawn on every call; the stage title, best score and ranking
// come only with bOverlay on a play point.
void cSceneWorldMap::Draw(bool bOverlay) {
  DDSURFACEDATA& map = MapPicture(kMapSurface);
  if (map.bLost != 0) {
    DrawMapSurface();
    map.bLost = 0;
  }
  DDBlt(&g_SDBackBuffer, 0, 0, 640, 480, &map, 0, 0, 0);
  DrawHero();
  if (g_SystemData.m_bMapShowLives != 0) {
    const int32_t lives = g_SaveData.m_nLives;
    const bool infinite = lives == kInfiniteLives;
    const int32_t x = MapLivesWindowX(lives);
    // n is the digit count again: x = 573 gives n = 2 and a window 48 pixels wide, one cell more
    // than the digits for the life icon.
    const int32_t n = (605 - x) / 16;
    g_Fonts[1].DrawWindow(&g_SDBackBuffer, x, 17, (n + 1) * 16, 20);
    DDBlt(&g_SDBackBuffer, x, 19, 16, 16, &MapPicture(kBmpAccessory), 0, 48, 1);
    if (infinite) {
      g_Fonts[1].DrawText(&g_SDBackBuffer, x + 16, 19, "∞");
    } else {
      g_Fonts[1].DrawTextF(&g_SDBackBuffer, x + 16, 19, "%d", lives);
    }
  }
  if (!bOverlay || !IsPlayPoint(m_lpStage)) return;
  DDSURFACEDATA* lpInfo = SceneSurface();
  if (StoryRankings() && g_SaveData.m_bShowRanking != 0 && lpInfo != nullptr) {
    if (lpInfo->bLost != 0) {
      DrawRankingWindow();
      lpInfo->bLost = 0;
    }
    DDBlt(&g_SDBackBuffer, g_ptMapRanking.x, g_ptMapRanking.y, kMapInfoW, kMapInfoH, lpInfo, 0, 0, 1);
  }
  const bool best = g_SystemData.m_bMapShowScore != 0 && m_nBestScore > 0;
  // The title moves up 20 pixels to make room when the best-score line shows.
  const int32_t y = best ? 184 : 204;
  const std::string& title = m_lpStage->m_strText;
  const int32_t l = SjisCharCount(title.c_str());
  // Centred on x = 304 at 16 pixels per character: a 6-character title starts at 256.
  if (l > 0) g_Fonts[1].DrawTextBoxF(&g_SDBackBuffer, 304 - 8 * l, y, l * 16, 16, "%s", title.c_str());
  if (best) {
    const std::string& text = g_SystemData.m_TextList.CheckedVectorAt(kMapTextBestScore);
    const int32_t w = (SjisCharCount(text.c_str()) + CountDigits(m_nBestScore)) * 16;
    g_Fonts[1].DrawTextBoxF(&g_SDBackBuffer, 304 - w / 2, y + 20, w, 16, "%s%d", text.c_str(), m_nBestScore);
  }
}

// Layers, in order: background colour, back picture, chips for the cells inside the map, then one
// mark per visible node with an active entry. A mark's column is 1 when cleared, else 0, and its
// row is the entry's m_nMark.
void cSceneWorldMap::DrawMapSurface() {
  DDSURFACEDATA* lpMap = &MapPicture(kMapSurface);
  const cWorldMap& map = g_WorldMap;
  const int32_t ox = m_ptOrigin.x;
  const int32_t oy = m_ptOrigin.y;
  DDFillSurface(lpMap, static_cast<uint32_t>(map.m_nBackColor));
  if (map.m_bBackPicture != 0) {
    DDSURFACEDATA* lpBack = &MapPicture(kBmpWorldBack);
    // Example: origin (-3, 2) reads the back picture from y = 64 and draws it 96 pixels in from
    // the left, so the area outside the map keeps the background colour.
    const int32_t sx = ox > 0 ? kMapCell * ox : 0;
    const int32_t sy = oy > 0 ? kMapCell * oy : 0;
    const int32_t dx = ox > 0 ? 0 : -kMapCell * ox;
    const int32_t dy = oy > 0 ? 0 : -kMapCell * oy;
    DDBlt(lpMap, dx, dy, 640, 480, lpBack, sx, sy, 0);
  }
  DDSURFACEDATA* lpChips = &MapPicture(kBmpWorldMapChip);
  DDBeginSpriteBatch(0);
  for (int32_t i = 0; i < kMapViewH; ++i) {
    const int32_t row = oy + i;
    if (row < 0 || row >= map.m_nHeight) continue;
    for (int32_t j = 0; j < kMapViewW; ++j) {
      const int32_t column = ox + j;
      if (column < 0 || column >= map.m_nWidth) continue;
      const int32_t chip = map.m_Grid.CheckedVectorAt(WorldCellIndex(map, column, row));
      const int32_t c = map.m_Chips.CheckedVectorAt(chip).m_nPattern;
      DDBlt(lpMap, kMapCell * j, kMapCell * i, kMapCell, kMapCell, lpChips, kMapCell * (c % kMapChipColumns),
            kMapCell * (c / kMapChipColumns), 1);
    }
  }
  DDEndSpriteBatch();
  DDSURFACEDATA* lpMarks = &MapPicture(kBmpWorldEvent);
  DDBeginSpriteBatch(0);
  for (const cWorldNode& node : map.m_Nodes) {
    const int32_t vx = node.m_nX - ox;
    const int32_t vy = node.m_nY - oy;
    if (vx < 0 || vy < 0 || vx >= kMapViewW || vy >= kMapViewH) continue;
    const cWorldStage* lpStage = FindActiveStage(&node, g_SaveData);
    if (lpStage == nullptr) continue;
    const int32_t column = IsCleared(*lpStage, g_SaveData) ? 1 : 0;
    DDBlt(lpMap, kMapCell * vx, kMapCell * vy, kMapCell, kMapCell, lpMarks, kMapCell * column,
          kMapCell * lpStage->m_nMark, 1);
  }
  DDEndSpriteBatch();
}

void cSceneWorldMap::DrawHero() {
  // A save file may hold any facing.
  const POINT& frame = kHeroFrames[m_nFacing >= 0 && m_nFacing < 4 ? m_nFacing : 0];
  // Each Draw call advances the counter, so the walking frame changes every 40 calls whether he
  // moves or not.
  const int32_t step = g_nHeroAnim < kHeroAnimFrames / 2 ? 0 : kMapCell;
  g_nHeroAnim = g_nHeroAnim + 1 >= kHeroAnimFrames ? 0 : g_nHeroAnim + 1;
  DDBlt(&g_SDBackBuffer, kHeroX, kHeroY, kMapCell, kMapCell, &MapPicture(kBmpAccessory), frame.x + step, frame.y, 1);
}

// The map with its overlay is drawn on each fade step until the fade is done.
int32_t cSceneWorldMap::FadeOut() {
  Draw(true);
  if (SceneFadeOutStep()) {
    ClearSceneScreen();
    LeaveScene(kSceneWorldMap);
  }
  return 1;
}
