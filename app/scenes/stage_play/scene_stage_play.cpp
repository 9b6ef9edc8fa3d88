/*
 * Runs one stage of play as a phase machine. The constructor registers six phase handlers with the
 * base class, Run defers to RunPhase, and FadeIn and FadeOut frame them. Enter loads the scene's
 * pictures and resets the game only when arriving from another scene; Build then sets up the
 * stage, and retries, continues and deaths also go through Build. The phases share m_nStep as a
 * sub-state, where 0 means the phase's first frame, and they hand control to the pause menu
 * through m_nSavedPhase and m_nSavedStep. Every phase draws through Draw, and leaving sets the
 * scene manager's next scene and fades out.
 */
#include "app/scenes/stage_play/scene_stage_play.h"

#include <string>

#include "app/run_state.h"
#include "app/scenes/menus/command_window.h"
#include "app/scenes/menus/menu_cursor.h"
#include "app/scenes/palette_animation.h"
#include "app/scenes/run_start.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_types.h"
#include "app/scenes/stage_play/scene_stage_links.h"
#include "app/scenes/stage_play/stage_drawing.h"
#include "app/scenes/stage_play/stage_images.h"
#include "core/containers/bad_index_report.h"
#include "core/input/input_state.h"
#include "core/log/report_log.h"
#include "core/text/sjis.h"
#include "core/thread/messages.h"
#include "core/thread/sound_request.h"
#include "core/timing/cycle_count.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "platform/dd/number_draw.h"
#include "platform/dd/palette.h"
#include "platform/dd/screen_fade.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_from_file.h"
#include "platform/dd/surface_tables.h"
#include "platform/dd/transition_blits.h"
#include "platform/dd/virtual_back_buffer.h"
#include "platform/input/key_state_table.h"
#include "platform/input/menu_filters.h"
#include "platform/input/virtual_keys.h"
#include "records/replay/input_log.h"
#include "records/replay/replay_save_keys.h"
#include "records/options/option_data.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"
#include "stage/objects/graphic_source.h"
#include "stage/objects/object_lists.h"

// Menu anchor points: 0 is the pause menu, 1 the continue prompt and 2 the ranking table. The
// pause and continue phases recompute their x from 320 on every frame, so only their y values stay
// fixed.
MENUPOS g_MenuPos[kStageMenuPositions] = {{320, 272}, {320, 272}, {184, 64}};
// Optional per-frame observer. It is called with -1 after each build and each replay restart, and
// with the play phase's end code after every play frame.
PlayFrameHook g_PlayFrameHook = nullptr;

namespace stage_play_parts {

// The system pictures the scene loads on entry from another scene; the eight
// stage backgrounds (55..62) are loaded with every stage.
constexpr int32_t kSceneBitmaps[] = {
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
    30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49, 51, 63, 64, 65, 66, 67, 68, 69, 70,
};
// Element count taken from the array itself, so adding an entry needs no other change.
constexpr int32_t kSceneBitmapCount = static_cast<int32_t>(sizeof(kSceneBitmaps) / sizeof(kSceneBitmaps[0]));

// Pause-menu entries: 0 quit, 1 resume, 2 retry, 3 back to the map; their
// texts are the project's from text 19 on.
constexpr int32_t kPauseEntries = 4;
constexpr int32_t kPauseFirstText = 19;
constexpr int32_t kContinueFirstText = 23;
constexpr int32_t kHintEditorText = 26;
constexpr int32_t kHintFreeStageText = 27;
constexpr int32_t kHintRankingText = 28;
constexpr int32_t kSceneHintY = 456;

constexpr int32_t kButtonDecide = 1;
constexpr int32_t kButtonCancel = 2;

// First entry of the input list; every menu phase reads its buttons and directions from it.
cInput& Input0() { return g_InputList.CheckedVectorAt(0); }

DDSURFACEDATA* Word() { return &g_SDTable[kBmpWord]; }

// GetAsyncKeyState sets the high bit (0x8000) while the key is down. The test is made on the
// 16-bit value.
bool KeyHeld(int32_t vk) { return (static_cast<uint16_t>(GetAsyncKeyState(vk)) & 0x8000u) != 0; }

// A text number outside the list gives a shared empty string instead of failing, so a project with
// fewer texts draws blank entries. The static string keeps the returned reference valid.
const std::string& SettingsText(int32_t n) {
  static const std::string kEmpty;
  const cVector<std::string>& texts = g_SystemData.m_TextList;
  return n >= 0 && n < static_cast<int32_t>(texts.size()) ? texts.CheckedVectorAt(n) : kEmpty;
}

// Font 1 text centred on 320, 16 dots a character.
void DrawCentredHint(const std::string& text) {
  // Half the text's width is subtracted from 320. For example, 10 characters make 160 dots, so x =
  // 320 - 80 = 240.
  const int32_t x = 320 - SjisCharCount(text.c_str()) * 16 / 2;
  g_Fonts[1].DrawText(&g_SDBackBuffer, x, kSceneHintY, text.c_str());
}

// The story progress entry of the current stage; 0 (with the index reported)
// when the stage number is outside the list.
int32_t StoryProgressOfStage() {
  const cVector<int32_t>& flags = g_SaveData.m_MapFlags;
  const int32_t n = g_SaveData.m_nStage;
  // A bad stage number is reported and counts as no progress, which disables both retry and map in
  // the story pause menu.
  if (n < 0 || n >= static_cast<int32_t>(flags.size())) {
    ReportBadIndex(ContainerKind::Vector, n, static_cast<int32_t>(flags.size()), sizeof(int32_t));
    return 0;
  }
  return flags.CheckedVectorAt(n);
}

int32_t ChallengeStageCleared() {
  const cVector<cStageResult>& results = g_SaveData.m_StageProgress;
  // Challenge results are indexed from stage 1, so stage n reads entry n - 1. Stage 0 falls
  // outside the list, is reported, and counts as not cleared.
  const int32_t n = g_SaveData.m_nStage - 1;
  if (n < 0 || n >= static_cast<int32_t>(results.size())) {
    ReportBadIndex(ContainerKind::Vector, n, static_cast<int32_t>(results.size()), sizeof(cStageResult));
    return 0;
  }
  return results.CheckedVectorAt(n).m_bCleared;
}

}  // namespace stage_play_parts

