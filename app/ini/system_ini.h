#pragma once
// System.ini: the user's text file of display and start settings, read once at
// start-up from the project folder. The key names and defaults come from the
// project settings (cSystemData::m_IniKeys), mapped by position onto the ten
// settings below.

#include <cstdint>
#include <string>

class cIniKey;
template <typename T> class cVector;

struct cSystemIni {
  int32_t Direct3D = 0;         // 0 DirectDraw, 1 Direct3D, 2 or more: ask (start-up writes the one used)
  int32_t WindowMode = 0;       // 0 full screen, 1 window, 2 resizable window (Direct3D only)
  int32_t Bpp = 0;              // 8, 16 or 32; 0 automatic (start-up writes the one chosen)
  int32_t VSync = 0;            // 0 off, 1 on, 2 or more automatic (start-up resolves it)
  int32_t D3D_FontCache = 0;    // glyph-cache switch of fonts that take it from here, Direct3D
  int32_t DD_FontCache = 0;     // the same, DirectDraw
  int32_t DD_VideoStretch = 0;  // DirectDraw stretch blits of charas, shots, effects, pictures
  int32_t ShowFps = 0;          // 0 none, 1 framed FPS box, 2 plain FPS text
  int32_t English = 0;          // 1: English captions in the dialogs and the ranking title
  std::string FreeStage;        // stage file to play at once; empty: the title
};

extern cSystemIni g_SystemIni;
