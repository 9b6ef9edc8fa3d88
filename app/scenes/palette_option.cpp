/*
 * Switches 8-bit DirectDraw mode to the user's colour scheme. The scheme number picks a blend
 * table file. The program palette is then reloaded from its picture and recoloured. The result is
 * copied to g_PaletteWork and given to the display palette, in that order, so the display only
 * receives a palette that loaded and recoloured completely.
 */
#include "app/scenes/palette_option.h"

#include <string>

#include "core/log/ec_log.h"
#include "core/mesbox/error_mesbox.h"
#include "platform/dd/bitmap_table.h"
#include "platform/dd/blend_table.h"
#include "platform/dd/device_records.h"
#include "platform/dd/display_state.h"
#include "platform/dd/palette.h"
#include "platform/dd/palette_load.h"
#include "platform/dd/palette_scheme.h"
#include "records/save/format_number.h"

namespace {

// The display palette's last entry belongs to the system.
constexpr int32_t kDisplayEntries = 255;

}  // namespace

void RecolourPalette(PALETTEENTRY* lpPalette, int32_t option) { DDRecolourScheme(lpPalette, option); }

int32_t ApplyPaletteOption(int32_t option) {
  if (lpDDCon == nullptr || g_nBpp.load() != 8) return 1;
  std::string number;
  FormatNumber(number, option, 2, 1, 0);
  const std::string file = "bmp\\hbt\\hbt" + number + ".dat";
  if (!DDLoadBlendTable(g_BlendTable.data(), file.c_str())) {
    ErrMesBoxF("%s の読み込みに失敗！", file.c_str());
    return 0;
  }
  // The palette is reloaded from the picture every time, so the rotation starts from the
  // unrecoloured palette and does not compound on the previous scheme's result.
  if (!DDLoadPaletteFromFile(g_Palette.data(), g_BitmapTable[kBmpPalette].szFileName)) {
    EcLog("DDLoadPaletteFromFile失敗");
    return 0;
  }
  RecolourPalette(g_Palette.data(), option);
  g_PaletteWork = g_Palette;
  if (g_lpDDPalette != nullptr) g_lpDDPalette->SetEntries(0, kDisplayEntries, g_PaletteWork.data());
  return 1;
}