using namespace stage_play_parts;

cSceneStagePlay* CreateSceneStagePlay() { return new cSceneStagePlay(); }

cSceneStagePlay::cSceneStagePlay() : m_Services(*this) {
  SetPhases<cSceneStagePlay>({&cSceneStagePlay::PhaseReady, &cSceneStagePlay::PhasePlay,
                              &cSceneStagePlay::PhasePause, &cSceneStagePlay::PhaseResult,
                              &cSceneStagePlay::PhaseContinue, &cSceneStagePlay::PhaseGameOver});
  // -1 is also the phase FadeOut leaves behind when the scene ends.
  m_nPhase = -1;
  m_Wait.nCount = 0;
  m_bQuit = 0;
  g_SaveData.m_nBgmPlaying = 0;
  SetServices(&m_Services);
  // The play frame's pass and a wait's frozen pass record what they drew here.
  m_lpDrawList = &m_FrameDraw;
}

cSceneStagePlay::~cSceneStagePlay() {
  // A stage left with a screen effect running must not leave the next scene
  // drawing into the virtual back buffer.
  DDSetVirBackBuffer(0);
  // Releases the surfaces listed in kSceneBitmaps and the kBackPictureCount background slots
  // starting at kBmpBackFirst.
  for (int32_t index : kSceneBitmaps) DDReleaseSurface(&g_SDTable[static_cast<std::size_t>(index)]);
  for (int32_t i = 0; i < kBackPictureCount; ++i) DDReleaseSurface(&g_SDTable[static_cast<std::size_t>(kBmpBackFirst + i)]);
  ReleaseStageImages();
  m_lpDrawList = nullptr;
  SetServices(nullptr);
  // The global is cleared only while it still points at this scene, so a pointer set by another
  // scene survives.
  if (g_lpSceneStagePlay == static_cast<cStagePlay*>(this)) g_lpSceneStagePlay = nullptr;
}

int32_t cSceneStagePlay::Run() {
  const int32_t result = RunPhase();
  return result;
}

