#pragma once
// The drawing of one ranking table and of the stage-result panel. Each is laid
// out first, as a pure function of what it shows and the settings it reads,
// into a short list of windows, texts and pointers; the Draw functions read
// the program's globals, lay out and draw the list with font 1 and the pointer
// of Accessory.bmp.
//
//   DrawRankingTable(g_Ranking, &g_SDBackBuffer, 192, 64, g_SaveData.m_nRankTable, place);
//   DrawResultPanel(&g_SDBackBuffer, 336, 224, rankPlaces);   // places -1: not ranked
//
// Project texts (the category names, the table-switch hint) and ranked names
// are drawn as text, never used as a format; a ranked name at most three
// characters long (ranking_name.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/containers/checked_vector.h"

class cRanking;
class cRankingTable;
class cSystemData;
struct DDSURFACEDATA;

enum class eRankingItem { Window, Text, Pointer };

// One thing to draw, in drawing order.
struct cRankingItem {
  eRankingItem nKind = eRankingItem::Text;
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;  // Window: its size
  int32_t h = 0;
  std::string strText;  // Text: CP932
  int32_t bSymbol = 0;  // Text: font 1's letter-symbol switch while it is drawn
};
using cRankingLayout = std::vector<cRankingItem>;

// The pointer: the 16 x 16 cell at (16, 48) of Accessory.bmp.
inline constexpr int32_t kRankingPointerSize = 16;

// What a layout reads besides what it shows.
struct cRankingView {
  const cSystemData* lpSettings = nullptr;  // texts, mode flags, the letter-symbol setting
  int32_t nPlayMode = 0;                    // the play mode whose flags count
  int32_t nEnglish = 0;                     // System.ini's English: 1 English captions
  int32_t bFontSymbol = 0;                  // font 1's letter-symbol switch as it stands
};

// One table at (x, y): a 270 x 350 window, the heading with the category name
// (text 5 + tableIndex), each taken place's number, name and value, the hint
// to switch tables (text 25) when the play mode has more than one, and the
// pointer at place highlight (-1: none).
cRankingLayout LayoutRankingTable(const cRankingTable& table, int32_t x, int32_t y, int32_t tableIndex,
                                  int32_t highlight, const cRankingView& view);

// The run's results of the five categories, their places (-1: not ranked; a
// shorter list ranks nothing beyond it), and who shows which line.
struct cResultPanelInput {
  std::array<int32_t, 5> values = {};  // score, remaining time, clear time, HP, SP
  cVector<int32_t> places;
  cVector<int32_t> stageSwitches;       // the stage's ranking switches
  int32_t bFreeStage = 0;               // a run of a FreeStage file shows every switched line
};

// The panel at (x, y): one line per category the stage ranks and the play mode
// (or a FreeStage run) shows, its name and its value, and a pointer on the line
// of each category that ranked. Nothing when no line is shown.
cRankingLayout LayoutResultPanel(int32_t x, int32_t y, const cResultPanelInput& input, const cRankingView& view);

// Draws a layout onto destination with g_Fonts[1], whose letter-symbol switch
// is set for each text and restored after it.
void DrawRankingLayout(const cRankingLayout& layout, DDSURFACEDATA* destination);

// Lay out from the globals (g_SystemData, g_SceneManager's play mode,
// g_SystemIni, g_Fonts[1]) and draw.
void DrawRankingTable(const cRankingTable& table, DDSURFACEDATA* destination, int32_t x, int32_t y,
                      int32_t tableIndex, int32_t highlight);
// The table of ranking, by checked access (a bad index is reported and the
// program closes after the frame).
void DrawRankingTable(const cRanking& ranking, DDSURFACEDATA* destination, int32_t x, int32_t y,
                      int32_t tableIndex, int32_t highlight);
// The run's totals of g_SaveData, g_Stage's switches and g_bFreeStage.
void DrawResultPanel(DDSURFACEDATA* destination, int32_t x, int32_t y, const cVector<int32_t>& places);
