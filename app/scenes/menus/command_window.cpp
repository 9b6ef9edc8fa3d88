/*
 * Measures and draws a command window for the enabled entries of a cCmd list: LongestLabel counts
 * the longest enabled label in SJIS characters, CmdWindowLeft centres a window of that width, and
 * DrawCmdWindow frames it and prints one enabled entry per 16-dot row.
 */
#include "app/scenes/menus/command_window.h"

#include <algorithm>

#include "core/text/sjis.h"
#include "platform/dd/fonts.h"

namespace {

// The window's cell: a character of font 1 and a row.
constexpr int32_t kCmdCell = 16;

// The character count of the longest enabled label.
int32_t LongestLabel(const cVector<cCmd>& cmds) {
  int32_t longest = 0;
  for (const cCmd& cmd : cmds) {
    if (cmd.bEnable != 0) longest = std::max(longest, SjisCharCount(cmd.strName.c_str()));
  }
  return longest;
}

}  // namespace

int32_t CmdWindowLeft(int32_t centreX, const cVector<cCmd>& cmds) {
  const int32_t longest = LongestLabel(cmds);
  if (longest == 0) return centreX;
  // The window is one cell wider than the label, so longest 5 on centreX 320 gives 320 - 96 / 2 =
  // 272.
  return centreX - ((longest + 1) * kCmdCell) / 2;
}

void DrawCmdWindow(DDSURFACEDATA* lpDstSD, int32_t x, int32_t y, const cVector<cCmd>& cmds) {
  const int32_t longest = LongestLabel(cmds);
  if (longest == 0) return;
  const int32_t count = CountEnabledCmds(cmds);
  Font& font = g_Fonts[1];
  font.DrawWindow(lpDstSD, x, y, (longest + 1) * kCmdCell, count * kCmdCell);
  for (int32_t j = 0; j < count; ++j) {
    const cCmd& cmd = cmds.CheckedVectorAt(GetCmdNum(j, cmds));
    font.DrawText(lpDstSD, x + kCmdCell, y + kCmdCell * j, cmd.strName.c_str());
  }
}