void cSceneStagePlay::Enter() {
  m_bEnterFailed = 0;
  // Every result starts with no place (-1) and value 0. PhaseResult tests for -1 to decide whether
  // the ranking hint shows.
  m_RankPos.assign(kRunResults, -1);
  m_RankValue.assign(kRunResults, 0);
  // Coming back from this same scene keeps the loaded pictures and the run state; only an arrival
  // from another scene loads them and resets the game.
  if (g_SceneManager.m_nPrevScene != kSceneStagePlay) {
    if (!DDLoadBitmapList(g_SDTable.data(), kSceneBitmaps, kSceneBitmapCount)) {
      m_bEnterFailed = 1;
      // The failure flag makes Draw show black frames until the requested close arrives.
      PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
      return;
    }
    BuildPaddedShotSheets();
    LoadCharaExcBitmaps();
    LoadSwordImages();
    LoadEffectImages();
    ResetGame();
    // A replay plays from the save data it recorded, its first life already
    // taken (see ResetGame).
    if (g_SceneManager.m_nGameMode != 4) TakeLife();
  }
  LoadBackLayerImages();
  const cGraphicEnv env = SceneGraphicEnv();
  SelectCharaEffectSurfaces(env);
  m_FrameDraw.Env = env;
  m_PreviewDraw.Env = env;
  m_FrameDraw.bPaletteCycles = PaletteCycles() ? 1 : 0;
  m_PreviewDraw.bPaletteCycles = m_FrameDraw.bPaletteCycles;
  // bLoadStage is 1 only when coming back from this scene; bRestartBgm is always 1 here.
  Build(g_SceneManager.m_nPrevScene == kSceneStagePlay ? 1 : 0, 1);
  g_MenuCursor.Reset();
  m_nStep = 0;
}

bool cSceneStagePlay::Build(int32_t bLoadStage, int32_t bRestartBgm) {
  // Snapshot of game mode, play mode, free-stage flag and editor flag, taken at each build.
  m_Run = cRunFacts{g_SceneManager.m_nGameMode, g_SceneManager.m_nPlayMode, g_bFreeStage, g_bFromEditor};
  // The build keeps the save data as the attempt's start for its replay,
  // which stores it normalised and plays from it as loaded; a run begun from
  // a reset (free play of a file empties the challenge results) must play
  // from that same state, or no frame of it matches its replay.
  g_SaveData.Normalize();
  // These are the four run totals as they stood at the build. RestoreSavedResults puts them back
  // on a pause-menu retry.
  m_SavedResults[0] = g_SaveData.m_nResult2;
  m_SavedResults[1] = g_SaveData.m_nResult3;
  m_SavedResults[2] = g_SaveData.m_nResult4;
  m_SavedResults[3] = g_SaveData.m_nResult5;
  const bool bBuilt = SetStage(bLoadStage, bRestartBgm);
  // A failed build sends Draw to black frames, the same as a failed Enter.
  m_bEnterFailed = bBuilt ? 0 : 1;
  // The preview draw data is refreshed after every build, as it is after every play frame in
  // PhasePlay.
  PreviewPresentation(m_PreviewDraw);
  if (g_PlayFrameHook != nullptr) g_PlayFrameHook(*this, -1);
  return bBuilt;
}

void cSceneStagePlay::RestoreSavedResults() {
  g_SaveData.m_nResult2 = m_SavedResults[0];
  g_SaveData.m_nResult3 = m_SavedResults[1];
  g_SaveData.m_nResult4 = m_SavedResults[2];
  g_SaveData.m_nResult5 = m_SavedResults[3];
}

int32_t cSceneStagePlay::FadeIn() {
  Draw(0, 1, 0, 1);
  // DDFadeIn returns nonzero once the palette has reached its target, moving by the manager's fade
  // step each frame; the ready phase starts only then.
  if (DDFadeIn(g_PaletteWork.data(), 0, 255, 0, 0, 0, g_SceneManager.m_nFadeStep, g_Palette.data(), 0) != 0) {
    m_nPhase = kStageReady;
  }
  return 0;
}

int32_t cSceneStagePlay::PhaseReady() {
  Draw(0, 1, 0, 1);
  // Banners are skipped only for a free stage started from the editor. A replay shows its own
  // banner (row 32 of the word sheet) in place of the stage banners.
  if (g_bFromEditor == 0 || g_bFreeStage == 0) {
    if (g_SceneManager.m_nGameMode == 4) {
      // The post-increment means a counter starting at 0 shows the banner for exactly
      // kBannerFrames calls before falling through.
      if (m_nBannerCount++ < kBannerFrames) {
        DDBlt(&g_SDBackBuffer, 256, 224, 128, 32, Word(), 0, 32, 1);
        return 0;
      }
    } else {
      if (g_Stage.m_bStartBanner1 != 0 && m_nBannerCount++ < kBannerFrames) {
        DDBlt(&g_SDBackBuffer, 256, 224, 128, 32, Word(), 0, 0, 1);
        // The stage number is drawn in 32-dot digits to the right of the first banner.
        DDDrawNumber(&g_SDBackBuffer, 384, 224, 32, 32, Word(), 0, 128, 1, g_SaveData.m_nStageNumber, 1, 0);
        return 0;
      }
      // The second banner has its own counter, so it runs only after the first one has finished or
      // is switched off.
      if (g_Stage.m_bStartBanner2 != 0 && m_nBannerCount2++ < kBannerFrames) {
        DDBlt(&g_SDBackBuffer, 280, 224, 80, 32, Word(), 160, 0, 1);
        return 0;
      }
    }
  }
  BeginPlay();
  m_nBannerCount = 0;
  m_nPhase = kStagePlay;
  return 0;
}

