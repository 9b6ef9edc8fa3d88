#include "app/startup/application_init.h"

#include <SDL.h>

#include <memory>
#include <optional>

#include "app/dialogs/app_dialogs.h"
#include "app/ini/system_ini.h"
#include "app/run_state.h"
#include "app/scenes/palette_option.h"
#include "app/scenes/scene_manager.h"
#include "app/startup/data_startup.h"
#include "app/startup/first_scene.h"
#include "app/startup/project_validate_context.h"
#include "app/startup/screen_mode.h"
#include "app/startup/sound_slots.h"
#include "app/window/close_sequence.h"
#include "app/window/window_pos.h"
#include "core/input/input_state.h"
#include "core/log/display_report.h"
#include "core/log/ec_log.h"
#include "core/log/report_log.h"
#include "core/mesbox/error_mesbox.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/dd_init.h"
#include "platform/dd/device_config.h"
#include "platform/dd/device_records.h"
#include "platform/dd/fonts.h"
#include "platform/dd/link_bitmap_tables.h"
#include "platform/dd/palette.h"
#include "platform/dd/palette_load.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_from_file.h"
#include "platform/dd/surface_tables.h"
#include "platform/input/input_poll.h"
#include "platform/input/key_config.h"
#include "platform/input/menu_filters.h"
#include "platform/sound/bgm_manager.h"
#include "platform/sound/bgm_tables.h"
#include "platform/sound/sound_effects.h"
#include "platform/sound/sound_slots.h"
#include "platform/ui/main_window.h"
#include "records/database/database.h"
#include "records/options/option_data.h"
#include "records/project/font_face_names.h"
#include "records/project/path_table.h"
#include "records/record/record_version.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"

namespace {

// Show codes of ShowWindow that matter here.
constexpr int kShowMaximize = 3;

constexpr const char* kTextureError =
    "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\nSystem.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";

bool g_cancelled = false;
// The run's validation context: installed once the common palette has loaded
// and kept until ApplicationExit, so the stage and replay loads of this run
// check against the project's sizes and keep a test play's flagged flows.
std::unique_ptr<cValidateContext> g_runContext;
std::unique_ptr<cValidateContextScope> g_runContextScope;

// A close posted during start-up (a signal, a fatal path) ends it there, as
// a failed start with nothing more shown.
bool CloseArrived() {
  MSG msg;
  while (PeekMessage(&msg, g_hWnd, true)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return true;
    }
    DispatchMessage(&msg);
  }
  return CloseRequestedDuringStartup();
}

bool RunDataSteps(int32_t first, int32_t end) {
  cDataStartupOptions options;
  options.nFirstStep = first;
  options.nEndStep = end;
  options.bFromEditor = g_bFromEditor != 0;
  return RunDataStartup(options).bOk;
}

void ReadIni() {
  LoadIniDefaults(g_SystemIni, g_SystemData.m_IniKeys);
  if (ReadSystemIni("System.ini", g_SystemIni, g_SystemData.m_IniKeys) == 0) {
    ReportLogMesBox("System.ini の読み込みに失敗しました！");
    LoadIniDefaults(g_SystemIni, g_SystemData.m_IniKeys);
  }
}

// The window mode the display takes: 0 full screen, 1 a window, 2 a window
// the user may resize.
int32_t DisplayWindowMode(const cScreenMode& mode) {
  if (mode.bWindowed == 0) return 0;
  return mode.bResizable ? 2 : 1;
}

bool DecideMode(cScreenMode& mode) {
  cScreenModeRequest request;
  request.nDirect3D = g_SystemIni.Direct3D;
  request.nWindowMode = g_SystemIni.WindowMode;
  request.nBpp = g_SystemIni.Bpp;
  request.nVSync = g_SystemIni.VSync;
  request.nColourMode = g_SystemData.m_nColourMode;
  request.nFullScreenDepthD3D = g_SystemData.m_nFullScreenDepthD3D;
  request.nFullScreenDepthDD = g_SystemData.m_nFullScreenDepthDD;
  request.nDesktopBpp = g_nDesktopBpp;
  mode = DecideScreenMode(request);
  if (mode.nError != eScreenModeError::None) {
    ErrMesBox(ScreenModeErrorText(mode.nError));
    return false;
  }
  g_bWindowed = mode.bWindowed;
  g_SystemIni.Bpp = mode.nBpp;
  g_SystemIni.VSync = mode.nVSync;
  return true;
}

