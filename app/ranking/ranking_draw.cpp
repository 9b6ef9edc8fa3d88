/*
 * Lays out a ranking table or the stage-result panel as a list of windows, texts and pointers,
 * then draws that list onto a surface. The Layout functions read only their arguments and the
 * settings reached through cRankingView. DrawRankingLayout replays the items in list order, so
 * later items draw over earlier ones. The Draw wrappers build the view from the globals through
 * CurrentView, fill the panel input from the save, the stage and the FreeStage flag, then lay out
 * and draw in one call.
 */
#include "app/ranking/ranking_draw.h"

#include <algorithm>

#include "app/ini/system_ini.h"
#include "app/ranking/ranking_name.h"
#include "app/run_state.h"
#include "app/scenes/scene_manager.h"
#include "core/text/sjis.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/fonts.h"
#include "platform/dd/surface_tables.h"
#include "records/ranking/ranking.h"
#include "records/save/format_number.h"
#include "records/save/save_data.h"
#include "records/settings/system_data.h"
#include "records/stage/stage_globals.h"

namespace {

// Row height in dots, and the width given to each digit and each name character.
constexpr int32_t kRankCell = 16;
// The category names are texts 5 to 9 of the settings; the hint text 25.
constexpr int32_t kFirstCategoryText = 5;
constexpr int32_t kSwitchHintText = 25;
// The clear time is shown as a play time, eight characters wide.
constexpr int32_t kClearTimeTable = 2;
constexpr int32_t kPlayTimeWidth = 8;
// Fixed window size, whatever the number of places.
constexpr int32_t kTableWindowWidth = 270;
constexpr int32_t kTableWindowHeight = 350;
// The panel considers categories 0 to 4, the same indices as input.values.
constexpr int32_t kResultCategories = 5;

// A reference into the settings' text list, read by checked access; the settings must outlive its
// use.
const std::string& SettingsText(const cSystemData& settings, int32_t index) {
  return settings.m_TextList.CheckedVectorAt(index);
}

// A window or a pointer: a kind of item with a rectangle.
cRankingItem Box(eRankingItem kind, int32_t x, int32_t y, int32_t w, int32_t h) {
  cRankingItem item;
  item.nKind = kind;
  item.x = x;
  item.y = y;
  item.w = w;
  item.h = h;
  return item;
}

cRankingItem Window(int32_t x, int32_t y, int32_t w, int32_t h) { return Box(eRankingItem::Window, x, y, w, h); }

// w and h stay 0: a text item is drawn by its position alone.
cRankingItem Text(int32_t x, int32_t y, std::string text, int32_t symbol) {
  cRankingItem item;
  item.nKind = eRankingItem::Text;
  item.x = x;
  item.y = y;
  item.strText = std::move(text);
  item.bSymbol = symbol;
  return item;
}

// Only the top-left corner varies; the size is always the pointer cell's.
cRankingItem Pointer(int32_t x, int32_t y) {
  return Box(eRankingItem::Pointer, x, y, kRankingPointerSize, kRankingPointerSize);
}

// The clear-time category goes through FormatPlayTime; every other value is plain decimal, so 1234
// gives "1234".
std::string ValueText(int32_t category, int32_t value) {
  if (category == kClearTimeTable) {
    std::string text;
    FormatPlayTime(text, value);
    return text;
  }
  return std::to_string(value);
}

// A category line is shown when the stage ranks it and the play mode has its
// table, or in any FreeStage run.
bool ShowsLine(const cResultPanelInput& input, const cRankingView& view, int32_t category) {
  // A category past the stage's switch list, or switched off in it, never shows, not even in a
  // FreeStage run.
  if (category >= input.stageSwitches.VectorSize() || input.stageSwitches.CheckedVectorAt(category) == 0) {
    return false;
  }
  // A FreeStage run skips the play-mode check below.
  if (input.bFreeStage) return true;
  const cSystemData& settings = *view.lpSettings;
  // A play mode outside the mode list shows no line. A category past that mode's flag list shows
  // none either.
  if (view.nPlayMode < 0 || view.nPlayMode >= settings.m_ModeFlagList.VectorSize()) return false;
  const cVector<uint8_t>& flags = settings.m_ModeFlagList.CheckedVectorAt(view.nPlayMode).m_Flags;
  return category < flags.VectorSize() && flags.CheckedVectorAt(category) != 0;
}

}  // namespace