int32_t cSceneStagePlay::PhasePlay() {
  // The base play phase returns an end code. This scene turns clear, pause, replay restart and
  // death end into phase changes; any other code keeps playing.
  const int32_t end = cStagePlay::PhasePlay();
  if (g_PlayFrameHook != nullptr) g_PlayFrameHook(*this, end);
  ApplyPlayEnd(end);
  // The scene's own frozen frames until the next one show the state as it
  // now stands.
  PreviewPresentation(m_PreviewDraw);
  return 0;
}

void cSceneStagePlay::ApplyPlayEnd(int32_t nPlayEnd) {
  switch (nPlayEnd) {
    case kPlayClear:
      // Step 0 makes PhaseResult restart its banner count from zero.
      OnStageClear();
      m_nStep = 0;
      m_nPhase = kStageResult;
      break;
    case kPlayPause:
      // CheckPauseKey kept the phase and step to resume.
      m_nStep = 0;
      m_nPhase = kStagePause;
      break;
    case kPlayReplayRestart:
      // The play state built the stage again from the replay.
      m_nBannerCount = 0;
      m_nBannerCount2 = 0;
      m_nPhase = kStageReady;
      if (g_PlayFrameHook != nullptr) g_PlayFrameHook(*this, -1);
      break;
    case kPlayDeathEnd:
      EndDeath();
      break;
    default:
      break;
  }
}

void cSceneStagePlay::EndDeath() {
  // TakeLife returns 0 only when no lives are left on a normal stage, and that leads to game over.
  if (TakeLife() == 0) {
    m_nPhase = kStageGameOver;
    return;
  }
  if (g_Stage.m_bCarryHeroStatus != 0) g_SaveData.ClearFlaggedEntries();
  g_SaveData.RestoreOnRetry(0, g_SceneManager.m_nPlayMode, g_bFreeStage);
  // Story mode (play mode 0) first asks continue-or-map when the project enables the prompt. Other
  // modes rebuild at once.
  if (g_SceneManager.m_nPlayMode == 0 && g_SystemData.m_bContinuePrompt != 0) {
    m_nStep = 0;
    m_nPhase = kStageContinue;
    return;
  }
  // Rebuilds with bLoadStage 1 and bRestartBgm 0, the same call a pause retry and a continue make.
  Build(1, 0);
  m_nPhase = kStageReady;
}

int32_t cSceneStagePlay::CheckPauseKey() {
  // Space pauses. The phase and step are stored so that resume or cancel in PhasePause returns to
  // exactly that point.
  if (!KeyHeld(VK_SPACE)) return 0;
  ::PlaySE(4);
  m_nSavedPhase = m_nPhase;
  m_nSavedStep = m_nStep;
  return 1;
}

int32_t cSceneStagePlay::CheckReplayKeys() {
  REPLAYKEYSTATE keys;
  keys.bReplayPlayback = g_SceneManager.m_nGameMode == 4;
  keys.bF1Down = KeyHeld(VK_F1);
  // VK_F1 + 1 is F2, because the virtual-key codes for F1 to F12 run consecutively.
  keys.bF2Down = KeyHeld(VK_F1 + 1);
  // A nonzero result means the save keys acted this frame; the callers then return at once.
  return CheckReplaySaveKeys(keys);
}