bool InitDisplay(const cScreenMode& mode, int nCmdShow) {
  const int32_t windowMode = DisplayWindowMode(mode);
  auto init = [&] {
    return DDInit(g_SystemIni.Direct3D, g_hWnd, 640, 480, g_SystemIni.Bpp, g_SystemIni.VSync, windowMode, 1, 60,
                  g_SystemIni.VSync != 0 ? 1 : 0, g_SDTable.data(), g_BitmapTable.data(), kBitmapCount);
  };
  bool ok = init();
  if (!ok && g_SystemIni.Direct3D != 0) {
    DDReleaseAll();
    g_SystemIni.Direct3D = 0;
    g_MainWindow.Show(true);
    if (windowMode == 0 || nCmdShow == kShowMaximize) g_MainWindow.Maximize();
    ok = init();
    // The renderer line of step 8 named Direct3D.
    if (ok) ReportLog("Renderer : DirectDraw (Direct3D could not be set up)");
  }
  if (!ok) {
    EcLog("DDInit失敗");
    ReportLog("Start-up: the display could not be set up (DDInit)");
    return false;
  }
  if (lpDTCon != nullptr) {
    lpDTCon->strTextureError = kTextureError;
    LinkBitmapTables();
  }
  return true;
}

// True when the window was moved where the saved placement says.
bool PlaceWindow(int& nCmdShow) {
  if (g_SystemIni.WindowMode == 0 || g_MainWindow.Host() == nullptr) return false;
  if (!g_WindowPos.Load(g_PathTable[kPathWindow], g_MainWindow.Host()->WorkArea())) return false;
  g_MainWindow.Move(g_WindowPos.m_nX, g_WindowPos.m_nY);
  if (g_SystemIni.Direct3D != 0 && g_SystemIni.WindowMode == 2) {
    g_MainWindow.SetClientSize(g_WindowPos.m_nWidth, g_WindowPos.m_nHeight);
  }
  if (g_WindowPos.m_bMaximised != 0) nCmdShow = kShowMaximize;
  return true;
}

// The window manager frames the window only as it is shown, and only then
// says how wide its frame and title bar are: the saved corner is fitted again
// with them, so that the whole window comes up on the work area, not just its
// client area (a place that fits stays as it is). The move made once more
// also puts right a manager that framed the window elsewhere, and costs
// nothing where it is already in place.
void PlaceShownWindow() {
  g_MainWindow.RefreshStyle();  // the client size and the frame as they are now
  g_MainWindow.SetInitialPos(g_WindowPos.m_nX, g_WindowPos.m_nY);
  g_MainWindow.PlaceInWorkArea();
}

void ShowWindow(int nCmdShow, bool placed) {
  const bool directDrawFullScreen = g_SystemIni.Direct3D == 0 && g_bWindowed == 0;
  g_MainWindow.Show(true);
  if (placed && nCmdShow != kShowMaximize) PlaceShownWindow();
  if (directDrawFullScreen || nCmdShow == kShowMaximize) g_MainWindow.Maximize();
  // A window shown by the program in front is the active one; a video
  // system without focus events (the dummy driver) never says so itself, and
  // a real one tells a loss later.
  SendMessage(g_hWnd, WM_ACTIVATEAPP, 1, 0);
  WriteDisplayReport(0);
  EcLog("DDInit成功");
}

