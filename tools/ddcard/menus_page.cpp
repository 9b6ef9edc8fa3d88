/*
 * Draws the menus page: it creates the fonts from the settings, clears to colour 16, and draws the
 * title, world-map and option menus plus two altered copies of the title menu. It then drives the
 * shared g_MenuCursor through the first nStep moves of kMoves twice, once in the title menu and
 * once in a scrolled list, and draws the cursor cell after each run. The cursor is reset before
 * each run and again at the end, so neither run starts from the other's position. The fonts are
 * released last.
 */
#include "tools/ddcard/menus_page.h"

#include <iterator>
#include <string>

#include "app/scenes/menus/command_window.h"
#include "app/scenes/menus/menu_cursor.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blit.h"
#include "platform/dd/fill.h"
#include "platform/dd/fonts.h"
#include "platform/dd/screen_surfaces.h"
#include "platform/dd/surface_tables.h"
#include "records/menu/cmd.h"
#include "records/settings/system_data.h"
#include "tools/ddcard/fonts_page.h"

namespace {

// Move codes passed to g_MenuCursor's move calls.
constexpr int16_t kDown = 8;
constexpr int16_t kUp = 4;
constexpr int16_t kRight = 2;
// The moves the cursors make, one a step, round and round.
constexpr int16_t kMoves[] = {kDown, kDown, kUp, kUp, kUp, kDown, kRight, kDown, kDown, kDown};

void DrawCursor(int32_t x, int32_t y) {
  DDBlt(&g_SDBackBuffer, x, y, 16, 16, &g_SDTable[kBmpAccessory], 64, 0, 1);
}

}  // namespace

void DrawMenusPage(const cSystemData& settings, int32_t nStep) {
  CreateCardFonts(settings);
  DDFillRect(&g_SDBackBuffer, 0, 0, 640, 480, 16);
  const cVector<cCmd>& title = settings.m_TitleMenu;
  const int32_t titleX = 16;
  DrawCmdWindow(&g_SDBackBuffer, titleX, 16, title);
  DrawCmdWindow(&g_SDBackBuffer, 200, 16, settings.m_MapMenu);
  DrawCmdWindow(&g_SDBackBuffer, 400, 16, settings.m_OptionMenu);
  cVector<cCmd> hidden = title;
  // A title menu with a single entry is copied unchanged, because index 1 is disabled only if it
  // exists.
  if (hidden.VectorSize() > 1) hidden.CheckedVectorAt(1).bEnable = 0;
  DrawCmdWindow(&g_SDBackBuffer, titleX, 240, hidden);
  cVector<cCmd> none = title;
  for (cCmd& cmd : none) cmd.bEnable = 0;
  DrawCmdWindow(&g_SDBackBuffer, 200, 240, none);

  // The title menu's cursor, one column of its enabled rows.
  g_MenuCursor.Reset();
  // The row count given to Move counts only the enabled entries, not the menu's size.
  const int32_t rows = CountEnabledCmds(title);
  // Step i uses kMoves[i % 10], so nStep 12 plays all ten moves and then the first two again.
  for (int32_t i = 0; i < nStep; ++i) g_MenuCursor.Move(kMoves[i % std::size(kMoves)], titleX, 16, 0, 16, 1, rows);
  DrawCursor(g_MenuCursor.lpCur->nX, g_MenuCursor.lpCur->nY);

  // A scrolled list of 25 numbered entries, 10 shown, paging on.
  g_MenuCursor.Reset();
  int32_t first = 0;
  for (int32_t i = 0; i < nStep; ++i) {
    // MoveInList updates first, the index of the top shown entry, as the cursor moves through 25
    // entries with 10 shown.
    g_MenuCursor.MoveInList(kMoves[i % std::size(kMoves)], 1, &first, 240, 16, 400, 10, 25, 1);
  }
  for (int32_t row = 0; row < 10; ++row) {
    // Entries are numbered from 1, so with first at 0 the list shows 1 to 10.
    g_Fonts[1].DrawText(&g_SDBackBuffer, 416, 240 + 16 * row, std::to_string(first + row + 1).c_str());
  }
  DrawCursor(g_MenuCursor.lpCur->nX, g_MenuCursor.lpCur->nY);
  g_MenuCursor.Reset();
  ReleaseCardFonts();
}