void cSceneStagePlay::RebuildPauseMenu() {
  // The menu is rebuilt from scratch on every call, so the enable flags always follow the current
  // mode and progress.
  m_PauseMenu.assign(kPauseEntries, cCmd());
  for (int32_t i = 0; i < kPauseEntries; ++i) {
    m_PauseMenu.CheckedVectorAt(i) = cCmd(1, SettingsText(kPauseFirstText + i));
  }
  switch (g_SceneManager.m_nPlayMode) {
    case 0: {
      const int32_t progress = StoryProgressOfStage();
      // In story mode, retry and map each need both their project switch and nonzero progress on
      // this stage.
      if (g_SystemData.m_bStoryPauseRetry == 0 || progress == 0) m_PauseMenu.CheckedVectorAt(2).bEnable = 0;
      if (g_SystemData.m_bStoryPauseMap == 0 || progress == 0) m_PauseMenu.CheckedVectorAt(3).bEnable = 0;
      break;
    }
    case 1:
      // Challenge mode allows retry only for a cleared stage and never offers the map; any other
      // mode offers no map either.
      if (g_SystemData.m_bChallengePauseRetry == 0 || ChallengeStageCleared() == 0) m_PauseMenu.CheckedVectorAt(2).bEnable = 0;
      m_PauseMenu.CheckedVectorAt(3).bEnable = 0;
      break;
    default:
      m_PauseMenu.CheckedVectorAt(3).bEnable = 0;
      break;
  }
}

void cSceneStagePlay::DrawMenuCursor() {
  const CURSORDATA& cursor = *g_MenuCursor.lpCur;
  DDBlt(&g_SDBackBuffer, cursor.nX, cursor.nY, 16, 16, &g_SDTable[kBmpAccessory], 64, 0, 1);
}

int32_t cSceneStagePlay::PhasePause() {
  if (CheckReplayKeys() != 0) return 0;
  RebuildPauseMenu();
  if (m_nStep == 0) {
    // The cursor opens on row 1, resume.
    g_MenuCursor.lpCur->nRow = 1;
    m_nStep = 1;
  }
  if (m_nStep != 1) return 0;
  cInput& input = Input0();
  EdgeButtons(input, 0);
  RepeatDirection(input);
  MENUPOS& pos = g_MenuPos[0];
  pos.x = CmdWindowLeft(320, m_PauseMenu);
  // The row range is the count of enabled entries, and GetCmdNum turns the row back into an entry
  // number, so disabled entries are skipped.
  g_MenuCursor.Move(input.wDir, pos.x, pos.y, 0, 16, 1, CountEnabledCmds(m_PauseMenu));
  PlayCursorSound(input.wDir, 2, 0);
  if ((input.wButton & kButtonDecide) != 0) {
    const int32_t n = GetCmdNum(g_MenuCursor.lpCur->nRow, m_PauseMenu);
    ::PlaySE(1);
    switch (n) {
      case 0:
        // Quit: a free stage closes the program. Otherwise the scene fades to scene 0, with the
        // cursor row set to the current game mode.
        m_nPhase = kStageFadeOut;
        if (g_bFreeStage != 0) {
          PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
        } else {
          g_SceneManager.m_nNextScene = 0;
          g_MenuCursor.lpCur->nRow = g_SceneManager.m_nGameMode;
          m_nStep = 0;
        }
        break;
      case 1:
        m_bHoldButtons = 1;
        m_nPhase = m_nSavedPhase;
        m_nStep = m_nSavedStep;
        break;
      case 2:
        m_bHoldButtons = 1;
        // First argument 1 here; the map choice and a death restore with 0.
        g_SaveData.RestoreOnRetry(1, g_SceneManager.m_nPlayMode, g_bFreeStage);
        // The restore brings back the score and lives of the attempt's start;
        // a stage cleared before the retry must not count in the totals twice.
        RestoreSavedResults();
        Build(1, 0);
        m_nPhase = kStageReady;
        m_nStep = 0;
        break;
      case 3:
        m_bHoldButtons = 1;
        g_SaveData.RestoreOnRetry(0, g_SceneManager.m_nPlayMode, g_bFreeStage);
        // Map: restores as after a death, marks the map return and fades to scene 1.
        g_SaveData.m_bMapReturn = 1;
        g_SceneManager.m_nNextScene = 1;
        m_nStep = 0;
        m_nPhase = kStageFadeOut;
        break;
      default:
        break;
    }
    return 0;
  }
  if ((input.wButton & kButtonCancel) != 0) {
    ::PlaySE(2);
    m_bHoldButtons = 1;
    m_nPhase = m_nSavedPhase;
    m_nStep = m_nSavedStep;
    return 0;
  }
  Draw(0, 1, 0, 1);
  DrawCmdWindow(&g_SDBackBuffer, pos.x, pos.y, m_PauseMenu);
  DrawMenuCursor();
  return 0;
}