bool InitPaletteAndTransparency() {
  if (lpDTCon == nullptr && g_lpDDPalette == nullptr) return true;
  const char* palette = g_BitmapTable[kBmpPalette].szFileName;
  if (!DDLoadPaletteFromFile(g_Palette.data(), palette)) {
    EcLog("DDLoadPaletteFromFile失敗");
    ReportLog("Start-up: the palette %s could not be loaded", palette);
    return false;
  }
  g_PaletteWork = g_Palette;
  if (g_SystemData.m_nColourMode == 0) {
    if (SetTrans(palette) == 0) {
      EcLog("DDSetTransmit失敗");
      ReportLog("Start-up: the transparent colour could not be taken from %s", palette);
      return false;
    }
    return true;
  }
  const uint8_t r = g_SystemData.m_byTransRed, g = g_SystemData.m_byTransGreen, b = g_SystemData.m_byTransBlue;
  if (g_SystemIni.Bpp != 16) {
    DDSetTransmit(r, g, b);
    return true;
  }
  if (SetTrans(palette) == 0) {
    EcLog("DDSetTransmit失敗");
    ReportLog("Start-up: the transparent colour could not be taken from %s", palette);
    return false;
  }
  if (lpDTCon != nullptr) lpDTCon->rgbTransmitKey = {b, g, r};
  if (lpDDCon != nullptr) lpDDCon->rgbTransmitKey = {b, g, r};
  return true;
}

// DirectDraw full screen flips only when the display keeps up with the
// target rate; an unknown rate (0) counts as too slow.
void DecideBltPresent() {
  if (lpDDCon == nullptr) return;
  if (g_bWindowed != 0 || g_SystemIni.VSync == 0) {
    g_bBltPresent = 1;
    return;
  }
  SDL_DisplayMode display{};
  const int index = g_MainWindow.SdlWindow() != nullptr ? SDL_GetWindowDisplayIndex(g_MainWindow.SdlWindow()) : 0;
  const int rate = SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &display) == 0 ? display.refresh_rate : 0;
  g_bBltPresent = rate < g_SceneManager.m_nTargetFps ? 1 : 0;
}

bool InitFonts() {
  const bool knownFace =
      g_SystemData.m_nFontFace >= 0 && static_cast<std::size_t>(g_SystemData.m_nFontFace) <= kFontFaceCount;
  const char* face = knownFace ? g_FontFaceNames[g_SystemData.m_nFontFace] : "";
  for (FONTDATA& font : g_FontTable) {
    std::snprintf(font.szFace, sizeof font.szFace, "%s", face);
    if (font.nFontCache == kFontCacheFromIni) {
      font.nFontCache = lpDTCon != nullptr ? g_SystemIni.D3D_FontCache : g_SystemIni.DD_FontCache;
    }
  }
  if (CreateFontTable(g_Fonts.data(), g_FontTable.data(), kFontCount) == 0) return false;
  // m_bFastFont switches font 1's letter symbols.
  g_Fonts[0].bSymbol = 0;
  g_Fonts[1].bSymbol = g_SystemData.m_bFastFont;
  g_Fonts[2].bSymbol = 0;
  g_Fonts[1].bCenter = g_SystemData.m_bCenterGlyphs;
  return CreateNumberSurfaces(g_SDNumbers.data(), g_BDNumbers.data(), kFontCount, g_Fonts.data(),
                              g_FontTable.data()) != 0;
}

void InitInput() {
  for (cInput& input : g_InputList) InitJoyButtonMasks(input);
  if (LoadKeyConfig(g_PathTable[kPathKeyConfig], &g_KeyConfig) == 0) SetDefaultKeyConfig(&g_KeyConfig);
}

void InitSound() {
  if (g_OptionData.m_bBgm != 0) g_Bgm.Init(1, g_BgmOggTable, g_BgmMidTable, kBgmTableSize);
  BuildSoundSlots(g_SystemData, g_Database, g_SoundFiles, g_SoundSlots);
  // Without an audio device the game runs silent: every sound call returns
  // at once.
  if (!DS_Init(g_hWnd, 22050, 8, 1)) {
    ReportLog("Sound : none (the game runs without sound)");
    return;
  }
  EcLog("DSCreate");
  DSCreateSounds(&g_SoundSlots, &g_SoundFiles, SeVolumeAttenuation(g_OptionData.m_nSeVolume));
}

void InstallRunContext() {
  g_runContextScope.reset();
  g_runContext = std::make_unique<cValidateContext>(ProjectValidateContext(g_Database, g_SystemData));
  g_runContext->bFromEditor = g_bFromEditor != 0;
  g_runContextScope = std::make_unique<cValidateContextScope>(*g_runContext);
}

}  // namespace