cRankingLayout LayoutRankingTable(const cRankingTable& table, int32_t x, int32_t y, int32_t tableIndex,
                                  int32_t highlight, const cRankingView& view) {
  // lpSettings is dereferenced without a check and must point at live settings.
  const cSystemData& settings = *view.lpSettings;
  // With the letters taken from the symbol sheet, names (and the English
  // heading) would turn into symbols: they are drawn with the switch off.
  const int32_t letters = settings.m_bFastFont ? 0 : view.bFontSymbol;
  // Only a value of exactly 1 selects English; any other gives the Japanese heading.
  const bool english = view.nEnglish == 1;
  cRankingLayout layout;
  layout.push_back(Window(x + 1, y + 1, kTableWindowWidth, kTableWindowHeight));
  // tableIndex picks the category name: table 0 uses text 5, table 2 uses text 7.
  const std::string& category = SettingsText(settings, kFirstCategoryText + tableIndex);
  layout.push_back(Text(x, y, (english ? "Ranking     " : "ランキング    ") + category,
                        english ? letters : view.bFontSymbol));

  const bool playTime = tableIndex == kClearTimeTable;
  // The value column's width comes from the first entry alone, valid or not; an empty table counts
  // the digits of 0.
  const int32_t firstValue = table.m_Entries.empty() ? 0 : table.m_Entries.front().m_nValue;
  const int32_t width = playTime ? kPlayTimeWidth : CountDigits(firstValue);
  const int32_t places = table.m_Entries.VectorSize();
  for (int32_t place = 0; place < places; ++place) {
    const cRankingEntry& entry = table.m_Entries.CheckedVectorAt(place);
    // A skipped place keeps its row, so place 3 stays on row 3 even when place 2 is empty.
    if (!entry.m_bValid) continue;
    // Place index p sits at y + 16 * (p + 1), one row under the heading: index 0 is at y + 16.
    const int32_t row = y + kRankCell * (place + 1);
    layout.push_back(Text(x + 16, row, std::to_string(place + 1), view.bFontSymbol));
    // A file written elsewhere can hold a longer name; the value stands 80 dots on.
    layout.push_back(Text(x + 64, row, FitRankingName(entry.m_strName), letters));
    if (playTime) {
      layout.push_back(Text(x + 144, row, ValueText(kClearTimeTable, entry.m_nValue), view.bFontSymbol));
    } else {
      // Right-aligned against the first entry's width: with width 5, a 5-digit value starts at x +
      // 144 and a 3-digit value at x + 16 * (9 + 5 - 3) = x + 176.
      const int32_t digits = CountDigits(entry.m_nValue);
      layout.push_back(Text(x + kRankCell * (9 + width - digits), row, std::to_string(entry.m_nValue),
                            view.bFontSymbol));
    }
  }
  if (settings.CountEnabled(view.nPlayMode) > 1) {
    const std::string& hint = SettingsText(settings, kSwitchHintText);
    // The hint starts 8 dots per character left of x + 136, so a 10-character hint starts at x +
    // 56. It sits one row below the last place.
    const int32_t length = SjisCharCount(hint.c_str());
    layout.push_back(Text(x + 136 - 8 * length, y + kRankCell * places + kRankCell, hint, view.bFontSymbol));
  }
  // highlight is a place index, so the pointer lands at the left edge of row y + 16 * (highlight +
  // 1).
  if (highlight != -1) layout.push_back(Pointer(x, y + kRankCell * highlight + kRankCell));
  return layout;
}