int32_t cSceneStagePlay::PhaseResult() {
  const int32_t bAutoEnd = g_Stage.m_bResultAutoEnd;
  const int32_t entryMode = g_OptionData.m_nRankingEntryMode;
  if (bAutoEnd == 0) {
    if (CheckPauseKey() != 0) {
      m_nStep = 0;
      m_nPhase = kStagePause;
      return 0;
    }
    CheckReplayKeys();
    // F3 (VK_F1 + 2) enters the ranking early in entry modes 0 and 1. In modes 2 and 3, a ranked
    // result is entered on decide instead.
    if ((entryMode == 0 || entryMode == 1) && KeyHeld(VK_F1 + 2)) EnterRanking();
  }
  if (m_nStep == 0) {
    m_nBannerCount = 0;
    m_nStep = 1;
  }
  if (m_nStep != 1) return 0;
  cInput& input = Input0();
  EdgeButtons(input, 0);
  RepeatDirection(input);
  // Readiness comes from the previous frame's count, so decide is ignored until the banner has
  // finished.
  const bool bReady = m_nBannerCount >= kResultReadyCount;
  bool bFinish = false;
  // With auto end, the phase leaves as soon as it is ready. No input is needed, and the pause and
  // replay keys are not checked.
  if (bAutoEnd != 0) {
    bFinish = bReady;
  } else if (bReady && (input.wButton & kButtonDecide) != 0) {
    if (m_bRanked != 0 && (entryMode == 2 || entryMode == 3)) {
      EnterRanking();
    } else {
      ::PlaySE(1);
    }
    bFinish = true;
  }
  if (bFinish) {
    g_SceneManager.m_nNextScene = FinishStage();
    m_nBannerCount = 0;
    m_nStep = 0;
    m_nPhase = kStageFadeOut;
    return 0;
  }
  bool bAnyPlace = false;
  // Any place other than -1 means at least one result ranked.
  for (int32_t place : m_RankPos) bAnyPlace |= place != -1;
  // Passing bHint 0 suppresses the free-stage and editor hint, so the ranking hint is the only
  // text at y 456 while key entry is still possible.
  if (bAutoEnd == 0 && m_bRankEntered == 0 && bAnyPlace && (entryMode == 0 || entryMode == 1)) {
    Draw(0, 1, 0, 0);
    DrawCentredHint(SettingsText(kHintRankingText));
  } else {
    Draw(0, 1, 0, 1);
  }
  if (g_Stage.m_bClearPicture != 0) {
    // The count rises 4 per frame, so the stripe blit runs for 24 frames (count 4 to 96) and the
    // whole picture is drawn from count 100 on.
    m_nBannerCount += 4;
    if (m_nBannerCount < 100) {
      DDBltStripe(&g_SDBackBuffer, 256, 192, 128, 32, 4, 100 - m_nBannerCount, Word(), 0, 64, 1, 0);
    } else {
      DDBlt(&g_SDBackBuffer, 256, 192, 128, 32, Word(), 0, 64, 1);
    }
  } else {
    // Without a picture, the phase becomes ready from the next frame.
    m_nBannerCount = kResultReadyCount;
  }
  // The result panel is shown only once ready, with rankings on and no auto end.
  if (m_nBannerCount >= kResultReadyCount && g_SceneManager.m_bRanking != 0 && bAutoEnd == 0) {
    DrawResultPanelOf(*this);
  }
  return 0;
}

int32_t cSceneStagePlay::PhaseContinue() {
  if (CheckReplayKeys() != 0) return 0;
  if (m_nStep == 0) {
    // Row 0 continues, row 1 returns to the map.
    g_MenuCursor.lpCur->nRow = 0;
    m_nStep = 1;
  }
  if (m_nStep != 1) return 0;
  cInput& input = Input0();
  EdgeButtons(input, 0);
  RepeatDirection(input);
  MENUPOS& pos = g_MenuPos[1];
  // The two entries are project texts 23 and 24, and the window's left edge is computed from 320.
  pos.x = g_SystemData.TextMenuLeft(320, kContinueFirstText, 2, 1);
  g_MenuCursor.Move(input.wDir, pos.x, pos.y, 0, 16, 1, 2);
  PlayCursorSound(input.wDir, 2, 0);
  if ((input.wButton & kButtonDecide) != 0) {
    ::PlaySE(1);
    if (g_MenuCursor.lpCur->nRow == 0) {
      // Continuing rebuilds the stage and goes back through the ready banners.
      Build(1, 0);
      m_nPhase = kStageReady;
    } else {
      g_SaveData.m_bMapReturn = 1;
      g_SceneManager.m_nNextScene = 1;
      m_nStep = 0;
      m_nPhase = kStageFadeOut;
    }
    return 0;
  }
  Draw(0, 1, 0, 1);
  DrawTextMenuOf(pos.x, pos.y, kContinueFirstText, 2, 1);
  DrawMenuCursor();
  return 0;
}

