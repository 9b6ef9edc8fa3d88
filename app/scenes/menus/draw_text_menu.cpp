/*
 * Joins consecutive texts of the text list into one newline-separated string and draws it with
 * font 1's DrawTextBox, inside a window sized to the longest text; the second overload supplies
 * the back buffer and g_SystemData.
 */
#include "app/scenes/menus/draw_text_menu.h"

#include <algorithm>
#include <string>

#include "core/text/sjis.h"
#include "platform/dd/fonts.h"
#include "platform/dd/screen_surfaces.h"
#include "records/settings/system_data.h"

namespace {

constexpr int32_t kTextMenuCell = 16;

}  // namespace

void DrawTextMenu(DDSURFACEDATA* lpDstSD, const cSystemData& settings, int32_t x, int32_t y, int32_t first,
                  int32_t count, int32_t cursor) {
  if (count <= 0) return;
  const int32_t column = cursor != 0 ? 1 : 0;
  int32_t longest = 0;
  std::string lines;
  for (int32_t i = 0; i < count; ++i) {
    const std::string& text = settings.m_TextList.CheckedVectorAt(first + i);
    longest = std::max(longest, static_cast<int32_t>(SjisCharCount(text.c_str())));
    if (i > 0) lines += '\n';
    if (column != 0) lines += ' ';
    lines += text;
  }
  // Texts of 4 and 6 characters with the cursor flag give (6 + 1) x 16 = 112 wide and 2 x 16 = 32
  // high.
  g_Fonts[1].DrawTextBox(lpDstSD, x, y, (longest + column) * kTextMenuCell, count * kTextMenuCell, lines.c_str(), 0);
}

void DrawTextMenu(int32_t x, int32_t y, int32_t first, int32_t count, int32_t cursor) {
  DrawTextMenu(&g_SDBackBuffer, g_SystemData, x, y, first, count, cursor);
}