// Works in passes: it collects the shown categories, sizes the window from their widest name and
// value, lays out the lines, and adds the pointers last so they draw over the texts.
cRankingLayout LayoutResultPanel(int32_t x, int32_t y, const cResultPanelInput& input, const cRankingView& view) {
  const cSystemData& settings = *view.lpSettings;
  std::vector<int32_t> shown;
  for (int32_t category = 0; category < kResultCategories; ++category) {
    if (ShowsLine(input, view, category)) shown.push_back(category);
  }
  cRankingLayout layout;
  if (shown.empty()) return layout;

  // The widths start at 1, so the window is at least (1 + 1 + 3) * 16 = 80 dots wide.
  int32_t nameWidth = 1;
  int32_t valueWidth = 1;
  for (const int32_t category : shown) {
    const std::string& name = SettingsText(settings, kFirstCategoryText + category);
    nameWidth = std::max(nameWidth, SjisCharCount(name.c_str()));
    const int32_t value = input.values[static_cast<std::size_t>(category)];
    // The clear time always counts as eight characters, whatever its value.
    valueWidth = std::max(valueWidth, category == kClearTimeTable ? kPlayTimeWidth : CountDigits(value));
  }
  const int32_t lines = static_cast<int32_t>(shown.size());
  // Names of 6 characters and values of 7 digits give (7 + 6 + 3) * 16 = 256 dots. The height is
  // one row per shown line, with no heading row.
  layout.push_back(Window(x, y, (valueWidth + nameWidth + 3) * kRankCell, lines * kRankCell));
  for (int32_t line = 0; line < lines; ++line) {
    const int32_t category = shown[static_cast<std::size_t>(line)];
    // Lines are packed, so a hidden category leaves no gap and the line index can differ from the
    // category.
    const int32_t row = y + kRankCell * line;
    layout.push_back(Text(x + 16, row, SettingsText(settings, kFirstCategoryText + category), view.bFontSymbol));
    // Values start two cells past the widest name, at x + 128 for a 6-character name, and are
    // left-aligned, unlike the table's.
    layout.push_back(Text(x + 32 + kRankCell * nameWidth, row,
                          ValueText(category, input.values[static_cast<std::size_t>(category)]),
                          view.bFontSymbol));
  }
  // Each pointer on its own category's line: a category that ranked without
  // a line shown has nowhere to point.
  for (int32_t line = 0; line < lines; ++line) {
    const int32_t category = shown[static_cast<std::size_t>(line)];
    // The place is looked up by category, and the pointer goes on whichever line that category
    // landed.
    if (category < input.places.VectorSize() && input.places.CheckedVectorAt(category) != -1) {
      layout.push_back(Pointer(x, y + kRankCell * line));
    }
  }
  return layout;
}

// Font 1 is shared, so each text sets its switch and puts back the value it found, leaving the
// font as it was after the loop.
void DrawRankingLayout(const cRankingLayout& layout, DDSURFACEDATA* destination) {
  Font& font = g_Fonts[1];
  for (const cRankingItem& item : layout) {
    switch (item.nKind) {
      case eRankingItem::Window:
        font.DrawWindow(destination, item.x, item.y, item.w, item.h);
        break;
      case eRankingItem::Text: {
        const int32_t before = font.bSymbol;
        font.bSymbol = item.bSymbol;
        font.DrawText(destination, item.x, item.y, item.strText.c_str());
        font.bSymbol = before;
        break;
      }
      case eRankingItem::Pointer:
        DDBlt(destination, item.x, item.y, item.w, item.h, &g_SDTable[kBmpAccessory], 16, 48, 1);
        break;
    }
  }
}

namespace {

// The font switch is read at call time, before any text item changes it.
cRankingView CurrentView() {
  cRankingView view;
  view.lpSettings = &g_SystemData;
  view.nPlayMode = g_SceneManager.m_nPlayMode;
  view.nEnglish = g_SystemIni.English;
  view.bFontSymbol = g_Fonts[1].bSymbol;
  return view;
}

}  // namespace

void DrawRankingTable(const cRankingTable& table, DDSURFACEDATA* destination, int32_t x, int32_t y,
                      int32_t tableIndex, int32_t highlight) {
  // The layout is built, drawn and dropped in one call.
  DrawRankingLayout(LayoutRankingTable(table, x, y, tableIndex, highlight, CurrentView()), destination);
}

void DrawRankingTable(const cRanking& ranking, DDSURFACEDATA* destination, int32_t x, int32_t y,
                      int32_t tableIndex, int32_t highlight) {
  DrawRankingTable(ranking.m_Tables.CheckedVectorAt(tableIndex), destination, x, y, tableIndex, highlight);
}

void DrawResultPanel(DDSURFACEDATA* destination, int32_t x, int32_t y, const cVector<int32_t>& places) {
  cResultPanelInput input;
  // The order must match the category indices: score first, then results 2 to 5.
  input.values = {g_SaveData.m_nResultScore, g_SaveData.m_nResult2, g_SaveData.m_nResult3, g_SaveData.m_nResult4,
                  g_SaveData.m_nResult5};
  input.places = places;
  input.stageSwitches = g_Stage.m_ResultSwitches;
  input.bFreeStage = g_bFreeStage;
  DrawRankingLayout(LayoutResultPanel(x, y, input, CurrentView()), destination);
}