int32_t cSceneStagePlay::PhaseGameOver() {
  // Game over still answers the pause key, so the pause menu's retry and map stay reachable.
  if (CheckPauseKey() != 0) {
    m_nStep = 0;
    m_nPhase = kStagePause;
    return 0;
  }
  if (CheckReplayKeys() != 0) return 0;
  cInput& input = Input0();
  EdgeButtons(input, 0);
  if ((input.wButton & kButtonDecide) != 0) {
    ::PlaySE(1);
    m_nPhase = kStageFadeOut;
    // Decide leaves for scene 0 after the fade.
    g_SceneManager.m_nNextScene = 0;
    return 0;
  }
  Draw(0, 1, 0, 1);
  if (g_Stage.m_bGameOverPicture != 0) DDBlt(&g_SDBackBuffer, 248, 224, 144, 32, Word(), 0, 96, 1);
  return 0;
}

int32_t cSceneStagePlay::FadeOut() {
  // The fade-out must finish before anything changes; then the back buffer is blanked with colour
  // 16.
  if (DDFadeOut(g_PaletteWork.data(), 0, 255, 0, 0, 0, g_SceneManager.m_nFadeStep, g_Palette.data(), 0) == 0) {
    return 0;
  }
  DDFillSurface(&g_SDBackBuffer, 16);
  // A free stage, or game mode 3 outside a multi-part run, restarts free play of the same stage
  // path. If that start fails, the program closes.
  if (g_bFreeStage != 0 || (g_SceneManager.m_nGameMode == 3 && g_SaveData.m_bMultiPart == 0)) {
    g_SaveData.m_bMultiPart = 0;
    const std::string path = g_Stage.m_strPath;
    if (StartFreePlay(path, 0) == 0) PostMessage(g_hWnd, WM_CLOSE, kCloseByProgram, 0);
  }
  // The frame rate target returns to 60 for the next scene.
  g_SceneManager.m_nTargetFps = 60;
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
  g_SceneManager.m_nPrevScene = kSceneStagePlay;
  m_nPhase = -1;
  return 0;
}

void cSceneStagePlay::ResetGame() {
  const bool bReplay = g_SceneManager.m_nGameMode == 4;
  if (!bReplay && g_SaveData.m_bUseKey != 0) {
    // The challenge's start variable: a number outside the common variables
    // names none, and the run goes on without it.
    const int32_t index = g_SaveData.m_nKey1;
    // Index 0 is excluded as well, so key1 0 only logs and sets nothing.
    if (index >= 1 && index < static_cast<int32_t>(g_SaveData.m_Vars.size())) {
      g_SaveData.m_Vars.CheckedVectorAt(index) = g_SaveData.m_nKey2;
    } else {
      LogBadIndex(ContainerKind::Vector, index, static_cast<int32_t>(g_SaveData.m_Vars.size()), sizeof(int32_t));
    }
  }
  if (!bReplay) {
    // A replay starts from the save data it recorded (lives, run totals,
    // common variables), as its restart at its end does: a run that began
    // after a death, or with stages behind it, plays differently from any
    // other start.
    g_SaveData.m_nLives = g_SaveData.m_nStartLives;
    g_SaveData.m_bNextStart = 0;
  }
  // The score and run totals are reset for replays too.
  g_SaveData.m_nScore = 0;
  g_SaveData.m_nResultScore = 0;
  g_SaveData.m_nResult2 = 0;
  g_SaveData.m_nResult3 = 0;
  g_SaveData.m_nResult4 = 0;
  g_SaveData.m_nResult5 = 0;
  m_ScrollX.m_dPos = 0;
  m_ScrollY.m_dPos = 0;
  m_nStep = 0;
  m_nBannerCount = 0;
  m_nBannerCount2 = 0;
  m_bHoldButtons = 0;
  m_nRemainTime = 0;
  m_bRankEntered = 0;
  if (!bReplay) {
    g_InputLog.Clear();
    g_InputLogPrev.Clear();
  }
  // A free stage always counts as stage 1.
  if (g_bFreeStage != 0) g_SaveData.m_nStageNumber = 1;
  // With rankings on, the ranking file for this stage and mode is loaded afresh for the run.
  if (g_SceneManager.m_bRanking != 0) LoadRunRanking();
}

