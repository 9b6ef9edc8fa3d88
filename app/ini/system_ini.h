#pragma once
// System.ini: the user's text file of display and start settings, read once at
// start-up from the project folder. The key names and defaults come from the
// project settings (cSystemData::m_IniKeys), mapped by position onto the ten
// settings below.
//
// The file is a run of key parts, each "key=value" or a key alone ended by a line
// feed. Blanks, tabs and carriage returns never enter a key ("Show Fps" is
// "ShowFps"); a value ends at a blank, a tab, '/', a line feed or a zero byte, and
// the next byte starts the next key. A proper file ends with a line "Exit" or a
// zero byte; one that simply stops is unreadable.
//
//   LoadIniDefaults(g_SystemIni, g_SystemData.m_IniKeys);
//   if (!ReadSystemIni("System.ini", g_SystemIni, g_SystemData.m_IniKeys)) {
//     /* box */ LoadIniDefaults(g_SystemIni, g_SystemData.m_IniKeys);
//   }

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

  bool operator==(const cSystemIni&) const = default;
};

extern cSystemIni g_SystemIni;

// Key positions of the project's key list. Entries past kIniKeyEnglish are read
// but never applied.
enum : int32_t {
  kIniKeyDirect3D = 0,
  kIniKeyWindowMode = 1,
  kIniKeyBpp = 2,
  kIniKeyVSync = 3,
  kIniKeyD3DFontCache = 4,
  kIniKeyDDFontCache = 5,
  kIniKeyDDVideoStretch = 6,
  kIniKeyShowFps = 7,
  kIniKeyFreeStage = 8,
  kIniKeyEnglish = 9,
};

// Longest key or value kept; the bytes past it are dropped (the part still ends
// at its terminator) and such a key matches no entry.
inline constexpr std::size_t kIniPartMax = 2047;
// Reading stops, successfully, after this many key parts.
inline constexpr int32_t kIniMaxParts = 10000;
// A FreeStage value is taken only with 2 to 259 bytes (a path that fits the
// program's path buffers); other lengths leave the field as it was.
inline constexpr std::size_t kIniFreeStageMin = 2;
inline constexpr std::size_t kIniFreeStageMax = 259;

// The settings from the key list's defaults: positions 0 to 7 as numbers, the
// text of position 8 (empty stays empty), English always 0. Positions 0 to 8 are
// read with checked access.
void LoadIniDefaults(cSystemIni& ini, const cVector<cIniKey>& keys);

// Parses a whole file image into ini: 1 when it ends properly (a line "Exit", a
// zero byte, or the part limit), 0 when it stops inside a key or a value. Values
// read before an improper end stay in ini.
int ParseSystemIni(std::string_view bytes, cSystemIni& ini, const cVector<cIniKey>& keys);

// Reads the file at a data path ("System.ini" is the project folder's): 0 when
// it cannot be read, else ParseSystemIni's result.
int ReadSystemIni(std::string_view path, cSystemIni& ini, const cVector<cIniKey>& keys);