bool ApplicationInit(const char* lpCmdLine, int nCmdShow) {
  g_cancelled = false;
  g_nDataVersion = 836;
  g_bStripCR = 1;
  g_bFileTooNew = 0;
  // Steps 2 to 6: the data folder, the working folders, the database and the
  // project settings.
  if (!RunDataSteps(kDataStepDataFolder, kDataStepOptions) || CloseArrived()) return false;
  ReadIni();
  if (!RunBootDialog()) {
    // A close that ended the dialog is no choice of the user's.
    if (CloseArrived()) return false;
    ReportLog("Start-up: the renderer dialog was cancelled");
    g_cancelled = true;
    return false;
  }
  if (CloseArrived()) return false;
  if (lpCmdLine != nullptr && *lpCmdLine != '\0') g_SystemIni.FreeStage = lpCmdLine;
  g_SceneManager.m_nTargetFps = 60;
  g_SceneManager.m_nFadeStep = 10;
  for (cInput& input : g_InputList) SetRepeat(input, 18, 6);

  cScreenMode mode;
  if (!DecideMode(mode)) return false;
  g_MainWindow.ApplyDisplaySettings(
      cDisplayWindowSettings{DisplayWindowMode(mode), g_SystemIni.Direct3D, g_SystemIni.VSync, true});
  g_MainWindow.SetWindowText(g_SystemData.m_strTitle.c_str());
  if (g_SystemIni.Bpp == 8) g_SystemIni.DD_VideoStretch = 0;
  if (!InitDisplay(mode, nCmdShow) || CloseArrived()) return false;
  const bool placed = PlaceWindow(nCmdShow);
  ShowWindow(nCmdShow, placed);
  if (!InitPaletteAndTransparency() || CloseArrived()) return false;
  DecideBltPresent();
  const int32_t startupPictures[] = {kBmpDebug, kBmpSymbol};
  if (!DDLoadBitmapList(g_SDTable.data(), startupPictures, 2) || CloseArrived()) return false;
  if (!InitFonts() || CloseArrived()) return false;
  InitInput();

  // Step 24: the options.
  if (!RunDataSteps(kDataStepOptions, kDataStepWorldMap)) return false;
  // A blend table that cannot be read says so in its box; a palette that
  // cannot be read again shows none, so the log names the step either way.
  if (g_SystemIni.Bpp == 8 && ApplyPaletteOption(g_OptionData.m_nPalette) == 0) {
    ReportLog("Start-up: the colour scheme %d could not be applied", static_cast<int>(g_OptionData.m_nPalette));
    return false;
  }
  if (CloseArrived()) return false;
  InitSound();
  if (CloseArrived()) return false;
  // Step 28: the world map and the common palette.
  if (!RunDataSteps(kDataStepWorldMap, kDataStepCount) || CloseArrived()) return false;
  InstallRunContext();
  return ChooseFirstScene(g_SystemIni.FreeStage) && !CloseArrived();
}

bool ApplicationInitCancelled() { return g_cancelled; }

void ApplicationExit() {
  if (lpDTCon != nullptr || lpDDCon != nullptr) {
    if (g_Fonts[0].m_lpFastFont_FullAdd) ReportLog("Font10 : %d", g_Fonts[0].m_lpFastFont_FullAdd->nCount);
    if (g_Fonts[1].m_lpFastFont_FullAdd) ReportLog("Font16 : %d", g_Fonts[1].m_lpFastFont_FullAdd->nCount);
  }
  DS_Release();
  g_Bgm.Release();
  g_SceneManager.DeleteScenes();
  for (Font& font : g_Fonts) font.Release();
  for (DDSURFACEDATA& sheet : g_SDNumbers) DDReleaseSurface(&sheet);
  if (g_bWindowed != 0) {
    DDExit();
  } else {
    DDReleaseAll();
  }
  // The window went with the close; a failed start still has it.
  g_MainWindow.Destroy();
  g_runContextScope.reset();
  g_runContext.reset();
}