int32_t cSceneStagePlay::TakeLife() {
  // Free stages and infinite lives never use up lives. Otherwise 1 life becomes 0 and returns 1,
  // and the next call at 0 returns 0 for game over.
  if (g_bFreeStage != 0) return 1;
  if (g_SaveData.m_nLives == kInfiniteLives) return 1;
  if (g_SaveData.m_nLives <= 0) return 0;
  --g_SaveData.m_nLives;
  return 1;
}

void cSceneStagePlay::DrawFrame(int32_t bNoHide, int32_t bFrozen, int32_t bTimeSound, int32_t bHint) {
  // Points the draw at the live frame data for this call only, then clears the pointer so later
  // draws fall back to their own source.
  m_lpDrawSource = &m_FrameDraw;
  Draw(bNoHide, bFrozen, bTimeSound, bHint);
  m_lpDrawSource = nullptr;
}

cPlayScreenEnv cSceneStagePlay::ScreenEnv() const {
  cPlayScreenEnv env;
  env.lpPlay = this;
  env.graphics = SceneGraphicEnv();
  env.lpResolve = &ResolveSurface;
  // The lambda captures this, so it is only usable while the scene lives; the graphics are
  // captured by value.
  env.drawLayers = [this, graphics = env.graphics] {
    const cStageDrawing drawing{*this, DrawSource(), graphics};
    drawing.DrawBackLayers(&g_SDBackBuffer, 0);
    drawing.DrawBackLayers(&g_SDBackBuffer, 1);
  };
  env.bFollowCharaPictures = g_SystemData.m_bLegacy833;
  return env;
}

void cSceneStagePlay::Draw(int32_t bNoHide, int32_t bFrozen, int32_t bTimeSound, int32_t bHint) {
  if (m_bEnterFailed != 0) {
    // Nothing was built: black frames until the close the failure asked for.
    DDFillSurface(&g_SDBackBuffer, 16);
    return;
  }
  DDSURFACEDATA* lpBack = &g_SDBackBuffer;
  const cPlayScreenEnv env = ScreenEnv();
  const cStageDrawing drawing{*this, DrawSource(), env.graphics};
  if (PaddedShotSheetsLost()) BuildPaddedShotSheets();
  // A running screen effect sends drawing into the virtual back buffer; the destructor switches
  // that off.
  if (m_Presentation.ScreenEffectRuns() != 0) DDSetVirBackBuffer(1);
  ScrollBackLayers(m_nPhase);
  drawing.DrawBackLayers(lpBack, 0);
  // Paused with hide-stage on, only the back layers show; the screen colour still steps. bNoHide
  // overrides this.
  if (bNoHide == 0 && m_nPhase == kStagePause && g_SystemData.m_bPauseHideStage != 0) {
    drawing.DrawBackLayers(lpBack, 1);
    m_Presentation.m_ScreenColor.Step(bFrozen);
    return;
  }
  // Layer order: pictures 0, block map 0, objects, block map 1, front back layer, overlays,
  // pictures 1, effects and messages, then the status bar and time limit on top.
  m_Presentation.DrawPictures(lpBack, 0, bFrozen, env);
  drawing.DrawBlockMap(lpBack, 0);
  drawing.DrawObjects(lpBack);
  drawing.DrawBlockMap(lpBack, 1);
  drawing.DrawBackLayers(lpBack, 1);
  drawing.DrawOverlays(lpBack);
  m_Presentation.DrawPictures(lpBack, 1, bFrozen, env);
  m_Presentation.DrawEffects(lpBack, bFrozen, env);
  m_Presentation.DrawMessages(lpBack, bFrozen, env);
  m_Presentation.RunScreenEffect(bFrozen, env);
  drawing.DrawStatusBar(lpBack);
  drawing.DrawTimeLimit(lpBack, bTimeSound);
  if (bHint != 0) DrawHint();
  AnimatePalette();
  m_Presentation.m_ScreenColor.Step(bFrozen);
}

void cSceneStagePlay::DrawHint() {
  // The free-stage hint takes priority over the editor hint; a normal run draws none.
  if (g_bFreeStage != 0) {
    DrawCentredHint(SettingsText(kHintFreeStageText));
  } else if (g_bFromEditor != 0) {
    DrawCentredHint(SettingsText(kHintEditorText));
  }
}
